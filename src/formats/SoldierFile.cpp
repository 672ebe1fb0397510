/*
 * Reads and changes single fields of soldier.dat records in a byte image the caller holds. The
 * accessors find their bytes from the record number and a field offset; for stats, Of supplies
 * offsets and limits from one constant table. The setters do not test what they are given, so
 * StatAccepted and NameAccepted have to be asked before SetStat and SetName.
 */
#include "formats/SoldierFile.h"

#include "common/Bytes.h"
#include "common/CodePage.h"

#include <algorithm>
#include <array>

namespace SoldierFile {

namespace {

// Bravery: initial byte b means 110 - 10 b (5 for 60, 10 for 10, the least a
// recruit has); improvement byte i means 10 i more.
constexpr int BraveryBase = 110;
constexpr int BraveryStep = 10;
constexpr int BraveryLeastInitialByte = 10;

// The columns are stat, initial offset, improvement offset, least, most, step and cap. Setting
// goes by the most, not the cap: time units can be set to 255 although their cap is 80.
constexpr std::array<StatEntry, StatCount> Stats = {{
    {Stat::TimeUnits, 26, 1, 0, 255, 1, 80},
    {Stat::Stamina, 28, 23, 0, 255, 1, 100},
    {Stat::Health, 27, 4, 0, 255, 1, 60},
    {Stat::Bravery, 64, 62, 10, 100, 10, 100},
    {Stat::Reactions, 69, 24, 0, 255, 1, 100},
    {Stat::Firing, 33, 25, 0, 255, 1, 120},
    {Stat::Throwing, 29, 63, 0, 255, 1, 120},
    {Stat::Strength, 34, 5, 0, 255, 1, 70},
    {Stat::Melee, 68, 66, 0, 255, 1, 120},
    {Stat::McStrength, 67, std::nullopt, 0, 100, 1, 100},
    {Stat::McSkill, 65, std::nullopt, 0, 100, 1, 100},
}};
// Of indexes the table by the enum's value, so a row out of order would read and write another
// stat's bytes; this stops the build instead.
static_assert([] {
    for (std::size_t i = 0; i < Stats.size(); ++i) {
        if (Stats[i].stat != static_cast<Stat>(i))
            return false;
    }
    return true;
}());

constexpr std::array<const char*, RankCount> RankNames = {
    "Seaman", "Able Seaman", "Ensign", "Lieutenant", "Commander", "Captain",
};
constexpr std::array<const char*, ArmourCount> ArmourNames = {
    "None", "Plastic Aqua Armor", "Ion Armor", "Magnetic Ion Armor",
};

// The fields lie as kills 14, wound days 16 and missions 18, not in the enum's order, so the
// offset cannot be computed from the enum value.
constexpr std::size_t CounterOffset(Counter counter)
{
    switch (counter) {
    case Counter::Missions: return MissionsOffset;
    case Counter::Kills: return KillsOffset;
    case Counter::WoundDays: return WoundDaysOffset;
    }
    return MissionsOffset;
}

QString CodeName(std::span<const char* const> names, int code)
{
    if (code >= 0 && code < static_cast<int>(names.size()))
        return QString::fromLatin1(names[static_cast<std::size_t>(code)]);
    return QStringLiteral("(%1)").arg(code);
}

} // namespace

// Relies on Rank being unsigned: read as signed, 0xFFFF would be -1 and never equal NoRank.
bool InUse(std::span<const std::uint8_t> image, int record)
{
    return Rank(image, record) != NoRank;
}

std::uint16_t Rank(std::span<const std::uint8_t> image, int record)
{
    return Bytes::ReadU16(image, RecordOffset(record) + RankOffset);
}

std::uint16_t BaseEntry(std::span<const std::uint8_t> image, int record)
{
    return Bytes::ReadU16(image, RecordOffset(record) + BaseOffset);
}

std::uint8_t Armour(std::span<const std::uint8_t> image, int record)
{
    return image[RecordOffset(record) + ArmourOffset];
}

QString RankName(int code)
{
    return CodeName(RankNames, code);
}

QString ArmourName(int code)
{
    return CodeName(ArmourNames, code);
}

int CounterValue(std::span<const std::uint8_t> image, int record, Counter counter)
{
    return Bytes::ReadS16(image, RecordOffset(record) + CounterOffset(counter));
}

const StatEntry& Of(Stat stat)
{
    return Stats[static_cast<std::size_t>(stat)];
}

// The sum is taken as int, so bytes 200 and 100 give 300, more than StatAccepted takes. For
// bravery, bytes 5 and 2 give 110 - 50 + 20 = 80.
int StatValue(std::span<const std::uint8_t> image, int record, Stat stat)
{
    const StatEntry& entry = Of(stat);
    const std::size_t at = RecordOffset(record);
    const int initial = image[at + entry.initialOffset];
    const int improvement = entry.improvementOffset ? image[at + *entry.improvementOffset] : 0;
    if (stat == Stat::Bravery)
        return BraveryBase - BraveryStep * initial + BraveryStep * improvement;
    return initial + improvement;
}

// Steps are counted from the least value: bravery 45 leaves (45 - 10) % 10 = 5 and is refused.
// With a step of 1 the range alone decides.
bool StatAccepted(Stat stat, int value)
{
    const StatEntry& entry = Of(stat);
    return value >= entry.least && value <= entry.most && (value - entry.least) % entry.step == 0;
}

void SetStat(std::span<std::uint8_t> image, int record, Stat stat, int value)
{
    const StatEntry& entry = Of(stat);
    const std::size_t at = RecordOffset(record);
    if (!entry.improvementOffset) {
        image[at + entry.initialOffset] = static_cast<std::uint8_t>(value);
        return;
    }
    std::uint8_t& initial = image[at + entry.initialOffset];
    std::uint8_t& improvement = image[at + *entry.improvementOffset];
    if (stat == Stat::Bravery) {
        // value = 110 - 10 b + 10 i, so b = 11 - value / 10 + i; b may be at
        // most 10 (an initial bravery of 10), and i then makes up the rest.
        const int wanted = BraveryBase / BraveryStep - value / BraveryStep + improvement;
        // For value 20 with improvement 3, wanted is 11 - 2 + 3 = 12, so the initial byte becomes
        // 10 and the improvement 20 / 10 - 1 = 1, which reads back as 20. For accepted values
        // wanted is at least 1, so the cast below loses nothing.
        if (wanted > BraveryLeastInitialByte) {
            initial = BraveryLeastInitialByte;
            improvement = static_cast<std::uint8_t>(value / BraveryStep - 1);
        } else {
            initial = static_cast<std::uint8_t>(wanted);
        }
        return;
    }
    // Value 30 with improvement 12 leaves an initial 18. Value 5 would need -7, so the initial
    // becomes 0 and the improvement 5.
    const int wanted = value - improvement;
    if (wanted < 0) {
        initial = 0;
        improvement = static_cast<std::uint8_t>(value);
    } else {
        initial = static_cast<std::uint8_t>(wanted);
    }
}

QString Name(std::span<const std::uint8_t> image, int record)
{
    return NameText(image.subspan(RecordOffset(record) + NameOffset, NameLength));
}

bool NameAccepted(const QString& name)
{
    if (name.isEmpty() || name.size() > NameMostCharacters)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; });
}

// The copy is as long as what NameBytes returns for NameLength. The field ends at byte 61, and a
// byte more would overwrite bravery's improvement at 62.
void SetName(std::span<std::uint8_t> image, int record, const QString& name)
{
    const std::vector<std::uint8_t> bytes = NameBytes(name, NameLength);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(RecordOffset(record) + NameOffset));
}

// The code is not checked against RankCount; writing 0xFFFF's bit pattern here would make InUse
// report the record as empty.
void SetRank(std::span<std::uint8_t> image, int record, int code)
{
    const std::size_t at = RecordOffset(record) + RankOffset;
    Bytes::WriteS16(image, at + 1, at, code);
}

void SetArmour(std::span<std::uint8_t> image, int record, int code)
{
    image[RecordOffset(record) + ArmourOffset] = static_cast<std::uint8_t>(code);
}

void SetCounter(std::span<std::uint8_t> image, int record, Counter counter, int value)
{
    const std::size_t at = RecordOffset(record) + CounterOffset(counter);
    Bytes::WriteS16(image, at + 1, at, value);
}

} // namespace SoldierFile
