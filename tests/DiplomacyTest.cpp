/*
 * Checks how a country's status, funding and yearly change are read from and edited in diplom.dat,
 * with prompts answered by a script instead of a user. Expected byte positions and captions are
 * written out by hand, so the lookup table is held against independent figures, and most edits are
 * judged on the whole file image, which exposes a stray write. Edit tests build a store around a
 * prepared image, queue answers, run the edit, then look at the result, the questions asked and
 * the bytes. AskAmount marks the file as changed itself; EditStatus does not, and in the window's
 * edit that mark comes from Accept.
 */
#include "DemoGame.h"
#include "common/Bytes.h"
#include "session/CountryEdits.h"
#include "session/SpokenNames.h"
#include "formats/DiplomFile.h"
#include "store/SavedGameFile.h"
#include "support/FakePrompter.h"
#include "support/SlotFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DiplomFile::Countries;
using DiplomFile::Country;
using Image = std::vector<std::uint8_t>;

// Compared character for character with what the prompter was asked, line break included, so a
// change of wording in the editor must be repeated here.
const QString AmountPrompt = QStringLiteral(
    "Enter the amount you would like to have.\n(Remember, this cannot exceed + or - 28,671).");
const QString StatusPrompt = QStringLiteral(
    "What would you like the new amount to be?\n(0 - 3, 3 being best 0 meaning no funding).");

// One row of the country table as the game's file has it, written out, with the
// label the window shows for it.
struct Row {
    // Index into Countries, and the number given to CountryName.
    int row;
    const char* caption;
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores; the captions, with their spaces and colons, would not do.
    const char* status; // names the case
    // Positions from the start of the file, not from the start of the record. Low bytes come first
    // here, while the functions under test take the high position first.
    std::size_t record, statusAt, fundingLow, fundingHigh, changeLow, changeHigh;
};

// Records are 36 bytes apart, with the status at +2, funding at +6 and +7, and change at +28 and
// +29. Germany, row 4, starts at 4 * 36 = 144, so its status is at 146 and its funding at 150 and
// 151.
const Row Rows[] = {
    {0, "USA:", "cmdUSStat", 0, 2, 6, 7, 28, 29},
    {1, "Russia:", "cmdRUSStat", 36, 38, 42, 43, 64, 65},
    {2, "UK:", "cmdUKStat", 72, 74, 78, 79, 100, 101},
    {3, "France:", "cmdFRStat", 108, 110, 114, 115, 136, 137},
    {4, "Germany:", "cmdGEStat", 144, 146, 150, 151, 172, 173},
    {5, "Italy:", "cmdITStat", 180, 182, 186, 187, 208, 209},
    {6, "Spain:", "cmdSPStat", 216, 218, 222, 223, 244, 245},
    {7, "China:", "cmdCHStat", 252, 254, 258, 259, 280, 281},
    {8, "Japan:", "cmdJAStat", 288, 290, 294, 295, 316, 317},
    {9, "India:", "cmdINStat", 324, 326, 330, 331, 352, 353},
    {10, "Brazil:", "cmdBRStat", 360, 362, 366, 367, 388, 389},
    {11, "Australia:", "cmdAUStat", 396, 398, 402, 403, 424, 425},
    {12, "Nigeria:", "cmdNIStat", 432, 434, 438, 439, 460, 461},
    {13, "South Africa:", "cmdSAStat", 468, 470, 474, 475, 496, 497},
    {14, "Egypt:", "cmdEGStat", 504, 506, 510, 511, 532, 533},
    {15, "Canada:", "cmdCAStat", 540, 542, 546, 547, 568, 569},
};

// The demo game's diplom.dat: every byte the editor leaves alone is known.
Image DemoDiplom()
{
    // Some tests call this again to get the expected image, so it must give the same bytes each
    // time.
    return DemoGame::MakeSlot(1)[FileId::Diplom];
}

// The loaded and working images start out equal and the file unmarked, so any later difference
// comes from the edit under test.
SavedGameFile FileOf(const Image& image)
{
    return {image, image, false, QStringLiteral("diplom.dat"), false, {}};
}

// Runs each test once per entry of Rows, so a wrong offset for a single country shows up under
// that country's name.
class CountryRowTest : public testing::TestWithParam<Row> {
protected:
    const Country& country() const { return Countries[static_cast<std::size_t>(GetParam().row)]; }
};

TEST_P(CountryRowTest, TableHoldsTheRowsOffsetsAndName)
{
    const Row& row = GetParam();
    const Country& c = country();
    EXPECT_EQ(CountryName(row.row) + u':', QString::fromLatin1(row.caption));
    EXPECT_EQ(c.record, row.record);
    EXPECT_EQ(c.statusAt, row.statusAt);
    EXPECT_EQ(c.fundingLow, row.fundingLow);
    EXPECT_EQ(c.fundingHigh, row.fundingHigh);
    EXPECT_EQ(c.changeLow, row.changeLow);
    EXPECT_EQ(c.changeHigh, row.changeHigh);
}

// Every pass overwrites all four amount bytes, so one image serves all pairs. Low 0x01 with high
// 0x90 is 0x9001, or 36,865 unsigned, and must read as 36,865 - 65,536 = -28,671. The pairs 999
// and 1,000 stand on either side of the first thousands separator.
TEST_P(CountryRowTest, CaptionsReadTheFieldsAsSigned16Bit)
{
    const Country& c = country();
    struct Pair {
        std::uint8_t low, high;
        const char* caption;
    };
    const Pair pairs[] = {{0xFF, 0x7F, "32,767"}, {0x00, 0x80, "-32,768"}, {0xFF, 0xFF, "-1"}, {0x00, 0x00, "0"},
                          {0xFF, 0x6F, "28,671"}, {0x01, 0x90, "-28,671"}, {0xE8, 0x03, "1,000"}, {0xE7, 0x03, "999"}};
    Image image = DemoDiplom();
    for (const Pair& p : pairs) {
        image[c.fundingLow] = p.low;
        image[c.fundingHigh] = p.high;
        image[c.changeLow] = p.low;
        image[c.changeHigh] = p.high;
        EXPECT_EQ(DiplomFile::AmountCaption(image, c.fundingHigh, c.fundingLow).toStdString(), p.caption);
        EXPECT_EQ(DiplomFile::AmountCaption(image, c.changeHigh, c.changeLow).toStdString(), p.caption);
    }
    // The status is one unsigned byte shown as it is: 255 must not read as -1, and values above
    // the 3 that can be entered still appear.
    for (int status : {0, 3, 7, 255}) {
        image[c.statusAt] = static_cast<std::uint8_t>(status);
        EXPECT_EQ(DiplomFile::StatusCaption(image, c), QString::number(status));
    }
}

// An amount entry and what it leaves in the field: its two bytes, or refused.
struct AmountCase {
    const char* entry;
    bool accepted;
    std::uint8_t low = 0, high = 0;
};

const AmountCase AmountCases[] = {
    {"28671", true, 0xFF, 0x6F}, {"-28671", true, 0x01, 0x90}, {"28,671", true, 0xFF, 0x6F},
    {"-1", true, 0xFF, 0xFF}, {"0", true, 0x00, 0x00}, {"-500", true, 0x0C, 0xFE},
    {"12abc", true, 0x0C, 0x00}, {".5", true, 0x00, 0x00}, {"-.5", true, 0x00, 0x00},
    {"2.5", true, 0x02, 0x00}, {"-2.5", true, 0xFE, 0xFF}, {"1.5", true, 0x02, 0x00}, {"3.5", true, 0x04, 0x00},
    {" 1 2 ", true, 0x0C, 0x00}, {"1,2,3,4", true, 0xD2, 0x04},
    {"28672", false}, {"30,000", false}, {"28671.4", false}, {"-28672", false}, {"-28671.5", false},
    // No number left once the commas are out: asked again, never stored as 0.
    {"abc", false}, {"   ", false}, {",,,", false}, {"-", false}, {".", false}, {"+", false}, {" - . ", false},
    {"a12", false}, {"\t", false},
};

TEST_P(CountryRowTest, AmountStoresAcceptedEntriesAndAsksAgainForOthers)
{
    const Country& c = country();
    struct Field {
        std::size_t high, low;
    };
    for (Field field : {Field{c.fundingHigh, c.fundingLow}, Field{c.changeHigh, c.changeLow}}) {
        Image before = DemoDiplom();
        // Gives the field a known old value, which must be offered as the default each time the
        // box appears. Entering "-500" therefore leaves the bytes as they were, yet still has to
        // mark the file.
        Bytes::WriteS16(before, field.high, field.low, -500);
        for (const AmountCase& amount : AmountCases) {
            SCOPED_TRACE(std::string(amount.entry) + " at " + std::to_string(field.low));
            // A new store for each entry, since a mark left by an accepted one would hide a
            // missing or wrong mark in the next.
            FileStore store = StoreHolding(FileId::Diplom, FileOf(before));
            SavedGameFile& diplom = store.File(FileId::Diplom);
            FakePrompter prompter;
            // A refused entry brings the box back; Cancel there ends the edit.
            prompter.Answer(QString::fromLatin1(amount.entry));
            if (!amount.accepted)
                prompter.Answer(QString());
            EXPECT_EQ(AskAmount(store, field.high, field.low, prompter), amount.accepted);
            EXPECT_EQ(diplom.changed, amount.accepted);
            ASSERT_EQ(prompter.questions.size(), amount.accepted ? 1u : 2u);
            for (const auto& question : prompter.questions) {
                EXPECT_EQ(question.prompt, AmountPrompt);
                EXPECT_EQ(question.title, QStringLiteral("Change Amount"));
                EXPECT_EQ(question.defaultText, QStringLiteral("-500"));
            }
            // The full image is compared, so writing the right amount into a neighbouring field or
            // country fails as well.
            Image expected = before;
            if (amount.accepted) {
                expected[field.low] = amount.low;
                expected[field.high] = amount.high;
            }
            EXPECT_EQ(diplom.working, expected);
            EXPECT_EQ(diplom.loaded, before);
        }
    }
}

TEST(AskAmountTest, CancelLeavesFieldAndFlagAsTheyWere)
{
    const Country& usa = Countries[0];
    // Both starting states are needed: false shows that Cancel does not set the mark, true that it
    // does not clear one from an earlier edit.
    for (bool changedBefore : {false, true}) {
        FileStore store = StoreHolding(FileId::Diplom, FileOf(DemoDiplom()));
        SavedGameFile& diplom = store.File(FileId::Diplom);
        diplom.changed = changedBefore;
        FakePrompter prompter;
        prompter.Answer(QString());
        EXPECT_FALSE(AskAmount(store, usa.fundingHigh, usa.fundingLow, prompter));
        EXPECT_EQ(diplom.changed, changedBefore);
        EXPECT_EQ(diplom.working, DemoDiplom());
    }
}

// A file may already hold an amount above 28,671. It is offered without a separator, and
// confirming it is refused like any other entry: 30000 twice brings the box back twice, and 28,000
// ends it at the third question.
TEST(AskAmountTest, StoredAmountBeyondTheLimitIsOfferedAndRefusedUnchanged)
{
    const Country& canada = Countries[15];
    Image before = DemoDiplom();
    Bytes::WriteS16(before, canada.changeHigh, canada.changeLow, 30000);
    FileStore store = StoreHolding(FileId::Diplom, FileOf(before));
    SavedGameFile& diplom = store.File(FileId::Diplom);
    FakePrompter prompter;
    prompter.Answers({QStringLiteral("30000"), QStringLiteral("30000"), QStringLiteral("28,000")});
    EXPECT_TRUE(AskAmount(store, canada.changeHigh, canada.changeLow, prompter));
    ASSERT_EQ(prompter.questions.size(), 3u);
    for (const auto& question : prompter.questions)
        EXPECT_EQ(question.defaultText, QStringLiteral("30000"));
    EXPECT_EQ(DiplomFile::ReadAmount(diplom.working, canada.changeHigh, canada.changeLow), 28000);
}

// A status entry and what it does: the byte it stores, a clearing of the row, or refused.
struct StatusCase {
    const char* entry;
    StatusEdit result;
    std::uint8_t stored = 0;
};

// Clearing depends on the number before rounding: "0.0" clears the row, but "0.4" only stores
// status 0 and leaves the amounts. The range is also tested before rounding, so 3.2 and -0.4 are
// refused although they would round to 3 and 0. Halves go to the even neighbour, 2.5 and 1.5 both
// giving 2.
const StatusCase StatusCases[] = {
    {"1", StatusEdit::Set, 1}, {"3", StatusEdit::Set, 3}, {"2.5", StatusEdit::Set, 2},
    {"0.4", StatusEdit::Set, 0}, {"1.5", StatusEdit::Set, 2}, {"2x", StatusEdit::Set, 2},
    {"0", StatusEdit::Cleared}, {" 0 ", StatusEdit::Cleared}, {"0.0", StatusEdit::Cleared},
    // Refused: the box comes back (and is cancelled there).
    {"3.2", StatusEdit::Cancelled}, {"-1", StatusEdit::Cancelled}, {"-0.4", StatusEdit::Cancelled},
    {"4", StatusEdit::Cancelled}, {"7", StatusEdit::Cancelled}, {"abc", StatusEdit::Cancelled},
    {"   ", StatusEdit::Cancelled},
    // Cancel at once.
    {"", StatusEdit::Cancelled},
};

TEST_P(CountryRowTest, StatusSetsClearsOrAsksAgain)
{
    const Country& c = country();
    Image before = DemoDiplom();
    // None of the five bytes a clearing touches is zero beforehand (7, then 0x0C 0xFE for -500 and
    // 0xD2 0x04 for 1234), so each one missed would show. The 7 also proves that an old status out
    // of range can be offered as the default.
    before[c.statusAt] = 7;
    Bytes::WriteS16(before, c.fundingHigh, c.fundingLow, -500);
    Bytes::WriteS16(before, c.changeHigh, c.changeLow, 1234);
    for (const StatusCase& status : StatusCases) {
        SCOPED_TRACE(status.entry);
        FileStore store = StoreHolding(FileId::Diplom, FileOf(before));
        SavedGameFile& diplom = store.File(FileId::Diplom);
        FakePrompter prompter;
        const QString entry = QString::fromLatin1(status.entry);
        prompter.Answer(entry);
        // A refused entry and a Cancel end in the same result; the number of questions tells them
        // apart, two against one.
        const bool refused = status.result == StatusEdit::Cancelled && !entry.isEmpty();
        if (refused)
            prompter.Answer(QString());
        EXPECT_EQ(EditStatus(diplom, c, prompter), status.result);
        // Holds even after Set or Cleared: the caller has to mark the file.
        EXPECT_FALSE(diplom.changed);
        ASSERT_EQ(prompter.questions.size(), refused ? 2u : 1u);
        for (const auto& question : prompter.questions) {
            EXPECT_EQ(question.prompt, StatusPrompt);
            EXPECT_EQ(question.title, QStringLiteral("New Amount"));
            EXPECT_EQ(question.defaultText, QStringLiteral("7"));
        }
        Image expected = before;
        if (status.result == StatusEdit::Set)
            expected[c.statusAt] = status.stored;
        // Clearing zeroes the status and both amounts and leaves the rest of the 36-byte record
        // alone.
        if (status.result == StatusEdit::Cleared) {
            for (std::size_t at : {c.statusAt, c.fundingLow, c.fundingHigh, c.changeLow, c.changeHigh})
                expected[at] = 0;
        }
        EXPECT_EQ(diplom.working, expected);
    }
}

// Each of the three bad answers, too high, not a number and negative, costs one more question
// before the 3 is taken.
TEST(EditStatusTest, AsksAgainUntilAStatusInRange)
{
    FileStore store = StoreHolding(FileId::Diplom, FileOf(DemoDiplom()));
    SavedGameFile& diplom = store.File(FileId::Diplom);
    FakePrompter prompter;
    prompter.Answers({QStringLiteral("3.2"), QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("3")});
    EXPECT_EQ(EditStatus(diplom, Countries[4], prompter), StatusEdit::Set);
    EXPECT_EQ(prompter.questions.size(), 4u);
    EXPECT_EQ(diplom.working[Countries[4].statusAt], 3);
}

TEST(AccessibleNameTest, ValueButtonsAreReadWithCountryFieldAndCaption)
{
    using Field = CountryField;
    Image image = DemoDiplom();
    // The numbers after the row are status, funding and change, as the expected names below show.
    // Amounts are spoken with separators and sign, even those beyond what can be entered, such as
    // -32,768.
    DemoGame::SetCountry(image, 0, 2, 600, 25);
    DemoGame::SetCountry(image, 1, 7, 1825, -12);
    DemoGame::SetCountry(image, 13, 0, -1234, 28671);
    DemoGame::SetCountry(image, 15, 3, -32768, -1);
    const struct {
        int row;
        Field field;
        const char* name;
    } cases[] = {
        {0, Field::Status, "USA status 2"},
        {0, Field::Funding, "USA funding 600"},
        {1, Field::Status, "Russia status 7"},
        {1, Field::Funding, "Russia funding 1,825"},
        {1, Field::Change, "Russia change -12"},
        {13, Field::Funding, "South Africa funding -1,234"},
        {13, Field::Change, "South Africa change 28,671"},
        {15, Field::Funding, "Canada funding -32,768"},
        {15, Field::Change, "Canada change -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Spoken::CountryValueName(image, c.row, c.field), QString::fromUtf8(c.name));
}

// The window's OK keeps every edit and marks the file; its Cancel puts back the
// bytes of the opening but keeps the mark an accepted amount made.
TEST(DiplomacyEditTest, OkKeepsTheEditsCancelRestoresTheOpeningAndKeepsTheFlag)
{
    FileStore store = StoreHolding(FileId::Diplom, FileOf(DemoDiplom()));
    SavedGameFile& diplom = store.File(FileId::Diplom);
    const Image opening = diplom.working;
    {
        // The block ends the first edit before the second one opens. The status is written
        // directly, without a mark, so the mark seen afterwards comes from Accept.
        DiplomacyEdit edit(store);
        diplom.working[Countries[2].statusAt] = 0;
        edit.Accept();
        EXPECT_TRUE(diplom.changed);
        EXPECT_NE(diplom.working, opening);
    }
    // What the second edit must return to: the state at its own opening, with the first edit's
    // change, not the loaded file.
    const Image accepted = diplom.working;
    DiplomacyEdit edit(store);
    FakePrompter prompter;
    prompter.Answer(QStringLiteral("-500"));
    ASSERT_TRUE(AskAmount(store, Countries[9].fundingHigh, Countries[9].fundingLow, prompter));
    edit.Discard();
    EXPECT_EQ(diplom.working, accepted);
    // The mark was already set when the second edit opened, so this shows that Discard does not
    // clear it.
    EXPECT_TRUE(diplom.changed);
    EXPECT_EQ(diplom.loaded, opening);
}

// The suffix comes from the status text, so a failure reads as cmdGEStat, for example, instead of
// a bare index.
INSTANTIATE_TEST_SUITE_P(AllSixteen, CountryRowTest, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.status); });

} // namespace
