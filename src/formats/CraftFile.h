#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Layout of craft.dat: 50 records of 110 bytes, one for each X-COM sub and
// each alien sub on the world map. loc.dat says which record is which: an
// entry of type 2 (an X-COM sub) holds its record number and its display
// number. The editor writes only the fuel, the damage, the two ammo counts
// and the status of a record it has checked (Check); every other byte is kept
// as read.
namespace CraftFile {
inline constexpr int RecordCount = 50;
inline constexpr std::size_t RecordSize = 110;
inline constexpr std::size_t MinimumLength = RecordCount * RecordSize;
static_assert(MinimumLength == 5500);

inline constexpr std::size_t TypeOffset = 0x00;        // u8: 0 to 4 X-COM subs, 5 to 12 alien subs, 0xFF unused
inline constexpr std::size_t LeftWeaponOffset = 0x01;  // u8: weapon code, 0xFF none
inline constexpr std::size_t LeftAmmoOffset = 0x02;    // s16
inline constexpr std::size_t WhereOffset = 0x04;       // u8: 0 at its base, 1 under way
inline constexpr std::size_t RightWeaponOffset = 0x05; // u8: weapon code, 0xFF none
inline constexpr std::size_t RightAmmoOffset = 0x3E;   // u16; the game reads the low byte alone
inline constexpr std::size_t DamageOffset = 0x42;      // s16: damage taken, 0 to the type's most
inline constexpr std::size_t FuelOffset = 0x50;        // s16: fuel left, 0 to the type's most
inline constexpr std::size_t HomeBaseOffset = 0x52;    // u16: the loc.dat entry of its base, 0xFFFF none
inline constexpr std::size_t StatusOffset = 0x62;      // u16: a Status code

inline constexpr std::uint8_t NoWeapon = 0xFF;
inline constexpr std::uint8_t AtBase = 0;
inline constexpr std::uint8_t UnderWay = 1;

// loc.dat's part: an X-COM sub's entry, its record number at byte 1 and its
// display number ("Triton-1") as an s16 at byte 10.
inline constexpr std::uint8_t LocSubType = 2;
inline constexpr std::uint8_t LocAlienSubType = 1;
inline constexpr std::size_t LocDisplayNumberOffset = 0x0A;

[[nodiscard]] constexpr std::size_t RecordOffset(int record)
{
    return RecordSize * static_cast<std::size_t>(record);
}

// The X-COM sub types 0 to 4, with the game's maxima.
struct SubType {
    const char* name;
    int mostFuel;
    int mostDamage;
    int weaponSlots; // 0 none, 1 the left one, 2 both
};
inline constexpr int SubTypeCount = 5;
[[nodiscard]] const SubType* SubTypeOf(int code);

// The craft weapons 0 to 5, with the ammo each holds at most.
struct Weapon {
    const char* name;
    int mostAmmo;
};
inline constexpr int WeaponCount = 6;
[[nodiscard]] const Weapon* WeaponOf(int code);

enum class Status { Ready, Out, Repairs, Refuelling, Rearming };
inline constexpr int StatusCount = 5;
[[nodiscard]] QString StatusName(int code);

enum class Side { Left, Right };

// The fields of a record as read; no range is assumed.
[[nodiscard]] int Type(std::span<const std::uint8_t> image, int record);
[[nodiscard]] int WeaponCode(std::span<const std::uint8_t> image, int record, Side side);
[[nodiscard]] int Ammo(std::span<const std::uint8_t> image, int record, Side side);
[[nodiscard]] int Where(std::span<const std::uint8_t> image, int record);
[[nodiscard]] int Damage(std::span<const std::uint8_t> image, int record);
[[nodiscard]] int Fuel(std::span<const std::uint8_t> image, int record);
[[nodiscard]] int HomeEntry(std::span<const std::uint8_t> image, int record);
[[nodiscard]] int StatusCode(std::span<const std::uint8_t> image, int record);

// The writers, for a checked record and a value within its range. The right
// ammo is written as a word whose high byte is 0.
void SetAmmo(std::span<std::uint8_t> image, int record, Side side, int value);
void SetDamage(std::span<std::uint8_t> image, int record, int value);
void SetFuel(std::span<std::uint8_t> image, int record, int value);
void SetStatus(std::span<std::uint8_t> image, int record, Status status);

// The loc.dat entry of an X-COM sub: its craft.dat record (0 to 255 as the
// entry holds it) and its display number. None when the entry is not an
// X-COM sub or does not lie whole in the file.
struct SubEntry {
    int record;
    int displayNumber;
};
[[nodiscard]] std::optional<SubEntry> SubAt(std::span<const std::uint8_t> loc, int entry);

// "Triton-1" from a type code and a display number; an unknown type shows its
// code ("Type 9-1").
[[nodiscard]] QString SubName(int type, int displayNumber);

// Whether the X-COM sub of loc.dat entry `entry` is what the editor knows:
// its entry is the only one of loc.dat that names its record, the record
// lies in the file, its type, weapons, ammo, fuel, damage, place and status
// lie within the game's codes and maxima, and its home base is a base entry
// of loc.dat. The first check it fails, worded for the player ("fuel 2000 is
// above the Triton's 1400"); none when it passes them all.
[[nodiscard]] std::optional<QString> Failure(std::span<const std::uint8_t> craft, std::span<const std::uint8_t> loc,
                                             int entry);
} // namespace CraftFile
