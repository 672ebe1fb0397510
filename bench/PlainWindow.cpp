/*
 * Turns a live window into a plain description and builds a second window of widgets from it.
 * ShapeOf reads the title, fonts, controls and menus into a WindowShape, and the PlainWindow
 * constructor makes widgets and actions from that shape. ChangesBetween lists what differs between
 * two shapes, and Apply carries such a list out on the built window. The steps are tied together
 * by position alone: a control, menu or action is known by its index, so reading, building and
 * comparing must number them in the same order.
 */
#include "PlainWindow.h"

#include "ui/widgets/DesignFrame.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/PlainText.h"
#include "ui/widgets/WrappingButton.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Walks the widget tree depth first, adding each control before its children, so a parent's index
// is always lower than its children's. A parentIndex of -1 stands for the client area itself.
void AddControls(const QWidget& parent, int parentIndex, WindowShape& shape)
{
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr)
            continue;
        // A page's controls stand for the client area's; the page is not a control.
        if (auto* area = dynamic_cast<DesignedPage*>(widget); area != nullptr && parentIndex < 0
            && shape.pageSize.isEmpty() && area->widget() != nullptr) {
            // Only a page met at the top level, while no page size is known yet, is unwrapped. Its
            // controls keep parentIndex -1, and their geometry is relative to the page's inner
            // widget, which the copy builds at this size.
            shape.pageSize = area->widget()->size();
            AddControls(*area->widget(), parentIndex, shape);
            continue;
        }
        ControlShape control;
        control.parent = parentIndex;
        control.geometry = widget->geometry();
        control.toolTip = widget->toolTip();
        // Asks for the control's own enabled state. Plain isEnabled would also be false for an
        // enabled button inside a disabled group box, and the copy would then keep that button
        // disabled after the group is enabled again.
        control.enabled = widget->isEnabledTo(widget->parentWidget());
        // True only for a control hidden in its own right. Visibility would not do, since nothing
        // is visible until the window is shown.
        control.hidden = widget->isHidden();
        // Set when the control was given a font of its own. The others inherit theirs, and the
        // copy leaves them to inherit too.
        control.ownFont = widget->testAttribute(Qt::WA_SetFont);
        control.font = widget->font();
        control.className = QString::fromLatin1(widget->metaObject()->className());
        control.ownWindow = widget->isWindow();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            control.kind = ControlShape::Kind::Label;
            control.text = label->text();
            control.wordWrap = label->wordWrap();
            control.alignment = label->alignment();
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            control.kind = ControlShape::Kind::RadioButton;
            control.text = radio->text();
            control.checked = radio->isChecked();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            control.kind = ControlShape::Kind::PushButton;
            control.text = button->text();
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            control.kind = ControlShape::Kind::GroupBox;
            control.text = box->title();
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            control.kind = ControlShape::Kind::ComboBox;
            control.text = combo->currentText();
            control.entry = combo->currentIndex();
            for (int i = 0; i < combo->count(); ++i) {
                control.items.append(combo->itemText(i));
                control.values.append(combo->itemData(i));
            }
        } else {
            // A widget of no known kind is noted by class name and takes no index. Its children
            // are not visited either, as they would have no parent entry to point to.
            shape.unknown.append(QString::fromLatin1(widget->metaObject()->className()));
            continue;
        }
        // Added before the descent below, which passes this entry's index, size minus one, as the
        // children's parent.
        shape.controls.push_back(control);
        // A list box makes its own text box and list.
        if (control.kind != ControlShape::Kind::ComboBox)
            AddControls(*widget, static_cast<int>(shape.controls.size()) - 1, shape);
    }
}

ActionShape ShapeOfAction(const QAction& action)
{
    return {action.text(), action.shortcut(), action.isSeparator(), action.isCheckable(), action.isChecked(),
            action.isEnabled()};
}

QAction* AddAction(QMenu& menu, const ActionShape& shape)
{
    // A separator is returned as an action too, so it fills a slot in the flat action list just as
    // it does when ChangesBetween counts.
    if (shape.separator)
        return menu.addSeparator();
    QAction* action = menu.addAction(shape.text);
    action->setShortcut(shape.shortcut);
    action->setCheckable(shape.checkable);
    action->setChecked(shape.checked);
    action->setEnabled(shape.enabled);
    return action;
}

} // namespace

// The title and font come from the top-level window, the size from the client. With a null menuBar
// the menus stay empty, which makes PlainWindow build a plain widget instead of a main window.
WindowShape ShapeOf(const QWidget& client, const QMenuBar* menuBar)
{
    WindowShape shape;
    const QWidget& window = *client.window();
    shape.title = window.windowTitle();
    shape.font = window.font();
    shape.clientSize = client.size();
    if (auto* area = dynamic_cast<const DesignedPage*>(&client); area != nullptr && area->widget() != nullptr) {
        shape.pageSize = area->widget()->size();
        AddControls(*area->widget(), -1, shape);
    } else {
        AddControls(client, -1, shape);
    }
    if (menuBar != nullptr) {
        for (QAction* entry : menuBar->actions()) {
            MenuShape menu;
            if (QMenu* items = entry->menu()) {
                menu.title = {items->title(), {}, false, false, false, items->isEnabled()};
                for (QAction* item : items->actions())
                    menu.items.push_back(ShapeOfAction(*item));
            } else {
                // An entry that opens no menu is an action on the bar itself, and its title then
                // holds that action's whole state.
                menu.isMenu = false;
                menu.title = ShapeOfAction(*entry);
            }
            shape.menus.push_back(menu);
        }
    }
    return shape;
}

// Pairs controls, menus and items by position and stops at the shorter list, so both shapes should
// describe the same layout. Only text, chosen entry, enabled and hidden states are compared for
// controls, and only the enabled state for menus and actions. A moved control or a changed item
// list yields no change.
std::vector<ShapeChange> ChangesBetween(const WindowShape& from, const WindowShape& to)
{
    using What = ShapeChange::What;
    std::vector<ShapeChange> changes;
    for (std::size_t i = 0; i < from.controls.size() && i < to.controls.size(); ++i) {
        const ControlShape& a = from.controls[i];
        const ControlShape& b = to.controls[i];
        const int index = static_cast<int>(i);
        // The entry is compared as well as the text, since two entries of a list may read the
        // same.
        if (a.text != b.text || a.entry != b.entry)
            changes.push_back({What::Text, index, b.text, false, b.entry});
        if (a.enabled != b.enabled)
            changes.push_back({What::Enabled, index, {}, b.enabled});
        if (a.hidden != b.hidden)
            changes.push_back({What::Hidden, index, {}, b.hidden});
    }
    // Runs through the actions of all menus in one sequence, matching m_actions. With a menu of
    // three items, a bare entry and a menu of two, the items are 0 to 2, the bare entry is 3 and
    // the last items are 4 and 5. Separators count, menu titles do not.
    int action = 0;
    for (std::size_t m = 0; m < from.menus.size() && m < to.menus.size(); ++m) {
        const MenuShape& a = from.menus[m];
        const MenuShape& b = to.menus[m];
        if (a.title.enabled != b.title.enabled)
            changes.push_back({a.isMenu ? What::MenuEnabled : What::ActionEnabled,
                               a.isMenu ? static_cast<int>(m) : action, {}, b.title.enabled});
        // Stepped only after the comparison above has used the bare entry's own number.
        if (!a.isMenu)
            ++action;
        for (std::size_t i = 0; i < a.items.size() && i < b.items.size(); ++i, ++action) {
            if (a.items[i].enabled != b.items[i].enabled)
                changes.push_back({What::ActionEnabled, action, {}, b.items[i].enabled});
        }
    }
    return changes;
}

namespace {

// Sets a control's text the way its kind shows one.
void SetControlText(QWidget* control, ControlShape::Kind kind, const QString& text)
{
    switch (kind) {
    case ControlShape::Kind::Label:
        static_cast<QLabel*>(control)->setText(text);
        break;
    case ControlShape::Kind::PushButton:
    case ControlShape::Kind::RadioButton:
        static_cast<QAbstractButton*>(control)->setText(text);
        break;
    case ControlShape::Kind::GroupBox:
        static_cast<QGroupBox*>(control)->setTitle(text);
        break;
    case ControlShape::Kind::ComboBox:
        // Meant for the editable combo boxes; Apply sends pick lists to ShowEntry instead.
        static_cast<QComboBox*>(control)->setEditText(text);
        break;
    }
}

// Whether the copy makes a control of the editor's class `name`.
bool Own(Widgets widgets, const ControlShape& control, const char* name)
{
    return widgets == Widgets::Own && control.className == QLatin1String(name);
}

} // namespace

// Builds the frame first, then the controls in the shape's order, so that each index in the shape
// is also the index in m_controls. Nothing is shown here.
PlainWindow::PlainWindow(const WindowShape& shape, Widgets widgets)
{
    QWidget* client = nullptr;
    if (!shape.menus.empty()) {
        auto* window = new QMainWindow;
        m_window.reset(window);
        for (const MenuShape& menuShape : shape.menus) {
            if (!menuShape.isMenu) {
                QAction* action = window->menuBar()->addAction(menuShape.title.text);
                action->setEnabled(menuShape.title.enabled);
                // A null holds the bare entry's place, so that m_menus stays indexed by position
                // on the menu bar.
                m_menus.push_back(nullptr);
                m_actions.push_back(action);
                continue;
            }
            QMenu* menu = window->menuBar()->addMenu(menuShape.title.text);
            menu->setEnabled(menuShape.title.enabled);
            m_menus.push_back(menu);
            for (const ActionShape& item : menuShape.items)
                m_actions.push_back(AddAction(*menu, item));
        }
        if (shape.pageSize.isEmpty()) {
            client = new QWidget(window);
            client->setFixedSize(shape.clientSize);
            window->setCentralWidget(client);
        } else {
            client = new QWidget;
            client->setFixedSize(shape.pageSize);
            window->setCentralWidget(new DesignedPage(client));
        }
    } else {
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
        if (shape.pageSize.isEmpty()) {
            m_window->setFixedSize(shape.clientSize);
            client = m_window.get();
        } else {
            client = DesignedPage::TakeControlsOf(*m_window, shape.pageSize)->widget();
        }
    }
    if (!shape.pageSize.isEmpty())
        FitWhenFirstShown(*m_window);
    m_window->setWindowTitle(shape.title);
    // Set on the window so that controls without a font of their own inherit it.
    m_window->setFont(shape.font);

    for (const ControlShape& control : shape.controls) {
        // The parent has already been made, because the shape lists parents first. A radio button
        // with parent 2 finds its group box at m_controls[2].
        QWidget* parent = control.parent < 0 ? client : m_controls[static_cast<std::size_t>(control.parent)];
        QWidget* widget = nullptr;
        bool pickList = false;
        switch (control.kind) {
        case ControlShape::Kind::Label: {
            auto* label = Own(widgets, control, "PlainLabel")
                ? new PlainLabel(parent, control.ownWindow ? Qt::Window : Qt::WindowFlags{})
                : new QLabel(parent);
            label->setText(control.text);
            label->setWordWrap(control.wordWrap);
            label->setAlignment(control.alignment);
            widget = label;
            break;
        }
        case ControlShape::Kind::PushButton:
            widget = Own(widgets, control, "WrappingButton") ? new WrappingButton(control.text, parent)
                                                              : new QPushButton(control.text, parent);
            break;
        case ControlShape::Kind::RadioButton: {
            auto* radio = new QRadioButton(control.text, parent);
            radio->setChecked(control.checked);
            widget = radio;
            break;
        }
        case ControlShape::Kind::GroupBox:
            widget = Own(widgets, control, "DesignFrame") ? new DesignFrame(control.text, parent)
                                                           : new QGroupBox(control.text, parent);
            break;
        case ControlShape::Kind::ComboBox: {
            pickList = Own(widgets, control, "PickList");
            QComboBox* combo = pickList ? new PickList(parent) : new QComboBox(parent);
            if (!pickList)
                combo->setEditable(true);
            for (qsizetype i = 0; i < control.items.size(); ++i)
                combo->addItem(control.items[i], control.values[i]);
            // The text is set after the items are added, because adding the first item to an empty
            // combo box selects it and would replace the text.
            if (pickList)
                static_cast<PickList*>(combo)->ShowEntry(control.entry, control.text);
            else
                combo->setEditText(control.text);
            widget = combo;
            break;
        }
        }
        widget->setGeometry(control.geometry);
        if (!control.toolTip.isEmpty())
            widget->setToolTip(control.toolTip);
        if (control.ownFont)
            widget->setFont(control.font);
        if (!control.enabled)
            widget->setEnabled(false);
        // An explicit hide, so that showing the window later does not bring the control up with
        // it.
        if (control.hidden)
            widget->hide();
        // These three lists grow together, one entry per control, and Apply reads them with the
        // same index.
        m_controls.push_back(widget);
        m_kinds.push_back(control.kind);
        m_pickLists.push_back(pickList);
    }
}

// Deleting the window deletes its child widgets, so the control, menu and action lists hold plain
// pointers that own nothing.
PlainWindow::~PlainWindow() = default;

// What an index refers to depends on the kind of change: a control, a place on the menu bar or a
// number in the flat action list. Indexes are used unchecked, so the changes must come from shapes
// laid out like the one this window was built from.
void PlainWindow::Apply(const std::vector<ShapeChange>& changes)
{
    for (const ShapeChange& change : changes) {
        const auto at = static_cast<std::size_t>(change.index);
        switch (change.what) {
        case ShapeChange::What::Text:
            if (m_pickLists[at])
                static_cast<PickList*>(m_controls[at])->ShowEntry(change.entry, change.text);
            else
                SetControlText(m_controls[at], m_kinds[at], change.text);
            break;
        case ShapeChange::What::Enabled:
            m_controls[at]->setEnabled(change.flag);
            break;
        case ShapeChange::What::Hidden:
            m_controls[at]->setHidden(change.flag);
            break;
        case ShapeChange::What::MenuEnabled:
            // Never a null entry for changes made by ChangesBetween, which reports a bare entry as
            // ActionEnabled.
            m_menus[at]->setEnabled(change.flag);
            break;
        case ShapeChange::What::ActionEnabled:
            m_actions[at]->setEnabled(change.flag);
            break;
        }
    }
}
