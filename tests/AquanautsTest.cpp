// The aquanaut roster through the editing session, on real slot folders:
// reading soldier.dat, the refusals, the table over it and taking edits over.
#include "session/tables/AquanautModel.h"
#include "support/ByteDifferences.h"
#include "session/EditorSession.h"
#include "support/DiskBudget.h"
#include "support/FakePrompter.h"
#include "support/TempGame.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string_view>

#include <map>
#include <tuple>

namespace {

using Image = std::vector<std::uint8_t>;
using Column = AquanautModel::Column;

// Slot 1 of the demo game, with record 1 an aquanaut whose base word points at
// a sub (entry 1) and record 0 holding known stats.
DemoGame::Slot Roster()
{
    DemoGame::Slot slot = DemoGame::MakeSlot(1);
    Image& soldiers = slot[FileId::Soldier];
    // The base is a little-endian word at offset 6 of a 70-byte record, so these two bytes make
    // record 1 point at entry 1.
    soldiers[70 + 6] = 1;
    soldiers[70 + 7] = 0;
    // Each line gives a stat's initial byte and then its improvement byte. The shown stat is their
    // sum, as in 55 + 4 = 59, except for bravery, which counts down in tens: 110 - 10 * (7 - 1) =
    // 50.
    const std::pair<std::size_t, std::uint8_t> record0[] = {
        {26, 55}, {1, 4},  // time units 59
        {28, 60}, {23, 50}, // stamina 110, over its cap of 100
        {27, 30}, {4, 2},  // health 32
        {64, 7}, {62, 1},  // bravery 50
        {69, 40}, {24, 0}, // reactions 40
        {33, 50}, {25, 3}, // firing 53
        {29, 60}, {63, 0}, // throwing 60
        {34, 30}, {5, 1},  // strength 31
        {68, 25}, {66, 2}, // melee 27
        {67, 40}, {65, 0}, // M.C. strength 40, skill 0
        {16, 0}, {17, 0},  // not wounded
    };
    for (const auto& [at, value] : record0)
        soldiers[at] = value;
    return slot;
}

// Every test gets its own game folder, prompter and session. The session is declared last because
// it is built on the prompter, so it is also destroyed first.
class AquanautsTest : public testing::Test {
protected:
    void SetUp() override
    {
        game.WriteSlot(1, slot);
        Load();
    }

    // Loads the slot, leaving the game already loaded if there is one, so a test can call it again
    // after changing files on disk. Close an open roster first, since BackToSlotChoice does
    // nothing while one is open, and clear old messages, since the last check wants none.
    void Load()
    {
        if (session.GameLoaded()) {
            ASSERT_FALSE(session.BackToSlotChoice().None());
        }
        ASSERT_FALSE(session.LoadGame().None());
        ASSERT_TRUE(prompter.messages.empty());
    }

    // The reference holds only until AquanautsOk or AquanautsCancel, after which Roster() is null.
    // A test that closes the roster has to call this again for a new one.
    AquanautModel& Open()
    {
        EXPECT_EQ(session.OpenAquanauts(), Changes(Change::Aquanauts));
        EXPECT_NE(session.Roster(), nullptr);
        return *session.Roster();
    }

    [[nodiscard]] QString SoldierPath() const { return game.PathOf(1, FileId::Soldier); }
    // The store's copy of soldier.dat: `loaded` is the file as it was read, `working` has the
    // confirmed edits as well. Both are empty until an opening has read the file.
    [[nodiscard]] const SavedGameFile& Soldiers() const { return session.Store().File(FileId::Soldier); }

    // Returns what setData says: false for a refused value, true for one that was taken, even if
    // it equals the value already there.
    static bool Set(AquanautModel& roster, int row, int column, const QVariant& value)
    {
        return roster.setData(roster.index(row, column), value);
    }
    static QVariant Shown(const AquanautModel& roster, int row, int column)
    {
        return roster.data(roster.index(row, column));
    }

    // Kept unchanged as the baseline that the tests compare images and files with.
    const DemoGame::Slot slot = Roster();
    TempGame game;
    FakePrompter prompter;
    EditorSession session{prompter};
};

// Rows are not record numbers: the records left out close up. With records 4, 11, 17 and 21 gone
// from the first 24, 20 rows remain, and row 4 is already record 5.
TEST_F(AquanautsTest, ShowsTheRecordsInUseInRecordOrderWithTheirBases)
{
    AquanautModel& roster = Open();
    // Records 4, 11, 17 and 21 are dead, 24 to 249 never used.
    const std::vector<int> records = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 22, 23};
    // An ASSERT, because the loop below indexes `records` by row and must not run past its 20
    // entries.
    ASSERT_EQ(roster.rowCount(), 20);
    for (int row = 0; row < roster.rowCount(); ++row)
        EXPECT_EQ(roster.RecordOf(row), records[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(roster.columnCount(), 18);
    const char* headers[] = {"Name", "Rank", "Base", "Armour", "Missions", "Kills", "Wound Days", "Time Units",
                             "Stamina", "Health", "Bravery", "Reactions", "Firing Accuracy", "Throwing Accuracy",
                             "Strength", "Melee Accuracy", "M.C. Strength", "M.C. Skill"};
    for (int column = 0; column < 18; ++column)
        EXPECT_EQ(roster.headerData(column, Qt::Horizontal).toString(), QString::fromLatin1(headers[column]));

    // Entry 0 is Atlantis, 2 Coral Ridge, 4 Abyss Watch; record 1 points at a
    // sub and record 9 is in transfer.
    const std::pair<int, const char*> bases[] = {
        {0, "Atlantis"}, {1, "(none)"}, {2, "Abyss Watch"}, {3, "Atlantis"}, {4, "Abyss Watch"},
        {5, "Atlantis"}, {6, "Coral Ridge"}, {7, "Abyss Watch"}, {8, "(none)"}, {9, "Coral Ridge"},
    };
    // Row 8 is record 9, the one in transfer, since record 4 has no row. It and record 1 show
    // "(none)" for different reasons.
    for (const auto& [row, base] : bases)
        EXPECT_EQ(Shown(roster, row, Column::BaseColumn).toString(), QString::fromLatin1(base)) << row;
    EXPECT_EQ(Shown(roster, 0, Column::NameColumn).toString(), QStringLiteral("Marta Oliveira"));
    EXPECT_EQ(Shown(roster, 6, Column::NameColumn).toString(), QStringLiteral("Alexandra Petrovskaya"));
    // These are the sums set up in Roster(). Stamina is shown as 110 although its cap is 100: the
    // cap matters to training, not to display.
    const int stats[] = {59, 110, 32, 50, 40, 53, 60, 31, 27, 40, 0};
    for (int s = 0; s < 11; ++s)
        EXPECT_EQ(Shown(roster, 0, Column::FirstStatColumn + s).toInt(), stats[s]) << s;
    EXPECT_FALSE(roster.flags(roster.index(0, Column::BaseColumn)) & Qt::ItemIsEditable);
    EXPECT_TRUE(roster.flags(roster.index(0, Column::NameColumn)) & Qt::ItemIsEditable);
}

TEST_F(AquanautsTest, EditsTakenOverWithOkChangeOnlyTheirBytes)
{
    AquanautModel& roster = Open();
    // Row 2 is record 2 (byte 140), row 4 record 5 (byte 350).
    ASSERT_TRUE(Set(roster, 2, Column::NameColumn, QStringLiteral("Ade O.")));
    // Rank and armour are set by their code, not their text. They land at offsets 10 and 30 of
    // record 5, that is at bytes 350 + 10 = 360 and 350 + 30 = 380.
    ASSERT_TRUE(Set(roster, 4, Column::RankColumn, 5));
    ASSERT_TRUE(Set(roster, 4, Column::ArmourColumn, 3));
    // 1000 is 0x03E8, which is stored low byte first as 0xE8 at 14 and 0x03 at 15. It shows that
    // both bytes of the word are written.
    ASSERT_TRUE(Set(roster, 0, Column::KillsColumn, 1000));
    // Only the initial byte takes an edit and the improvement stays as it is, so 70 with an
    // improvement of 4 stores 66.
    ASSERT_TRUE(Set(roster, 0, Column::FirstStatColumn + 0, 70)); // time units: initial 55 -> 66
    // At improvement 1, 90 needs the byte 3, as 110 - 10 * (3 - 1) = 90.
    ASSERT_TRUE(Set(roster, 0, Column::FirstStatColumn + 3, 90)); // bravery: initial byte 7 -> 3
    EXPECT_EQ(Shown(roster, 4, Column::RankColumn).toString(), QStringLiteral("Captain"));
    EXPECT_EQ(Shown(roster, 4, Column::ArmourColumn).toString(), QStringLiteral("Magnetic Ion Armor"));
    // Nothing reaches the store before OK.
    EXPECT_EQ(Soldiers().working, slot[FileId::Soldier]);

    // OK reports SaveState as well because the bytes differ from before; an OK without any
    // difference reports Aquanauts alone.
    EXPECT_EQ(session.AquanautsOk(), Change::Aquanauts | Change::SaveState);
    EXPECT_EQ(session.Roster(), nullptr);
    EXPECT_TRUE(Soldiers().changed);
    EXPECT_TRUE(session.SaveEnabled());
    // Taking the edits over leaves the image as read alone, so only `working` moves on.
    EXPECT_EQ(Soldiers().loaded, slot[FileId::Soldier]);
    // The name field of record 2 starts at 140 + 35 = 175, so the six characters of "Ade O." fill
    // 175 to 180.
    std::map<std::size_t, std::uint8_t> expected = {
        {175, 'A'}, {176, 'd'}, {177, 'e'}, {178, ' '}, {179, 'O'}, {180, '.'},
        {360, 5}, {380, 3}, {14, 0xE8}, {15, 0x03}, {26, 66}, {64, 3},
    };
    // The rest of the old name's field becomes zeros ("Ade Okafor" had 10 characters).
    for (std::size_t at = 181; at < 185; ++at)
        expected[at] = 0;
    const Image& before = slot[FileId::Soldier];
    // Differences lists only bytes that changed, so expected bytes that already had their value
    // must go. "Ade O" is also how "Ade Okafor" begins, which leaves just the full stop at 180
    // from the new name's characters.
    for (auto it = expected.begin(); it != expected.end();) {
        it = before[it->first] == it->second ? expected.erase(it) : std::next(it);
    }
    EXPECT_EQ(Differences(before, Soldiers().working), expected);
    // 250 records of 70 bytes: an edit never changes the file's length.
    EXPECT_EQ(Soldiers().working.size(), 17500u);
}

TEST_F(AquanautsTest, RefusedValuesLeaveTheCellAsItWas)
{
    AquanautModel& roster = Open();
    // The cases cover length, character set, type and range. The first name has 22 characters
    // where 21 fit, a rank given as text is refused because the cell takes a code, and a bravery
    // of 35 is in range but not a multiple of 10.
    const struct {
        int column;
        QVariant value;
    } refused[] = {
        {Column::NameColumn, QStringLiteral("Twenty Two Characters!")},
        {Column::NameColumn, QString()},
        {Column::NameColumn, QStringLiteral("J\u00FCrgen")},
        {Column::NameColumn, QStringLiteral("Tab\there")},
        {Column::NameColumn, 5},
        {Column::RankColumn, 6},
        {Column::RankColumn, -1},
        {Column::RankColumn, QStringLiteral("Captain")},
        {Column::ArmourColumn, 4},
        {Column::BaseColumn, QStringLiteral("Coral Ridge")},
        {Column::MissionsColumn, 32768},
        {Column::KillsColumn, -1},
        {Column::WoundDaysColumn, 40000},
        {Column::FirstStatColumn + 0, 256},
        {Column::FirstStatColumn + 3, 35},
        {Column::FirstStatColumn + 3, 0},
        {Column::FirstStatColumn + 3, 110},
        {Column::FirstStatColumn + 9, 101},
        {Column::FirstStatColumn + 10, -1},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(Set(roster, 0, c.column, c.value)) << c.column << " " << c.value.toString().toStdString();
    // Compared once after all the cases, over the whole image, so a refusal that had written even
    // one byte, in any record, would show here.
    EXPECT_EQ(roster.Image(), slot[FileId::Soldier]);
    (void)session.AquanautsCancel();
    // A value equal to the shown one writes nothing, not even the zeros after a name.
    Image garbled = slot[FileId::Soldier];
    // The name starts at 35 and its 14 characters and terminator end at 49, so byte 55 is leftover
    // space that a rewrite of the name would set to zero.
    garbled[35 + 20] = 0x55; // after "Marta Oliveira" and its terminator
    TempGame::WriteFile(SoldierPath(), garbled);
    Load();
    AquanautModel& again = Open();
    // An equal value counts as taken, not refused, and yet the stray byte has to survive it.
    EXPECT_TRUE(Set(again, 0, Column::NameColumn, QStringLiteral("Marta Oliveira")));
    EXPECT_TRUE(Set(again, 0, Column::FirstStatColumn + 3, 50));
    EXPECT_EQ(again.Image(), garbled);
    // With nothing changed, OK still closes the roster and reports that, but neither marks the
    // file as changed nor enables Save.
    EXPECT_EQ(session.AquanautsOk(), Changes(Change::Aquanauts));
    EXPECT_FALSE(Soldiers().changed);
    EXPECT_FALSE(session.SaveEnabled());
}

// What the roster's cells tell their editors, and what each takes of what
// the player left in it: the value to write, or why not.
TEST_F(AquanautsTest, CellsTellTheirEditingAndReadOnlyWhatTheyCanHold)
{
    ASSERT_FALSE(session.OpenAquanauts().None());
    const AquanautModel& roster = *session.Roster();
    // Asks through the model index and the editing role, the way a delegate would, rather than
    // through a function of the model.
    const auto editing = [&roster](int column) {
        return roster.index(0, column).data(CellEditing::EditingRole).value<CellEditing>();
    };
    const CellEditing name = editing(Column::NameColumn);
    EXPECT_EQ(name.kind, CellEditing::Kind::Text);
    EXPECT_EQ(name.mostCharacters, 21);
    const CellEditing bravery = editing(Column::FirstStatColumn + 3);
    EXPECT_EQ(bravery.kind, CellEditing::Kind::Number);
    EXPECT_EQ(std::tuple(bravery.least, bravery.most, bravery.step), std::tuple(10, 100, 10));
    EXPECT_EQ(editing(Column::RankColumn).entries.size(), 6);
    EXPECT_EQ(editing(Column::BaseColumn).kind, CellEditing::Kind::None);
    // This role lists the texts a column must have room for: every entry of a list or, for a
    // count, the longest text a signed 16-bit word can give. That is "-32768", although a negative
    // count is refused as an edit.
    EXPECT_EQ(roster.headerData(Column::ArmourColumn, Qt::Horizontal, CellEditing::WidestRole).toStringList(),
              (QStringList{"None", "Plastic Aqua Armor", "Ion Armor", "Magnetic Ion Armor"}));
    EXPECT_EQ(roster.headerData(Column::KillsColumn, Qt::Horizontal, CellEditing::WidestRole).toStringList(),
              QStringList{"-32768"});

    struct Case {
        CellEditing editing;
        const char* column;
        QString typed;
        QVariant value; // invalid: refused
        const char* why;
    };
    // Blanks around a number are dropped, but "12abc" is refused as a whole, not read as 12.
    // Markup in a name is kept letter by letter. A refused number is quoted in the message, while
    // a refused name is only described.
    const Case cases[] = {
        {bravery, "Bravery", "60", 60, ""},
        {bravery, "Bravery", " 100 ", 100, ""},
        {bravery, "Bravery", "55", {}, "Bravery takes a number from 10 to 100 in steps of 10: 55 was not taken."},
        {bravery, "Bravery", "110", {}, "Bravery takes a number from 10 to 100 in steps of 10: 110 was not taken."},
        {bravery, "Bravery", "", {}, "Bravery takes a number from 10 to 100 in steps of 10: an empty entry was not taken."},
        {CellEditing::Number(0, 32767), "Count", "-1", {}, "Count takes a number from 0 to 32767: -1 was not taken."},
        {CellEditing::Number(0, 32767), "Count", "12abc", {}, "Count takes a number from 0 to 32767: 12abc was not taken."},
        {name, "Name", "<b>A&amp;</b>", QStringLiteral("<b>A&amp;</b>"), ""},
        {name, "Name", "", {}, "Name takes 1 to 21 printable ASCII characters: an empty entry was not taken."},
        {name, "Name", "Twenty-two characters!", {},
         "Name takes 1 to 21 printable ASCII characters: an entry of 22 characters was not taken."},
        {name, "Name", QString::fromUtf8("J\u00FCrgen"), {},
         "Name takes 1 to 21 printable ASCII characters: an entry with other characters was not taken."},
        {name, "Name", QStringLiteral("Tab\there"), {},
         "Name takes 1 to 21 printable ASCII characters: an entry with other characters was not taken."},
        {editing(Column::RankColumn), "Rank", "5", 5, ""},
        {editing(Column::RankColumn), "Rank", "6", {}, "Rank takes one of its list's entries: none was picked."},
    };
    // `value` is compared only when the entry was taken, but `why` is compared each time: it must
    // be empty after a success, and exactly the message after a refusal.
    for (const Case& c : cases) {
        QVariant value;
        QString why;
        const bool taken = c.editing.Read(c.typed, QString::fromLatin1(c.column), value, why);
        EXPECT_EQ(taken, c.value.isValid()) << c.typed.toStdString();
        if (taken) {
            EXPECT_EQ(value, c.value) << c.typed.toStdString();
        }
        EXPECT_EQ(why, QString::fromLatin1(c.why)) << c.typed.toStdString();
    }
}

TEST_F(AquanautsTest, HealAllAndTrainingToTheCaps)
{
    Image soldiers = slot[FileId::Soldier];
    // 300 is 0x012C, low byte first. Using both bytes shows that healing clears the whole word,
    // not just its low half.
    soldiers[70 * 3 + 16] = 0x2C, soldiers[70 * 3 + 17] = 0x01; // record 3: 300 days
    soldiers[70 * 4 + 16] = 9; // record 4 is dead: its wound days stay
    TempGame::WriteFile(SoldierPath(), soldiers);
    // The file was rewritten after SetUp had loaded the game, and the opening still sees it,
    // because soldier.dat is first read here.
    AquanautModel& roster = Open();
    EXPECT_EQ(Shown(roster, 3, Column::WoundDaysColumn).toInt(), 300);
    EXPECT_EQ(Shown(roster, 5, Column::WoundDaysColumn).toInt(), 10); // record 6, the demo's wounded
    // None is also the answer when no roster is open, so it proves nothing by itself; the
    // comparison of the images below does.
    EXPECT_TRUE(session.HealAquanauts().None());
    // Record 3's word is at 210 + 16 = 226 and record 6's at 420 + 16 = 436, where 10 needed only
    // the low byte. Byte 296, the dead record 4's, must be missing from this list.
    std::map<std::size_t, std::uint8_t> healed = {{226, 0}, {227, 0}, {436, 0}};
    EXPECT_EQ(Differences(soldiers, roster.Image()), healed);

    // Rows 0 and 2 (records 0 and 2): record 0's stamina of 110 is over its cap and stays.
    const Image beforeTraining = roster.Image();
    EXPECT_TRUE(session.TrainAquanauts({0, 2}).None());
    for (int s = 0; s < 11; ++s) {
        // The second entry is the 110 that record 0 already had, not the cap of 100: training
        // raises a stat but never lowers one.
        const int caps[] = {80, 110, 60, 100, 100, 120, 120, 70, 120, 100, 100};
        EXPECT_EQ(Shown(roster, 0, Column::FirstStatColumn + s).toInt(), caps[s]) << s;
    }
    // Initial bytes rise and improvements stay: time units 80 - 4, health 60 - 2,
    // bravery 100 at improvement 1 is byte 11 - 10 + 1 = 2, reactions 100 - 0 ...
    const std::map<std::size_t, std::uint8_t> record0 = {
        {26, 76}, {27, 58}, {64, 2}, {69, 100}, {33, 117}, {29, 120}, {34, 69}, {68, 118}, {67, 100}, {65, 100},
    };
    std::map<std::size_t, std::uint8_t> changed;
    // Keeps record 0's bytes only. Its expected map has no entry for byte 28, the initial stamina,
    // as that stat was over its cap.
    for (const auto& [at, value] : Differences(beforeTraining, roster.Image())) {
        if (at < 70)
            changed[at] = value;
    }
    EXPECT_EQ(changed, record0);
    for (int s = 0; s < 11; ++s) {
        const int caps[] = {80, 100, 60, 100, 100, 120, 120, 70, 120, 100, 100};
        // At least the cap, not equal to it, since a stat that starts above its cap keeps its
        // value.
        EXPECT_GE(Shown(roster, 2, Column::FirstStatColumn + s).toInt(), caps[s]) << s;
    }
    // Only records 0 and 2 changed.
    for (const auto& [at, value] : Differences(beforeTraining, roster.Image()))
        EXPECT_TRUE(at < 70 || (at >= 140 && at < 210)) << at;
    // A second training changes nothing more.
    const Image trained = roster.Image();
    (void)session.TrainAquanauts({0, 2, 2, -1, 20});
    // The call above repeats row 2 and names rows -1 and 20, both outside the 20 rows: repeats add
    // nothing and rows that do not exist are passed over.
    EXPECT_EQ(roster.Image(), trained);
}

TEST_F(AquanautsTest, LaterOpeningsShowConfirmedEditsAndALoadReadsAfresh)
{
    // Opens, edits and confirms once, so that the cancelled edit that follows has an earlier
    // confirmed one to fall back on.
    ASSERT_TRUE(Set(Open(), 0, Column::NameColumn, QStringLiteral("Marta O")));
    ASSERT_FALSE(session.AquanautsOk().None());
    // Cancel drops what was edited since the opening, not what OK took over before.
    ASSERT_TRUE(Set(Open(), 0, Column::NameColumn, QStringLiteral("Nobody")));
    EXPECT_EQ(session.AquanautsCancel(), Changes(Change::Aquanauts));
    EXPECT_EQ(session.Roster(), nullptr);

    // The file on disk changes under the editor: the roster keeps the working image.
    Image other = slot[FileId::Soldier];
    // Byte 35 is the first letter of record 0's name, which turns "Marta" into "Zarta" and tells
    // the file on disk from the session's copy.
    other[35] = 'Z';
    TempGame::WriteFile(SoldierPath(), other);
    EXPECT_EQ(Shown(Open(), 0, Column::NameColumn).toString(), QStringLiteral("Marta O"));
    (void)session.AquanautsCancel();
    EXPECT_TRUE(Soldiers().changed);

    // A load clears the flag and the next opening reads the file as it is now.
    Load();
    EXPECT_FALSE(Soldiers().changed);
    // The new first letter shows that the file was read again, and the full surname that the
    // confirmed but unsaved "Marta O" went with the load.
    EXPECT_EQ(Shown(Open(), 0, Column::NameColumn).toString(), QStringLiteral("Zarta Oliveira"));
    EXPECT_EQ(Soldiers().loaded, other);
    (void)session.AquanautsCancel();
    EXPECT_TRUE(prompter.messages.empty());
}

// A full disk: the write that does not fit stops Save with its message, and
// soldier.dat and its backup are each the old file or the new one.
TEST_F(AquanautsTest, AFullDiskStopsTheSaveOfSoldierDatAtTheWriteThatFails)
{
    ASSERT_TRUE(Set(Open(), 0, Column::KillsColumn, 77));
    ASSERT_FALSE(session.AquanautsOk().None());
    const QString folder = QFileInfo(SoldierPath()).path();
    const QString backup = folder + QStringLiteral("/SOLDIER.BAK");
    // Filled with a pattern that neither the old nor the new soldier.dat has, so a backup that was
    // partly overwritten cannot pass for either.
    TempGame::WriteFile(backup, Image(100, 0xEE));
    const QStringList entries = TempGame::Entries(folder);
    // The file has 17500 bytes. A limit of 10000 with backups on stops the copy to SOLDIER.BAK;
    // with backups off, 17499 is one byte too little for soldier.dat itself.
    const struct {
        std::uint64_t budget;
        bool backups;
        const char* message;
    } stops[] = {
        {10000, true, "File (SOLDIER.BAK) could not be written, make sure the program is in the X-Com directory."},
        {17499, false, "File (soldier.dat) could not be found, make sure the program is in the X-Com directory."},
    };
    for (const auto& stop : stops) {
        prompter.messages.clear();
        {
            // Lives in a block of its own so that the limit ends before the files are read back
            // and before the next round.
            const DiskBudget full(stop.budget);
            if (!full.Active())
                GTEST_SKIP() << "this system cannot limit the size of a file";
            EXPECT_TRUE(session.Save(stop.backups).None());
        }
        EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromLatin1(stop.message)});
        // A failed save keeps the edits and leaves Save enabled, which is what lets the save after
        // the loop succeed without editing again.
        EXPECT_TRUE(session.SaveEnabled());
        EXPECT_EQ(TempGame::ReadFile(SoldierPath()), slot[FileId::Soldier]);
        EXPECT_EQ(TempGame::ReadFile(backup), Image(100, 0xEE));
        // The same list of entries as before means that no partly written or temporary file stays
        // in the folder.
        EXPECT_EQ(TempGame::Entries(folder), entries);
    }
    prompter.messages.clear();
    EXPECT_EQ(session.Save(true), Changes(Change::SaveState));
    EXPECT_TRUE(prompter.messages.empty());
    Image expected = slot[FileId::Soldier];
    expected[14] = 77, expected[15] = 0;
    EXPECT_EQ(TempGame::ReadFile(SoldierPath()), expected);
    // The backup now holds soldier.dat as it was before this save, in place of the filler bytes.
    EXPECT_EQ(TempGame::ReadFile(backup), slot[FileId::Soldier]);
}

TEST_F(AquanautsTest, WhileTheRosterIsOpenTheOtherCommandsDoNothing)
{
    (void)Open();
    // Taken before the commands run, to show at the end that none of them reached the base file's
    // working image.
    const Image base = session.Store().File(FileId::Base).working;
    EXPECT_TRUE(session.OpenAquanauts().None());
    EXPECT_TRUE(session.OpenDiplomacy().None());
    EXPECT_TRUE(session.OpenCell(3).None());
    EXPECT_TRUE(session.BackToSlotChoice().None());
    EXPECT_TRUE(session.ChangeMoney().None());
    // The commands give up before asking the player anything, so no question may have been
    // recorded.
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(session.Store().File(FileId::Base).working, base);
    // Without a roster its own commands do nothing either.
    (void)session.AquanautsCancel();
    EXPECT_TRUE(session.AquanautsOk().None());
    EXPECT_TRUE(session.AquanautsCancel().None());
    EXPECT_TRUE(session.HealAquanauts().None());
}

TEST_F(AquanautsTest, AGameSavedDuringAMissionIsRefused)
{
    // Any value but zero at byte 0x26 counts as a mission, so the lowest bit, the highest bit and
    // all bits are each tried.
    for (std::uint8_t flag : {1, 0x80, 0xFF}) {
        DemoGame::Slot mission = slot;
        mission[FileId::SaveInfo][0x26] = flag;
        game.WriteSlot(1, mission);
        prompter.messages.clear();
        // Loading such a game works without a message; only opening the aquanauts is refused. The
        // messages are cleared first because Load checks that there are none.
        Load();
        EXPECT_TRUE(session.OpenAquanauts().None());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text,
                  QStringLiteral("This game was saved during a mission: its aquanauts can be edited only in a game "
                                 "saved on the world map."));
        EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
        EXPECT_EQ(session.Roster(), nullptr);
        EXPECT_TRUE(Soldiers().working.empty()) << "soldier.dat was read";
        EXPECT_FALSE(session.SaveEnabled());
    }
    // A saveinfo.dat that ends before the flag holds no mission.
    DemoGame::Slot shortInfo = slot;
    // 38 bytes end at index 37, so the flag at 0x26, which is 38, is the first byte cut off.
    shortInfo[FileId::SaveInfo].resize(38);
    game.WriteSlot(1, shortInfo);
    prompter.messages.clear();
    Load();
    EXPECT_FALSE(session.OpenAquanauts().None());
}

// One way to spoil soldier.dat, with the message it must lead to. `what` names the case in test
// output and also picks out the one with an extra check.
struct BrokenSoldiers {
    const char* what;
    std::function<void(const QString& path)> spoil;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name with it instead of
// the struct's raw bytes.
void PrintTo(const BrokenSoldiers& c, std::ostream* os)
{
    *os << c.what;
}

// Inherits the fixture's SetUp, so the game is loaded from a good slot before each case spoils the
// file.
class BrokenSoldiersTest : public AquanautsTest, public testing::WithParamInterface<BrokenSoldiers> {};

// The reading rules of the slot: on a refusal nothing is read or kept, and the
// next opening tries the file again.
TEST_P(BrokenSoldiersTest, IsRefusedWithItsMessageAndNothingChanges)
{
    const BrokenSoldiers& c = GetParam();
    // Spoiling comes after loading and still takes effect, since the file is not read until the
    // roster is opened.
    c.spoil(SoldierPath());
    EXPECT_TRUE(session.OpenAquanauts().None());
    EXPECT_EQ(prompter.MessageTexts(), QStringList{QString::fromUtf8(c.message)});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("Kelpmark Edit"));
    EXPECT_EQ(session.Roster(), nullptr);
    EXPECT_TRUE(Soldiers().working.empty());
    EXPECT_TRUE(Soldiers().loaded.empty());
    EXPECT_FALSE(Soldiers().changed);
    if (std::string_view(c.what) == "missing") {
        // The filter ignores case, so a file created as either soldier.dat or SOLDIER.DAT would be
        // noticed.
        EXPECT_EQ(TempGame::Entries(QFileInfo(SoldierPath()).path()).filter(QStringLiteral("SOLDIER"), Qt::CaseInsensitive),
                  QStringList());
    }

    // Clears whatever the case left behind: this line removes a folder and does nothing to a plain
    // file, which the next two remove under either spelling.
    QDir(SoldierPath()).removeRecursively();
    QFile::remove(SoldierPath());
    QFile::remove(QFileInfo(SoldierPath()).path() + QStringLiteral("/soldier.dat"));
    TempGame::WriteFile(SoldierPath(), slot[FileId::Soldier]);
    prompter.messages.clear();
    // The same session opens the repaired file without another load, so the refusal left nothing
    // behind that would block a second try.
    EXPECT_EQ(Open().rowCount(), 20);
    EXPECT_TRUE(prompter.messages.empty());
}

// The least length is 250 records of 70 bytes, 17500 in all. The cases run from one byte short,
// through a single record and an empty file, to no file at all.
INSTANTIATE_TEST_SUITE_P(Files, BrokenSoldiersTest, testing::Values(
    BrokenSoldiers{"one byte short",
                   [](const QString& path) { TempGame::WriteFile(path, Image(17499, 0)); },
                   "File (soldier.dat) is too short: 17499 bytes, at least 17500 needed."},
    BrokenSoldiers{"one record", [](const QString& path) { TempGame::WriteFile(path, Image(70, 0xFF)); },
                   "File (soldier.dat) is too short: 70 bytes, at least 17500 needed."},
    BrokenSoldiers{"empty", [](const QString& path) { TempGame::WriteFile(path, {}); }, "Empty file (soldier.dat)"},
    // Every slot has soldier.dat: a missing one is not made (the test below
    // sees that nothing stands under its name afterwards).
    BrokenSoldiers{"missing", [](const QString& path) { QFile::remove(path); },
                   "File (soldier.dat) could not be found, make sure the program is in the X-Com directory."},
    BrokenSoldiers{"a folder in its place",
                   [](const QString& path) {
                       // The file has to go first, as a folder cannot be made under a name that a
                       // file still holds.
                       QFile::remove(path);
                       QDir().mkdir(path);
                   },
                   "File (soldier.dat) could not be found, make sure the program is in the X-Com directory."}));

} // namespace
