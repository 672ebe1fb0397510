// The subs dialog's table through the editing session, on real slot folders:
// reading craft.dat, the refusals, the rows, in-place edits, service, the
// status rule and taking edits over.
#include "session/EditorSession.h"
#include "support/ByteDifferences.h"
#include "session/tables/SubsModel.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Image = std::vector<std::uint8_t>;
using Column = SubsModel::Column;

// The demo's rows in loc.dat order: Triton-1 (entry 1, record 0), Hammerhead-1
// (entry 5, record 3), Triton-2 (entry 6, record 1), Barracuda-1 (entry 7,
// record 2, from byte 220).
constexpr int HammerheadRow = 1;
// The row comes from the order in loc.dat, not from the record number: row 3 shows record 2.
// Records of craft.dat are 110 bytes long, so this one starts at 2 * 110 = 220.
constexpr int BarracudaRow = 3;

// Loads a demo game before a test and gives access to the model. A test that needs other file
// contents changes the slot member and calls Load again; Read then returns the changed bytes as
// the baseline for comparisons.
class SubsTest : public testing::Test {
protected:
    void SetUp() override { Load(slot); }

    // The files are written first because the session reads them from disk. A game already loaded
    // is left for the slot choice, which works only while the subs dialog is closed. A failed
    // assertion leaves this function, not the test that called it.
    void Load(const DemoGame::Slot& files)
    {
        game.WriteSlot(1, files);
        if (session.GameLoaded()) {
            ASSERT_FALSE(session.BackToSlotChoice().None());
        }
        ASSERT_FALSE(session.LoadGame().None());
        ASSERT_TRUE(prompter.messages.empty());
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. Take the
    // reference as good only while the dialog is open: after SubsOk the session has no model.
    SubsModel& Open()
    {
        EXPECT_EQ(session.OpenSubs(), Changes(Change::Subs));
        EXPECT_NE(session.Subs(), nullptr);
        return *session.Subs();
    }

    [[nodiscard]] QString CraftPath() const { return game.PathOf(1, FileId::Craft); }
    [[nodiscard]] const SavedGameFile& Craft() const { return session.Store().File(FileId::Craft); }
    [[nodiscard]] const Image& Read() const { return slot[FileId::Craft]; }

    static bool Set(SubsModel& subs, int row, int column, const QVariant& value)
    {
        return subs.setData(subs.index(row, column), value);
    }
    static QString Shown(const SubsModel& subs, int row, int column)
    {
        return subs.data(subs.index(row, column)).toString();
    }

    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    TempGame game;
    FakePrompter prompter;
    // Members are built in the order they are declared, so the prompter exists before the session
    // that is given it.
    EditorSession session{prompter};
};

TEST_F(SubsTest, ShowsEveryXcomSubOfLocDatInItsOrder)
{
    SubsModel& subs = Open();
    const char* headers[] = {"Sub", "Base", "Where", "Status", "Damage", "Fuel",
                             "Left weapon", "Left ammo", "Right weapon", "Right ammo"};
    ASSERT_EQ(subs.columnCount(), 10);
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(subs.headerData(column, Qt::Horizontal).toString(), QString::fromLatin1(headers[column]));
    const std::vector<std::vector<const char*>> rows = {
        {"Triton-1", "Atlantis", "At base", "Ready", "0 / 160", "1400 / 1400", "(none)", "", "(none)", ""},
        {"Hammerhead-1", "Atlantis", "Under way", "Out", "0 / 960", "41 / 60", "Ajax Launcher", "4 / 6", "(none)", ""},
        {"Triton-2", "Coral Ridge", "At base", "Ready", "0 / 160", "1400 / 1400", "(none)", "", "(none)", ""},
        {"Barracuda-1", "Atlantis", "At base", "Repairs", "45 / 120", "210 / 800", "Ajax Launcher", "2 / 6",
         "Craft Gas Cannon", "140 / 200"},
    };
    ASSERT_EQ(subs.rowCount(), 4); // the three alien subs have no row
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(subs.Recognised(row)) << subs.NotRecognisedLine(row).toStdString();
        for (int column = 0; column < 10; ++column)
            EXPECT_EQ(Shown(subs, row, column), QString::fromLatin1(rows[row][column])) << row << ", " << column;
    }
    // Pairs of record and loc.dat entry. The entries rise while the records go 0, 3, 1, 2, so a
    // model that took the row for the record would fail here.
    const std::pair<int, int> records[] = {{0, 1}, {3, 5}, {1, 6}, {2, 7}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(subs.RecordOf(row), records[row].first);
        EXPECT_EQ(subs.EntryOf(row), records[row].second);
    }
    EXPECT_TRUE(subs.NotRecognisedLines().isEmpty());
    // A screen reader reads the empty ammo cell of an empty slot as none.
    EXPECT_EQ(subs.data(subs.index(0, Column::LeftAmmoColumn), Qt::AccessibleTextRole).toString(),
              QStringLiteral("(none)"));
    EXPECT_EQ(subs.data(subs.index(BarracudaRow, Column::LeftAmmoColumn), Qt::AccessibleTextRole).toString(),
              QStringLiteral("2 / 6"));

    // Fuel, damage and the ammo of fitted weapons are edited, from 0 to their most.
    const std::tuple<int, int, int> editable[] = {
        {0, Column::FuelColumn, 1400}, {0, Column::DamageColumn, 160}, {0, Column::LeftAmmoColumn, -1},
        {HammerheadRow, Column::LeftAmmoColumn, 6}, {HammerheadRow, Column::RightAmmoColumn, -1},
        {BarracudaRow, Column::RightAmmoColumn, 200}, {BarracudaRow, Column::StatusColumn, -1},
        {BarracudaRow, Column::LeftWeaponColumn, -1}, {BarracudaRow, Column::BaseColumn, -1},
    };
    // A most of -1 stands for a cell that cannot be edited. Such a cell must still answer the
    // editing role, with kind None and a range of 0 to 0, hence the max.
    for (const auto& [row, column, most] : editable) {
        const QModelIndex cell = subs.index(row, column);
        EXPECT_EQ(bool(subs.flags(cell) & Qt::ItemIsEditable), most >= 0) << row << ", " << column;
        const CellEditing editing = cell.data(CellEditing::EditingRole).value<CellEditing>();
        EXPECT_EQ(editing.kind, most >= 0 ? CellEditing::Kind::Number : CellEditing::Kind::None)
            << row << ", " << column;
        EXPECT_EQ(editing.least, 0) << row << ", " << column;
        EXPECT_EQ(editing.most, std::max(most, 0)) << row << ", " << column;
    }
}

// A column's header tells the widest editor its cells open, whatever the
// first row holds, so that the view leaves room for it.
TEST_F(SubsTest, EachHeaderTellsTheWidestEditorOfItsColumn)
{
    SubsModel& subs = Open();
    // These limits do not depend on the subs in the demo: 1250 damage is above the Hammerhead's
    // 960, and left ammo reaches 200 although no left weapon here holds more than 6. Again -1
    // marks a column without an editor.
    const int most[] = {-1, -1, -1, -1, 1250, 1400, -1, 200, -1, 200};
    for (int column = 0; column < 10; ++column) {
        const CellEditing editing
            = subs.headerData(column, Qt::Horizontal, CellEditing::EditingRole).value<CellEditing>();
        EXPECT_EQ(editing.kind, most[column] >= 0 ? CellEditing::Kind::Number : CellEditing::Kind::None) << column;
        if (most[column] >= 0) {
            EXPECT_EQ(editing.least, 0) << column;
            EXPECT_EQ(editing.most, most[column]) << column;
        }
        EXPECT_FALSE(subs.headerData(column, Qt::Horizontal, CellEditing::WidestRole).toStringList().isEmpty())
            << column;
    }
}

TEST_F(SubsTest, ServiceAtBaseMakesItReadyAndUnderWayKeepsTheStatus)
{
    SubsModel& subs = Open();
    // Rows 7 and -1 do not exist and must be skipped without disturbing the two real ones.
    subs.Service({HammerheadRow, BarracudaRow, 7, -1});
    // The Barracuda (record 2): left ammo at 222, right ammo 282, damage 286,
    // fuel 300, status 318. The Hammerhead (record 3): left ammo 332, fuel 410.
    const std::map<std::size_t, std::uint8_t> expected = {
        {222, 6}, {282, 200}, {286, 0}, {300, 0x20}, {301, 0x03}, {318, 0}, {332, 6}, {410, 60},
    };
    // The map holds the changed bytes with their new values. Full fuel of 800 is 0x0320, so both
    // 300 and 301 change, while damage going from 45 to 0 changes just its low byte. The
    // Hammerhead had no damage and stays Out, so it has neither a damage nor a status byte here.
    EXPECT_EQ(Differences(Read(), subs.Image()), expected);
    EXPECT_EQ(Shown(subs, BarracudaRow, Column::StatusColumn), QStringLiteral("Ready"));
    EXPECT_EQ(Shown(subs, HammerheadRow, Column::StatusColumn), QStringLiteral("Out"));
    // Nothing reaches the store before OK; Service All adds nothing now.
    EXPECT_EQ(Craft().working, Read());
    subs.ServiceAll();
    EXPECT_EQ(Differences(Read(), subs.Image()), expected);

    EXPECT_EQ(session.SubsOk(), Change::Subs | Change::SaveState);
    EXPECT_EQ(session.Subs(), nullptr);
    EXPECT_TRUE(Craft().changed);
    EXPECT_EQ(Differences(Read(), Craft().working), expected);
    // Passing true keeps a backup: CRAFT.BAK ends up with the bytes from before the save.
    EXPECT_EQ(session.Save(true), Changes(Change::SaveState));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Differences(Read(), TempGame::ReadFile(CraftPath())), expected);
    EXPECT_EQ(TempGame::ReadFile(QFileInfo(CraftPath()).path() + QStringLiteral("/CRAFT.BAK")), Read());
}

struct StatusCase {
    const char* what;
    int where;          // byte 4 of the Barracuda's record
    int status;         // its status before the edits
    bool refuel, repair, rearm;
    const char* shown;  // its status after them
};

// GoogleTest finds this by argument type and prints the case's words instead of the raw bytes of
// the struct.
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.what;
}

// SubsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SubsStatusTest : public SubsTest, public testing::WithParamInterface<StatusCase> {
protected:
    // Replaces the base SetUp, so the parameter's bytes are in the slot before the game is loaded
    // for the first time.
    void SetUp() override
    {
        const StatusCase& c = GetParam();
        Image& craft = slot[FileId::Craft];
        craft[220 + 4] = static_cast<std::uint8_t>(c.where);
        craft[220 + 0x62] = static_cast<std::uint8_t>(c.status);
        Load(slot);
    }
};

// The Barracuda is at 45 damage, 210 fuel, 2 of 6 and 140 of 200 ammo.
TEST_P(SubsStatusTest, AnEditLeavingASubAtBaseServicedMakesItReady)
{
    const StatusCase& c = GetParam();
    SubsModel& subs = Open();
    // The cells are edited one after another, and the status may turn to Ready only with the edit
    // that removes the last shortage. A case with a flag off stops short of that point.
    if (c.refuel) {
        ASSERT_TRUE(Set(subs, BarracudaRow, Column::FuelColumn, 800));
    }
    if (c.repair) {
        ASSERT_TRUE(Set(subs, BarracudaRow, Column::DamageColumn, 0));
    }
    if (c.rearm) {
        ASSERT_TRUE(Set(subs, BarracudaRow, Column::LeftAmmoColumn, 6));
        ASSERT_TRUE(Set(subs, BarracudaRow, Column::RightAmmoColumn, QStringLiteral("200")));
    }
    EXPECT_EQ(Shown(subs, BarracudaRow, Column::StatusColumn), QString::fromLatin1(c.shown));
    EXPECT_EQ(subs.Image()[220 + 0x63], 0);
}

// Statuses 2, 3 and 4 give way to Ready once nothing is lacking. Status 1, Out, stays even at
// base, and a 1 in byte 4 keeps the status however complete the service is.
INSTANTIATE_TEST_SUITE_P(Rule, SubsStatusTest, testing::Values(
    StatusCase{"repairs, all done", 0, 2, true, true, true, "Ready"},
    StatusCase{"refuelling, all done", 0, 3, true, true, true, "Ready"},
    StatusCase{"re-arming, all done", 0, 4, true, true, true, "Ready"},
    StatusCase{"repairs, not rearmed", 0, 2, true, true, false, "Repairs"},
    StatusCase{"repairs, not refuelled", 0, 2, false, true, true, "Repairs"},
    StatusCase{"repairs, not repaired", 0, 2, true, false, true, "Repairs"},
    StatusCase{"out, at base", 0, 1, true, true, true, "Out"},
    StatusCase{"repairs, under way", 1, 2, true, true, true, "Repairs"}));

TEST_F(SubsTest, AnEditOutsideTheCellsRangeOrOfTheSameValueWritesNothing)
{
    SubsModel& subs = Open();
    // The taken field is what setData returns, which is not the same as a change: typing 210 over
    // 210 is accepted and still leaves the image as it was. The first five values lie one past an
    // end of the range, such as 801 for a fuel limit of 800.
    const struct {
        int row, column;
        QVariant value;
        bool taken;
    } edits[] = {
        {BarracudaRow, Column::FuelColumn, 801, false},
        {BarracudaRow, Column::FuelColumn, -1, false},
        {BarracudaRow, Column::DamageColumn, 121, false},
        {BarracudaRow, Column::LeftAmmoColumn, 7, false},
        {BarracudaRow, Column::RightAmmoColumn, 201, false},
        {BarracudaRow, Column::FuelColumn, QStringLiteral("lots"), false},
        {BarracudaRow, Column::FuelColumn, QVariant(), false},
        {BarracudaRow, Column::StatusColumn, 0, false},
        {BarracudaRow, Column::BaseColumn, QStringLiteral("Atlantis"), false},
        {0, Column::LeftAmmoColumn, 0, false},       // the Triton has no weapon
        {HammerheadRow, Column::RightAmmoColumn, 0, false},
        {BarracudaRow, Column::FuelColumn, 210, true},    // as it is
        {BarracudaRow, Column::DamageColumn, QStringLiteral("45"), true},
    };
    for (const auto& edit : edits)
        EXPECT_EQ(Set(subs, edit.row, edit.column, edit.value), edit.taken) << edit.row << ", " << edit.column;
    EXPECT_EQ(subs.Image(), Read());
    EXPECT_EQ(session.SubsOk(), Changes(Change::Subs));
    EXPECT_FALSE(Craft().changed);
    EXPECT_FALSE(session.SaveEnabled());
}

TEST_F(SubsTest, ARecordNotRecognisedIsShownAsReadAndNeverWritten)
{
    // Triton-1's fuel (record 0, bytes 80 and 81) at 2000, and Triton-2's
    // home base (record 1, byte 192) pointing at the Hammerhead's entry.
    Image& craft = slot[FileId::Craft];
    craft[80] = 0xD0, craft[81] = 0x07;
    // Entry 5 exists in loc.dat but is a sub, so the number can be looked up and still gives no
    // home base.
    craft[192] = 5, craft[193] = 0;
    Load(slot);
    SubsModel& subs = Open();
    EXPECT_EQ(Shown(subs, 0, Column::FuelColumn), QStringLiteral("2000 / 1400"));
    EXPECT_EQ(Shown(subs, 2, Column::BaseColumn), QStringLiteral("(none)"));
    const QString lines[] = {
        QStringLiteral("Triton-1 is not recognised: fuel 2000 is above the Triton's 1400; it is left as it is."),
        QStringLiteral("Triton-2 is not recognised: its home base, entry 5 of loc.dat, is not a base; it is left as "
                       "it is."),
    };
    EXPECT_EQ(subs.NotRecognisedLines(), QStringList(std::begin(lines), std::end(lines)));
    EXPECT_EQ(subs.data(subs.index(0, Column::SubColumn), Qt::ToolTipRole).toString(), lines[0]);
    EXPECT_FALSE(subs.data(subs.index(1, Column::SubColumn), Qt::ToolTipRole).isValid());
    // Row 0 is closed as a whole: its other cells refuse edits too, since no part of an
    // unrecognised record may be written.
    for (int column = 0; column < subs.columnCount(); ++column) {
        EXPECT_FALSE(subs.flags(subs.index(0, column)) & (Qt::ItemIsEnabled | Qt::ItemIsEditable)) << column;
        EXPECT_FALSE(Set(subs, 0, column, 0)) << column;
    }
    subs.ServiceAll();
    // Only the two recognised subs that lacked anything were serviced.
    const std::map<std::size_t, std::uint8_t> expected = {
        {222, 6}, {282, 200}, {286, 0}, {300, 0x20}, {301, 0x03}, {318, 0}, {332, 6}, {410, 60},
    };
    // Read includes the two altered records, so a byte of theirs would turn up here if ServiceAll
    // had touched it. The map is the one expected for servicing the Hammerhead and the Barracuda
    // alone.
    EXPECT_EQ(Differences(Read(), subs.Image()), expected);
}

TEST_F(SubsTest, ASubWhoseRecordLiesBeyondTheFileShowsItsNumberAlone)
{
    // Entries of loc.dat take 20 bytes and the second byte is the record number. The 5500 bytes of
    // craft.dat hold 50 records, 0 to 49, so 50 is the first one beyond.
    slot[FileId::Loc][7 * 20 + 1] = 50;
    Load(slot);
    SubsModel& subs = Open();
    EXPECT_EQ(Shown(subs, BarracudaRow, Column::SubColumn), QStringLiteral("Sub-1"));
    for (int column = 1; column < subs.columnCount(); ++column)
        EXPECT_EQ(Shown(subs, BarracudaRow, column), QString()) << column;
    EXPECT_EQ(subs.NotRecognisedLines(),
              QStringList{QStringLiteral("Sub-1 is not recognised: its record 50 lies beyond craft.dat's 50; it is "
                                         "left as it is.")});
}

// loc.dat is read whatever its length: a sub whose entry does not lie whole
// in it has no row, and nothing is read or written beyond either file.
TEST_F(SubsTest, AShortLocDatOffersOnlyTheSubsWhoseEntriesItHoldsWhole)
{
    // The length is where loc.dat is cut. Entry 7 covers bytes 140 to 159, so 150 bytes hold it in
    // part and the sub gets no row; entry 6 starts at 120, so 121 bytes hold just its first byte.
    const struct {
        std::size_t length;
        QStringList names;
        std::map<std::size_t, std::uint8_t> serviced;
    } cases[] = {
        // Entry 7, the Barracuda's, is cut after its record number.
        {150, {"Triton-1", "Hammerhead-1", "Triton-2"}, {{332, 6}, {410, 60}}},
        // Entry 6, Triton-2's, is cut after its type.
        {121, {"Triton-1", "Hammerhead-1"}, {{332, 6}, {410, 60}}},
        {21, {}, {}},
        {1, {}, {}},
    };
    const Image loc = slot[FileId::Loc];
    for (const auto& c : cases) {
        slot[FileId::Loc] = Image(loc.begin(), loc.begin() + static_cast<std::ptrdiff_t>(c.length));
        // Load goes through BackToSlotChoice, which does nothing while the dialog is open; that is
        // why a round ends with SubsCancel.
        Load(slot);
        SubsModel& subs = Open();
        QStringList names;
        for (int row = 0; row < subs.rowCount(); ++row) {
            names.append(Shown(subs, row, Column::SubColumn));
            EXPECT_TRUE(subs.Recognised(row)) << subs.NotRecognisedLine(row).toStdString();
        }
        EXPECT_EQ(names, c.names) << c.length;
        subs.ServiceAll();
        EXPECT_EQ(Differences(Read(), subs.Image()), c.serviced) << c.length;
        (void)session.SubsCancel();
    }
}

TEST_F(SubsTest, LaterOpeningsShowTheWorkingImageAndCancelDropsTheEdits)
{
    ASSERT_TRUE(Set(Open(), BarracudaRow, Column::FuelColumn, 500));
    EXPECT_EQ(session.SubsCancel(), Changes(Change::Subs));
    EXPECT_EQ(Craft().working, Read());
    EXPECT_FALSE(session.SaveEnabled());

    ASSERT_TRUE(Set(Open(), BarracudaRow, Column::FuelColumn, 500));
    EXPECT_EQ(session.SubsOk(), Change::Subs | Change::SaveState);
    // Changed on disk since: the dialog goes on from its working image.
    TempGame::WriteFile(CraftPath(), Image(5500, 0));
    // The file now on disk is long enough to be read and is all zeros, so 500 / 800 can only come
    // from the store. The loaded image still holds the first reading.
    EXPECT_EQ(Shown(Open(), BarracudaRow, Column::FuelColumn), QStringLiteral("500 / 800"));
    EXPECT_EQ(Craft().loaded, Read());
    (void)session.SubsCancel();
}

TEST_F(SubsTest, WhileTheDialogIsOpenTheOtherCommandsDoNothing)
{
    (void)Open();
    // Editing is false while the dialog is up, and the commands below answer with no change
    // instead of asking a question or opening a second dialog.
    EXPECT_FALSE(session.Editing());
    EXPECT_TRUE(session.OpenSubs().None());
    EXPECT_TRUE(session.OpenAquanauts().None());
    EXPECT_TRUE(session.OpenDiplomacy().None());
    EXPECT_TRUE(session.BackToSlotChoice().None());
    EXPECT_TRUE(session.ChangeMoney().None());
    EXPECT_TRUE(prompter.questions.empty());
    (void)session.SubsCancel();
    EXPECT_TRUE(session.Editing());
    EXPECT_TRUE(session.SubsOk().None());
    EXPECT_TRUE(session.SubsCancel().None());
    EXPECT_TRUE(session.ServiceAllSubs().None());
}

TEST_F(SubsTest, AGameSavedDuringAMissionIsRefused)
{
    slot[FileId::SaveInfo][0x26] = 1;
    Load(slot);
    EXPECT_TRUE(session.OpenSubs().None());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("This game was saved during a mission: its subs can be edited only in a game saved on "
                             "the world map."));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
    EXPECT_EQ(session.Subs(), nullptr);
    // craft.dat is read when the dialog opens, not with the game, and the refusal comes before
    // that reading.
    EXPECT_TRUE(Craft().working.empty()) << "craft.dat was read";
}

struct BrokenCraft {
    const char* what;
    std::function<void(const QString& path)> spoil;
    const char* message;
};

void PrintTo(const BrokenCraft& c, std::ostream* os)
{
    *os << c.what;
}

class BrokenCraftTest : public SubsTest, public testing::WithParamInterface<BrokenCraft> {};

// The reading rules of the slot: on a refusal nothing is read, kept or
// created, and the next opening tries the file again.
TEST_P(BrokenCraftTest, IsRefusedWithItsMessageAndNothingChanges)
{
    const BrokenCraft& c = GetParam();
    // The game is already loaded at this point but craft.dat has not been read yet, so it is
    // OpenSubs that meets the damage.
    c.spoil(CraftPath());
    // Listed after the damage, so the later comparison shows what the refusal itself did to the
    // folder.
    const QStringList entries = TempGame::Entries(QFileInfo(CraftPath()).path());
    EXPECT_TRUE(session.OpenSubs().None());
    EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(session.Subs(), nullptr);
    EXPECT_TRUE(Craft().working.empty());
    EXPECT_FALSE(Craft().readSinceLoad);
    EXPECT_EQ(TempGame::Entries(QFileInfo(CraftPath()).path()), entries);

    // The first call removes the folder of the last case and the second a plain file; whichever
    // does not apply finds nothing to remove. The name must be free before the good file can be
    // written there.
    QDir(CraftPath()).removeRecursively();
    QFile::remove(CraftPath());
    TempGame::WriteFile(CraftPath(), Read());
    // The refusal's message is still in the list and would hide whether the second opening adds
    // one.
    prompter.messages.clear();
    EXPECT_EQ(Open().rowCount(), 4);
    EXPECT_TRUE(prompter.messages.empty());
}

// 5500 is 50 records of 110 bytes, and 5499 is refused as a whole rather than read as 49 records.
// A folder under the name counts as a missing file.
INSTANTIATE_TEST_SUITE_P(Files, BrokenCraftTest, testing::Values(
    BrokenCraft{"one byte short", [](const QString& path) { TempGame::WriteFile(path, Image(5499, 0)); },
                "File (craft.dat) is too short: 5499 bytes, at least 5500 needed."},
    BrokenCraft{"empty", [](const QString& path) { TempGame::WriteFile(path, {}); }, "Empty file (craft.dat)"},
    BrokenCraft{"missing", [](const QString& path) { QFile::remove(path); },
                "File (craft.dat) could not be found, make sure the program is in the X-Com directory."},
    BrokenCraft{"a folder in its place",
                [](const QString& path) {
                    QFile::remove(path);
                    QDir().mkdir(path);
                },
                "File (craft.dat) could not be found, make sure the program is in the X-Com directory."}));

// Any letter case, and the longer file the game may leave is read whole.
TEST_F(SubsTest, IsReadUnderAnyLetterCaseAndWrittenBackUnderThatName)
{
    const QString folder = QFileInfo(CraftPath()).path();
    Image longer = Read();
    // The 100 extra bytes have a value of their own, so losing or clearing them on saving would
    // show.
    longer.resize(5600, 0x5A);
    QFile::remove(CraftPath());
    TempGame::WriteFile(folder + QStringLiteral("/Craft.Dat"), longer);
    ASSERT_TRUE(Set(Open(), BarracudaRow, Column::DamageColumn, 0));
    ASSERT_FALSE(session.SubsOk().None());
    EXPECT_EQ(Craft().diskName, QStringLiteral("Craft.Dat"));
    ASSERT_FALSE(session.Save(false).None());
    Image expected = longer;
    // Damage falls from 45 to 0 in one byte. Fuel and ammo are still short, so the status stays
    // Repairs and its byte 318 keeps its value.
    expected[286] = 0;
    EXPECT_EQ(TempGame::ReadFile(folder + QStringLiteral("/Craft.Dat")), expected);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/CRAFT.BAK")));
}

} // namespace
