/*
 * Checks how the bytes of the base file become the grid's texts, the change panel's lists and
 * caption, and the names read aloud, and how a change gets back into the file. A cell is one
 * facility byte and one days byte, found from a base number 1 to 8 and a cell number 0 to 35.
 * Opening the panel takes both bytes as pending values, picks replace them, and applying writes
 * them to the working image and marks the file changed. Without a pick, a byte that no list entry
 * has is written back as it was, except that Empty takes 255 days.
 */
#include "DemoGame.h"
#include "formats/BaseFile.h"
#include "session/base/ChangePanel.h"
#include "session/header/HeaderLines.h"
#include "session/SpokenNames.h"
#include "store/SavedGameFile.h"
#include "support/SlotFiles.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace BaseFile;

// One code has up to three spellings, which differ only where the grid text holds a line break.
// The list puts a space there and the panel drops the break: code 0x05 is "Wide Array\nSonar",
// "Wide Array Sonar" and "Wide ArraySonar".
struct FacilityCase {
    std::uint8_t code;
    const char* grid;  // on the grid button
    const char* entry; // in the facility list
    const char* panel; // the panel's caption and text when it opens on the code
};

class FacilityTable : public testing::TestWithParam<FacilityCase> {};

TEST_P(FacilityTable, GridTextListEntryAndPanelText)
{
    const FacilityCase& c = GetParam();
    EXPECT_EQ(FacilityName(c.code), QString::fromUtf8(c.grid));
    EXPECT_EQ(ChangePanel::FacilityText(c.code), QString::fromUtf8(c.panel));
    const auto& entries = ChangePanel::FacilityEntries();
    // The entry is looked up by value, not by position, because Empty has the value 0xFF but does
    // not stand at index 255.
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.value == c.code; });
    // Stops the test here, since the next check dereferences the iterator.
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->text, QString::fromUtf8(c.entry));
}

INSTANTIATE_TEST_SUITE_P(Codes, FacilityTable, testing::Values(
    FacilityCase{0x00, "Air Lock", "Air Lock", "Air Lock"},
    FacilityCase{0x01, "Living Quarters", "Living Quarters", "Living Quarters"},
    FacilityCase{0x02, "Laboratory", "Laboratory", "Laboratory"},
    FacilityCase{0x03, "Workshop", "Workshop", "Workshop"},
    FacilityCase{0x04, "Standard Sonar", "Standard Sonar", "Standard Sonar"},
    FacilityCase{0x05, "Wide Array\nSonar", "Wide Array Sonar", "Wide ArraySonar"},
    FacilityCase{0x06, "Torpedo Defences", "Torpedo Defences", "Torpedo Defences"},
    FacilityCase{0x07, "General Stores", "General Stores", "General Stores"},
    FacilityCase{0x08, "Alien Containment", "Alien Containment", "Alien Containment"},
    FacilityCase{0x09, "Gauss Defences", "Gauss Defences", "Gauss Defences"},
    FacilityCase{0x0A, "Sonic Defences", "Sonic Defences", "Sonic Defences"},
    FacilityCase{0x0B, "P.W.T Defences", "P.W.T Defences", "P.W.T Defences"},
    FacilityCase{0x0C, "Bombardment Shield", "Bombardment Shield", "Bombardment Shield"},
    FacilityCase{0x0D, "M.C. Generator", "M.C. Generator", "M.C. Generator"},
    FacilityCase{0x0E, "M.C.-Lab", "M.C.-Lab", "M.C.-Lab"},
    FacilityCase{0x0F, "Transmission Resolver", "Transmission Resolver", "Transmission Resolver"},
    FacilityCase{0x10, "Sub Pen\n(Top Left)", "Sub Pen (Top Left)", "Sub Pen(Top Left)"},
    FacilityCase{0x11, "Sub Pen\n(Top Right)", "Sub Pen (Top Right)", "Sub Pen(Top Right)"},
    FacilityCase{0x12, "Sub Pen\n(Bottom Left)", "Sub Pen (Bottom Left)", "Sub Pen(Bottom Left)"},
    FacilityCase{0x13, "Sub Pen\n(Bottom Right)", "Sub Pen (Bottom Right)", "Sub Pen(Bottom Right)"},
    FacilityCase{0xFF, "Empty", "Empty", "Empty"}));

TEST(FacilityListTest, HoldsTheTwentyOneCodesInOrderAndNothingElseHasAName)
{
    const auto& entries = ChangePanel::FacilityEntries();
    // The size has to hold before the fixed indexes below are read, so a mismatch ends the test.
    ASSERT_EQ(entries.size(), 21u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(entries[i].value, i);
    // Value and index part ways at the last entry: 0x00 to 0x13 stand at 0 to 19, and 0xFF follows
    // at 20.
    EXPECT_EQ(entries[20].value, 0xFF);
    // The 235 codes between the last facility and Empty give an empty text, not a placeholder, in
    // both places.
    for (int code = 0x14; code <= 0xFE; ++code) {
        EXPECT_EQ(FacilityName(static_cast<std::uint8_t>(code)), QString()) << code;
        EXPECT_EQ(ChangePanel::FacilityText(static_cast<std::uint8_t>(code)), QString()) << code;
    }
}

// The two texts treat bytes differently. The grid line is empty for 0 and for 47 to 255, and
// otherwise starts with the line break that separates it from the facility's name. The panel shows
// "0 Days" for 0 and for 47 to 254, but has a text of its own for 255.
struct DaysCase {
    std::uint8_t days;
    const char* text;  // under the facility's name
    const char* panel; // the days text the panel opens with
};

class DaysTable : public testing::TestWithParam<DaysCase> {};

TEST_P(DaysTable, DaysLineAndPanelText)
{
    EXPECT_EQ(DaysText(GetParam().days), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(ChangePanel::DaysListText(GetParam().days), QString::fromUtf8(GetParam().panel));
}

INSTANTIATE_TEST_SUITE_P(Bytes, DaysTable, testing::Values(
    DaysCase{0, "", "0 Days"}, DaysCase{1, "\n1 Day", "1 Day"}, DaysCase{2, "\n2 Days", "2 Days"},
    DaysCase{46, "\n46 Days", "46 Days"}, DaysCase{47, "", "0 Days"}, DaysCase{0x30, "", "0 Days"},
    DaysCase{100, "", "0 Days"}, DaysCase{254, "", "0 Days"}, DaysCase{255, "", "255 Days"}));

// The list covers 0 to 46 and then jumps to 255, so index 47 means 255 days and not 47.
TEST(DaysListTest, HoldsFortyEightEntriesWithTheirValues)
{
    const auto& entries = ChangePanel::DaysEntries();
    ASSERT_EQ(entries.size(), 48u);
    EXPECT_EQ(entries[0].text, QStringLiteral("0 Days"));
    EXPECT_EQ(entries[1].text, QStringLiteral("1 Day"));
    for (std::size_t i = 0; i <= 46; ++i) {
        EXPECT_EQ(entries[i].value, i);
        // Entries 0 and 1 are checked above because the pattern does not fit 1, which is singular.
        if (i >= 2) {
            EXPECT_EQ(entries[i].text, QStringLiteral("%1 Days").arg(i));
        }
    }
    EXPECT_EQ(entries[47].text, QStringLiteral("255 Days"));
    EXPECT_EQ(entries[47].value, 255);
}

// Bases count from 1 and records are 296 bytes long, so base 3 starts at 2 * 296 = 592. A number
// outside 1 to 8 gives 0, which is also base 1's offset, so the result alone does not tell a
// caller that the number was wrong.
TEST(BaseOffsetTest, RecordsOfTheEightBasesAndZeroOtherwise)
{
    const std::pair<int, std::size_t> cases[] = {{1, 0}, {2, 296}, {3, 592}, {4, 888}, {5, 1184},
                                                 {6, 1480}, {7, 1776}, {8, 2072}, {0, 0}, {9, 0}, {-1, 0}};
    for (const auto& [base, offset] : cases)
        EXPECT_EQ(BaseOffset(base), offset) << base;
    // The highest bytes read: base 8's grid ends at the last byte a load requires.
    EXPECT_EQ(FacilityAt(8, 0), 2290u);
    // 2072 for the record, 254 for the start of its days and 35 for the last cell make 2361.
    EXPECT_EQ(DaysAt(8, 35), 2361u);
    // MinimumLength is a count of bytes, hence one more than the last index.
    EXPECT_EQ(DaysAt(8, 35) + 1, MinimumLength);
}

TEST(CellCaptionTest, NameFollowedByTheDaysLine)
{
    struct Case {
        std::uint8_t code, days;
        const char* caption;
    };
    // The caption is the two texts joined with nothing added between them. An unnamed code with 3
    // days therefore starts with a line break, and with 0 days the caption is empty.
    const Case cases[] = {
        {0x02, 5, "Laboratory\n5 Days"}, {0x05, 0, "Wide Array\nSonar"}, {0x05, 1, "Wide Array\nSonar\n1 Day"},
        {0xFF, 0xFF, "Empty"}, {0xFF, 7, "Empty\n7 Days"}, {0x14, 3, "\n3 Days"}, {0x14, 0, ""},
        {0x13, 46, "Sub Pen\n(Bottom Right)\n46 Days"},
    };
    DemoGame::Image base = DemoGame::MakeSlot(1)[FileId::Base];
    for (const Case& c : cases) {
        // The same cell is overwritten for each case, with both bytes given, so no case depends on
        // the one before.
        DemoGame::SetCell(base, 8, 35, c.code, c.days);
        EXPECT_EQ(CellCaption(base, 8, 35), QString::fromUtf8(c.caption)) << int(c.code) << " " << int(c.days);
    }
}

TEST(BaseNameTest, NameUpToTheFirstZeroByteAndTheRecordInUse)
{
    DemoGame::Image base = DemoGame::MakeSlot(1)[FileId::Base];
    EXPECT_EQ(HeaderLine::BaseNameLine(base, 1), QStringLiteral("Base Name: Atlantis"));
    DemoGame::SetBaseName(base, 2, "Fifteen Letters");
    EXPECT_EQ(HeaderLine::BaseNameLine(base, 2), QStringLiteral("Base Name: Fifteen Letters"));
    // The bytes after a zero byte are not part of the name.
    base[BaseOffset(2) + 4] = 0;
    EXPECT_EQ(HeaderLine::BaseNameLine(base, 2), QStringLiteral("Base Name: Fift"));
    // Only the first name byte is cleared here. The shown name ends at once, yet the record stays
    // in use, because that check looks at the later name bytes too.
    base[BaseOffset(2)] = 0;
    EXPECT_EQ(HeaderLine::BaseNameLine(base, 2), QStringLiteral("Base Name: "));
    EXPECT_TRUE(RecordInUse(base, 2)); // later name bytes are still there

    // A record whose name is all zero is not in use, whatever its grid holds.
    EXPECT_FALSE(RecordInUse(base, 6));
    DemoGame::SetCell(base, 6, 0, 0x02, 3);
    EXPECT_FALSE(RecordInUse(base, 6));
    // A single non-zero byte at position 14, behind nothing but zeros, is enough to put the record
    // in use.
    base[BaseOffset(6) + 14] = 'x';
    EXPECT_TRUE(RecordInUse(base, 6));
    base[BaseOffset(6) + NameLength] = 'y'; // the byte after the name counts for nothing
    // With this byte cleared, the only non-zero bytes left that the test put in the record lie
    // outside the name.
    base[BaseOffset(6) + 14] = 0;
    EXPECT_FALSE(RecordInUse(base, 6));
    // Base 1 is in use whatever its name holds.
    DemoGame::SetBaseName(base, 1, "");
    EXPECT_TRUE(RecordInUse(base, 1));
}

TEST(ChangePanelTest, OpensOnTheCellsOwnBytes)
{
    // Neither 0x14 nor 100 has a list entry, so the checks below show that opening keeps the raw
    // bytes and does not swap them for the nearest entry.
    DemoGame::Image base = DemoGame::MakeSlot(1)[FileId::Base];
    DemoGame::SetCell(base, 3, 14, 0x14, 100);
    const ChangePanel::OpenCell open = ChangePanel::Open(base, 3, 14);
    // The stored positions are offsets into the whole file, not into the record: here 824 for the
    // facility and 860 for the days.
    EXPECT_EQ(open.facilityAt, 592u + 218 + 14);
    EXPECT_EQ(open.daysAt, 592u + 254 + 14);
    EXPECT_EQ(open.pendingFacility, 0x14);
    EXPECT_EQ(open.pendingDays, 100);
}

// The two lookups differ on a byte without an entry: the facility list answers -1 for no
// selection, while the days list falls back to index 0. Standing on "0 Days" therefore does not
// prove that the cell's byte is 0.
TEST(ChangePanelTest, ListsStandOnTheEntryOfTheCellsBytes)
{
    // Facility: the entry of the code, also where the panel's text runs the
    // two lines together; none for a code without an entry.
    const std::pair<int, int> facility[] = {{0x00, 0}, {0x02, 2}, {0x05, 5}, {0x0F, 15},
                                            {0x13, 19}, {0xFF, 20}, {0x14, -1}, {0xFE, -1}};
    for (const auto& [code, entry] : facility)
        EXPECT_EQ(ChangePanel::FacilityEntryOf(static_cast<std::uint8_t>(code)), entry) << code;
    // Days: the entry whose text is shown, "0 Days" for bytes without one.
    const std::pair<int, int> days[] = {{0, 0}, {1, 1}, {5, 5}, {46, 46}, {47, 0}, {100, 0}, {254, 0}, {255, 47}};
    for (const auto& [byte, entry] : days)
        EXPECT_EQ(ChangePanel::DaysEntryOf(static_cast<std::uint8_t>(byte)), entry) << byte;
}

TEST(ChangePanelTest, ApplyWritesThePendingBytesAndMarksTheFile)
{
    struct Case {
        std::uint8_t code, days;         // the cell before
        // These are ints because a byte has no value to spare for "no pick": 0 and 0xFF are both
        // real codes.
        int pickFacility, pickDays;      // -1: no pick
        std::uint8_t wantCode, wantDays; // the cell after
    };
    const Case cases[] = {
        {0x02, 5, -1, -1, 0x02, 5},       // no pick: the cell's own bytes
        {0x02, 5, -1, 9, 0x02, 9},        // days only
        {0x03, 0, 0x02, 5, 0x02, 5},      // both
        {0x02, 0x30, -1, -1, 0x02, 0x30}, // a days byte no list entry has
        {0x14, 0, -1, -1, 0x14, 0},       // a code no list entry has
        {0xFF, 0, -1, -1, 0xFF, 0xFF},    // Empty always gets 255 days
        {0x02, 5, 0xFF, 7, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps the changed mark of one case from satisfying the check
        // of the next.
        FileStore store = StoreHolding(FileId::Base, {});
        // This is a reference into the store, so what Apply does through the store is visible in
        // it.
        SavedGameFile& file = store.File(FileId::Base);
        file.loaded = DemoGame::MakeSlot(1)[FileId::Base];
        DemoGame::SetCell(file.loaded, 2, 9, c.code, c.days);
        // Loaded and working start out equal, which lets the loaded image serve as the state
        // before the change.
        file.working = file.loaded;
        ChangePanel::OpenCell open = ChangePanel::Open(file.working, 2, 9);
        if (c.pickFacility >= 0)
            open.pendingFacility = static_cast<std::uint8_t>(c.pickFacility);
        if (c.pickDays >= 0)
            open.pendingDays = static_cast<std::uint8_t>(c.pickDays);
        ChangePanel::Apply(store, open);
        // The whole image is compared, so a write outside the cell's two bytes would fail too.
        DemoGame::Image expected = file.loaded;
        DemoGame::SetCell(expected, 2, 9, c.wantCode, c.wantDays);
        EXPECT_EQ(file.working, expected) << int(c.code) << " " << c.pickFacility;
        // The mark is expected even when the bytes written equal those already there, as in the
        // first case.
        EXPECT_TRUE(file.changed);
    }
}

// Cells run along rows of six, and the spoken row and column count from 1: cell 29 is 4 * 6 + 5,
// so row 5, column 6. Days are left out where the grid shows none, and a code without a name is
// read as "unknown facility" so that the name is never without one.
TEST(AccessibleNameTest, GridCellsAreReadWithPlaceFacilityAndTheDaysShown)
{
    struct Case {
        int cell;
        std::uint8_t code, days;
        const char* name;
    };
    const Case cases[] = {
        {0, 0x02, 5, "Row 1, column 1: Laboratory, 5 days"},
        {10, 0x05, 0, "Row 2, column 5: Wide Array Sonar"},
        {35, 0x13, 1, "Row 6, column 6: Sub Pen (Bottom Right), 1 day"},
        {29, 0x00, 46, "Row 5, column 6: Air Lock, 46 days"},
        {6, 0xFF, 0xFF, "Row 2, column 1: Empty"},
        {5, 0x14, 3, "Row 1, column 6: unknown facility, 3 days"},
        {30, 0xFE, 47, "Row 6, column 1: unknown facility"},
    };
    DemoGame::Image base = DemoGame::MakeSlot(1)[FileId::Base];
    for (const Case& c : cases) {
        DemoGame::SetCell(base, 7, c.cell, c.code, c.days);
        EXPECT_EQ(Spoken::CellName(base, 7, c.cell), QString::fromUtf8(c.name));
    }
    // The panel's name takes only the cell and the code, so it does not mention days.
    EXPECT_EQ(ChangePanel::PanelAccessibleName(10, 0x05), QStringLiteral("Change row 2, column 5: Wide Array Sonar"));
    EXPECT_EQ(ChangePanel::PanelAccessibleName(35, 0x14), QStringLiteral("Change row 6, column 6: unknown facility"));
}

TEST(AccessibleNameTest, BaseButtonsAreReadWithTheBaseTheyShow)
{
    DemoGame::Image base = DemoGame::MakeSlot(1)[FileId::Base];
    EXPECT_EQ(Spoken::BaseButtonName(base, 2), QStringLiteral("Show Base 2: Coral Ridge"));
    EXPECT_EQ(Spoken::BaseButtonName(base, 6), QStringLiteral("Show Base 6: not in use"));
    // Base 1 counts as in use even without a name, so it reads "no name" where base 6 above reads
    // "not in use".
    DemoGame::SetBaseName(base, 1, "");
    EXPECT_EQ(Spoken::BaseButtonName(base, 1), QStringLiteral("Show Base 1: no name"));
    // In use by a later name byte, with nothing before the first zero byte to read.
    base[BaseOffset(6) + 14] = 'x';
    EXPECT_EQ(Spoken::BaseButtonName(base, 6), QStringLiteral("Show Base 6: no name"));
    EXPECT_EQ(Spoken::ShowBaseText(8), QStringLiteral("Show Base 8"));
}

} // namespace
