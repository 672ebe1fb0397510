// Every window on the screen it opens on, whatever its size: each opens at
// its designed size where that fits the available area with its frame, else
// at the available size with its contents scrolling, and the control with the
// keyboard focus is always in the visible part. These tests hold on any
// screen; they are run on small ones (1024x600, and 1920x1080 at a scale of
// 1.5), on the offscreen platform and on a real X server with a window manager.

#include "MainWindowFixture.h"

#include "ui/WindowPlacement.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <array>
#include <string>

namespace {

// The designed sizes of the fitted windows, as their pages have them, and the
// available sizes they meet (less the frame), with the scroll bar's width.
TEST(FittedSizeTest, DesignedWhereItFitsElseTheRoomWithScrollBarsWhereCut)
{
    struct Case {
        QSize designed;
        QSize room;
        int scrollBar;
        QSize fitted;
    };
    const Case cases[] = {
        {{965, 683}, {1916, 1177}, 14, {965, 683}},  // a desktop: as designed
        {{965, 683}, {1020, 577}, 14, {979, 577}},   // too tall: a bar at the side, still narrower than the room
        {{486, 730}, {1276, 697}, 14, {500, 697}},   // 1280x720 less a title bar
        {{965, 683}, {970, 577}, 14, {970, 577}},    // the side bar makes it too wide: a bar below as well
        {{965, 683}, {800, 700}, 14, {800, 697}},    // too wide: the bar below makes it too tall
        {{965, 683}, {965, 683}, 14, {965, 683}},    // just fits
        {{1200, 900}, {1020, 577}, 14, {1020, 577}}, // larger both ways
        {{460, 600}, {1020, 577}, 0, {460, 577}},    // a dialog that scrolls its own table
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedSize(c.designed, c.room, c.scrollBar), c.fitted)
            << c.designed.width() << "x" << c.designed.height() << " in " << c.room.width() << "x" << c.room.height();
}

// Whether a shown window's frame, title bar and all, lies on its screen's
// available area, as the window system last reported it.
bool FrameOnScreen(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->isExposed() && window.screen() != nullptr
        && window.screen()->availableGeometry().contains(handle->frameGeometry());
}

// Waits until the window manager has framed and placed the window.
void ExpectOnScreen(QWidget& window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << window.objectName().toStdString();
    EXPECT_TRUE(WaitUntil([&window] { return FrameOnScreen(window); }))
        << window.objectName().toStdString() << " frame " << window.windowHandle()->frameGeometry().x() << ","
        << window.windowHandle()->frameGeometry().y() << " " << window.windowHandle()->frameGeometry().width() << "x"
        << window.windowHandle()->frameGeometry().height();
}

// The window at its designed size where it fits, else filling the available
// area along each side it does not fit.
void ExpectFitted(const QWidget& window, QSize designed)
{
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.windowHandle()->frameGeometry();
    const QSize framing = frame.size() - window.size();
    const std::string name = window.objectName().toStdString();
    if (designed.width() + framing.width() <= available.width()
        && designed.height() + framing.height() <= available.height()) {
        EXPECT_EQ(window.size(), designed) << name;
        return;
    }
    if (designed.height() + framing.height() > available.height()) {
        EXPECT_EQ(frame.height(), available.height()) << name;
    }
    if (designed.width() + framing.width() > available.width()) {
        EXPECT_EQ(frame.width(), available.width()) << name;
    }
}

// Whether the focused control lies wholly in the visible part of its window:
// inside the viewport of every scroll area it is on, inside the window, and on
// the screen.
void ExpectFocusInView(const std::string& after)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << after;
    const std::string name = focus->objectName().toStdString() + " after " + after;
    for (QWidget* up = focus->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            const QRect inViewport(focus->mapTo(area->viewport(), QPoint(0, 0)), focus->size());
            EXPECT_TRUE(area->viewport()->rect().contains(inViewport)) << name;
        }
    }
    QWidget* window = focus->window();
    EXPECT_TRUE(window->rect().contains(QRect(focus->mapTo(window, QPoint(0, 0)), focus->size()))) << name;
    const QRect onScreen(focus->mapToGlobal(QPoint(0, 0)), focus->size());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(onScreen))
        << name << " at " << onScreen.x() << "," << onScreen.y() << " window " << window->geometry().y() << "+" << window->height();
}

// Tab round a window, the focused control in view after each press.
void TabRound(int presses)
{
    for (int i = 1; i <= presses; ++i) {
        Press(Qt::Key_Tab);
        ExpectFocusInView("Tab " + std::to_string(i));
    }
    for (int i = 1; i <= 3; ++i) {
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        ExpectFocusInView("Shift+Tab " + std::to_string(i));
    }
}

// Alt and an access key: a label's moves the focus to its control at once, a
// button's clicks it a moment later (`acted` says when). Then the focus is
// on `focused` (any control where null) and in view.
struct AccessKey {
    Qt::Key key;
    const char* focused;
    std::function<bool()> acted;
};

void ExpectAccessKeyInView(const AccessKey& access)
{
    Press(access.key, Qt::AltModifier);
    const std::string key = "Alt+" + QKeySequence(access.key).toString().toStdString();
    if (access.acted) {
        ASSERT_TRUE(WaitUntil(access.acted)) << key;
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr) << key;
    if (access.focused != nullptr) {
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), access.focused) << key;
    }
    ExpectFocusInView(key);
}

// The page on its own, as a new window would use it: a window's controls
// moved onto it keep their places and Tab order; the focus, moved by an
// access key or by the program, comes into view; the keys a control lets
// pass do not scroll.
TEST(DesignedPageTest, ControlsKeepTheirPlacesAndTheFocusComesIntoView)
{
    QWidget window;
    window.setObjectName(QStringLiteral("wndPage"));
    const auto add = [&window](const char* name, const QRect& place) {
        auto* edit = new QLineEdit(&window);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(place);
        return edit;
    };
    QLineEdit* top = add("txtTop", {10, 10, 100, 24});
    add("txtMiddle", {10, 400, 100, 24});
    QLineEdit* bottom = add("txtBottom", {80, 850, 100, 24});
    auto* label = new QLabel(QStringLiteral("&Name:"), &window);
    label->setGeometry(10, 850, 60, 24);
    label->setBuddy(bottom);
    DesignedPage* area = DesignedPage::TakeControlsOf(window, QSize(300, 900));
    EXPECT_EQ(area->sizeHint(), QSize(300, 900));
    EXPECT_EQ(bottom->parentWidget(), area->widget());
    EXPECT_EQ(bottom->geometry(), QRect(80, 850, 100, 24));
    window.resize(320, 300);
    window.show();
    Activate(window);

    top->setFocus(Qt::OtherFocusReason);
    const std::pair<int, const char*> tabs[] = {{Qt::Key_Tab, "txtMiddle"}, {Qt::Key_Tab, "txtBottom"}};
    for (const auto& [key, focused] : tabs) {
        Press(key);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), focused);
        ExpectFocusInView(focused);
    }
    top->setFocus(Qt::OtherFocusReason);
    ExpectFocusInView("the program's focus on txtTop");
    const int scrolled = area->verticalScrollBar()->value();
    EXPECT_LE(scrolled, 10);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown}) {
        Press(key);
        EXPECT_EQ(area->verticalScrollBar()->value(), scrolled) << key;
    }
    ExpectAccessKeyInView({Qt::Key_N, "txtBottom", {}});
    bottom->setFocus(Qt::OtherFocusReason);
    top->setFocus(Qt::OtherFocusReason);
    ExpectFocusInView("the program's focus back on txtTop");
}

class ScreenFitTest : public MainWindowFixture {
protected:
    ScreenFitTest()
    {
        game.WriteSlot(1, DemoGame::MakeSlot(1));
        Activate(window);
    }
    // Alt+L, Load Game, and the game on show.
    void LoadWithAccessKey()
    {
        auto* slotChoice = Find<QWidget>(window, "frmLoad");
        ExpectAccessKeyInView({Qt::Key_L, nullptr, [slotChoice] { return !slotChoice->isVisible(); }});
    }

    QWidget* Panel() { return Find<QWidget>(window, "frmChange"); }
    // A grid cell given the focus with the keyboard, Space on it opens the change panel.
    void OpenPanelFrom(const char* cell)
    {
        QWidget* button = Find<QWidget>(window, cell);
        button->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Space);
        ASSERT_TRUE(Panel()->isVisible());
    }
};

TEST_F(ScreenFitTest, MainWindowOnTheScreenWithTheFocusInView)
{
    ExpectOnScreen(window);
    ExpectFitted(window, QSize(965, 664) + QSize(0, window.menuBar()->height()));
    LoadWithAccessKey();
    // The page keeps the designed places, scrolled or not.
    EXPECT_EQ(Find<QWidget>(window, "client")->size(), QSize(965, 664));
    EXPECT_EQ(Find<QWidget>(window, "Command36")->geometry(), QRect(496, 568, 89, 89));

    TabRound(60);

    // The change panel, opened with a click on a cell while the view is at
    // the top, comes into view with the cell.
    auto* page = Find<QScrollArea>(window, "designedPage");
    const auto inView = [page](const QWidget* part) {
        return page->viewport()->rect().contains(QRect(part->mapTo(page->viewport(), QPoint(0, 0)), part->size()));
    };
    page->verticalScrollBar()->setValue(0);
    Click(Find<QPushButton>(window, "Command2"));
    ASSERT_TRUE(Panel()->isVisible());
    ExpectFocusInView("a click on Command2");
    // Both, where the view holds the two (the focus first where not).
    const QRect both = Panel()->geometry().united(Find<QWidget>(window, "Command2")->geometry());
    if (both.width() + 8 <= page->viewport()->width() && both.height() + 8 <= page->viewport()->height()) {
        EXPECT_TRUE(inView(Panel()));
    }
    TabRound(8);
    Click(Find<QPushButton>(*Panel(), "cmdCancel"));
    ASSERT_FALSE(Panel()->isVisible());

    // Apply and Cancel, pressed with the view scrolled up by the player, give
    // the focus back to the cell in the bottom row, which comes into view.
    const auto panelShut = [this] { return !Panel()->isVisible(); };
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_C}) {
        OpenPanelFrom("Command36");
        ExpectFocusInView("Space on Command36");
        page->verticalScrollBar()->setValue(0);
        ExpectAccessKeyInView({key, "Command36", panelShut});
    }
}

TEST_F(ScreenFitTest, DiplomacyWindowOnTheScreenWithTheFocusInView)
{
    // Its only access keys, OK's and Cancel's, close it.
    LoadWithAccessKey();
    Press(Qt::Key_D, Qt::ControlModifier);
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    ExpectOnScreen(*diplomacy);
    ExpectFitted(*diplomacy, QSize(486, 730));
    Activate(*diplomacy);
    ExpectFocusInView("opening");
    TabRound(50);
    // The last row and OK come into view from the top.
    TabTo(QStringLiteral("Command2"));
    ExpectFocusInView("Tab to OK");
}

TEST_F(ScreenFitTest, StoresDialogOnTheScreenWithTheFocusInView)
{
    LoadWithAccessKey();
    bool opened = false;
    WhenModal([&opened](QWidget* modal) {
        opened = true;
        EXPECT_EQ(modal->objectName(), QStringLiteral("frmStores"));
        ExpectOnScreen(*modal);
        ExpectFitted(*modal, QSize(460, 600));
        Activate(*modal);
        ExpectFocusInView("opening");
        TabRound(12);
        const AccessKey keys[] = {
            {Qt::Key_B, "cboBase", {}},
            {Qt::Key_F, "txtFilter", {}},
            {Qt::Key_E, "spnEngineers", {}},
            {Qt::Key_C, "spnScientists", {}},
        };
        for (const AccessKey& access : keys)
            ExpectAccessKeyInView(access);
        static_cast<QDialog*>(modal)->reject();
    });
    Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(opened);
}

// The roster and the subs dialog, opened by their shortcuts: on the screen,
// and the focus in view after Tab, Shift+Tab and their buttons' Alt keys,
// which act and leave the focus where it was.
struct TableDialogCase {
    Qt::Key shortcut;
    const char* dialog;
    std::array<Qt::Key, 2> buttons;
};

class TableDialogFitTest : public ScreenFitTest, public testing::WithParamInterface<TableDialogCase> {};

TEST_P(TableDialogFitTest, OnTheScreenWithTheFocusInView)
{
    const TableDialogCase& c = GetParam();
    LoadWithAccessKey();
    Press(c.shortcut, Qt::ControlModifier);
    auto* dialog = window.findChild<QDialog*>(QString::fromLatin1(c.dialog));
    ASSERT_NE(dialog, nullptr);
    ExpectOnScreen(*dialog);
    EXPECT_LE(dialog->windowHandle()->frameGeometry().height(), dialog->screen()->availableGeometry().height());
    Activate(*dialog);
    ExpectFocusInView("opening");
    TabRound(12);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    const std::string before = QApplication::focusWidget()->objectName().toStdString();
    for (const Qt::Key key : c.buttons)
        ExpectAccessKeyInView({key, before.c_str(), {}});
    dialog->reject();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TableDialogFitTest, testing::Values(
    TableDialogCase{Qt::Key_R, "frmAquanauts", {Qt::Key_H, Qt::Key_S}},
    TableDialogCase{Qt::Key_B, "frmSubs", {Qt::Key_S, Qt::Key_A}}));

} // namespace
