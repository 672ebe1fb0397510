// soldier.dat and loc.dat as the aquanaut roster reads and writes them: where
// each field lies, the stat arithmetic, names, codes and the base lookup.
#include "formats/LocFile.h"
#include "support/ByteDifferences.h"
#include "formats/SoldierFile.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace SoldierFile;
using Image = std::vector<std::uint8_t>;

// A whole soldier.dat whose every byte differs from its neighbours, so that a
// write landing one byte off is seen.
Image Patterned()
{
    // 17500 bytes are 250 records of 70 bytes, the size the tests here use for a whole
    // soldier.dat.
    Image image(17500);
    // Each byte is 7 more than the one before, modulo 256, so values repeat only 256 bytes apart.
    // Expected numbers below depend on this formula: byte 211 is 211 * 7 + 3 = 1480, stored as
    // 200.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // Byte 219 is the one zero in record 3 (219 * 7 + 3 = 1536), and it lies outside the name
    // field, so clearing a name to zeros shows at every byte of the field.
    return image;
}

// One setter call on record 3 and the whole effect it may have on the file.
struct FieldWrite {
    const char* field;
    // Record number and value are fixed inside the lambda; the test hands over only the bytes.
    std::function<void(std::span<std::uint8_t>)> write;
    // Keys are offsets from the start of the file, values the bytes after the write. A byte
    // written with the value it already had is no difference, so a new case needs values unlike
    // the pattern's.
    std::map<std::size_t, std::uint8_t> bytes; // every byte that changes, in the whole file
};

// GoogleTest finds this overload by the argument's type and names the case in a failure, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const FieldWrite& c, std::ostream* os)
{
    *os << c.field;
}

class RecordLayout : public testing::TestWithParam<FieldWrite> {};

// Record 3 starts at byte 210.
TEST_P(RecordLayout, EachWriteChangesItsFieldsBytesAndNoOther)
{
    const FieldWrite& c = GetParam();
    const Image before = Patterned();
    Image after = before;
    c.write(after);
    // Comparing the full map catches both a missing write and a stray one anywhere in the 17500
    // bytes.
    EXPECT_EQ(Differences(before, after), c.bytes);
}

// Offsets are 210 plus the place in the record, so the rank at 10 is byte 220. Words are stored
// low byte first: 300 kills are 44 + 1 * 256. The stats set to 250 stay above every improvement
// the pattern gives them, the highest being strength's 228 at byte 215, so only the initial byte
// moves: 250 - 228 = 22. A value below the improvement would change two bytes.
INSTANTIATE_TEST_SUITE_P(Fields, RecordLayout, testing::Values(
    FieldWrite{"rank", [](auto b) { SetRank(b, 3, 4); }, {{220, 4}, {221, 0}}},
    FieldWrite{"armour", [](auto b) { SetArmour(b, 3, 2); }, {{240, 2}}},
    FieldWrite{"kills", [](auto b) { SetCounter(b, 3, Counter::Kills, 300); }, {{224, 44}, {225, 1}}},
    FieldWrite{"wound days", [](auto b) { SetCounter(b, 3, Counter::WoundDays, 0); }, {{226, 0}, {227, 0}}},
    FieldWrite{"missions", [](auto b) { SetCounter(b, 3, Counter::Missions, 32767); }, {{228, 0xFF}, {229, 0x7F}}},
    FieldWrite{"name", [](auto b) { SetName(b, 3, QStringLiteral("Ann")); },
               {{245, 'A'}, {246, 'n'}, {247, 'n'}, {248, 0}, {249, 0}, {250, 0}, {251, 0}, {252, 0}, {253, 0},
                {254, 0}, {255, 0}, {256, 0}, {257, 0}, {258, 0}, {259, 0}, {260, 0}, {261, 0}, {262, 0},
                {263, 0}, {264, 0}, {265, 0}, {266, 0}, {267, 0}, {268, 0}, {269, 0}, {270, 0}, {271, 0}}},
    // Initial bytes, the improvement (byte 211 for time units: 200) kept; bravery's
    // improvement of 115 is too high for 100 and is lowered to 9 over an initial 10.
    FieldWrite{"time units", [](auto b) { SetStat(b, 3, Stat::TimeUnits, 250); }, {{236, 50}}},
    FieldWrite{"stamina", [](auto b) { SetStat(b, 3, Stat::Stamina, 250); }, {{238, 152}}},
    FieldWrite{"health", [](auto b) { SetStat(b, 3, Stat::Health, 250); }, {{237, 29}}},
    FieldWrite{"bravery", [](auto b) { SetStat(b, 3, Stat::Bravery, 100); }, {{272, 9}, {274, 10}}},
    FieldWrite{"reactions", [](auto b) { SetStat(b, 3, Stat::Reactions, 250); }, {{279, 145}}},
    FieldWrite{"firing", [](auto b) { SetStat(b, 3, Stat::Firing, 250); }, {{243, 138}}},
    FieldWrite{"throwing", [](auto b) { SetStat(b, 3, Stat::Throwing, 250); }, {{239, 128}}},
    FieldWrite{"strength", [](auto b) { SetStat(b, 3, Stat::Strength, 250); }, {{244, 22}}},
    FieldWrite{"melee", [](auto b) { SetStat(b, 3, Stat::Melee, 250); }, {{278, 107}}},
    FieldWrite{"M.C. strength", [](auto b) { SetStat(b, 3, Stat::McStrength, 100); }, {{277, 100}}},
    FieldWrite{"M.C. skill", [](auto b) { SetStat(b, 3, Stat::McSkill, 0); }, {{275, 0}}}));

TEST(RecordLayoutTest, ReadsTheFieldsWhereTheGameKeepsThem)
{
    Image image(17500, 0);
    // Record 249 starts at 17430 and ends exactly at the end of the image, so this also covers the
    // upper end of the record range.
    const std::size_t r = 70 * 249; // the last record
    image[r + 10] = 5;             // Captain
    image[r + 14] = 0x10, image[r + 15] = 0x01; // kills 272
    // The same two bytes 0xFF are read as signed here, giving -1, but as unsigned in the base
    // entry below, giving 0xFFFF.
    image[r + 16] = 0xFF, image[r + 17] = 0xFF; // wound days -1 as stored
    image[r + 18] = 44;
    image[r + 30] = 3;
    image[r + 6] = 0xFF, image[r + 7] = 0xFF;
    const char name[] = "Full Length Name Here 27ch"; // 26 characters and the terminator
    // All 27 bytes are copied, so the terminator lands on the field's last byte, offset 61.
    // Overwriting that byte below leaves the name with no terminator.
    std::copy(name, name + 27, image.begin() + static_cast<std::ptrdiff_t>(r + 35));
    EXPECT_TRUE(InUse(image, 249));
    EXPECT_EQ(Rank(image, 249), 5);
    EXPECT_EQ(CounterValue(image, 249, Counter::Kills), 272);
    EXPECT_EQ(CounterValue(image, 249, Counter::WoundDays), -1);
    EXPECT_EQ(CounterValue(image, 249, Counter::Missions), 44);
    EXPECT_EQ(Armour(image, 249), 3);
    EXPECT_EQ(BaseEntry(image, 249), 0xFFFF);
    EXPECT_EQ(Name(image, 249), QStringLiteral("Full Length Name Here 27ch"));
    // A name that fills all 27 bytes has no terminator and ends at the field.
    image[r + 61] = 'X';
    image[r + 62] = 'Y'; // the bravery improvement after the field
    EXPECT_EQ(Name(image, 249), QStringLiteral("Full Length Name Here 27chX"));
    // A rank word of 0xFFFF marks a record not in use. Both bytes count, as the next step shows by
    // clearing only the high one.
    image[r + 10] = 0xFF, image[r + 11] = 0xFF;
    EXPECT_FALSE(InUse(image, 249));
    image[r + 11] = 0x00; // 0x00FF is a rank word the game does not use, not a dead record
    EXPECT_TRUE(InUse(image, 249));
}

// A stat before and after one SetStat, given both as the raw bytes and as the value shown.
struct StatCase {
    const char* what;
    Stat stat;
    // For bravery this byte counts downwards: a higher initial byte means a lower stat.
    std::size_t initialAt; // within the record
    std::size_t improvementAt;
    std::uint8_t initial;
    std::uint8_t improvement;
    // What StatValue makes of the two starting bytes, before anything is set.
    int shown;
    // Must be a value the stat can take exactly, since the test expects to read the same number
    // back.
    int set;
    std::uint8_t initialAfter;
    std::uint8_t improvementAfter;
};

void PrintTo(const StatCase& c, std::ostream* os)
{
    *os << c.what;
}

class StatArithmetic : public testing::TestWithParam<StatCase> {};

TEST_P(StatArithmetic, ShowsTheSumAndSetsTheInitialByteOrLowersTheImprovement)
{
    const StatCase& c = GetParam();
    Image image(17500, 0);
    const std::size_t r = 70 * 7;
    image[r + c.initialAt] = c.initial;
    image[r + c.improvementAt] = c.improvement;
    EXPECT_EQ(StatValue(image, 7, c.stat), c.shown);
    // Taken after the two starting bytes are placed, so that they can be put back for the last
    // comparison.
    const Image before = image;
    SetStat(image, 7, c.stat, c.set);
    EXPECT_EQ(image[r + c.initialAt], c.initialAfter);
    EXPECT_EQ(image[r + c.improvementAt], c.improvementAfter);
    EXPECT_EQ(StatValue(image, 7, c.stat), c.set);
    // With the stat's own two bytes restored, the image must equal the copy, which proves that
    // SetStat wrote nowhere else.
    image[r + c.initialAt] = before[r + c.initialAt];
    image[r + c.improvementAt] = before[r + c.improvementAt];
    EXPECT_EQ(image, before) << "a byte outside the stat changed";
}

// The improvement is kept while it fits: 55 + 10 set to 80 gives 70 + 10. Set to 4, less than the
// improvement, the initial byte becomes 0 and the improvement 4. Bravery follows the same rule
// with its initial byte stopping at 10, worth 10 points: from 10 and 5, setting 30 would need an
// initial byte of 13, so it stays 10 and the improvement drops to 2, as 110 - 100 + 20 = 30.
INSTANTIATE_TEST_SUITE_P(Stats, StatArithmetic, testing::Values(
    StatCase{"time units raised", Stat::TimeUnits, 26, 1, 55, 10, 65, 80, 70, 10},
    StatCase{"time units to the improvement", Stat::TimeUnits, 26, 1, 55, 10, 65, 10, 0, 10},
    StatCase{"time units below the improvement", Stat::TimeUnits, 26, 1, 55, 10, 65, 4, 0, 4},
    StatCase{"time units to zero", Stat::TimeUnits, 26, 1, 55, 10, 65, 0, 0, 0},
    StatCase{"time units at the top", Stat::TimeUnits, 26, 1, 0, 0, 0, 255, 255, 0},
    StatCase{"stamina", Stat::Stamina, 28, 23, 60, 5, 65, 100, 95, 5},
    StatCase{"health lowered", Stat::Health, 27, 4, 30, 12, 42, 20, 8, 12},
    StatCase{"health below the improvement", Stat::Health, 27, 4, 30, 12, 42, 7, 0, 7},
    StatCase{"reactions", Stat::Reactions, 69, 24, 45, 3, 48, 100, 97, 3},
    StatCase{"firing", Stat::Firing, 33, 25, 50, 20, 70, 120, 100, 20},
    StatCase{"throwing", Stat::Throwing, 29, 63, 60, 1, 61, 120, 119, 1},
    StatCase{"strength", Stat::Strength, 34, 5, 25, 9, 34, 70, 61, 9},
    StatCase{"melee", Stat::Melee, 68, 66, 30, 40, 70, 35, 0, 35},
    // Bravery: initial byte b is 110 - 10 b, improvement i adds 10 i.
    StatCase{"bravery of a recruit", Stat::Bravery, 64, 62, 5, 0, 60, 100, 1, 0},
    StatCase{"bravery with training", Stat::Bravery, 64, 62, 5, 2, 80, 40, 9, 2},
    StatCase{"bravery to the least initial", Stat::Bravery, 64, 62, 5, 2, 80, 30, 10, 2},
    StatCase{"bravery below the least initial", Stat::Bravery, 64, 62, 10, 5, 60, 30, 10, 2},
    StatCase{"bravery to 10 with training", Stat::Bravery, 64, 62, 8, 3, 60, 10, 10, 0}));

// The two M.C. stats have a byte each; byte 0 (skill gained last month) is left alone.
TEST(StatArithmeticTest, MindControlStatsAreOneByteEach)
{
    Image image(17500, 0);
    const std::size_t r = 70 * 2;
    image[r + 0] = 9;
    // Two different values, so that reading one stat from the other's byte would fail.
    image[r + 65] = 35;
    image[r + 67] = 80;
    EXPECT_EQ(StatValue(image, 2, Stat::McSkill), 35);
    EXPECT_EQ(StatValue(image, 2, Stat::McStrength), 80);
    SetStat(image, 2, Stat::McSkill, 100);
    SetStat(image, 2, Stat::McStrength, 0);
    EXPECT_EQ(image[r + 65], 100);
    EXPECT_EQ(image[r + 67], 0);
    EXPECT_EQ(image[r + 0], 9);
}

TEST(StatArithmeticTest, TakesOnlyValuesInRangeAndOnTheSteps)
{
    // The ends of each range are included. Bravery starts at 10, not 0, because its greatest
    // initial byte, 10, still leaves 110 - 100 = 10.
    const std::pair<Stat, std::vector<int>> taken[] = {
        {Stat::TimeUnits, {0, 1, 254, 255}},
        {Stat::Bravery, {10, 20, 90, 100}},
        {Stat::McStrength, {0, 100}},
        {Stat::McSkill, {0, 55, 100}},
    };
    // 256 does not fit the stat's byte, while 255 for M.C. strength would fit and is refused by
    // the limit of 100.
    const std::pair<Stat, std::vector<int>> refused[] = {
        {Stat::TimeUnits, {-1, 256, 1000}},
        {Stat::Melee, {-1, 256}},
        {Stat::Bravery, {0, 5, 35, 99, 110, -10}},
        {Stat::McStrength, {-1, 101, 255}},
        {Stat::McSkill, {101}},
    };
    for (const auto& [stat, values] : taken) {
        for (int value : values)
            EXPECT_TRUE(StatAccepted(stat, value)) << static_cast<int>(stat) << " " << value;
    }
    for (const auto& [stat, values] : refused) {
        for (int value : values)
            EXPECT_FALSE(StatAccepted(stat, value)) << static_cast<int>(stat) << " " << value;
    }
}

TEST(StatArithmeticTest, TrainingCapsAreTheGames)
{
    // These caps are not the limits of StatAccepted: time units have a cap of 80, yet 255 is
    // accepted above.
    const std::pair<Stat, int> caps[] = {
        {Stat::TimeUnits, 80}, {Stat::Stamina, 100}, {Stat::Health, 60}, {Stat::Bravery, 100},
        {Stat::Reactions, 100}, {Stat::Firing, 120}, {Stat::Throwing, 120}, {Stat::Strength, 70},
        {Stat::Melee, 120}, {Stat::McStrength, 100}, {Stat::McSkill, 100},
    };
    for (const auto& [stat, cap] : caps)
        EXPECT_EQ(Of(stat).cap, cap) << static_cast<int>(stat);
}

// The text is UTF-16 so that a case can hold characters outside Latin-1. It ends at the first
// zero, so a name with a zero inside cannot be tried this way.
struct NameCase {
    const char16_t* name;
    bool accepted;
};

class Names : public testing::TestWithParam<NameCase> {};

// The limit of 21 is tighter than the 27-byte field, and Name still reads a longer name already in
// the file.
TEST_P(Names, TakesOneToTwentyOnePrintableAsciiCharacters)
{
    EXPECT_EQ(NameAccepted(QString::fromUtf16(GetParam().name)), GetParam().accepted);
}

// Accepted characters run from the space to the tilde; the control characters and 0x7F just
// outside that range are refused.
INSTANTIATE_TEST_SUITE_P(Texts, Names, testing::Values(
    NameCase{u"A", true},
    NameCase{u"Alexandra Petrovskaya", true},  // 21
    NameCase{u"Alexandra Petrovskayaa", false}, // 22
    NameCase{u"", false},
    NameCase{u" ", true},
    NameCase{u"~!@#$%^&*()_+{}|:\"<>?", true},
    NameCase{u"<b>Bold</b> &amp; co", true}, // markup is only characters here
    NameCase{u"Zo\u00EB Kr\u00FCger", false},
    NameCase{u"Caf\u00E9", false},          // in the code page, but no source says how the game draws it
    NameCase{u"\u20AC", false},
    NameCase{u"Tab\tName", false},
    NameCase{u"Line\nBreak", false},
    NameCase{u"Del\u007F", false},
    NameCase{u"\U0001F41F Fish", false}));

TEST(NameFieldTest, WritesTheBytesThenZerosToTheFieldsEnd)
{
    // A non-zero fill shows that the zeros after the name were really written: 21 letters and 6
    // zeros make up the 27 bytes.
    Image image(17500, 0xAB);
    SetName(image, 0, QStringLiteral("Alexandra Petrovskaya"));
    const Image expected = {'A', 'l', 'e', 'x', 'a', 'n', 'd', 'r', 'a', ' ', 'P', 'e', 't', 'r',
                            'o', 'v', 's', 'k', 'a', 'y', 'a', 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Image(image.begin() + 35, image.begin() + 62), expected);
    // The bytes on either side, the initial strength and the bravery improvement, must keep the
    // fill.
    EXPECT_EQ(image[34], 0xAB);
    EXPECT_EQ(image[62], 0xAB);
    EXPECT_EQ(Name(image, 0), QStringLiteral("Alexandra Petrovskaya"));
}

TEST(CodesTest, RanksAndArmoursByCode)
{
    const char* ranks[] = {"Seaman", "Able Seaman", "Ensign", "Lieutenant", "Commander", "Captain"};
    for (int code = 0; code < 6; ++code)
        EXPECT_EQ(RankName(code), QString::fromLatin1(ranks[code]));
    const char* armours[] = {"None", "Plastic Aqua Armor", "Ion Armor", "Magnetic Ion Armor"};
    for (int code = 0; code < 4; ++code)
        EXPECT_EQ(ArmourName(code), QString::fromLatin1(armours[code]));
    // Codes the game does not use are shown as their number.
    EXPECT_EQ(RankName(6), QStringLiteral("(6)"));
    // Rank codes are words read as unsigned, so 0xFFFE shows as 65534 and not as -2. Armour is a
    // single byte, so 255 is its highest code.
    EXPECT_EQ(RankName(0xFFFE), QStringLiteral("(65534)"));
    EXPECT_EQ(ArmourName(4), QStringLiteral("(4)"));
    EXPECT_EQ(ArmourName(255), QStringLiteral("(255)"));
}

struct LocCase {
    const char* what;
    unsigned entry;
    // Empty when the entry is no base, which keeps that answer apart from base record 0.
    std::optional<int> base;
};

void PrintTo(const LocCase& c, std::ostream* os)
{
    *os << c.what;
}

class LocLookup : public testing::TestWithParam<LocCase> {};

// Entries: 0 base record 0, 1 a sub, 2 base record 1, 3 an alien sub, 5 base
// record 7, 6 a "base" naming record 8, 49 base record 2; the rest unused.
TEST_P(LocLookup, FindsTheBaseRecordOfAnEntry)
{
    Image loc(1000, 0);
    // Each item is a byte offset with the two bytes put there, the object's type and its number.
    // Entries are 20 bytes long, so offset 120 is entry 6. Type 3 is a base; the alien sub at 60
    // has number 1, a valid base record, so only its type can rule it out.
    const std::pair<std::size_t, std::pair<std::uint8_t, std::uint8_t>> entries[] = {
        {0, {3, 0}}, {20, {2, 0}}, {40, {3, 1}}, {60, {1, 1}}, {100, {3, 7}}, {120, {3, 8}}, {980, {3, 2}},
    };
    for (const auto& [at, object] : entries) {
        loc[at] = object.first;
        loc[at + 1] = object.second;
    }
    EXPECT_EQ(LocFile::BaseRecord(loc, GetParam().entry), GetParam().base);
}

// Base records run from 0 to 7, so entry 6 with number 8 finds none. Entry 50 would start at byte
// 1000, just past the image, and 0xFFFF far beyond it.
INSTANTIATE_TEST_SUITE_P(Entries, LocLookup, testing::Values(
    LocCase{"the first base", 0, 0},
    LocCase{"a base after a sub", 2, 1},
    LocCase{"the last base record", 5, 7},
    LocCase{"the last entry", 49, 2},
    LocCase{"a sub", 1, std::nullopt},
    LocCase{"an alien sub", 3, std::nullopt},
    LocCase{"an unused entry", 4, std::nullopt},
    LocCase{"a base beyond base.dat", 6, std::nullopt},
    LocCase{"past the last entry", 50, std::nullopt},
    LocCase{"in transfer", 0xFFFF, std::nullopt}));

// loc.dat is read whatever its length: entries beyond it are no base.
TEST(LocLookupTest, AnEntryPastTheFilesEndIsNoBase)
{
    // Room for entries 0 and 1 and just the type and number of entry 2, at bytes 40 and 41. That
    // is enough for the lookup, though the entry is not complete.
    Image loc(42, 0);
    loc[0] = 3;
    loc[40] = 3;
    loc[41] = 1;
    EXPECT_EQ(LocFile::BaseRecord(loc, 0), 0);
    EXPECT_EQ(LocFile::BaseRecord(loc, 2), 1);
    // Cuts off the number of entry 2 but leaves its type, still 3. A check of the type byte alone
    // would then read past the end.
    loc.resize(41);
    EXPECT_EQ(LocFile::BaseRecord(loc, 2), std::nullopt);
    EXPECT_EQ(LocFile::BaseRecord({}, 0), std::nullopt);
}

} // namespace
