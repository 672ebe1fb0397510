#include "ui/windows/MainWindow.h"

#include "session/base/ChangePanel.h"
#include "session/SpokenNames.h"
#include "ui/access/AccessibleNames.h"
#include "ui/windows/AquanautsDialog.h"
#include "ui/windows/SubsDialog.h"
#include "ui/widgets/DesignFont.h"
#include "ui/widgets/DesignFrame.h"
#include "ui/windows/DiplomacyWindow.h"
#include "ui/grid/GridArrowKeys.h"
#include "ui/grid/GridButtons.h"
#include "ui/widgets/PickList.h"
#include "ui/widgets/PlainText.h"
#include "ui/access/ScreenReader.h"
#include "ui/windows/StoresDialog.h"
#include "ui/widgets/Twips.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowShortcuts.h"
#include "ui/widgets/WrappingButton.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace {

// The window's client area below the menu bar, in twips. It is the designed
// outer size, so that every shown control, the grid's last row and the change
// panel included, lies inside it.
constexpr int ClientWidth = 14475;
constexpr int ClientHeight = 9960;

constexpr int BaseCount = 8;

template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& rect)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

// One row of the menu table: a menu on the menu bar, an item of the menu above
// it, or a command on the menu bar itself.
struct MenuRow {
    enum class Kind { Menu, Command, Check, Separator, BarCommand };
    Kind kind;
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    std::function<void()> handler;
};

} // namespace

MainWindow::MainWindow(EditorSession& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    InstallAccessibleNames();
    setObjectName(QStringLiteral("frmBaseEditor"));
    FitWhenFirstShown(*this);
    setWindowTitle(QStringLiteral("Saved Game Editor"));
    ShowToolTipsAsPlainText();
    setFont(DesignFont(TerminalFace, 9));
    BuildMenus();
    BuildControls();
    WireControls();
    GiveWindowShortcutsPriority(*this);
    connect(&m_session, &EditorSession::ChangedBeforeMessage, this, &MainWindow::Redraw);

    // Start-up, in order.
    m_loadButton->setEnabled(true);
    for (const auto& entry : ChangePanel::FacilityEntries())
        m_facilityList->addItem(entry.text, entry.value);
    for (const auto& entry : ChangePanel::DaysEntries())
        m_daysList->addItem(entry.text, entry.value);
    m_facilityList->setEditText(QStringLiteral("Access Lift"));
    m_daysList->setEditText(QStringLiteral("0 Days"));
    DisableEditing();
    m_slotLabel->setText(QString::number(m_session.Slot()));
    for (std::size_t i = 1; i < m_grid.size(); ++i) {
        QFont font = m_grid[i]->font();
        font.setFamily(m_grid[0]->font().family());
        m_grid[i]->setFont(font);
    }

    // "Facility Type:" wraps onto two lines in its narrow place; where the
    // face that stands in for the design's is taller, the label grows down
    // into the free space above "Days Left:" rather than cutting its text.
    auto* label4 = m_panel->findChild<QLabel*>(QStringLiteral("Label4"));
    label4->resize(label4->width(), std::max(label4->height(), label4->heightForWidth(label4->width())));

    WhenScreenReaderStarts(this, [this] { NameSpokenControls(); });
    NameSpokenControls();
}

void MainWindow::BuildMenus()
{
    using Kind = MenuRow::Kind;
    const auto unlock = [this](Unlock::Command command) {
        return [this, command] { Redraw(m_session.RunUnlock(command)); };
    };
    const MenuRow rows[] = {
        {Kind::Menu, "mnuFile", "&File", {}, {}},
        {Kind::Check, "mnuBack", "Make Backups", QKeySequence(Qt::CTRL | Qt::Key_U), {}},
        {Kind::Command, "mnuLoad", "L&oad", QKeySequence(Qt::CTRL | Qt::Key_L),
         [this] { Redraw(m_session.BackToSlotChoice()); }},
        {Kind::Command, "mnuSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); }},
        {Kind::Command, "mnuExit", "E&xit", {}, [this] { close(); }},
        {Kind::Menu, "mnuView", "&View", {}, {}},
        {Kind::Command, "mnuDiplom", "&Diplomacy Editor", QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { OpenDiplomacy(); }},
        {Kind::Separator, "mnuSpace2", nullptr, {}, {}},
        {Kind::Command, "mnuStores", "Base &Stores...", QKeySequence(Qt::CTRL | Qt::Key_T), [this] { OpenStores(); }},
        {Kind::Command, "mnuAquanauts", "&Aquanauts...", QKeySequence(Qt::CTRL | Qt::Key_R),
         [this] { OpenAquanauts(); }},
        {Kind::Command, "mnuSubs", "Su&bs...", QKeySequence(Qt::CTRL | Qt::Key_B), [this] { OpenSubs(); }},
        {Kind::Menu, "mnuQC", "Quick Change", {}, {}},
        {Kind::Command, "mnuBaseName", "Base Name", {}, [this] { Redraw(m_session.ChangeBaseName()); }},
        {Kind::Command, "mnuMoney", "Money Amount", {}, [this] { Redraw(m_session.ChangeMoney()); }},
        {Kind::Command, "mnuSaveName", "Save Name", {}, [this] { Redraw(m_session.ChangeSaveName()); }},
        {Kind::Separator, "mnuSpace1", nullptr, {}, {}},
        {Kind::Command, "mnuUP", "Fill UFOPedia", {}, unlock(Unlock::Command::FillUfopedia)},
        {Kind::Command, "mnuProd", "Allow All Production", {}, unlock(Unlock::Command::AllowAllProduction)},
        {Kind::Command, "mnuFac", "Allow All Facilities", {}, unlock(Unlock::Command::AllowAllFacilities)},
        {Kind::BarCommand, "mnuAbout", "Abo&ut", {}, [this] { Redraw(m_session.ShowAbout()); }},
    };

    QMenuBar* bar = menuBar();
    QMenu* menu = nullptr;
    QHash<QString, QObject*> made;
    for (const MenuRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        if (row.kind == Kind::Menu) {
            menu = bar->addMenu(caption);
            menu->setObjectName(name);
            // An open menu is read with the name of its title on the menu bar.
            menu->setAccessibleName(QString(caption).remove(u'&'));
            made.insert(name, menu);
            continue;
        }
        QAction* action = nullptr;
        if (row.kind == Kind::Separator)
            action = menu->addSeparator();
        else if (row.kind == Kind::BarCommand)
            action = bar->addAction(caption);
        else
            action = menu->addAction(caption);
        action->setObjectName(name);
        if (!row.shortcut.isEmpty())
            action->setShortcut(row.shortcut);
        if (row.kind == Kind::Check) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (row.handler)
            connect(action, &QAction::triggered, this, row.handler);
        made.insert(name, action);
    }
    m_viewMenu = qobject_cast<QMenu*>(made.value(QStringLiteral("mnuView")));
    m_quickChangeMenu = qobject_cast<QMenu*>(made.value(QStringLiteral("mnuQC")));
    m_makeBackups = qobject_cast<QAction*>(made.value(QStringLiteral("mnuBack")));
    m_slotChoice = qobject_cast<QAction*>(made.value(QStringLiteral("mnuLoad")));
    m_save = qobject_cast<QAction*>(made.value(QStringLiteral("mnuSave")));
}

void MainWindow::BuildControls()
{
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Twips(ClientWidth), Twips(ClientHeight));
    setCentralWidget(new DesignedPage(client));

    m_slotFrame = Place(new DesignFrame(QStringLiteral("Which Game To Load?"), client), "frmLoad",
                      TwipsRect(120, 0, 14295, 735));
    for (int n = 1; n <= 10; ++n) {
        const int width = n == 10 ? 1215 : 1095;
        auto* option = new QRadioButton(QStringLiteral("Game %1").arg(n), m_slotFrame);
        option->setObjectName(QStringLiteral("optGame%1").arg(n));
        option->setGeometry(TwipsRect(360 + 1080 * (n - 1), 240, width, 435));
        connect(option, &QRadioButton::clicked, this, [this, n] { Redraw(m_session.ChooseSlot(n)); });
        m_slotOptions[static_cast<std::size_t>(n - 1)] = option;
    }
    m_slotOptions[0]->setChecked(true);
    m_loadButton = Place(new QPushButton(QStringLiteral("&Load Game"), m_slotFrame), "cmdLoad",
                      TwipsRect(11520, 240, 1935, 435));

    m_saveLine = Place(new PlainLabel(m_session.SaveLine(), client), "lblSave", TwipsRect(240, 840, 8535, 375));
    m_moneyLine = Place(new PlainLabel(m_session.MoneyLine(), client), "Label2", TwipsRect(9120, 840, 5295, 375));
    m_baseLine = Place(new PlainLabel(m_session.BaseLine(), client), "Label1", TwipsRect(9120, 1320, 5295, 375));

    m_baseFrame = Place(new DesignFrame(QStringLiteral("Choose Base:"), client), "frmBases",
                       TwipsRect(9120, 1800, 5175, 1095));
    for (int n = 1; n <= 8; ++n) {
        auto* button = new QPushButton(QString::number(n), m_baseFrame);
        button->setObjectName(QStringLiteral("cmdBase%1").arg(n));
        button->setGeometry(TwipsRect(240 + 600 * (n - 1), 240, 495, 615));
        button->setToolTip(Spoken::ShowBaseText(n));
        m_baseButtons[static_cast<std::size_t>(n - 1)] = button;
    }

    // Command1 to Command36 run column by column.
    for (int n = 1; n <= 36; ++n) {
        auto* button = new WrappingButton(client);
        button->setObjectName(QStringLiteral("Command%1").arg(n));
        button->setGeometry(TwipsRect(240 + 1440 * ((n - 1) / 6), 1320 + 1440 * ((n - 1) % 6), 1335, 1335));
        button->setFont(n <= 18 ? DesignFont(TerminalFace, 6, true) : DesignFont(SansSerifFace, 8.25));
        m_grid[static_cast<std::size_t>(n - 1)] = button;
    }

    m_panel = Place(new DesignFrame(client), "frmChange", TwipsRect(8880, 8040, 5415, 1815));
    m_panel->setAccessibleName(QStringLiteral("Change a facility"));
    QLabel* label4 =
        Place(new PlainLabel(QStringLiteral("Facility Type:"), m_panel), "Label4", TwipsRect(360, 480, 975, 375));
    label4->setWordWrap(true);
    m_facilityList = Place(new PickList(m_panel), "Combo1", TwipsRect(1440, 480, 2175, 300));
    m_facilityList->setToolTip(QStringLiteral("Choose Facility Type"));
    m_facilityList->setAccessibleName(QStringLiteral("Facility Type"));
    QLabel* label3 =
        Place(new PlainLabel(QStringLiteral("Days Left:"), m_panel), "Label3", TwipsRect(120, 1080, 1215, 255));
    m_daysList = Place(new PickList(m_panel), "Combo2", TwipsRect(1440, 1080, 2175, 300));
    m_daysList->setToolTip(QStringLiteral("Choose Days To Completion"));
    m_daysList->setAccessibleName(QStringLiteral("Days Left"));
    // Screen readers name a list by the label it belongs to.
    label4->setBuddy(m_facilityList);
    label3->setBuddy(m_daysList);
    m_applyButton = Place(new QPushButton(QStringLiteral("&Apply"), m_panel), "cmdApply",
                       TwipsRect(4080, 360, 1215, 495));
    m_cancelButton = Place(new QPushButton(QStringLiteral("&Cancel"), m_panel), "cmdCancel",
                        TwipsRect(4080, 960, 1215, 495));

    // Two labels that are never shown; lblLoad shows the current slot as text.
    // Flagged as windows of their own, never opened, they stay out of what a
    // screen reader is offered: Qt lists only the children that are no windows.
    QLabel* check = Place(new PlainLabel(client, Qt::Window), "lblCheck", TwipsRect(9480, 9600, 2535, 735));
    check->setFont(DesignFont(SansSerifFace, 18));
    check->hide();
    m_slotLabel = Place(new PlainLabel(client, Qt::Window), "lblLoad", TwipsRect(10680, 9600, 2295, 615));
    m_slotLabel->setFont(DesignFont(SansSerifFace, 18));
    m_slotLabel->hide();
}

void MainWindow::WireControls()
{
    connect(m_loadButton, &QPushButton::clicked, this, &MainWindow::LoadGame);
    for (int n = 1; n <= BaseCount; ++n)
        connect(m_baseButtons[static_cast<std::size_t>(n - 1)], &QPushButton::clicked, this,
                [this, n] { SelectBase(n); });
    for (int n = 1; n <= GridButtons::CellCount; ++n) {
        const int cell = GridButtons::CellOfButton(n);
        connect(m_grid[static_cast<std::size_t>(n - 1)], &QPushButton::clicked, this,
                [this, cell] { OpenCell(cell); });
    }
    m_gridKeys = new GridKeys(m_grid, this);
    // The lists hold the panel's entries in their order, so a list index is an entry.
    for (PickList* list : {m_facilityList, m_daysList})
        list->lineEdit()->setAccessibleName(list->accessibleName());
    connect(m_facilityList, &PickList::Picked, this,
            [this](int index) { Redraw(m_session.PickFacility(static_cast<std::size_t>(index))); });
    connect(m_daysList, &PickList::Picked, this,
            [this](int index) { Redraw(m_session.PickDays(static_cast<std::size_t>(index))); });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { Redraw(m_session.ApplyChange()); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { Redraw(m_session.CancelChange()); });
}

void MainWindow::SetEditing(bool editing)
{
    m_slotFrame->setVisible(!editing);
    for (QPushButton* button : m_grid)
        button->setEnabled(editing);
    for (QPushButton* button : m_baseButtons)
        button->setEnabled(false);
    m_baseButtons[0]->setEnabled(editing);
    m_slotChoice->setEnabled(editing);
    m_makeBackups->setEnabled(editing);
    if (!editing) {
        m_save->setEnabled(false);
        m_panel->hide();
    }
    // A whole menu goes dark with its items, so that their shortcuts do nothing either.
    for (QMenu* menu : {m_viewMenu, m_quickChangeMenu}) {
        menu->setEnabled(editing);
        for (QAction* action : menu->actions())
            action->setEnabled(editing);
    }
}

void MainWindow::DisableEditing()
{
    SetEditing(false);
}

void MainWindow::Redraw(Changes changes)
{
    if (changes.Has(Change::Slot)) {
        m_slotLabel->setText(QString::number(m_session.Slot()));
        m_loadButton->setEnabled(true);
    }
    if (changes.Has(Change::SaveLine))
        m_saveLine->setText(m_session.SaveLine());
    if (changes.Has(Change::MoneyLine))
        m_moneyLine->setText(m_session.MoneyLine());
    if (changes.Has(Change::BaseLine))
        m_baseLine->setText(m_session.BaseLine());
    if (changes.Has(Change::Grid))
        RedrawGrid();
    if (changes.Has(Change::Editing)) {
        SetEditing(m_session.GameLoaded());
        // A player goes on from the grid's first cell, drawn with its ring as a
        // focus the keyboard moves on from; back at the slot choice, from the
        // slot's option, rather than from a control gone dark.
        if (m_session.GameLoaded()) {
            m_grid[0]->setFocus(Qt::OtherFocusReason);
            setAttribute(Qt::WA_KeyboardFocusChange);
        } else
            m_slotOptions[static_cast<std::size_t>(m_session.Slot() - 1)]->setFocus(Qt::OtherFocusReason);
    }
    if (changes.Has(Change::BaseButtons))
        RedrawBaseButtons();
    if (changes.Has(Change::SaveState))
        m_save->setEnabled(m_session.SaveEnabled());
    if (changes.Has(Change::Panel))
        RedrawPanel();
}

void MainWindow::LoadGame()
{
    Redraw(m_session.LoadGame());
}

void MainWindow::ShowLoadedGame()
{
    Redraw(m_session.ShowLoadedGame());
}

void MainWindow::SelectBase(int base)
{
    Redraw(m_session.SelectBase(base));
}

void MainWindow::OpenCell(int cell)
{
    Redraw(m_session.OpenCell(cell));
    if (m_session.PanelOpen() && m_gridKeys->LastPressFromKeyboard())
        m_facilityList->setFocus(Qt::TabFocusReason);
}

// Make Backups is read afresh by every Save.
void MainWindow::Save()
{
    Redraw(m_session.Save(m_makeBackups->isChecked()));
}

// The stores dialog is modal over this window, which stays shown.
void MainWindow::OpenStores()
{
    if (m_session.OpenStores().None())
        return;
    StoresDialog dialog(m_session, this);
    connect(&dialog, &StoresDialog::Finished, this, &MainWindow::Redraw);
    dialog.exec();
}

void MainWindow::OpenDiplomacy()
{
    if (m_session.OpenDiplomacy().None())
        return;
    auto* diplomacy = new DiplomacyWindow(m_session);
    // What its edits change here (Save's state) is shown at once. When it
    // closes, this window comes back active, its focus where it was and drawn
    // as it was: showing a window forgets that its focus came from the keyboard.
    connect(diplomacy, &DiplomacyWindow::Changed, this, &MainWindow::Redraw);
    connect(diplomacy, &DiplomacyWindow::Finished, this,
            [this, keyboardFocus = testAttribute(Qt::WA_KeyboardFocusChange)](Changes changes) {
                Redraw(changes);
                show();
                setAttribute(Qt::WA_KeyboardFocusChange, keyboardFocus);
                activateWindow();
            });
    // It is a window of its own; it goes with this one should the program end while it is open.
    connect(this, &QObject::destroyed, diplomacy, [diplomacy] { delete diplomacy; });
    diplomacy->show();
    diplomacy->activateWindow();
    hide();
}

void MainWindow::OpenAquanauts()
{
    if (!m_session.OpenAquanauts().None())
        ShowTableDialog(new AquanautsDialog(m_session, this));
}

void MainWindow::OpenSubs()
{
    if (!m_session.OpenSubs().None())
        ShowTableDialog(new SubsDialog(m_session, this));
}

// The roster and the subs dialog are modal over this window, which stays shown.
void MainWindow::ShowTableDialog(TableDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TableDialog::Finished, this, &MainWindow::Redraw);
    dialog->show();
}

void MainWindow::RedrawGrid()
{
    for (int cell = 0; cell < GridButtons::CellCount; ++cell) {
        QPushButton* button = m_grid[static_cast<std::size_t>(GridButtons::ButtonOfCell(cell) - 1)];
        // Captions come from the facility and days tables, never from a name.
        // A button given its own caption again would still be laid out and
        // repainted, and assistive tools told of it, so a cell that shows the
        // same facility and days as before is left as it is.
        const QString caption = m_session.CellCaption(cell);
        if (button->text() != caption)
            button->setText(caption);
    }
    NameGridCells();
}

// Base 1 can always be chosen once a game is loaded; the others when in use.
void MainWindow::RedrawBaseButtons()
{
    for (int n = 2; n <= BaseCount; ++n)
        m_baseButtons[static_cast<std::size_t>(n - 1)]->setEnabled(m_session.BaseSelectable(n));
    NameBaseButtons();
}

void MainWindow::NameSpokenControls()
{
    NameGridCells();
    NameBaseButtons();
}

void MainWindow::NameGridCells()
{
    if (!ScreenReaderListens())
        return;
    for (int cell = 0; cell < GridButtons::CellCount; ++cell) {
        QPushButton* button = m_grid[static_cast<std::size_t>(GridButtons::ButtonOfCell(cell) - 1)];
        const QString name = m_session.CellSpokenName(cell);
        // Qt tells assistive tools of every new name, even an unchanged one.
        if (name != button->accessibleName())
            button->setAccessibleName(name);
    }
}

void MainWindow::NameBaseButtons()
{
    if (!ScreenReaderListens())
        return;
    for (int n = 1; n <= BaseCount; ++n)
        m_baseButtons[static_cast<std::size_t>(n - 1)]->setAccessibleName(m_session.BaseButtonName(n));
}

// Apply and Cancel give the focus back to the grid button of the cell that was
// open, before the panel hides and would pass it on to the next control, and
// put both lists back on their first entries. Back at the slot choice the
// panel only hides, its lists as they stand.
void MainWindow::RedrawPanel()
{
    if (!m_session.PanelOpen() && !m_session.GameLoaded()) {
        m_panel->hide();
        return;
    }
    if (!m_session.PanelOpen()) {
        QWidget* cell = m_grid[static_cast<std::size_t>(GridButtons::ButtonOfCell(m_session.PanelCell()) - 1)];
        cell->setFocus(Qt::OtherFocusReason);
        ShowInView(*cell);
        m_panel->hide();
        m_facilityList->setCurrentIndex(0);
        m_daysList->setCurrentIndex(0);
        return;
    }
    m_panel->show();
    ShowInView(*m_panel);
    m_panel->setTitle(PlainCaption(m_session.PanelTitle()));
    m_panel->setAccessibleName(m_session.PanelSpokenName());
    m_facilityList->ShowEntry(m_session.PendingFacilityEntry(), m_session.PendingFacilityText());
    m_daysList->ShowEntry(m_session.PendingDaysEntry(), m_session.PendingDaysText());
}
