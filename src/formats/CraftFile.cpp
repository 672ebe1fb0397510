/*
 * Reads and writes single fields of craft.dat records, and checks a whole record against tables of
 * sub types, weapons and statuses. Failure ties these together: SubAt turns a loc.dat entry into a
 * record number, the readers fetch that record's fields, and the first rule broken comes back as
 * text. The readers and writers take the record number as given, so Failure has to pass before a
 * setter is called. Beyond the constant tables no state is kept; the caller holds both images.
 */
#include "formats/CraftFile.h"

#include "common/Bytes.h"
#include "formats/LocFile.h"

#include <algorithm>
#include <array>

namespace CraftFile {

namespace {

// The index is the type code stored in the record, so the rows cannot be reordered. The columns
// are name, most fuel, most damage and weapon slots: a Hammerhead takes up to 60 fuel and 960
// damage and has the left weapon only.
constexpr std::array<SubType, SubTypeCount> SubTypes = {{
    {"Triton", 1400, 160, 0},
    {"Hammerhead", 60, 960, 1},
    {"Leviathan", 50, 1250, 2},
    {"Barracuda", 800, 120, 2},
    {"Manta", 30, 400, 2},
}};

// The index is the weapon code stored in the record, so a row's position matters as much as its
// limit.
constexpr std::array<Weapon, WeaponCount> Weapons = {{
    {"Ajax Launcher", 6},
    {"D.U.P. Head Launcher", 3},
    {"Craft Gas Cannon", 200},
    {"P.W.T. Cannon", 2},
    {"Gauss Cannon", 50},
    {"Sonic Oscillator", 100},
}};

// The right ammo is written as a word whose high byte is 0.
static_assert(std::all_of(Weapons.begin(), Weapons.end(), [](const Weapon& w) { return w.mostAmmo < 256; }));

// In the order of the Status enum, since StatusName indexes this with the stored code.
constexpr std::array<const char*, StatusCount> StatusNames = {"Ready", "Out", "Repairs", "Refuelling", "Re-arming"};

std::size_t At(int record, std::size_t offset)
{
    return RecordOffset(record) + offset;
}

std::size_t AmmoOffset(Side side)
{
    return side == Side::Left ? LeftAmmoOffset : RightAmmoOffset;
}

const char* SideName(Side side)
{
    return side == Side::Left ? "left" : "right";
}

// WriteS16 is given the high byte's position before the low byte's, so at + 1 comes first for a
// little-endian word. Values from 0 to 32,767 have the same two bytes signed or unsigned, so this
// serves the s16 fields too.
void WriteU16(std::span<std::uint8_t> image, std::size_t at, int value)
{
    Bytes::WriteS16(image, at + 1, at, value);
}

// A value against 0 and a most, worded as "fuel 2000 is above the Triton's 1400".
std::optional<QString> OutOfRange(const QString& what, int value, const char* whose, int most)
{
    if (value < 0)
        return QStringLiteral("%1 %2 is below 0").arg(what).arg(value);
    if (value > most)
        return QStringLiteral("%1 %2 is above the %3's %4").arg(what).arg(value).arg(QLatin1String(whose)).arg(most);
    return std::nullopt;
}

// With no weapon the side's ammo must be 0; otherwise the code must be known, the sub must have
// that slot and the ammo must fit the weapon. NoWeapon is handled first because 255 lies outside
// the weapon table and would be reported as an unknown weapon.
std::optional<QString> WeaponFailure(std::span<const std::uint8_t> craft, int record, const SubType& type, Side side)
{
    const int code = WeaponCode(craft, record, side);
    const int ammo = Ammo(craft, record, side);
    // The slot count this side needs. A Hammerhead, with 1, passes for the left (1 < 1 is false)
    // and fails for the right (1 < 2).
    const int needed = side == Side::Left ? 1 : 2;
    const QString sideName = QLatin1String(SideName(side));
    if (code == NoWeapon) {
        if (ammo != 0)
            return QStringLiteral("%1 ammo %2 is held with no %1 weapon").arg(sideName).arg(ammo);
        return std::nullopt;
    }
    const Weapon* weapon = WeaponOf(code);
    if (weapon == nullptr)
        return QStringLiteral("%1 weapon %2 is not a craft weapon").arg(sideName).arg(code);
    if (type.weaponSlots < needed)
        return QStringLiteral("the %1 has no %2 weapon").arg(QLatin1String(type.name), sideName);
    return OutOfRange(sideName + QStringLiteral(" ammo"), ammo, weapon->name, weapon->mostAmmo);
}

} // namespace

// Null for a code outside the table, such as an alien sub's 5 to 12; otherwise a pointer into the
// constant table, not to be freed.
const SubType* SubTypeOf(int code)
{
    return code >= 0 && code < SubTypeCount ? &SubTypes[static_cast<std::size_t>(code)] : nullptr;
}

const Weapon* WeaponOf(int code)
{
    return code >= 0 && code < WeaponCount ? &Weapons[static_cast<std::size_t>(code)] : nullptr;
}

QString StatusName(int code)
{
    if (code >= 0 && code < StatusCount)
        return QLatin1String(StatusNames[static_cast<std::size_t>(code)]);
    return QStringLiteral("(%1)").arg(code);
}

int Type(std::span<const std::uint8_t> image, int record)
{
    return image[At(record, TypeOffset)];
}

int WeaponCode(std::span<const std::uint8_t> image, int record, Side side)
{
    return image[At(record, side == Side::Left ? LeftWeaponOffset : RightWeaponOffset)];
}

// Left ammo is signed: bytes FF FF read as -1 and fail as below 0. The right is read as a whole
// unsigned word, so a set high byte gives at least 256, above every weapon's limit, and Failure
// turns the record away.
int Ammo(std::span<const std::uint8_t> image, int record, Side side)
{
    if (side == Side::Left)
        return Bytes::ReadS16(image, At(record, LeftAmmoOffset));
    return Bytes::ReadU16(image, At(record, RightAmmoOffset));
}

int Where(std::span<const std::uint8_t> image, int record)
{
    return image[At(record, WhereOffset)];
}

int Damage(std::span<const std::uint8_t> image, int record)
{
    return Bytes::ReadS16(image, At(record, DamageOffset));
}

int Fuel(std::span<const std::uint8_t> image, int record)
{
    return Bytes::ReadS16(image, At(record, FuelOffset));
}

// Unsigned, so that a field of 0xFFFF arrives as 65535 and matches Failure's test for no home
// base.
int HomeEntry(std::span<const std::uint8_t> image, int record)
{
    return Bytes::ReadU16(image, At(record, HomeBaseOffset));
}

int StatusCode(std::span<const std::uint8_t> image, int record)
{
    return Bytes::ReadU16(image, At(record, StatusOffset));
}

void SetAmmo(std::span<std::uint8_t> image, int record, Side side, int value)
{
    WriteU16(image, At(record, AmmoOffset(side)), value);
}

void SetDamage(std::span<std::uint8_t> image, int record, int value)
{
    WriteU16(image, At(record, DamageOffset), value);
}

void SetFuel(std::span<std::uint8_t> image, int record, int value)
{
    WriteU16(image, At(record, FuelOffset), value);
}

void SetStatus(std::span<std::uint8_t> image, int record, Status status)
{
    WriteU16(image, At(record, StatusOffset), static_cast<int>(status));
}

std::optional<SubEntry> SubAt(std::span<const std::uint8_t> loc, int entry)
{
    if (entry < 0 || entry >= LocFile::EntryCount)
        return std::nullopt;
    const std::size_t at = LocFile::EntrySize * static_cast<std::size_t>(entry);
    // The size test has to come first, as it guards the type byte and the display number read
    // below. Entry 49 starts at byte 980 and needs a file of 1000 bytes.
    if (at + LocFile::EntrySize > loc.size() || loc[at + LocFile::TypeOffset] != LocSubType)
        return std::nullopt;
    return SubEntry{loc[at + LocFile::ReferenceOffset], Bytes::ReadS16(loc, at + LocDisplayNumberOffset)};
}

QString SubName(int type, int displayNumber)
{
    const SubType* sub = SubTypeOf(type);
    const QString name = sub != nullptr ? QLatin1String(sub->name) : QStringLiteral("Type %1").arg(type);
    return QStringLiteral("%1-%2").arg(name).arg(displayNumber);
}

std::optional<QString> Failure(std::span<const std::uint8_t> craft, std::span<const std::uint8_t> loc, int entry)
{
    const std::optional<SubEntry> sub = SubAt(loc, entry);
    if (!sub)
        return QStringLiteral("entry %1 of loc.dat is not an X-COM sub").arg(entry);
    const int record = sub->record;
    // Must precede every read of craft: the record number is a loc.dat byte and can be as high as
    // 255. Record 49 needs the file to reach 5500 bytes, where record 50 would start.
    if (record >= RecordCount || RecordOffset(record + 1) > craft.size())
        return QStringLiteral("its record %1 lies beyond craft.dat's %2").arg(record).arg(RecordCount);
    // Two world map objects on one record would be edited as one.
    for (int other = 0; other < LocFile::EntryCount; ++other) {
        const std::size_t at = LocFile::EntrySize * static_cast<std::size_t>(other);
        // Only the type and reference bytes are needed, so an entry cut off after them still
        // counts as a clash, though SubAt would refuse it.
        if (other == entry || at + LocFile::ReferenceOffset >= loc.size())
            continue;
        const std::uint8_t type = loc[at + LocFile::TypeOffset];
        if ((type == LocSubType || type == LocAlienSubType) && loc[at + LocFile::ReferenceOffset] == record)
            return QStringLiteral("its record %1 is also that of entry %2 of loc.dat").arg(record).arg(other);
    }
    // The type is settled before fuel, damage and weapons because their limits come from its row.
    const SubType* type = SubTypeOf(Type(craft, record));
    if (type == nullptr)
        return QStringLiteral("type %1 is not an X-COM sub").arg(Type(craft, record));
    if (auto failed = OutOfRange(QStringLiteral("fuel"), Fuel(craft, record), type->name, type->mostFuel))
        return failed;
    if (auto failed = OutOfRange(QStringLiteral("damage"), Damage(craft, record), type->name, type->mostDamage))
        return failed;
    const int status = StatusCode(craft, record);
    // The code is read unsigned, so there is no lower bound to test.
    if (status >= StatusCount)
        return QStringLiteral("status %1 is not one the game uses").arg(status);
    const int where = Where(craft, record);
    if (where != AtBase && where != UnderWay)
        return QStringLiteral("place %1 is neither at its base nor under way").arg(where);
    for (Side side : {Side::Left, Side::Right}) {
        if (auto failed = WeaponFailure(craft, record, *type, side))
            return failed;
    }
    const int home = HomeEntry(craft, record);
    // Separate for the sake of its wording: 65535 lies past entry 49, so BaseRecord would refuse
    // it too.
    if (home == 0xFFFF)
        return QStringLiteral("it has no home base");
    // Tests whether a record was found, not its number, so base record 0 passes.
    if (!LocFile::BaseRecord(loc, static_cast<unsigned>(home)))
        return QStringLiteral("its home base, entry %1 of loc.dat, is not a base").arg(home);
    return std::nullopt;
}

} // namespace CraftFile
