/*
 * Drives the real main window through its widgets and checks what it shows, what the store holds
 * and which messages were asked for. Most tests share the fixture's window, session and
 * FakePrompter, so a message is recorded instead of opening a box. Tests that load a game write
 * the slot's files first, since Load Game reads the disk when it is pressed. The tests at the end
 * use QtPrompter and hand WhenModal a callback before the call that opens a dialog, because that
 * call returns only when the dialog has closed. Widgets are looked up by object name, so renaming
 * one breaks its tests.
 */
#include "MainWindowFixture.h"

#include "ui/windows/MainWindow.h"
#include "ui/QtPrompter.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Adds short lookups by object name to the fixture. Each test gets a new window, so no choice or
// loaded game carries over from one to the next.
class MainWindowTest : public MainWindowFixture {
protected:

    QPushButton* Button(const char* name) { return Find<QPushButton>(window, name); }
    QAction* Action(const char* name) { return Find<QAction>(window, name); }
    QLabel* Label(const char* name) { return Find<QLabel>(window, name); }
    QWidget* Widget(const char* name) { return Find<QWidget>(window, name); }
    // Only chooses the option, without writing files or pressing Load Game as LoadSlot does, so a
    // test can look at the window between the two steps.
    void ChooseSlot(int n) { Click(Find<QRadioButton>(window, QStringLiteral("optGame%1").arg(n).toLatin1())); }

    // Whether every editing control is as the no-game state has it.
    void ExpectNoGameState()
    {
        // isVisible() is true only if the window itself is shown too, which the fixture's
        // constructor has seen to.
        EXPECT_TRUE(Widget("frmLoad")->isVisible());
        EXPECT_FALSE(Widget("frmChange")->isVisible());
        for (int n = 1; n <= 36; ++n) {
            // The temporary byte array lives to the end of this statement, long enough for the
            // lookup; the pointer into it must not be kept.
            QPushButton* cell = Button(QStringLiteral("Command%1").arg(n).toLatin1());
            EXPECT_TRUE(cell->isVisible());
            // The grid stays on view without a game, but no cell may be clicked.
            EXPECT_FALSE(cell->isEnabled()) << n;
        }
        for (int n = 1; n <= 8; ++n)
            EXPECT_FALSE(Button(QStringLiteral("cmdBase%1").arg(n).toLatin1())->isEnabled()) << n;
        // The stores, aquanauts and subs items are not in this list;
        // ShortcutsDoNothingWhileTheirItemsAreDisabled covers them by their keys.
        for (const char* name : {"mnuBack", "mnuLoad", "mnuSave", "mnuDiplom", "mnuBaseName", "mnuMoney",
                                 "mnuSaveName", "mnuUP", "mnuProd", "mnuFac"})
            EXPECT_FALSE(Action(name)->isEnabled()) << name;
        EXPECT_FALSE(Find<QMenu>(window, "mnuView")->isEnabled());
        EXPECT_FALSE(Find<QMenu>(window, "mnuQC")->isEnabled());
        // The File menu must stay open to the player although its Load and Save items are
        // disabled, as Exit would be out of reach otherwise.
        EXPECT_TRUE(Find<QMenu>(window, "mnuFile")->isEnabled());
        EXPECT_TRUE(Action("mnuExit")->isEnabled());
        EXPECT_TRUE(Action("mnuAbout")->isEnabled());
        EXPECT_TRUE(Button("cmdLoad")->isEnabled());
        // Without a game the labels hold their bare prefixes, trailing spaces included; a loaded
        // game's text is put after them.
        EXPECT_EQ(Label("lblSave")->text(), QStringLiteral("Save Info:  "));
        EXPECT_EQ(Label("Label2")->text(), QStringLiteral("Money: "));
        EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Base Name: "));
    }
};

TEST_F(MainWindowTest, StartsInTheNoGameStateOnSlotOne)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Saved Game Editor"));
    ExpectNoGameState();
    // The hidden lblLoad holds the number of the chosen slot as text, which lets tests read the
    // choice without asking each option.
    EXPECT_EQ(Label("lblLoad")->text(), QStringLiteral("1"));
    EXPECT_FALSE(Label("lblLoad")->isVisible());
    EXPECT_FALSE(Label("lblCheck")->isVisible());
    EXPECT_TRUE(Find<QRadioButton>(window, "optGame1")->isChecked());
    // Backups are on from the start, even while the item is disabled.
    EXPECT_TRUE(Action("mnuBack")->isChecked());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    ExpectCentred(window);
    // Centred when it opens only: a window the player moved stays where it is.
    window.move(window.pos() + QPoint(40, 30));
    // Read back after the move instead of worked out, so the comparison uses the place the window
    // really took.
    const QPoint moved = window.pos();
    // Hiding and showing gives the window a second show event; centring on every show would undo
    // the move.
    window.hide();
    window.show();
    EXPECT_EQ(window.pos(), moved);
}

TEST_F(MainWindowTest, ControlsCarryTheirCaptionsAndPlaces)
{
    for (int n = 1; n <= 10; ++n) {
        auto* option = Find<QRadioButton>(window, QStringLiteral("optGame%1").arg(n).toLatin1());
        EXPECT_EQ(option->text(), QStringLiteral("Game %1").arg(n));
        // Options stand 72 apart and are 73 wide, so neighbours share one pixel column. Game 10
        // starts at 24 + 72 * 9 = 672 and is 81 wide to fit its second digit.
        EXPECT_EQ(option->geometry(), QRect(24 + 72 * (n - 1), 16, n == 10 ? 81 : 73, 29));
    }
    EXPECT_EQ(Button("cmdLoad")->text(), QStringLiteral("&Load Game"));
    EXPECT_EQ(Find<QGroupBox>(window, "frmLoad")->title(), QStringLiteral("Which Game To Load?"));
    EXPECT_EQ(Find<QGroupBox>(window, "frmBases")->title(), QStringLiteral("Choose Base:"));
    for (int n = 1; n <= 8; ++n) {
        QPushButton* base = Button(QStringLiteral("cmdBase%1").arg(n).toLatin1());
        EXPECT_EQ(base->text(), QString::number(n));
        EXPECT_EQ(base->toolTip(), QStringLiteral("Show Base %1").arg(n));
    }
    // Command1 to Command36 run column by column.
    EXPECT_EQ(Button("Command1")->geometry(), QRect(16, 88, 89, 89));
    // Cells are 96 apart both ways: one row down is 88 + 96 = 184, one column right is 16 + 96 =
    // 112. Command36 is in the sixth column and row, at 16 + 5 * 96 = 496 and 88 + 5 * 96 = 568.
    EXPECT_EQ(Button("Command2")->geometry().topLeft(), QPoint(16, 184));
    EXPECT_EQ(Button("Command7")->geometry().topLeft(), QPoint(112, 88));
    EXPECT_EQ(Button("Command36")->geometry().topLeft(), QPoint(496, 568));
    // The left three columns are small and bold, the right three larger; all in one face.
    EXPECT_TRUE(Button("Command18")->font().bold());
    // With six cells to a column, 18 ends the third column and 19 starts the fourth, so this pair
    // pins the border between the two styles.
    EXPECT_FALSE(Button("Command19")->font().bold());
    EXPECT_EQ(Button("Command36")->font().family(), Button("Command1")->font().family());
    // pointSizeF() gives -1 for a font sized in pixels, so this also requires the size to be set
    // in points.
    EXPECT_DOUBLE_EQ(Button("Command19")->font().pointSizeF(), 8.25);
    EXPECT_EQ(Find<QComboBox>(window, "Combo1")->toolTip(), QStringLiteral("Choose Facility Type"));
    EXPECT_EQ(Find<QComboBox>(window, "Combo2")->toolTip(), QStringLiteral("Choose Days To Completion"));
    EXPECT_EQ(Find<QComboBox>(window, "Combo1")->count(), 21);
    EXPECT_EQ(Find<QComboBox>(window, "Combo2")->count(), 48);
    EXPECT_EQ(Button("cmdApply")->text(), QStringLiteral("&Apply"));
    EXPECT_EQ(Button("cmdCancel")->text(), QStringLiteral("&Cancel"));
    // Every control lies inside the client area, below the menu bar.
    const QWidget* client = Find<QWidget>(window, "client");
    EXPECT_GE(window.centralWidget()->geometry().top(), window.menuBar()->geometry().bottom());
    // A widget's geometry is relative to its parent, so only direct children can be compared with
    // the client's own rectangle.
    for (const QWidget* child : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden children are skipped except frmChange, which starts hidden but must fit once a
        // cell is clicked.
        if (child->isVisibleTo(&window) || child->objectName() == QLatin1String("frmChange")) {
            EXPECT_TRUE(client->rect().contains(child->geometry())) << child->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, EveryControlShowsInTheWindowsFaceAlsoInTheChangePanel)
{
    game.WriteSlot(1);
    Click(Button("cmdLoad"));
    Click(Button("Command1"));
    // The loop below skips hidden controls, so with the panel closed it would pass without having
    // looked at any of them.
    ASSERT_TRUE(Widget("frmChange")->isVisible());
    for (const QWidget* control : window.centralWidget()->findChildren<QWidget*>()) {
        // Grid buttons have a font of their own; ControlsCarryTheirCaptionsAndPlaces compares
        // their face.
        if (!control->isVisible() || control->objectName().startsWith(QLatin1String("Command")))
            continue;
        EXPECT_EQ(control->font().family(), window.font().family()) << control->objectName().toStdString();
    }
    // A label that wraps has room for all its lines.
    const auto* label4 = Find<QLabel>(window, "Label4");
    // heightForWidth() is the height the wrapped text needs at the label's present width; if it
    // exceeded the real height, the last line would be cut off.
    EXPECT_LE(label4->heightForWidth(label4->width()), label4->height());
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts)
{
    struct Item {
        const char* name;
        const char* caption;
        // An empty sequence is compared like any other, so such an item must have no shortcut at
        // all.
        QKeySequence shortcut;
    };
    const Item items[] = {
        {"mnuBack", "Make Backups", QKeySequence(QStringLiteral("Ctrl+U"))},
        {"mnuLoad", "L&oad", QKeySequence(QStringLiteral("Ctrl+L"))},
        {"mnuSave", "&Save", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"mnuExit", "E&xit", {}},
        {"mnuDiplom", "&Diplomacy Editor", QKeySequence(QStringLiteral("Ctrl+D"))},
        {"mnuStores", "Base &Stores...", QKeySequence(QStringLiteral("Ctrl+T"))},
        {"mnuAquanauts", "&Aquanauts...", QKeySequence(QStringLiteral("Ctrl+R"))},
        {"mnuSubs", "Su&bs...", QKeySequence(QStringLiteral("Ctrl+B"))},
        {"mnuBaseName", "Base Name", {}},
        {"mnuMoney", "Money Amount", {}},
        {"mnuSaveName", "Save Name", {}},
        {"mnuUP", "Fill UFOPedia", {}},
        {"mnuProd", "Allow All Production", {}},
        {"mnuFac", "Allow All Facilities", {}},
        {"mnuAbout", "Abo&ut", {}},
    };
    for (const Item& item : items) {
        EXPECT_EQ(Action(item.name)->text(), QString::fromLatin1(item.caption)) << item.name;
        EXPECT_EQ(Action(item.name)->shortcut(), item.shortcut) << item.name;
    }
    const QList<QAction*> bar = window.menuBar()->actions();
    // Stops the test here on a wrong count, since the indices below would otherwise run past the
    // list.
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("&View"));
    EXPECT_EQ(bar[2]->text(), QStringLiteral("Quick Change"));
    // About is an item placed directly on the bar, not a menu that opens.
    EXPECT_EQ(bar[3], Action("mnuAbout"));
    const QList<QAction*> quick = Find<QMenu>(window, "mnuQC")->actions();
    ASSERT_EQ(quick.size(), 7);
    // The separator counts as one of the seven actions: three entries stand before it, and mnuUP
    // is the first after it.
    EXPECT_TRUE(quick[3]->isSeparator());
    EXPECT_EQ(quick[3]->objectName(), QStringLiteral("mnuSpace1"));
    EXPECT_EQ(quick[4], Action("mnuUP"));
}

TEST_F(MainWindowTest, ChoosingASlotReadsNothingAndLoadReadsIt)
{
    game.WriteSlot(3);
    ChooseSlot(3);
    EXPECT_EQ(Label("lblLoad")->text(), QStringLiteral("3"));
    // An empty working image shows that choosing an option has not touched the disk.
    EXPECT_TRUE(store.File(FileId::Base).working.empty());
    Click(Button("cmdLoad"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(store.Slot(), 3);
    // Compares every byte with demo data built afresh, so MakeSlot has to give the same bytes each
    // time for the same number.
    EXPECT_EQ(store.File(FileId::Base).working, DemoGame::MakeSlot(3)[FileId::Base]);
    EXPECT_FALSE(Widget("frmLoad")->isVisible());
    EXPECT_TRUE(Button("Command1")->isEnabled());
    EXPECT_TRUE(Button("cmdBase1")->isEnabled());
    for (const char* name : {"mnuBack", "mnuLoad", "mnuDiplom", "mnuMoney", "mnuFac"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    // A game just loaded has no changes, so there is nothing to save yet.
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
}

TEST_F(MainWindowTest, LoadWithoutChoosingReadsSlotOne)
{
    game.WriteSlot(1);
    // No option is clicked first: the slot chosen at the start has to be a real choice, not just a
    // mark on the button.
    Click(Button("cmdLoad"));
    EXPECT_EQ(store.Slot(), 1);
    EXPECT_FALSE(Widget("frmLoad")->isVisible());
}

TEST_F(MainWindowTest, FailedLoadStaysInTheNoGameState)
{
    // No files are written for slot 10, so the load has nothing to read.
    ChooseSlot(10);
    Click(Button("cmdLoad"));
    // One message, not one for each absent file: the load gives up at the first that fails.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("File (base.dat) could not be found, make sure the program is in the X-Com directory."));
    ExpectNoGameState();
}

TEST_F(MainWindowTest, LoadMenuGoesBackToTheSlotChoice)
{
    game.WriteSlot(2);
    ChooseSlot(2);
    Click(Button("cmdLoad"));
    // Cleared first because checked is the starting state; only an unchecked mark can show at the
    // end that the choice was kept.
    Action("mnuBack")->trigger();
    ASSERT_FALSE(Action("mnuBack")->isChecked());
    Action("mnuLoad")->trigger();
    ExpectNoGameState();
    // Going back clears the game from view but keeps the slot number, unlike a new window, which
    // would show 1.
    EXPECT_EQ(Label("lblLoad")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Find<QRadioButton>(window, "optGame2")->isChecked());
    // Load Game at once reads the same slot again; the check mark is kept.
    Click(Button("cmdLoad"));
    EXPECT_EQ(store.Slot(), 2);
    EXPECT_FALSE(Action("mnuBack")->isChecked());
}

TEST_F(MainWindowTest, ShortcutsDoNothingWhileTheirItemsAreDisabled)
{
    int fired = 0;
    for (const char* name : {"mnuLoad", "mnuSave", "mnuBack", "mnuDiplom", "mnuStores", "mnuAquanauts", "mnuSubs"})
        QObject::connect(Action(name), &QAction::triggered, [&fired] { ++fired; });
    // Shortcuts reach only the active window. Without this the count would stay at 0 whatever the
    // items' state.
    Activate(window);
    for (int key : {Qt::Key_L, Qt::Key_S, Qt::Key_U, Qt::Key_D, Qt::Key_T, Qt::Key_R, Qt::Key_B})
        Press(key, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    // The item is checkable, so a key that got through would have cleared its mark.
    EXPECT_TRUE(Action("mnuBack")->isChecked());
    // Once a game is loaded the same keys reach their items.
    game.WriteSlot(1);
    Click(Button("cmdLoad"));
    Press(Qt::Key_U, Qt::ControlModifier);
    // Exactly one, from Ctrl+U; it also proves that the key presses above were really being
    // delivered.
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(Action("mnuBack")->isChecked());
}

TEST_F(MainWindowTest, AboutTellsTheVersionAndCredit)
{
    Action("mnuAbout")->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("About Kelpmark Editor"));
    // Only the opening and the credit are pinned; the rest of the text can change without failing
    // here.
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("This program is Version 1.00. ")));
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("the Kelpmark Edit team")));
}

TEST_F(MainWindowTest, ExitClosesTheWindow)
{
    Action("mnuExit")->trigger();
    // The window is a member of the fixture, so it must outlive its closing and never be set to
    // delete itself on close.
    EXPECT_FALSE(window.isVisible());
}

// The real Qt dialogs behind the Prompter.
TEST(QtPrompterTest, InputBoxReturnsTheAnswerOrEmptyOnCancel)
{
    QtPrompter prompter;
    QString seenTitle, seenLabel, seenDefault;
    // Set up before Ask, which blocks until the dialog closes; the callback runs meanwhile and
    // fills the captured strings.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        // An ASSERT leaves only the callback, not the test around it, and needs the callback to
        // return void.
        ASSERT_NE(dialog, nullptr);
        seenTitle = dialog->windowTitle();
        seenLabel = dialog->labelText();
        // The offered answer has to be read before the next line replaces it.
        seenDefault = dialog->textValue();
        dialog->setTextValue(QStringLiteral("Typed"));
        dialog->accept();
    });
    EXPECT_EQ(prompter.Ask(QStringLiteral("Line one\nline two"), QStringLiteral("Title"), QStringLiteral("42")),
              QStringLiteral("Typed"));
    EXPECT_EQ(seenTitle, QStringLiteral("Title"));
    EXPECT_EQ(seenLabel, QStringLiteral("Line one\nline two"));
    EXPECT_EQ(seenDefault, QStringLiteral("42"));

    WhenModal([](QWidget* modal) {
        auto* box = modal->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        Click(box->button(QDialogButtonBox::Cancel));
    });
    // The offered "keep" must not come back on Cancel. A null and an empty QString compare equal,
    // so either would pass.
    EXPECT_EQ(prompter.Ask(QStringLiteral("Q"), QStringLiteral("T"), QStringLiteral("keep")), QString());
}

TEST(QtPrompterTest, MessageBoxHasItsTitleTextAndOneOkButton)
{
    QtPrompter prompter;
    QString seenTitle, seenText;
    int buttons = 0;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        buttons = static_cast<int>(box->buttons().size());
        Click(box->button(QMessageBox::Ok));
    });
    // The text comes first and the title second, as in Ask.
    prompter.Tell(QStringLiteral("Empty file (base.dat)"), QStringLiteral("Kelpmark Edit"));
    EXPECT_EQ(seenTitle, QStringLiteral("Kelpmark Edit"));
    EXPECT_EQ(seenText, QStringLiteral("Empty file (base.dat)"));
    EXPECT_EQ(buttons, 1);
}

TEST(QtPrompterTest, FailedLoadShowsTheRealMessageBox)
{
    // Without the fixture the order of these declarations matters: the session uses the prompter
    // and the window uses the session, so each must be destroyed before what it refers to.
    TempGame game;
    QtPrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    QString seen;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Title and text are joined so that one comparison covers both.
        seen = box->windowTitle() + u'|' + box->text();
        box->accept();
    });
    // The click returns only after the box has been accepted, so the text is filled in by the next
    // line.
    Click(Find<QPushButton>(window, "cmdLoad"));
    EXPECT_EQ(seen, QStringLiteral("Kelpmark Edit|File (base.dat) could not be found, make sure the program is in "
                                   "the X-Com directory."));
}

} // namespace
