#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Layout of soldier.dat: 250 aquanaut records of 70 bytes, back to back. A
// record whose rank word is 0xFFFF holds a dead aquanaut or a slot never used.
// The editor writes only the name, rank, armour, missions, kills, wound days
// and the stats' bytes; every other byte of a record is kept as read.
namespace SoldierFile {
inline constexpr int RecordCount = 250;
inline constexpr std::size_t RecordSize = 70;
inline constexpr std::size_t MinimumLength = RecordCount * RecordSize;
static_assert(MinimumLength == 17500);

inline constexpr std::size_t BaseOffset = 6;       // u16: the LOC.DAT entry of the base, 0xFFFF in transfer
inline constexpr std::size_t RankOffset = 10;      // u16: 0 to 5, 0xFFFF for no aquanaut
inline constexpr std::size_t KillsOffset = 14;     // s16
inline constexpr std::size_t WoundDaysOffset = 16; // s16: days left to recover
inline constexpr std::size_t MissionsOffset = 18;  // s16
inline constexpr std::size_t ArmourOffset = 30;    // u8: 0 to 3
inline constexpr std::size_t NameOffset = 35;      // 27 bytes, zero-terminated unless full
inline constexpr std::size_t NameLength = 27;
inline constexpr std::uint16_t NoRank = 0xFFFF;

// The longest name the game lets a player type.
inline constexpr int NameMostCharacters = 21;

inline constexpr int RankCount = 6;
inline constexpr int ArmourCount = 4;

// The byte position of a record, 0 to 249.
[[nodiscard]] constexpr std::size_t RecordOffset(int record)
{
    return RecordSize * static_cast<std::size_t>(record);
}

[[nodiscard]] bool InUse(std::span<const std::uint8_t> image, int record);
[[nodiscard]] std::uint16_t Rank(std::span<const std::uint8_t> image, int record);
[[nodiscard]] std::uint16_t BaseEntry(std::span<const std::uint8_t> image, int record);
[[nodiscard]] std::uint8_t Armour(std::span<const std::uint8_t> image, int record);

// The name of a rank code 0 to 5, or of an armour code 0 to 3; the code's
// number in brackets for a code the game does not use.
[[nodiscard]] QString RankName(int code);
[[nodiscard]] QString ArmourName(int code);

// The counters: missions, kills and wound days.
enum class Counter { Missions, Kills, WoundDays };
inline constexpr int CounterMost = 32767;
[[nodiscard]] int CounterValue(std::span<const std::uint8_t> image, int record, Counter counter);

// The stats in the order the game lists them.
enum class Stat {
    TimeUnits, Stamina, Health, Bravery, Reactions, Firing, Throwing, Strength, Melee, McStrength, McSkill,
};
inline constexpr int StatCount = 11;

// Where a stat lies and what it may be. Bravery's initial byte b stands for
// 110 - 10 b, its improvement byte i for 10 i; the other stats are the sum of
// their initial and improvement bytes. The two M.C. stats have one byte each.
struct StatEntry {
    Stat stat;
    std::size_t initialOffset;
    std::optional<std::size_t> improvementOffset;
    int least; // what the player may set
    int most;
    int step;
    int cap; // what training reaches in the game
};
[[nodiscard]] const StatEntry& Of(Stat stat);

// A stat as the game shows it.
[[nodiscard]] int StatValue(std::span<const std::uint8_t> image, int record, Stat stat);

// Whether a value can be set: within the stat's range and on its steps.
[[nodiscard]] bool StatAccepted(Stat stat, int value);

// Sets a stat to a value StatAccepted takes by changing the initial byte. When
// the initial value would fall below the game's least (0; for bravery an initial
// bravery of 10), it stays at the least and the improvement is lowered instead.
void SetStat(std::span<std::uint8_t> image, int record, Stat stat, int value);

// The name: its bytes up to the first zero byte, in the game's code page.
[[nodiscard]] QString Name(std::span<const std::uint8_t> image, int record);

// A name the editor writes: 1 to 21 characters, each printable ASCII (blank to
// tilde). No source tells what the game's font shows for other bytes.
[[nodiscard]] bool NameAccepted(const QString& name);

// Writes an accepted name: its bytes, then zero bytes to the field's end.
void SetName(std::span<std::uint8_t> image, int record, const QString& name);

void SetRank(std::span<std::uint8_t> image, int record, int code);
void SetArmour(std::span<std::uint8_t> image, int record, int code);
void SetCounter(std::span<std::uint8_t> image, int record, Counter counter, int value);

} // namespace SoldierFile
