#pragma once

#include <QFont>
#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// What a window shows, as plain widgets can show it again: each control's
// kind and class, place, texts and state, and the menu bar's menus and items.
// The baselines are plain copies of the real windows taken this way, so that
// they hold the same number of widgets with the same texts.
struct ControlShape {
    enum class Kind { Label, PushButton, RadioButton, GroupBox, ComboBox };
    Kind kind = Kind::Label;
    QString className; // the class the window made it of
    bool ownWindow = false; // flagged as a window of its own (never shown)
    int parent = -1; // index of the enclosing control; -1 for the window's client area
    QRect geometry;
    QString text;
    QString toolTip;
    bool enabled = true;
    bool hidden = false;
    bool checked = false;
    bool wordWrap = false;
    Qt::Alignment alignment;
    bool ownFont = false;
    QFont font;
    QStringList items; // a list box's entries and their values
    QVariantList values;
    int entry = -1; // the entry a list box stands on
};

struct ActionShape {
    QString text;
    QKeySequence shortcut;
    bool separator = false;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
};

// A menu of the menu bar, or (without `items`) an item standing on the bar itself.
struct MenuShape {
    bool isMenu = true;
    ActionShape title;
    std::vector<ActionShape> items;
};

struct WindowShape {
    QString title;
    QFont font;
    QSize clientSize;
    // The size of the page the controls lie on, in a DesignedPage that fills
    // the client area; empty where they lie on the client area itself.
    QSize pageSize;
    std::vector<ControlShape> controls;
    std::vector<MenuShape> menus;
    QStringList unknown; // widgets of a kind the copy cannot make
};

// Takes the shape of a shown window: the controls below `client` (a main
// window's central widget, or the window itself), or on the page of the
// DesignedPage that is or fills it, and the menus of `menuBar`.
[[nodiscard]] WindowShape ShapeOf(const QWidget& client, const QMenuBar* menuBar);

// One step from one shape of a window to another, such as a text set or a
// control enabled, on control or action `index`.
struct ShapeChange {
    enum class What { Text, Enabled, Hidden, MenuEnabled, ActionEnabled };
    What what;
    int index;
    QString text;
    bool flag = false;
    int entry = -1; // for a list box's text, the entry it stands on
};

// The steps that turn shape `from` into shape `to` of the same window, in
// the controls' order, then the menus'.
[[nodiscard]] std::vector<ShapeChange> ChangesBetween(const WindowShape& from, const WindowShape& to);

// Which widgets a plain copy is made of: stock Qt widgets (a QLabel for every
// label, a QPushButton for every button, an editable QComboBox for every list
// box), or the classes the editor's windows are made of (PlainLabel,
// WrappingButton, DesignFrame, PickList) wherever the real window has one.
enum class Widgets { Stock, Own };

// A window built from a shape with no session behind it: a QMainWindow when
// the shape has menus, else a plain top-level widget; its controls on a page
// in a DesignedPage, fitted to the screen when first shown, where the real
// window has one.
class PlainWindow {
public:
    PlainWindow(const WindowShape& shape, Widgets widgets);
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    [[nodiscard]] QWidget& Window() { return *m_window; }
    void Apply(const std::vector<ShapeChange>& changes);

private:
    std::unique_ptr<QWidget> m_window;
    std::vector<QWidget*> m_controls;
    std::vector<ControlShape::Kind> m_kinds;
    std::vector<bool> m_pickLists;
    std::vector<QMenu*> m_menus;
    std::vector<QAction*> m_actions; // the items of all menus, in order
};

