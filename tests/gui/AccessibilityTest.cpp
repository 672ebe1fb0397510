#include "MainWindowFixture.h"

#include "ui/windows/MainWindow.h"
#include "session/EditorSession.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <set>
#include <tuple>

namespace {

// One control as a screen reader is offered it: the object behind it and the
// name it is read by.
struct Spoken {
    QString object;
    QString name;
};

// The name a screen reader reads for a control: its own, or, for a list whose
// name is its text, that of the label it belongs to.
QString SpokenName(QAccessibleInterface* iface)
{
    QString name = iface->text(QAccessible::Name).trimmed();
    if (!name.isEmpty())
        return name;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        name = label->text(QAccessible::Name).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// Walks what Qt exposes of a window, as a screen reader sees it: every shown
// control, and every item of the menus, which are read when they open.
// Containers that say nothing of their own (the client area, the menu bar)
// are walked through but need no name, nor do separators; a window does.
void Walk(QAccessibleInterface* iface, bool inMenuBar, std::vector<Spoken>& out)
{
    const QAccessible::Role role = iface->role();
    const bool menuPart = role == QAccessible::PopupMenu || role == QAccessible::MenuItem;
    if (iface->state().invisible && !(inMenuBar && menuPart))
        return;
    if (role == QAccessible::Separator)
        return;
    QObject* object = iface->object();
    const auto* widget = qobject_cast<const QWidget*>(object);
    const bool window = widget && widget->isWindow();
    if (window || (role != QAccessible::Client && role != QAccessible::MenuBar)) {
        QString id = object ? object->objectName() : QString();
        if (id.isEmpty())
            id = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?");
        out.push_back({id, SpokenName(iface)});
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i))
            Walk(child, inMenuBar || role == QAccessible::MenuBar, out);
    }
}

std::vector<Spoken> WalkWindow(QWidget* window)
{
    std::vector<Spoken> spoken;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    EXPECT_NE(iface, nullptr);
    if (iface)
        Walk(iface, false, spoken);
    return spoken;
}

// Fails for every control without a name, and for each expected control the walk did not reach.
void ExpectAllNamed(QWidget* window, std::initializer_list<const char*> reached)
{
    const std::vector<Spoken> spoken = WalkWindow(window);
    std::set<QString> objects;
    for (const Spoken& control : spoken) {
        EXPECT_FALSE(control.name.isEmpty()) << control.object.toStdString() << " has no accessible name";
        objects.insert(control.object);
    }
    for (const char* name : reached)
        EXPECT_TRUE(objects.count(QString::fromLatin1(name))) << name << " was not reached";
}

QString NameOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? SpokenName(iface) : QString();
}

QString ValueOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Value) : QString();
}

// Every object the tree holds below a window, shown or not.
void CollectObjects(QAccessibleInterface* iface, std::set<QString>& out)
{
    if (iface->object())
        out.insert(iface->object()->objectName());
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i))
            CollectObjects(child, out);
    }
}

// Slot 1: the demo's first game with a cell that names no facility, and known diplomacy rows.
DemoGame::Slot FixtureSlot()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    DemoGame::SetCell(slot[FileId::Base], 1, 10, 0xFF, 0xFF);
    DemoGame::SetCell(slot[FileId::Base], 1, 35, 0x14, 3);
    DemoGame::SetCountry(slot[FileId::Diplom], 0, 2, 600, 25);
    DemoGame::SetCountry(slot[FileId::Diplom], 1, 3, 1500, -12);
    return slot;
}

// A screen reader that listens before the window is made, and after it is gone.
struct ListeningScreenReader {
    ScreenReaderOn screenReader;
};

class AccessibilityTest : protected ListeningScreenReader, public MainWindowFixture {
protected:
    AccessibilityTest() { game.WriteSlot(1, FixtureSlot()); }

    QPushButton* Button(QWidget& in, const char* name) { return Find<QPushButton>(in, name); }
    QPushButton* Button(const char* name) { return Button(window, name); }
    void Load() { Click(Button("cmdLoad")); }
};

TEST_F(AccessibilityTest, EveryShownControlOfBothWindowsHasAName)
{
    // Start-up: the slot row, the header lines, the base buttons, the empty grid.
    ExpectAllNamed(&window, {"frmBaseEditor", "frmLoad", "optGame1", "optGame10", "cmdLoad", "lblSave", "Label1",
                             "Label2", "frmBases", "cmdBase1", "cmdBase8", "Command1", "Command36", "mnuFile",
                             "mnuBack", "mnuExit", "mnuDiplom", "mnuQC", "mnuBaseName", "mnuFac", "mnuAbout"});

    // A game loaded and the change panel open on a cell that names no
    // facility, so that the panel's caption and the facility text are empty.
    Load();
    Click(Button("Command36"));
    ASSERT_TRUE(Find<QGroupBox>(window, "frmChange")->isVisible());
    ASSERT_TRUE(Find<QGroupBox>(window, "frmChange")->title().isEmpty());
    ExpectAllNamed(&window, {"frmChange", "Label4", "Combo1", "Label3", "Combo2", "cmdApply", "cmdCancel",
                             "Command36", "cmdBase3", "mnuSave", "mnuUP"});

    Find<QAction>(window, "mnuDiplom")->trigger();
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    ExpectAllNamed(diplomacy, {"frmDiplom", "Label2", "Label17", "Label18", "Label19", "lblUSA", "Label14",
                               "Label16", "cmdUSStat", "cmdUSFund", "cmdUSChg", "cmdCAStat", "cmdCAFnd", "cmdCAChg",
                               "Command2", "Command1"});
    Click(Button(*diplomacy, "Command1"));
}

TEST_F(AccessibilityTest, EveryShownControlOfTheRosterHasAName)
{
    Load();
    Find<QAction>(window, "mnuAquanauts")->trigger();
    auto* roster = window.findChild<QDialog*>(QStringLiteral("frmAquanauts"));
    ASSERT_NE(roster, nullptr);
    // Qt's table exposes its top left corner as a pane without an object or a
    // name, whether or not its row header is shown; everything else is named.
    std::set<QString> reached;
    int nameless = 0;
    for (const Spoken& control : WalkWindow(roster)) {
        reached.insert(control.object);
        if (control.name.isEmpty()) {
            ++nameless;
            EXPECT_EQ(control.object, QStringLiteral("?"));
        }
    }
    EXPECT_EQ(nameless, 1);
    for (const char* name : {"frmAquanauts", "tblAquanauts", "cmdHeal", "cmdCaps", "cmdOK", "cmdCancel", "QSizeGrip"})
        EXPECT_TRUE(reached.count(QString::fromLatin1(name))) << name;
    EXPECT_EQ(NameOf(Find<QWidget>(*roster, "tblAquanauts")), QStringLiteral("Aquanauts"));
    Click(Button(*roster, "cmdCancel"));
}

TEST_F(AccessibilityTest, EveryShownControlOfTheSubsDialogHasAName)
{
    Load();
    Activate(window);
    Press(Qt::Key_B, Qt::ControlModifier);
    auto* subs = window.findChild<QDialog*>(QStringLiteral("frmSubs"));
    ASSERT_NE(subs, nullptr);
    std::set<QString> reached;
    int nameless = 0;
    for (const Spoken& control : WalkWindow(subs)) {
        reached.insert(control.object);
        if (control.name.isEmpty()) {
            ++nameless;
            EXPECT_EQ(control.object, QStringLiteral("?"));
        }
    }
    EXPECT_EQ(nameless, 1);
    for (const char* name : {"frmSubs", "tblSubs", "cmdService", "cmdServiceAll", "cmdOK", "cmdCancel", "QSizeGrip"})
        EXPECT_TRUE(reached.count(QString::fromLatin1(name))) << name;
    EXPECT_EQ(NameOf(Find<QWidget>(*subs, "tblSubs")), QStringLiteral("Subs"));
    Click(Button(*subs, "cmdCancel"));
}

// The stores dialog: its base list, filter and spin boxes are read by what
// they are, the base list by its label with its entry as its value, as the
// change panel's lists are; only the table's top left corner goes without a
// name, as in the roster.
TEST_F(AccessibilityTest, EveryShownControlOfTheStoresDialogHasAName)
{
    Load();
    Activate(window);
    std::set<QString> reached;
    std::map<QString, QString> names;
    QString baseName;
    QString baseValue;
    QStringList baseLabels;
    int nameless = 0;
    WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), QStringLiteral("frmStores"));
        for (const Spoken& control : WalkWindow(modal)) {
            reached.insert(control.object);
            if (control.name.isEmpty()) {
                ++nameless;
                EXPECT_EQ(control.object, QStringLiteral("?"));
            }
        }
        for (const char* name : {"txtFilter", "tblStores", "spnEngineers", "spnScientists"})
            names[QString::fromLatin1(name)] = NameOf(Find<QWidget>(*modal, name));
        // Its label is told as the label of it too.
        if (QAccessibleInterface* base = QAccessible::queryAccessibleInterface(Find<QWidget>(*modal, "cboBase"))) {
            baseName = base->text(QAccessible::Name);
            baseValue = base->text(QAccessible::Value);
            for (const auto& [label, relation] : base->relations(QAccessible::Label))
                baseLabels << label->text(QAccessible::Name);
        }
        // Escape closes it, as the window system hands the new dialog the keyboard.
        Activate(*modal);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(modal->isVisible());
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible())
            dialog->reject();
    });
    Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(nameless, 1);
    for (const char* name : {"frmStores", "cboBase", "txtFilter", "tblStores", "spnEngineers", "spnScientists",
                             "cmdOK", "cmdCancel", "QSizeGrip"})
        EXPECT_TRUE(reached.count(QString::fromLatin1(name))) << name;
    const std::map<QString, QString> expected = {
        {"txtFilter", "Find item"}, {"tblStores", "Stores"},
        {"spnEngineers", "Engineers"}, {"spnScientists", "Scientists"}};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(baseName, QStringLiteral("Base"));
    EXPECT_EQ(baseValue, QStringLiteral("1: Atlantis"));
    EXPECT_EQ(baseLabels, QStringList{QStringLiteral("Base:")});
}

TEST_F(AccessibilityTest, GridAndBaseButtonsAreReadAsShown)
{
    EXPECT_EQ(NameOf(Button("Command26")), QStringLiteral("Row 2, column 5"));
    EXPECT_EQ(NameOf(Button("cmdBase3")), QStringLiteral("Show Base 3"));
    Load();
    EXPECT_EQ(NameOf(Button("Command26")), QStringLiteral("Row 2, column 5: Empty"));
    EXPECT_EQ(NameOf(Button("Command36")), QStringLiteral("Row 6, column 6: unknown facility, 3 days"));
    EXPECT_EQ(NameOf(Button("cmdBase1")), QStringLiteral("Show Base 1: Atlantis"));
    EXPECT_EQ(NameOf(Button("cmdBase3")), QStringLiteral("Show Base 3: Abyss Watch"));
    EXPECT_EQ(NameOf(Button("cmdBase4")), QStringLiteral("Show Base 4: not in use"));

    // Command26 is row 2, column 5: a laboratory applied there is read with its days.
    Click(Button("Command26"));
    EXPECT_EQ(NameOf(Find<QGroupBox>(window, "frmChange")), QStringLiteral("Change row 2, column 5: Empty"));
    EXPECT_EQ(NameOf(Find<QComboBox>(window, "Combo1")), QStringLiteral("Facility Type"));
    EXPECT_EQ(ValueOf(Find<QComboBox>(window, "Combo1")), QStringLiteral("Empty"));
    PickFromList(Find<QComboBox>(window, "Combo1"), QStringLiteral("Laboratory"));
    PickFromList(Find<QComboBox>(window, "Combo2"), QStringLiteral("5 Days"));
    Click(Button("cmdApply"));
    EXPECT_EQ(Button("Command26")->text(), QStringLiteral("Laboratory\n5 Days"));
    EXPECT_EQ(NameOf(Button("Command26")), QStringLiteral("Row 2, column 5: Laboratory, 5 days"));

    // Another base redraws the names with the captions; a rename renames its button.
    Click(Button("cmdBase2"));
    EXPECT_EQ(NameOf(Button("Command26")), QStringLiteral("Row 2, column 5: Empty"));
    prompter.Answer(QStringLiteral("Kelp Farm"));
    Find<QAction>(window, "mnuBaseName")->trigger();
    EXPECT_EQ(NameOf(Button("cmdBase2")), QStringLiteral("Show Base 2: Kelp Farm"));
    Click(Button("cmdBase1"));
    EXPECT_EQ(NameOf(Button("Command26")), QStringLiteral("Row 2, column 5: Laboratory, 5 days"));
}

// The two lists of the change panel are read by what they ask for, their
// text as their value; so are their text boxes, which the player types into.
// Before a game is loaded every grid button is read by its place and every
// base button by the base it shows, as they are after a load.
TEST_F(AccessibilityTest, GridAndBaseButtonsHaveTheirNamesBeforeALoad)
{
    const std::pair<const char*, const char*> grid[] = {
        {"Command1", "Row 1, column 1"}, {"Command2", "Row 2, column 1"}, {"Command3", "Row 3, column 1"},
        {"Command4", "Row 4, column 1"}, {"Command5", "Row 5, column 1"}, {"Command6", "Row 6, column 1"},
        {"Command7", "Row 1, column 2"}, {"Command8", "Row 2, column 2"}, {"Command9", "Row 3, column 2"},
        {"Command10", "Row 4, column 2"}, {"Command11", "Row 5, column 2"}, {"Command12", "Row 6, column 2"},
        {"Command13", "Row 1, column 3"}, {"Command14", "Row 2, column 3"}, {"Command15", "Row 3, column 3"},
        {"Command16", "Row 4, column 3"}, {"Command17", "Row 5, column 3"}, {"Command18", "Row 6, column 3"},
        {"Command19", "Row 1, column 4"}, {"Command20", "Row 2, column 4"}, {"Command21", "Row 3, column 4"},
        {"Command22", "Row 4, column 4"}, {"Command23", "Row 5, column 4"}, {"Command24", "Row 6, column 4"},
        {"Command25", "Row 1, column 5"}, {"Command26", "Row 2, column 5"}, {"Command27", "Row 3, column 5"},
        {"Command28", "Row 4, column 5"}, {"Command29", "Row 5, column 5"}, {"Command30", "Row 6, column 5"},
        {"Command31", "Row 1, column 6"}, {"Command32", "Row 2, column 6"}, {"Command33", "Row 3, column 6"},
        {"Command34", "Row 4, column 6"}, {"Command35", "Row 5, column 6"}, {"Command36", "Row 6, column 6"},
    };
    for (const auto& [button, name] : grid) {
        EXPECT_FALSE(Button(button)->isEnabled()) << button;
        EXPECT_EQ(NameOf(Button(button)), QString::fromLatin1(name)) << button;
    }
    const std::pair<const char*, const char*> bases[] = {
        {"cmdBase1", "Show Base 1"}, {"cmdBase2", "Show Base 2"}, {"cmdBase3", "Show Base 3"}, {"cmdBase4", "Show Base 4"},
        {"cmdBase5", "Show Base 5"}, {"cmdBase6", "Show Base 6"}, {"cmdBase7", "Show Base 7"}, {"cmdBase8", "Show Base 8"},
    };
    for (const auto& [button, name] : bases) {
        EXPECT_EQ(NameOf(Button(button)), QString::fromLatin1(name)) << button;
    }
}

TEST_F(AccessibilityTest, ChangePanelListsAreReadByTheirLabels)
{
    Load();
    Click(Button("Command26"));
    for (const auto& [name, spoken, value] :
         {std::tuple{"Combo1", "Facility Type", "Empty"}, std::tuple{"Combo2", "Days Left", "255 Days"}}) {
        auto* box = Find<QComboBox>(window, name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::ComboBox) << name;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(spoken));
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromLatin1(value));
        ASSERT_EQ(iface->childCount(), 1) << name;
        QAccessibleInterface* edit = iface->child(0);
        EXPECT_EQ(edit->object(), box->lineEdit()) << name;
        EXPECT_EQ(edit->role(), QAccessible::EditableText) << name;
        EXPECT_EQ(edit->text(QAccessible::Name), QString::fromLatin1(spoken));
        EXPECT_EQ(edit->text(QAccessible::Value), QString::fromLatin1(value));
        EXPECT_EQ(iface->indexOfChild(edit), 0) << name;
        EXPECT_EQ(edit->parent()->object(), box) << name;
    }

    // A pick changes the value, never the name.
    PickFromList(Find<QComboBox>(window, "Combo1"), QStringLiteral("Laboratory"));
    PickFromList(Find<QComboBox>(window, "Combo2"), QStringLiteral("5 Days"));
    EXPECT_EQ(NameOf(Find<QComboBox>(window, "Combo1")), QStringLiteral("Facility Type"));
    EXPECT_EQ(ValueOf(Find<QComboBox>(window, "Combo1")), QStringLiteral("Laboratory"));
    EXPECT_EQ(NameOf(Find<QComboBox>(window, "Combo2")), QStringLiteral("Days Left"));
    EXPECT_EQ(ValueOf(Find<QComboBox>(window, "Combo2")), QStringLiteral("5 Days"));

    // The list opens and closes as a screen reader asks it to.
    auto* box = Find<QComboBox>(window, "Combo1");
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(box)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(box)->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(box->view()->isVisible());
}

// The diplomacy window is a window with its title; the two labels that are
// never shown are not in the tree at all.
TEST_F(AccessibilityTest, WindowsAreWindowsAndHiddenLabelsAreLeftOut)
{
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->role(), QAccessible::Window);
    EXPECT_EQ(main->text(QAccessible::Name), QStringLiteral("Saved Game Editor"));
    std::set<QString> objects;
    CollectObjects(main, objects);
    EXPECT_TRUE(objects.count(QStringLiteral("frmChange"))); // hidden, but shown later
    EXPECT_FALSE(objects.count(QStringLiteral("lblCheck")));
    EXPECT_FALSE(objects.count(QStringLiteral("lblLoad")));
    EXPECT_EQ(Find<QLabel>(window, "lblLoad")->text(), QStringLiteral("1"));

    Load();
    Find<QAction>(window, "mnuDiplom")->trigger();
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(diplomacy);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Diplomacy Editor"));
    EXPECT_GT(iface->childCount(), 0);
    Click(Button(*diplomacy, "Command1"));
}

TEST_F(AccessibilityTest, DiplomacyButtonsAreReadWithCountryFieldAndValueAfterEdits)
{
    Load();
    Find<QAction>(window, "mnuDiplom")->trigger();
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    const auto name = [&](const char* button) { return NameOf(Button(*diplomacy, button)); };
    EXPECT_EQ(name("cmdUSStat"), QStringLiteral("USA status 2"));
    EXPECT_EQ(name("cmdRUSFnd"), QStringLiteral("Russia funding 1,500"));
    EXPECT_EQ(name("cmdRUSChg"), QStringLiteral("Russia change -12"));
    EXPECT_EQ(NameOf(Find<QLabel>(*diplomacy, "Label18")), QStringLiteral("Funding in thousands of dollars"));

    prompter.Answers({"1,825", "", "0"});
    Click(Button(*diplomacy, "cmdRUSFnd"));
    EXPECT_EQ(name("cmdRUSFnd"), QStringLiteral("Russia funding 1,825"));
    Click(Button(*diplomacy, "cmdRUSChg")); // cancelled: still what it shows
    EXPECT_EQ(name("cmdRUSChg"), QStringLiteral("Russia change -12"));
    // A status of 0 clears the row, and all three of its buttons say so.
    Click(Button(*diplomacy, "cmdUSStat"));
    for (const char* button : {"cmdUSStat", "cmdUSFund", "cmdUSChg"})
        EXPECT_EQ(Button(*diplomacy, button)->text(), QStringLiteral("0")) << button;
    EXPECT_EQ(name("cmdUSStat"), QStringLiteral("USA status 0"));
    EXPECT_EQ(name("cmdUSFund"), QStringLiteral("USA funding 0"));
    EXPECT_EQ(name("cmdUSChg"), QStringLiteral("USA change 0"));
    EXPECT_TRUE(prompter.AllAnswersUsed());
    Click(Button(*diplomacy, "Command1"));
}

// A screen reader started after the windows are up hears every control named
// as it would have been had it listened from the start.
TEST(LateScreenReaderTest, EveryNameIsSetWhenAScreenReaderStarts)
{
    TempGame game;
    game.WriteSlot(1, FixtureSlot());
    FakePrompter prompter;
    EditorSession session(prompter);
    MainWindow window(session);
    window.show();
    {
        ScreenReaderOn screenReader;
        EXPECT_EQ(NameOf(Find<QPushButton>(window, "Command26")), QStringLiteral("Row 2, column 5"));
        EXPECT_EQ(NameOf(Find<QPushButton>(window, "cmdBase3")), QStringLiteral("Show Base 3"));
    }
    Click(Find<QPushButton>(window, "cmdLoad"));
    Click(Find<QPushButton>(window, "cmdBase3"));
    Find<QAction>(window, "mnuDiplom")->trigger();
    QWidget* diplomacy = OpenDiplomacyWindow();
    ASSERT_NE(diplomacy, nullptr);
    prompter.Answer(QStringLiteral("1,825"));
    Click(Find<QPushButton>(*diplomacy, "cmdRUSFnd"));

    ScreenReaderOn screenReader;
    EXPECT_EQ(NameOf(Find<QPushButton>(window, "Command1")), QStringLiteral("Row 1, column 1: Air Lock"));
    EXPECT_EQ(NameOf(Find<QPushButton>(window, "cmdBase1")), QStringLiteral("Show Base 1: Atlantis"));
    EXPECT_EQ(NameOf(Find<QPushButton>(window, "cmdBase3")), QStringLiteral("Show Base 3: Abyss Watch"));
    EXPECT_EQ(NameOf(Find<QPushButton>(window, "cmdBase4")), QStringLiteral("Show Base 4: not in use"));
    EXPECT_EQ(NameOf(Find<QPushButton>(*diplomacy, "cmdUSStat")), QStringLiteral("USA status 2"));
    EXPECT_EQ(NameOf(Find<QPushButton>(*diplomacy, "cmdRUSFnd")), QStringLiteral("Russia funding 1,825"));
    EXPECT_EQ(NameOf(Find<QPushButton>(*diplomacy, "cmdRUSChg")), QStringLiteral("Russia change -12"));
    // From now on a redraw names the cells with their captions.
    Click(Find<QPushButton>(*diplomacy, "Command1"));
    Click(Find<QPushButton>(window, "cmdBase1"));
    EXPECT_EQ(NameOf(Find<QPushButton>(window, "Command26")), QStringLiteral("Row 2, column 5: Empty"));
    EXPECT_EQ(NameOf(Find<QPushButton>(window, "Command36")), QStringLiteral("Row 6, column 6: unknown facility, 3 days"));
}

} // namespace
