#include "MainWindowFixture.h"

#include "formats/BaseFile.h"
#include "ui/grid/GridButtons.h"
#include "ui/QtPrompter.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <string>

namespace {

// Slot 1 of the demo game, with a Transmission Resolver in row 1, column 3.
DemoGame::Slot KeyboardSlot()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    DemoGame::SetCell(slot[FileId::Base], 1, 2, 0x0F, 46);
    return slot;
}

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The main window on that slot, loaded, active, as a keyboard-only player has it.
class KeyboardTest : public MainWindowFixture {
protected:
    KeyboardTest()
    {
        game.WriteSlot(1, KeyboardSlot());
        Activate(window);
        Click(Button("cmdLoad"));
    }

    QPushButton* Button(const QString& name) { return Find<QPushButton>(window, name.toLatin1()); }
    QPushButton* Cell(int cell) { return Button(QStringLiteral("Command%1").arg(GridButtons::ButtonOfCell(cell))); }
    QComboBox* Combo(const char* name) { return Find<QComboBox>(window, name); }
    QAction* Action(const char* name) { return Find<QAction>(window, name); }
    QWidget* Panel() { return Find<QWidget>(window, "frmChange"); }
    QString Focused() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }
    // Space on the focused grid button, as a keyboard opens the change panel.
    void OpenPanelWithSpace()
    {
        Press(Qt::Key_Space);
        ASSERT_TRUE(Panel()->isVisible());
    }
    // Alt and a button's access key; the button acts a moment later, as it is drawn pressed.
    void PressAccessKey(int key, const std::function<bool()>& done)
    {
        Press(key, Qt::AltModifier);
        ASSERT_TRUE(WaitUntil(done));
    }
};

// The window's shortcuts, and how each shows that it acted.
enum class Shortcut { MakeBackups, Load, Save, Diplomacy, Aquanauts };

struct ShortcutCase {
    const char* control; // where the focus is
    Shortcut shortcut;
};

class ShortcutTest : public KeyboardTest, public testing::WithParamInterface<ShortcutCase> {};

// Every shortcut acts once, wherever the focus is, and a text box that has the
// focus keeps its text: on X11 Ctrl+U is also the text box's "delete to the
// start of the line".
TEST_P(ShortcutTest, ActsWhereverTheFocusIs)
{
    const ShortcutCase& c = GetParam();
    // An edit for Save to write, then the panel open on the cell again.
    Click(Cell(1));
    Click(Button("cmdApply"));
    ASSERT_TRUE(Action("mnuSave")->isEnabled());
    Click(Cell(1));
    TabTo(QString::fromLatin1(c.control));
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (list != nullptr)
        Type(QStringLiteral("Lab"));

    const struct {
        const char* action;
        int key;
    } keys[] = {{"mnuBack", Qt::Key_U}, {"mnuLoad", Qt::Key_L}, {"mnuSave", Qt::Key_S}, {"mnuDiplom", Qt::Key_D},
                {"mnuAquanauts", Qt::Key_R}};
    const auto& key = keys[static_cast<int>(c.shortcut)];
    int fired = 0;
    QObject::connect(Action(key.action), &QAction::triggered, [&fired] { ++fired; });
    Press(key.key, Qt::ControlModifier);
    EXPECT_EQ(fired, 1) << key.action << " with the focus on " << c.control;

    switch (c.shortcut) {
    case Shortcut::MakeBackups:
        EXPECT_FALSE(Action("mnuBack")->isChecked());
        break;
    case Shortcut::Load:
        EXPECT_TRUE(Find<QWidget>(window, "frmLoad")->isVisible());
        EXPECT_FALSE(Panel()->isVisible());
        break;
    case Shortcut::Save:
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_FALSE(Action("mnuSave")->isEnabled());
        EXPECT_TRUE(QFileInfo::exists(game.Dir() + QStringLiteral("/GAME_1/BASE.BAK")));
        break;
    case Shortcut::Diplomacy:
        EXPECT_NE(OpenDiplomacyWindow(), nullptr);
        EXPECT_FALSE(window.isVisible());
        break;
    case Shortcut::Aquanauts: {
        auto* roster = window.findChild<QDialog*>(QStringLiteral("frmAquanauts"));
        ASSERT_NE(roster, nullptr);
        EXPECT_TRUE(roster->isVisible());
        EXPECT_TRUE(window.isVisible());
        Click(Find<QPushButton>(*roster, "cmdCancel"));
        break;
    }
    }
    if (list != nullptr && (c.shortcut == Shortcut::MakeBackups || c.shortcut == Shortcut::Save)) {
        EXPECT_EQ(list->currentText(), QStringLiteral("Lab"));
    }
}

std::vector<ShortcutCase> AllShortcutCases()
{
    std::vector<ShortcutCase> cases;
    for (const char* control : {"Command8", "cmdBase2", "Combo1", "Combo2", "cmdApply", "cmdCancel"}) {
        for (Shortcut shortcut :
             {Shortcut::MakeBackups, Shortcut::Load, Shortcut::Save, Shortcut::Diplomacy, Shortcut::Aquanauts})
            cases.push_back({control, shortcut});
    }
    return cases;
}

std::string ShortcutCaseName(const testing::TestParamInfo<ShortcutCase>& info)
{
    static const char* const names[] = {"CtrlU", "CtrlL", "CtrlS", "CtrlD", "CtrlR"};
    return std::string(names[static_cast<int>(info.param.shortcut)]) + "_in_" + info.param.control;
}

INSTANTIATE_TEST_SUITE_P(Controls, ShortcutTest, testing::ValuesIn(AllShortcutCases()), ShortcutCaseName);

// Where the platform's text boxes bind one of the window's keys, the suite
// meets that collision: on X11 Ctrl+U is one of them.
TEST(ShortcutCollisionTest, TheTextBoxesOwnKeysAreKnownOnX11)
{
    if (!OnX11())
        GTEST_SKIP() << "the text boxes of " << QGuiApplication::platformName().toStdString()
                     << " bind none of the window's keys";
    bool bound = false;
    for (int standard = 1; standard < 100; ++standard) {
        const auto bindings = QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standard));
        bound = bound || bindings.contains(QKeySequence(Qt::CTRL | Qt::Key_U));
    }
    EXPECT_TRUE(bound);
}

// A key that a text box binds on every platform (select all), given to a new
// item of the window: the window has it, also in a list's text box; without
// the item the text box has it again.
TEST_F(KeyboardTest, AKeyAddedToTheWindowLaterWinsOverTheTextBox)
{
    const QKeySequence selectAll = QKeySequence::keyBindings(QKeySequence::SelectAll).value(0);
    ASSERT_FALSE(selectAll.isEmpty());
    QAction* added = Find<QMenu>(window, "mnuFile")->addAction(QStringLiteral("Added"));
    added->setShortcut(selectAll);
    int fired = 0;
    QObject::connect(added, &QAction::triggered, [&fired] { ++fired; });

    Click(Cell(1));
    TabTo(QStringLiteral("Combo1"));
    Type(QStringLiteral("Lab"));
    QLineEdit* text = Combo("Combo1")->lineEdit();
    ASSERT_FALSE(text->hasSelectedText());
    QTest::keySequence(QApplication::focusWidget(), selectAll);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(text->hasSelectedText());

    added->setShortcut({});
    QTest::keySequence(QApplication::focusWidget(), selectAll);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(text->selectedText(), QStringLiteral("Lab"));
}

// Backups turned off, turned back on with Ctrl+U in Days Left, Alt+A, Ctrl+S:
// Save writes the backup.
TEST_F(KeyboardTest, BackupsTurnedBackOnInTheDaysListAreMade)
{
    Press(Qt::Key_U, Qt::ControlModifier);
    ASSERT_FALSE(Action("mnuBack")->isChecked());
    TabTo(QStringLiteral("Command8"));
    OpenPanelWithSpace();
    TabTo(QStringLiteral("Combo2"));
    Press(Qt::Key_Down);
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(Action("mnuBack")->isChecked());
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("1 Day"));
    PressAccessKey(Qt::Key_A, [this] { return !Panel()->isVisible(); });
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(TempGame::ReadFile(game.Dir() + QStringLiteral("/GAME_1/BASE.BAK")),
              KeyboardSlot()[FileId::Base]);
    EXPECT_EQ(TempGame::ReadFile(game.PathOf(1, FileId::Base))[BaseFile::DaysAt(1, 7)], 1);
}

// Apply and Cancel give the focus back to the cell's grid button, with its ring.
TEST_F(KeyboardTest, ClosingThePanelGivesTheFocusBackToTheCell)
{
    TabTo(QStringLiteral("Command15"));
    OpenPanelWithSpace();
    TabTo(QStringLiteral("Combo1"));
    Press(Qt::Key_Down);
    PressAccessKey(Qt::Key_A, [this] { return !Panel()->isVisible(); });
    EXPECT_EQ(Focused(), QStringLiteral("Command15"));
    EXPECT_TRUE(ShowsFocusRing(Button("Command15")));

    TabTo(QStringLiteral("Command28"));
    OpenPanelWithSpace();
    TabTo(QStringLiteral("Combo2"));
    PressAccessKey(Qt::Key_C, [this] { return !Panel()->isVisible(); });
    EXPECT_EQ(Focused(), QStringLiteral("Command28"));
    EXPECT_TRUE(ShowsFocusRing(Button("Command28")));

    // With the mouse too, the focus goes back to the cell, not to base button 1.
    Click(Cell(0));
    ClickInto(Combo("Combo1"));
    ClickInto(Button("cmdApply"));
    EXPECT_EQ(Focused(), QStringLiteral("Command1"));
}

// After Load Game the focus is on the grid's first cell, whether the load came
// from the keyboard or the mouse; the arrow keys then move over the grid and
// leave the hidden slot choice alone.
TEST_F(KeyboardTest, LoadGameGivesTheFocusToTheFirstCell)
{
    EXPECT_EQ(Focused(), QStringLiteral("Command1"));
    Press(Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(Find<QWidget>(window, "frmLoad")->isVisible());
    EXPECT_EQ(Focused(), QStringLiteral("optGame1"));
    PressAccessKey(Qt::Key_L, [this] { return !Find<QWidget>(window, "frmLoad")->isVisible(); });
    EXPECT_EQ(Focused(), QStringLiteral("Command1"));
    EXPECT_TRUE(ShowsFocusRing(Button("Command1")));
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), QStringLiteral("Command13"));
    EXPECT_EQ(session.Slot(), 1);
    EXPECT_TRUE(Find<QRadioButton>(window, "optGame1")->isChecked());
}

// Space and Return on a cell open the panel with the focus in the facility
// list; a click leaves it on the cell clicked. Apply and Cancel give it back
// to the cell.
TEST_F(KeyboardTest, ThePanelOpenedFromTheKeyboardTakesTheFocus)
{
    TabTo(QStringLiteral("Command15"));
    OpenPanelWithSpace();
    EXPECT_EQ(Focused(), QStringLiteral("Combo1"));
    EXPECT_TRUE(ShowsFocusRing(Combo("Combo1")));
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Sub Pen(Bottom Left)"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Sub Pen (Bottom Right)"));
    PressAccessKey(Qt::Key_A, [this] { return !Panel()->isVisible(); });
    EXPECT_EQ(Focused(), QStringLiteral("Command15"));
    EXPECT_EQ(Button("Command15")->text(), QStringLiteral("Sub Pen\n(Bottom Right)"));

    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Focused(), QStringLiteral("Combo1"));
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Wide ArraySonar"));
    PressAccessKey(Qt::Key_C, [this] { return !Panel()->isVisible(); });
    EXPECT_EQ(Focused(), QStringLiteral("Command16"));

    // The keypad's Enter is Return too.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Focused(), QStringLiteral("Combo1"));
    PressAccessKey(Qt::Key_C, [this] { return !Panel()->isVisible(); });

    Click(Cell(2));
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Focused(), QStringLiteral("Command13"));
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Transmission Resolver"));
}

// L&oad with the panel open only hides it: both lists keep what they show and
// the focus goes to the slot choice, not to a grid button gone dark. Cancel,
// after the next load, still puts the lists back.
TEST_F(KeyboardTest, LoadMenuHidesThePanelAndKeepsItsLists)
{
    TabTo(QStringLiteral("Command13"));
    OpenPanelWithSpace();
    TabTo(QStringLiteral("Combo2"));
    Press(Qt::Key_Up);
    ASSERT_EQ(Combo("Combo2")->currentText(), QStringLiteral("45 Days"));
    Press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Transmission Resolver"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("45 Days"));
    EXPECT_EQ(Focused(), QStringLiteral("optGame1"));
    EXPECT_TRUE(QApplication::focusWidget()->isEnabled());
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());
    EXPECT_FALSE(Action("mnuSave")->isEnabled());

    PressAccessKey(Qt::Key_L, [this] { return !Find<QWidget>(window, "frmLoad")->isVisible(); });
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Transmission Resolver"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("45 Days"));
    Press(Qt::Key_Space);
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Air Lock"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    Press(Qt::Key_Down);
    PressAccessKey(Qt::Key_C, [this] { return !Panel()->isVisible(); });
    EXPECT_EQ(Combo("Combo1")->currentIndex(), 0);
    EXPECT_EQ(Combo("Combo2")->currentIndex(), 0);
    EXPECT_EQ(Cell(0)->text(), QStringLiteral("Air Lock"));
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
}

// Left and Right move along a row, Up and Down along a column, and stop at the
// grid's edge; Tab keeps its order, column by column.
TEST_F(KeyboardTest, ArrowKeysMoveOverTheGridAsItLooks)
{
    struct Step {
        int key;
        const char* lands; // the button with the focus after the key
    };
    TabTo(QStringLiteral("Command15")); // row 3, column 3
    const Step steps[] = {
        {Qt::Key_Right, "Command21"}, {Qt::Key_Down, "Command22"}, {Qt::Key_Left, "Command16"},
        {Qt::Key_Up, "Command15"},    {Qt::Key_Up, "Command14"},   {Qt::Key_Up, "Command13"},
        {Qt::Key_Up, "Command13"},    {Qt::Key_Right, "Command19"}, {Qt::Key_Right, "Command25"},
        {Qt::Key_Right, "Command31"}, {Qt::Key_Right, "Command31"}, {Qt::Key_Down, "Command32"},
    };
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(Focused(), QString::fromLatin1(step.lands)) << step.lands;
    }
    TabTo(QStringLiteral("Command36"));
    for (int key : {Qt::Key_Down, Qt::Key_Right})
        Press(key);
    EXPECT_EQ(Focused(), QStringLiteral("Command36"));
    TabTo(QStringLiteral("Command1"));
    for (int key : {Qt::Key_Up, Qt::Key_Left})
        Press(key);
    EXPECT_EQ(Focused(), QStringLiteral("Command1"));
    EXPECT_TRUE(ShowsFocusRing(Button("Command1")));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("Command2"));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), QStringLiteral("Command1"));
}

// The start of "Transmission Resolver" shows in the narrow list, when the
// panel opens, when Tab enters the list and after a move of Up or Down.
TEST_F(KeyboardTest, AListShowsTheStartOfALongName)
{
    QLineEdit* text = Combo("Combo1")->lineEdit();
    const auto firstShown = [text] {
        return text->cursorPositionAt(QPoint(text->contentsRect().left() + 2, text->height() / 2));
    };
    TabTo(QStringLiteral("Command13")); // row 1, column 3
    OpenPanelWithSpace();
    ASSERT_EQ(text->text(), QStringLiteral("Transmission Resolver"));
    ASSERT_GT(text->fontMetrics().horizontalAdvance(text->text()), text->contentsRect().width());
    EXPECT_EQ(firstShown(), 0);
    TabTo(QStringLiteral("Combo1"));
    EXPECT_EQ(text->selectedText(), QStringLiteral("Transmission Resolver"));
    EXPECT_EQ(firstShown(), 0);
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    EXPECT_EQ(text->text(), QStringLiteral("Transmission Resolver"));
    EXPECT_EQ(firstShown(), 0);
}

// The diplomacy window opens with the focus ring on its first value button;
// once it closes, the main window's focused control shows its ring again.
TEST_F(KeyboardTest, FocusRingsInTheDiplomacyWindowAndAfterIt)
{
    TabTo(QStringLiteral("Command8"));
    Press(Qt::Key_D, Qt::ControlModifier);
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(diplomacy));
    EXPECT_EQ(Focused(), QStringLiteral("cmdUSStat"));
    EXPECT_TRUE(ShowsFocusRing(QApplication::focusWidget()));

    PressAccessKey(Qt::Key_C, [] { return OpenDiplomacyWindow() == nullptr; });
    ASSERT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(Focused(), QStringLiteral("Command8"));
    EXPECT_TRUE(ShowsFocusRing(Button("Command8")));
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), QStringLiteral("Command14"));
}

// An input box that an answer beyond the limit brings back stands over the
// same window as the first.
TEST(InputBoxParentTest, TheBoxAskedAgainStaysOverItsWindow)
{
    TempGame game;
    game.WriteSlot(1);
    QtPrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    Activate(window);
    Click(Find<QPushButton>(window, "cmdLoad"));

    std::vector<QWidget*> parents;
    const auto answer = [&parents](const QString& typed) {
        return [&parents, typed](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            parents.push_back(dialog->parentWidget());
            dialog->setTextValue(typed);
            dialog->accept();
        };
    };
    WhenModal([&](QWidget* modal) {
        answer(QStringLiteral("1000000001"))(modal);
        WhenModal([&](QWidget* again) {
            answer(QStringLiteral("1000000002"))(again);
            WhenModal(answer(QStringLiteral("5")));
        });
    });
    Find<QAction>(window, "mnuMoney")->trigger();
    ASSERT_EQ(parents.size(), 3u);
    for (QWidget* parent : parents)
        EXPECT_EQ(parent, &window);
}

// Centred in the available area where the window fits; where it does not, its
// top-left corner stays inside that area.
TEST(WindowPlacementTest, CentredWhereItFitsElseTopLeftOnTheScreen)
{
    struct Case {
        QSize frame;
        QRect available;
        QPoint topLeft;
    };
    const Case cases[] = {
        {{800, 600}, {0, 0, 1280, 1024}, {240, 212}},     // fits: centred
        {{1000, 700}, {0, 0, 1024, 600}, {12, 0}},        // too tall: top edge, still centred across
        {{1000, 700}, {0, 24, 1024, 576}, {12, 24}},      // below a panel at the top
        {{1100, 500}, {1280, 0, 1024, 600}, {1280, 50}},  // too wide on a second screen
        {{2000, 1500}, {0, 0, 1024, 600}, {0, 0}},        // larger both ways
        {{1024, 600}, {0, 0, 1024, 600}, {0, 0}},         // just fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredTopLeft(c.frame, c.available), c.topLeft) << c.frame.width() << "x" << c.frame.height();
}

} // namespace

namespace {

// Where a window manager frames the windows, the frame is known only once a
// window is on the screen; the window is placed again then, its title bar on
// the screen, also where the window is larger than the screen.
TEST_F(KeyboardTest, WindowsLargerThanTheScreenKeepTheirTitleBarsOnIt)
{
    const QRect available = window.screen()->availableGeometry();
    // The frame's outer border, as thick at the top as at the sides, may lie
    // off the screen; the title bar inside it may not.
    // The native window's frame, as the window manager last reported it.
    const auto titleBarOnScreen = [&available](const QWidget* shown) {
        const QRect frame = shown->windowHandle()->frameGeometry();
        const int border = shown->windowHandle()->frameMargins().left();
        return frame.top() + border >= available.top() && frame.left() + border >= available.left();
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(WaitUntil([&] { return titleBarOnScreen(&window); })) << window.windowHandle()->frameGeometry().top();

    Press(Qt::Key_D, Qt::ControlModifier);
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(diplomacy));
    EXPECT_TRUE(WaitUntil([&] { return titleBarOnScreen(diplomacy); }))
        << diplomacy->windowHandle()->frameGeometry().top();
}

} // namespace
