/*
 * Drives the editor's main window the way a player would and checks two things after each step:
 * what the widgets show and which bytes stand in the store's working images. The fixture loads
 * slot 4 with a prepared game, so a test starts with base 1 on screen and no file marked changed.
 * A cell edit runs from a click on a grid button, which opens the change panel, through optional
 * picks in the two lists, to Apply or Cancel; until Apply the image stays as it was. Names and
 * money go through a prompter instead, a scripted one in the fixture and the real input box in the
 * last test.
 */
#include "MainWindowFixture.h"

#include "ui/windows/MainWindow.h"
#include "ui/QtPrompter.h"
#include "formats/BaseFile.h"
#include "session/SpokenNames.h"
#include "ui/grid/GridButtons.h"
#include "formats/SaveInfoFile.h"
#include "store/FileStore.h"
#include "support/FakePrompter.h"
#include "support/QtPrint.h"
#include "support/TempGame.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <set>

namespace {

using Image = DemoGame::Image;

// Slot 4: the demo's first game, with base 5 in use by a single name byte,
// base 4 holding a grid but no name, and a named base 8.
DemoGame::Slot FixtureSlot()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    Image& base = slot[FileId::Base];
    // One byte in the name is enough to enable base 5's button, although the name it shows is
    // empty.
    base[BaseFile::BaseOffset(5) + 14] = 'x';
    // Grid contents do not make a base count as in use: base 4's button stays disabled in spite of
    // this cell.
    DemoGame::SetCell(base, 4, 0, 0x02, 3);
    DemoGame::SetBaseName(base, 8, "Far Outpost");
    DemoGame::SetCell(base, 8, 0, 0x03, 0);
    DemoGame::SetCell(base, 8, 7, 0x0F, 46);
    DemoGame::SetCell(base, 1, 9, 0x02, 100); // a days byte no list entry has
    // The month counts from 0, so 3 is shown as Apr.
    DemoGame::SetSaveInfo(slot[FileId::SaveInfo], "MARS 1", 2040, 3, 15, 9, 5);
    return slot;
}

// Lets tests speak in cell numbers, the order of the file, while the widgets are named by button
// number. Cell 20 gives "Command16".
QString CellButton(int cell)
{
    return QStringLiteral("Command%1").arg(GridButtons::ButtonOfCell(cell));
}

// Each test gets a fresh fixture, so edits made in one test do not reach the next. The helpers
// look widgets up by object name, which ties these tests to the names set in the window.
class BaseEditingTest : public MainWindowFixture {
protected:
    BaseEditingTest() { LoadSlot(4, FixtureSlot()); }

    QPushButton* Button(const QString& name) { return Find<QPushButton>(window, name.toLatin1()); }
    QPushButton* Cell(int cell) { return Button(CellButton(cell)); }
    QComboBox* Combo(const char* name) { return Find<QComboBox>(window, name); }
    QString Text(const char* label) { return Find<QLabel>(window, label)->text(); }
    QAction* Action(const char* name) { return Find<QAction>(window, name); }
    QGroupBox* Panel() { return Find<QGroupBox>(window, "frmChange"); }
    // Returns a reference to the live working image. A test that needs the bytes from before an
    // edit must copy them into an Image of its own, since a kept reference would follow the edit
    // and compare equal to itself.
    const Image& Base() { return store.File(FileId::Base).working; }
    // Gives the facility code and the days byte of a cell as plain ints, so an Empty cell reads as
    // 255 and 255 and compares directly with a pair of int literals.
    std::pair<int, int> Bytes(int base, int cell)
    {
        return {Base()[BaseFile::FacilityAt(base, cell)], Base()[BaseFile::DaysAt(base, cell)]};
    }

    void Pick(const char* combo, const char* entry) { PickFromList(Combo(combo), QString::fromUtf8(entry)); }
};

TEST(GridMappingTest, CellsRowByRowButtonsColumnByColumn)
{
    // Fixed pairs pin down the direction of the mapping; the round trip further down would also
    // pass for a different one-to-one order. With row and column counted from 0, the button is
    // column * 6 + row + 1: cell 20 is row 3, column 2, so 2 * 6 + 3 + 1 = 16.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 7}, {5, 31}, {6, 2}, {11, 32}, {17, 33},
                                         {20, 16}, {30, 6}, {31, 12}, {35, 36}};
    for (const auto& [cell, button] : cases) {
        EXPECT_EQ(GridButtons::ButtonOfCell(cell), button) << cell;
        EXPECT_EQ(GridButtons::CellOfButton(button), cell) << button;
    }
    // 36 different numbers with 1 as the lowest and 36 as the highest leave no gap, so each button
    // belongs to exactly one cell.
    std::set<int> buttons;
    for (int cell = 0; cell < GridButtons::CellCount; ++cell) {
        buttons.insert(GridButtons::ButtonOfCell(cell));
        EXPECT_EQ(GridButtons::CellOfButton(GridButtons::ButtonOfCell(cell)), cell);
    }
    EXPECT_EQ(buttons.size(), 36u);
    EXPECT_EQ(*buttons.begin(), 1);
    EXPECT_EQ(*buttons.rbegin(), 36);
    // The place a cell is read by is where its button stands on the window.
    for (int button = 1; button <= 36; ++button) {
        // Button 16 gives 15 % 6 + 1 = 4 and 15 / 6 + 1 = 3, hence "Row 4, column 3", which is
        // cell 20.
        EXPECT_EQ(Spoken::CellPlace(GridButtons::CellOfButton(button)),
                  QStringLiteral("Row %1, column %2").arg((button - 1) % 6 + 1).arg((button - 1) / 6 + 1));
    }
}

TEST_F(BaseEditingTest, LoadShowsBaseOneAndTheBasesInUse)
{
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Text("Label1"), QStringLiteral("Base Name: Atlantis"));
    EXPECT_EQ(Text("lblSave"), QStringLiteral("Save Info:  MARS 1  9:05  Apr 15 2040"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("Money: 4,250,000"));
    EXPECT_EQ(session.CurrentBase(), 1);
    // Cells run row by row, buttons column by column.
    EXPECT_EQ(Button("Command1")->text(), QStringLiteral("Air Lock"));
    EXPECT_EQ(Button("Command7")->text(), QStringLiteral("Living Quarters"));
    EXPECT_EQ(Button("Command2")->text(), QStringLiteral("General Stores"));
    EXPECT_EQ(Button("Command15")->text(), QStringLiteral("Sub Pen\n(Bottom Left)"));
    // The days line appears only when days are left, so Air Lock above has none, and a single day
    // is written "1 Day" as on Command11.
    EXPECT_EQ(Button("Command16")->text(), QStringLiteral("Wide Array\nSonar\n13 Days"));
    EXPECT_EQ(Button("Command11")->text(), QStringLiteral("Gauss Defences\n1 Day"));
    EXPECT_EQ(Button("Command36")->text(), QStringLiteral("Empty"));
    for (int cell = 0; cell < BaseFile::CellCount; ++cell)
        EXPECT_TRUE(Cell(cell)->isEnabled()) << cell;
    // Indexed by base number minus 1. Base 4 is off for want of a name, and base 5 is on because
    // of its single name byte.
    const bool inUse[] = {true, true, true, false, true, false, false, true};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(Button(QStringLiteral("cmdBase%1").arg(n))->isEnabled(), inUse[n - 1]) << n;
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
    // Loading must not count as an edit in any of the files, or Save would be offered with nothing
    // to save.
    for (std::size_t i = 0; i < FileCount; ++i)
        EXPECT_FALSE(store.File(static_cast<FileId>(i)).changed) << i;
    EXPECT_FALSE(Panel()->isVisible());
}

TEST_F(BaseEditingTest, BaseButtonsSelectTheBaseShown)
{
    Click(Button("cmdBase8"));
    EXPECT_EQ(session.CurrentBase(), 8);
    EXPECT_EQ(Text("Label1"), QStringLiteral("Base Name: Far Outpost"));
    EXPECT_EQ(Button("Command1")->text(), QStringLiteral("Workshop"));
    EXPECT_EQ(Cell(7)->text(), QStringLiteral("Transmission Resolver\n46 Days"));
    EXPECT_EQ(Cell(35)->text(), QStringLiteral("Empty"));
    // A disabled base button does nothing; base 5's name is a lone byte 14.
    Click(Button("cmdBase4"));
    // Still 8, so the click on the disabled button did not move the selection.
    EXPECT_EQ(session.CurrentBase(), 8);
    Click(Button("cmdBase5"));
    EXPECT_EQ(Text("Label1"), QStringLiteral("Base Name: "));
    Click(Button("cmdBase1"));
    EXPECT_EQ(Text("Label1"), QStringLiteral("Base Name: Atlantis"));
    EXPECT_EQ(Button("Command1")->text(), QStringLiteral("Air Lock"));
    // Looking through the bases is not an edit, so Save stays disabled.
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
}

TEST_F(BaseEditingTest, ChangingACellToALaboratory)
{
    // A copy by value, taken before the edit, to build the expected image from.
    const Image before = Base();
    Click(Cell(0));
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->title(), QStringLiteral("Air Lock"));
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Air Lock"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    Pick("Combo1", "Laboratory");
    Pick("Combo2", "5 Days");
    // Picks are only held by the panel; nothing is written and Save stays disabled until Apply.
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
    Click(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 0), std::make_pair(0x02, 5));
    // Comparing the whole image, not just the cell, also catches a stray write to another cell or
    // base.
    Image expected = before;
    DemoGame::SetCell(expected, 1, 0, 0x02, 5);
    EXPECT_EQ(Base(), expected);
    EXPECT_EQ(Button("Command1")->text(), QStringLiteral("Laboratory\n5 Days"));
    EXPECT_TRUE(Action("mnuSave")->isEnabled());
    EXPECT_TRUE(store.File(FileId::Base).changed);
    EXPECT_FALSE(Panel()->isVisible());
    // Closing the panel puts both lists back on their first entries, so the next cell does not
    // start from these picks.
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Air Lock"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
}

TEST_F(BaseEditingTest, EmptyWritesTwoFFBytes)
{
    Click(Cell(20)); // Wide Array Sonar, 13 days
    // The title and the list run the two words together, while the grid button breaks the line
    // between them. Tests that name this entry in the list need the joined spelling.
    EXPECT_EQ(Panel()->title(), QStringLiteral("Wide ArraySonar"));
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Wide ArraySonar"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("13 Days"));
    // The days are picked first so that the later choice of Empty has something to override: the
    // result must be FF FF and not FF with 7.
    Pick("Combo2", "7 Days");
    Pick("Combo1", "Empty");
    Click(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 20), std::make_pair(0xFF, 0xFF));
    EXPECT_EQ(Cell(20)->text(), QStringLiteral("Empty"));
}

TEST_F(BaseEditingTest, ApplyWithoutAPickWritesTheCellsOwnBytes)
{
    const Image before = Base();
    Click(Cell(9)); // Laboratory with days byte 100
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Laboratory"));
    // No entry matches 100, so the list falls back to showing "0 Days". What it shows is therefore
    // not what Apply writes when nothing was picked.
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    Click(Button("cmdApply"));
    EXPECT_EQ(Base(), before);
    // Apply marks the file changed even when it writes back the same bytes, and Save becomes
    // available.
    EXPECT_TRUE(store.File(FileId::Base).changed);
    EXPECT_TRUE(Action("mnuSave")->isEnabled());

    // An Empty cell keeps its code and gets 255 days.
    DemoGame::SetCell(store.File(FileId::Base).working, 1, 35, 0xFF, 0);
    Click(Cell(35));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    Click(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 35), std::make_pair(0xFF, 0xFF));
}

TEST_F(BaseEditingTest, CancelChangesNothing)
{
    // Both picks differ from what the cell holds, so a write on Cancel would show up in this
    // comparison.
    const Image before = Base();
    Click(Cell(3));
    Pick("Combo1", "Gauss Defences");
    Pick("Combo2", "2 Days");
    Click(Button("cmdCancel"));
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Base(), before);
    EXPECT_FALSE(store.File(FileId::Base).changed);
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Air Lock"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    EXPECT_EQ(Cell(3)->text(), QStringLiteral("Workshop"));
}

// How a player's typing in a list's text box comes to an end.
enum class TypingEnds { Return, Tab, ClickIntoTheOtherList, ClickOnApply };

// One way of typing into a list: the object name of the combo box, the text typed, and what the
// player does next.
struct TypedCase {
    const char* list;
    const char* typed;
    TypingEnds ends;
};

std::string TypedCaseName(const testing::TestParamInfo<TypedCase>& info)
{
    // Indexed by the enum's value, so the order here must match TypingEnds. The name is built from
    // list and ending, as in "Combo1_Return"; two cases sharing both would get the same test name,
    // which GoogleTest does not accept.
    static const char* const ends[] = {"Return", "Tab", "ClickIntoTheOtherList", "ClickOnApply"};
    return std::string(info.param.list) + "_" + ends[static_cast<int>(info.param.ends)];
}

class TypedTextTest : public BaseEditingTest, public testing::WithParamInterface<TypedCase> {};

// Typed text that names an entry is no pick, however the typing ends: Apply
// writes the cell's own bytes.
TEST_P(TypedTextTest, IsNoPick)
{
    const TypedCase& c = GetParam();
    Click(Cell(1)); // Living Quarters, 0 days
    ClickInto(Combo(c.list));
    // The keys that follow are meant for the list that has the focus, so the test stops here if
    // the click did not give it.
    ASSERT_EQ(QApplication::focusWidget(), Combo(c.list));
    // Ctrl+A selects the text already there, so the typing replaces it and is not added to it.
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(Combo(c.list)->currentText(), QString::fromLatin1(c.typed));
    switch (c.ends) {
    case TypingEnds::Return:
        Press(Qt::Key_Return);
        break;
    case TypingEnds::Tab:
        Press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), Combo(c.list));
        break;
    case TypingEnds::ClickIntoTheOtherList:
        // Wrapping one side in QByteArray compares the characters; == on two char pointers would
        // compare addresses.
        ClickInto(Combo(QByteArray(c.list) == "Combo1" ? "Combo2" : "Combo1"));
        break;
    case TypingEnds::ClickOnApply:
        // No step of its own: the click on Apply after the switch is what ends the typing.
        break;
    }
    ClickInto(Button("cmdApply"));
    EXPECT_FALSE(Panel()->isVisible());
    // Living Quarters with 0 days, as before. Taking the typed text as a pick would have given
    // code 0x03 or 9 days.
    EXPECT_EQ(Bytes(1, 1), std::make_pair(0x01, 0));
    EXPECT_EQ(Cell(1)->text(), QStringLiteral("Living Quarters"));
}

// Both lists with each of the four endings. The typed texts are real entries that differ from what
// cell 1 holds, so a wrongly accepted one would change its bytes.
INSTANTIATE_TEST_SUITE_P(Ends, TypedTextTest, testing::Values(
    TypedCase{"Combo1", "Workshop", TypingEnds::Return},
    TypedCase{"Combo1", "Workshop", TypingEnds::Tab},
    TypedCase{"Combo1", "Workshop", TypingEnds::ClickIntoTheOtherList},
    TypedCase{"Combo1", "Workshop", TypingEnds::ClickOnApply},
    TypedCase{"Combo2", "9 Days", TypingEnds::Return},
    TypedCase{"Combo2", "9 Days", TypingEnds::Tab},
    TypedCase{"Combo2", "9 Days", TypingEnds::ClickIntoTheOtherList},
    TypedCase{"Combo2", "9 Days", TypingEnds::ClickOnApply}),
    TypedCaseName);

// The pick of 5 days belongs to cell 0 and is dropped when cell 9 is opened. Moving the focus
// through both lists afterwards must not bring the old position back, which would write 5 over the
// 100.
TEST_F(BaseEditingTest, ADroppedPickLeavesNoListPositionBehind)
{
    Click(Cell(0));
    Pick("Combo2", "5 Days");
    Click(Cell(9)); // Laboratory with days byte 100, shown as "0 Days"
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    ClickInto(Combo("Combo2"));
    ClickInto(Combo("Combo1"));
    ClickInto(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 9), std::make_pair(0x02, 100));
    EXPECT_EQ(Bytes(1, 0), std::make_pair(0x00, 0));
}

// Up and Down on a closed list move from the entry it shows, and that move is
// a pick; the list left alone keeps the cell's own byte.
TEST_F(BaseEditingTest, UpAndDownMoveFromTheEntryShown)
{
    Click(Cell(9)); // Laboratory with days byte 100
    ClickInto(Combo("Combo1"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Workshop"));
    ClickInto(Button("cmdApply"));
    // One step down from Laboratory, 0x02, is Workshop, 0x03. The days list was not touched, so
    // 100 stays although it shows "0 Days".
    EXPECT_EQ(Bytes(1, 9), std::make_pair(0x03, 100));

    Click(Cell(20)); // "Wide ArraySonar", 13 days
    ClickInto(Combo("Combo1"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Torpedo Defences"));
    ClickInto(Combo("Combo2"));
    Press(Qt::Key_Up);
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("12 Days"));
    ClickInto(Button("cmdApply"));
    // Here both lists moved, so both bytes change: the code to the next entry's 0x06 and the days
    // from 13 to 12.
    EXPECT_EQ(Bytes(1, 20), std::make_pair(0x06, 12));

    // Up on the first entry goes nowhere and picks nothing.
    Click(Cell(0)); // Air Lock, 0 days
    ClickInto(Combo("Combo1"));
    Press(Qt::Key_Up);
    ClickInto(Combo("Combo2"));
    Press(Qt::Key_Up);
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Air Lock"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    // This cell has been Workshop since the first Apply in this test, hence 0x03 below. Its days
    // list shows the first entry, so Up has nowhere to go and the 100 must survive.
    Click(Cell(9));
    ClickInto(Combo("Combo2"));
    Press(Qt::Key_Up);
    ClickInto(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 9), std::make_pair(0x03, 100));
}

// Goes through the opened lists with the mouse, a different path from the keyboard steps above,
// and must end in the same kind of pick.
TEST_F(BaseEditingTest, APickWithTheMouseInTheOpenList)
{
    Click(Cell(3)); // Workshop
    PickWithMouse(Combo("Combo1"), QStringLiteral("Gauss Defences"));
    PickWithMouse(Combo("Combo2"), QStringLiteral("2 Days"));
    ClickInto(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 3), std::make_pair(0x09, 2));
}

// The wheel turning over a closed list changes neither what it shows nor the cell.
TEST_F(BaseEditingTest, TheWheelIsNoPick)
{
    Click(Cell(9));
    for (const char* name : {"Combo1", "Combo2"}) {
        QComboBox* list = Combo(name);
        const QPoint at = list->rect().center();
        // An angle of -120 is one notch downwards, which would normally move a combo box to its
        // next entry. Both lists have an entry below the one shown, so a move would be noticed;
        // turning upwards on "0 Days" would prove nothing.
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    }
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("Laboratory"));
    EXPECT_EQ(Combo("Combo2")->currentText(), QStringLiteral("0 Days"));
    ClickInto(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 9), std::make_pair(0x02, 100));
}

TEST_F(BaseEditingTest, PickingTheEntryAListStandsOnStillCounts)
{
    // Both lists stand on their first entries; picking them is still a choice.
    ASSERT_EQ(Combo("Combo1")->currentIndex(), 0);
    Click(Cell(9)); // Laboratory with days byte 100
    // The list's index is already 0, so this pick does not change it. Code that waits for an index
    // change would miss the choice and leave 0x02 and 100 in the cell.
    Pick("Combo1", "Air Lock");
    Pick("Combo2", "0 Days");
    Click(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 9), std::make_pair(0x00, 0));
}

// The panel keeps the base it was opened for. Apply writes to base 1 while base 2 is on screen,
// and the grid goes on showing base 2.
TEST_F(BaseEditingTest, ThePanelStaysOnItsCellWhenTheBaseChanges)
{
    Click(Cell(4)); // base 1, an Empty cell
    Click(Button("cmdBase2"));
    EXPECT_TRUE(Panel()->isVisible());
    Pick("Combo1", "Workshop");
    Pick("Combo2", "3 Days");
    Click(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 4), std::make_pair(0x03, 3));
    EXPECT_EQ(Bytes(2, 4), std::make_pair(0xFF, 0xFF));
    EXPECT_EQ(Text("Label1"), QStringLiteral("Base Name: Coral Ridge"));
    // Base 2's own cell 4 is still Empty; the new Workshop shows only after going back to base 1.
    EXPECT_EQ(Cell(4)->text(), QStringLiteral("Empty"));
    Click(Button("cmdBase1"));
    EXPECT_EQ(Cell(4)->text(), QStringLiteral("Workshop\n3 Days"));
}

TEST_F(BaseEditingTest, ASecondCellDropsThePicksForTheFirst)
{
    Click(Cell(0));
    Pick("Combo1", "Laboratory");
    Pick("Combo2", "9 Days");
    Click(Cell(6)); // General Stores
    EXPECT_EQ(Panel()->title(), QStringLiteral("General Stores"));
    EXPECT_EQ(Combo("Combo1")->currentText(), QStringLiteral("General Stores"));
    // Only the days are picked for the second cell, so its code must stay 0x07. A leftover
    // Laboratory pick from cell 0 would turn it into 0x02.
    Pick("Combo2", "4 Days");
    Click(Button("cmdApply"));
    EXPECT_EQ(Bytes(1, 0), std::make_pair(0x00, 0));
    EXPECT_EQ(Bytes(1, 6), std::make_pair(0x07, 4));
}

TEST_F(BaseEditingTest, RenamingTheCurrentBaseAndTheSave)
{
    Click(Button("cmdBase2"));
    // The first answer has 15 characters and is refused, so the command asks again and takes the
    // second.
    prompter.Answers({"Fifteen Letters", "Kelp Farm"});
    Action("mnuBaseName")->trigger();
    ASSERT_EQ(prompter.questions.size(), 2u);
    // The second question offers the current name again, not the refused text.
    EXPECT_EQ(prompter.questions[1].defaultText, QStringLiteral("Coral Ridge"));
    EXPECT_EQ(Text("Label1"), QStringLiteral("Base Name: Kelp Farm"));
    EXPECT_EQ(BaseFile::BaseName(Base(), 2), QStringLiteral("Kelp Farm"));
    EXPECT_TRUE(store.File(FileId::Base).changed);
    EXPECT_TRUE(Action("mnuSave")->isEnabled());

    prompter.Answer(QString::fromUtf8("Café"));
    Action("mnuSaveName")->trigger();
    EXPECT_EQ(prompter.questions.back().defaultText, QStringLiteral("MARS 1"));
    // The accented letter shows as a blank at first: the three spaces are that blank and the two
    // that separate name and time.
    EXPECT_EQ(Text("lblSave"), QStringLiteral("Save Info:  Caf   9:05  Apr 15 2040"));
    // The letter is nevertheless stored as the single Latin-1 byte 233, in the fourth place of the
    // name.
    EXPECT_EQ(store.File(FileId::SaveInfo).working[SaveInfoFile::NameOffset + 3], 233);
    EXPECT_TRUE(store.File(FileId::SaveInfo).changed);

    // Once the file holds the new name, the next load shows it whole.
    TempGame::WriteFile(game.PathOf(4, FileId::SaveInfo), store.File(FileId::SaveInfo).working);
    Action("mnuLoad")->trigger();
    Click(Button("cmdLoad"));
    EXPECT_EQ(Text("lblSave"), QString::fromUtf8("Save Info:  Café  9:05  Apr 15 2040"));
}

TEST_F(BaseEditingTest, CancelledRenamesAndMoneyLeaveSaveDisabled)
{
    // One empty answer for each of the three commands, which counts as cancelling.
    prompter.Answers({"", "", ""});
    Action("mnuBaseName")->trigger();
    Action("mnuSaveName")->trigger();
    Action("mnuMoney")->trigger();
    EXPECT_EQ(Text("Label1"), QStringLiteral("Base Name: Atlantis"));
    EXPECT_EQ(Text("lblSave"), QStringLiteral("Save Info:  MARS 1  9:05  Apr 15 2040"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("Money: 4,250,000"));
    EXPECT_FALSE(Action("mnuSave")->isEnabled());
    for (std::size_t i = 0; i < FileCount; ++i)
        EXPECT_FALSE(store.File(static_cast<FileId>(i)).changed) << i;
}

// The money command through the real input box.
TEST(MoneyDialogTest, TheBoxComesBackUntilTheAmountFitsOrIsCancelled)
{
    TempGame game;
    game.WriteSlot(1);
    // The session is built from the prompter and the window from the session. Locals are destroyed
    // in reverse order, so the window goes first.
    QtPrompter prompter;
    EditorSession session(prompter);
    FileStore& store = session.Store();
    MainWindow window(session);
    window.show();
    Click(Find<QPushButton>(window, "cmdLoad"));
    const Image before = store.File(FileId::Liglob).working;

    QStringList seen;
    // Makes a handler for one input box: it notes what the box shows, then enters the text and
    // accepts. A null string means Cancel, which is not the same as an empty one. The text is
    // captured by value because the handler runs after this call has returned.
    const auto answer = [&seen](const QString& typed) {
        return [&seen, typed](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Noted before the text is set, so it records what the box offered and not what the
            // test enters.
            seen << dialog->windowTitle() + u'|' + dialog->labelText() + u'|' + dialog->textValue();
            if (typed.isNull()) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(typed);
            dialog->accept();
        };
    };
    // The box offers the current amount without separators. Both rounds expect it twice, so a
    // refused amount is not carried over into the next box.
    const QString asked = QStringLiteral("New Base Money|What would you like the new Money Amount to be?\n"
                                         "(remember it cannot exceed 1,000,000,000)|4250000");

    // Too much, then Cancel: nothing changes.
    WhenModal([&](QWidget* modal) {
        // The handler must be in place before the command is triggered, since both boxes have been
        // answered by the time trigger returns. The handler for the second box is set from inside
        // the first, so each one meets its own box.
        answer(QStringLiteral("1000000001"))(modal);
        WhenModal(answer(QString()));
    });
    Find<QAction>(window, "mnuMoney")->trigger();
    EXPECT_EQ(seen, QStringList({asked, asked}));
    EXPECT_EQ(store.File(FileId::Liglob).working, before);
    EXPECT_FALSE(Find<QAction>(window, "mnuSave")->isEnabled());

    // Too much, then the limit itself.
    seen.clear();
    WhenModal([&](QWidget* modal) {
        answer(QStringLiteral("1,000,000,001"))(modal);
        WhenModal(answer(QStringLiteral("1000000000")));
    });
    Find<QAction>(window, "mnuMoney")->trigger();
    EXPECT_EQ(seen, QStringList({asked, asked}));
    Image expected = before;
    // 1,000,000,000 is 0x3B9ACA00, stored with the lowest byte first at the start of the file.
    expected[0] = 0x00;
    expected[1] = 0xCA;
    expected[2] = 0x9A;
    expected[3] = 0x3B;
    // The limit itself is accepted, and the rest of the image stays as it was.
    EXPECT_EQ(store.File(FileId::Liglob).working, expected);
    EXPECT_EQ(Find<QLabel>(window, "Label2")->text(), QStringLiteral("Money: 1,000,000,000"));
    EXPECT_TRUE(store.File(FileId::Liglob).changed);
    EXPECT_TRUE(Find<QAction>(window, "mnuSave")->isEnabled());
}

} // namespace
