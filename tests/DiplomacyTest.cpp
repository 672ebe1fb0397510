#include "DemoGame.h"
#include "common/Bytes.h"
#include "session/CountryEdits.h"
#include "formats/DiplomFile.h"
#include "store/SavedGameFile.h"
#include "support/FakePrompter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DiplomFile::Countries;
using DiplomFile::Country;
using Image = std::vector<std::uint8_t>;

const QString AmountPrompt = QStringLiteral(
    "Enter the amount you would like to have.\n(Remember, this cannot exceed + or - 28,671).");
const QString StatusPrompt = QStringLiteral(
    "What would you like the new amount to be?\n(0 - 3, 3 being best 0 meaning no funding).");

// One row of the country table as the game's file and the window have it, written out.
struct Row {
    int row;
    const char* label;
    const char* caption;
    const char* status;
    const char* funding;
    const char* change;
    std::size_t record, statusAt, fundingLow, fundingHigh, changeLow, changeHigh;
    int top;
};

const Row Rows[] = {
    {0, "lblUSA", "USA:", "cmdUSStat", "cmdUSFund", "cmdUSChg", 0, 2, 6, 7, 28, 29, 720},
    {1, "Label1", "Russia:", "cmdRUSStat", "cmdRUSFnd", "cmdRUSChg", 36, 38, 42, 43, 64, 65, 1320},
    {2, "Label3", "UK:", "cmdUKStat", "cmdUKFnd", "cmdUKChg", 72, 74, 78, 79, 100, 101, 1920},
    {3, "Label4", "France:", "cmdFRStat", "cmdFRFnd", "cmdFRChg", 108, 110, 114, 115, 136, 137, 2520},
    {4, "Label5", "Germany:", "cmdGEStat", "cmdGEFnd", "cmdGEChg", 144, 146, 150, 151, 172, 173, 3120},
    {5, "Label6", "Italy:", "cmdITStat", "cmdITFnd", "cmdITChg", 180, 182, 186, 187, 208, 209, 3720},
    {6, "Label7", "Spain:", "cmdSPStat", "cmdSPFnd", "cmdSPChg", 216, 218, 222, 223, 244, 245, 4320},
    {7, "Label8", "China:", "cmdCHStat", "cmdCHFnd", "cmdCHChg", 252, 254, 258, 259, 280, 281, 4920},
    {8, "Label9", "Japan:", "cmdJAStat", "cmdJAFnd", "cmdJAChg", 288, 290, 294, 295, 316, 317, 5520},
    {9, "Label10", "India:", "cmdINStat", "cmdINFnd", "cmdINChg", 324, 326, 330, 331, 352, 353, 6120},
    {10, "Label11", "Brazil:", "cmdBRStat", "cmdBRFnd", "cmdBRChg", 360, 362, 366, 367, 388, 389, 6720},
    {11, "Label12", "Australia:", "cmdAUStat", "cmdAUFnd", "cmdAUChg", 396, 398, 402, 403, 424, 425, 7320},
    {12, "Label13", "Nigeria:", "cmdNIStat", "cmdNIFnd", "cmdNIChg", 432, 434, 438, 439, 460, 461, 7920},
    {13, "Label14", "South Africa:", "cmdSAStat", "cmdSAFnd", "cmdSAChg", 468, 470, 474, 475, 496, 497, 8520},
    {14, "Label15", "Egypt:", "cmdEGStat", "cmdEGFnd", "cmdEGChg", 504, 506, 510, 511, 532, 533, 9120},
    {15, "Label16", "Canada:", "cmdCAStat", "cmdCAFnd", "cmdCAChg", 540, 542, 546, 547, 568, 569, 9720},
};

// The demo game's diplom.dat: every byte the editor leaves alone is known.
Image DemoDiplom()
{
    return DemoGame::MakeSlot(1)[FileId::Diplom];
}

SavedGameFile FileOf(const Image& image)
{
    return {image, image, false, QStringLiteral("diplom.dat")};
}

class CountryRowTest : public testing::TestWithParam<Row> {
protected:
    const Country& country() const { return Countries[static_cast<std::size_t>(GetParam().row)]; }
};

TEST_P(CountryRowTest, TableHoldsTheRowsNamesOffsetsAndPlace)
{
    const Row& row = GetParam();
    const Country& c = country();
    EXPECT_STREQ(c.labelName, row.label);
    EXPECT_STREQ(c.caption, row.caption);
    EXPECT_STREQ(c.statusName, row.status);
    EXPECT_STREQ(c.fundingName, row.funding);
    EXPECT_STREQ(c.changeName, row.change);
    EXPECT_EQ(c.record, row.record);
    EXPECT_EQ(c.statusAt, row.statusAt);
    EXPECT_EQ(c.fundingLow, row.fundingLow);
    EXPECT_EQ(c.fundingHigh, row.fundingHigh);
    EXPECT_EQ(c.changeLow, row.changeLow);
    EXPECT_EQ(c.changeHigh, row.changeHigh);
    EXPECT_EQ(c.top, row.top);
    const bool southAfrica = row.row == 13;
    EXPECT_EQ(c.labelLeft, southAfrica ? 120 : 240);
    EXPECT_EQ(c.labelWidth, southAfrica ? 1575 : 1455);
}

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
        Bytes::WriteS16(before, field.high, field.low, -500);
        for (const AmountCase& amount : AmountCases) {
            SCOPED_TRACE(std::string(amount.entry) + " at " + std::to_string(field.low));
            SavedGameFile diplom = FileOf(before);
            FakePrompter prompter;
            // A refused entry brings the box back; Cancel there ends the edit.
            prompter.Answer(QString::fromLatin1(amount.entry));
            if (!amount.accepted)
                prompter.Answer(QString());
            EXPECT_EQ(AskAmount(diplom, field.high, field.low, prompter), amount.accepted);
            EXPECT_EQ(diplom.changed, amount.accepted);
            ASSERT_EQ(prompter.questions.size(), amount.accepted ? 1u : 2u);
            for (const auto& question : prompter.questions) {
                EXPECT_EQ(question.prompt, AmountPrompt);
                EXPECT_EQ(question.title, QStringLiteral("Change Amount"));
                EXPECT_EQ(question.defaultText, QStringLiteral("-500"));
            }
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
    for (bool changedBefore : {false, true}) {
        SavedGameFile diplom = FileOf(DemoDiplom());
        diplom.changed = changedBefore;
        FakePrompter prompter;
        prompter.Answer(QString());
        EXPECT_FALSE(AskAmount(diplom, usa.fundingHigh, usa.fundingLow, prompter));
        EXPECT_EQ(diplom.changed, changedBefore);
        EXPECT_EQ(diplom.working, DemoDiplom());
    }
}

TEST(AskAmountTest, StoredAmountBeyondTheLimitIsOfferedAndRefusedUnchanged)
{
    const Country& canada = Countries[15];
    Image before = DemoDiplom();
    Bytes::WriteS16(before, canada.changeHigh, canada.changeLow, 30000);
    SavedGameFile diplom = FileOf(before);
    FakePrompter prompter;
    prompter.Answers({QStringLiteral("30000"), QStringLiteral("30000"), QStringLiteral("28,000")});
    EXPECT_TRUE(AskAmount(diplom, canada.changeHigh, canada.changeLow, prompter));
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
    before[c.statusAt] = 7;
    Bytes::WriteS16(before, c.fundingHigh, c.fundingLow, -500);
    Bytes::WriteS16(before, c.changeHigh, c.changeLow, 1234);
    for (const StatusCase& status : StatusCases) {
        SCOPED_TRACE(status.entry);
        SavedGameFile diplom = FileOf(before);
        FakePrompter prompter;
        const QString entry = QString::fromLatin1(status.entry);
        prompter.Answer(entry);
        const bool refused = status.result == StatusEdit::Cancelled && !entry.isEmpty();
        if (refused)
            prompter.Answer(QString());
        EXPECT_EQ(EditStatus(diplom, c, prompter), status.result);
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
        if (status.result == StatusEdit::Cleared) {
            for (std::size_t at : {c.statusAt, c.fundingLow, c.fundingHigh, c.changeLow, c.changeHigh})
                expected[at] = 0;
        }
        EXPECT_EQ(diplom.working, expected);
    }
}

TEST(EditStatusTest, AsksAgainUntilAStatusInRange)
{
    SavedGameFile diplom = FileOf(DemoDiplom());
    FakePrompter prompter;
    prompter.Answers({QStringLiteral("3.2"), QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("3")});
    EXPECT_EQ(EditStatus(diplom, Countries[4], prompter), StatusEdit::Set);
    EXPECT_EQ(prompter.questions.size(), 4u);
    EXPECT_EQ(diplom.working[Countries[4].statusAt], 3);
}

TEST(AccessibleNameTest, ValueButtonsAreReadWithCountryFieldAndCaption)
{
    using DiplomFile::Field;
    Image image = DemoDiplom();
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
        EXPECT_EQ(DiplomFile::ValueAccessibleName(image, Countries[static_cast<std::size_t>(c.row)], c.field),
                  QString::fromUtf8(c.name));
}

// The window's OK keeps every edit and marks the file; its Cancel puts back the
// bytes of the opening but keeps the mark an accepted amount made.
TEST(DiplomacyEditTest, OkKeepsTheEditsCancelRestoresTheOpeningAndKeepsTheFlag)
{
    SavedGameFile diplom = FileOf(DemoDiplom());
    const Image opening = diplom.working;
    {
        DiplomacyEdit edit(diplom);
        diplom.working[Countries[2].statusAt] = 0;
        edit.Accept();
        EXPECT_TRUE(diplom.changed);
        EXPECT_NE(diplom.working, opening);
    }
    const Image accepted = diplom.working;
    DiplomacyEdit edit(diplom);
    FakePrompter prompter;
    prompter.Answer(QStringLiteral("-500"));
    ASSERT_TRUE(AskAmount(diplom, Countries[9].fundingHigh, Countries[9].fundingLow, prompter));
    edit.Discard();
    EXPECT_EQ(diplom.working, accepted);
    EXPECT_TRUE(diplom.changed);
    EXPECT_EQ(diplom.loaded, opening);
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, CountryRowTest, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.status); });

} // namespace
