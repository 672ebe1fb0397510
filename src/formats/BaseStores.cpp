/*
 * Locates, reads and writes the item counts of a base's stores in an image of base.dat, and
 * locates its engineers and scientists. The positions all build on BaseFile::BaseOffset, and the
 * caller passes the image in each time, so nothing is cached here. WriteCount checks base, slot
 * and count, whereas ReadCount relies on its caller for a valid base, slot and image length.
 */
#include "formats/BaseStores.h"

#include "formats/BaseFile.h"
#include "common/Bytes.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace BaseStores {

namespace {

// The items' names as the game shows them, by store slot.
constexpr std::array<Item, 90> Items = {{
    {0, "Ajax Launcher"},
    {1, "D.U.P. Head Launcher"},
    {2, "Craft Gas Cannon"},
    {3, "P.W.T. Cannon"},
    {4, "Gauss Cannon"},
    {5, "Sonic Oscillator"},
    {6, "Ajax Torpedoes"},
    {7, "D.U.P. Head Torpedoes"},
    {8, "Gas Rounds (x50)"},
    {9, "P.W.T. Ammo"},
    {10, "Coelacanth/G. Cannon"},
    {11, "Coelacanth/Aqua Jet"},
    {12, "Coelacanth/Gauss"},
    {13, "Displacer/Sonic"},
    {14, "Displacer/P.W.T."},
    {15, "Dart Gun"},
    {16, "Dart Clip"},
    {17, "Jet Harpoon"},
    {18, "Harpoon Clip"},
    {19, "Gas Cannon"},
    {20, "GC-AP Bolts"},
    {21, "GC-HE Bolts"},
    {22, "GC-Phosphorous Bolts"},
    {23, "Hydro-Jet Cannon"},
    {24, "HJ-AP Ammo"},
    {25, "HJ-HE Ammo"},
    {26, "HJ-P Ammo"},
    {27, "Torpedo Launcher"},
    {28, "Small Torpedo"},
    {29, "Large Torpedo"},
    {30, "Phosphor Torpedo"},
    {31, "Gauss Pistol"},
    {32, "Gauss Rifle"},
    {33, "Heavy Gauss"},
    {34, "Magna-Blast Grenade"},
    {35, "Dye Grenade"},
    {36, "Particle Disturbance Grenade"},
    {37, "Magna-Pack Explosive"},
    {38, "Particle Disturbance Sensor"},
    {39, "Medi-Kit"},
    {40, "M.C. Disruptor"},
    {41, "Thermal Tazer"},
    {42, "Chemical-flare"},
    {43, "Vibro Blade"},
    {44, "Thermic Lance"},
    {45, "Heavy Thermic Lance"},
    {49, "Sonic Cannon"},
    {50, "Cannon Power Clip"},
    {51, "Sonic-Blasta Rifle"},
    {52, "Blasta Power Clip"},
    {53, "Sonic Pistol"},
    {54, "Pistol Power Clip"},
    {55, "Disruptor Pulse Launcher"},
    {56, "Disruptor Ammo"},
    {57, "Thermal Shok Launcher"},
    {58, "Thermal Shok Bomb"},
    {59, "Sonic Pulser"},
    {60, "Zrbite"},
    {61, "M.C. Reader"},
    {62, "Gauss Pistol Clip"},
    {63, "Gauss Rifle Clip"},
    {64, "Heavy Gauss Clip"},
    {65, "Aquatoid Corpse"},
    {66, "Gill Man Corpse"},
    {67, "Lobster Man Corpse"},
    {68, "Tasoth Corpse"},
    {69, "Calcinite Corpse"},
    {70, "Deep One Corpse"},
    {71, "Bio-Drone Corpse"},
    {72, "Tentaculat Corpse"},
    {73, "Triscene Corpse"},
    {74, "Hallucinoid Corpse"},
    {75, "Xarquid Corpse"},
    {80, "Ion-Beam Accelerators"},
    {81, "Magnetic Navigation"},
    {82, "Alien Sub Construction"},
    {83, "Alien Cryogenics"},
    {84, "Alien Cloning"},
    {85, "Alien Learning Arrays"},
    {86, "Alien Implanter"},
    {87, "Examination Room"},
    {88, "Aqua Plastics"},
    {89, "Alien Re-animation Zone"},
    {90, "Plastic Aqua-Armor"},
    {91, "Ion Armor"},
    {92, "Mag. Ion Armor"},
    {93, "Solid Harpoon Bolts"},
    {94, "Aqua Jet Torpedoes"},
    {95, "P.W. Torpedo"},
    {96, "Gauss Cannon Ammo"},
}};

// Stops the build when slots are out of order. Equal neighbours would pass, and so would a table
// that disagrees with Offered, so change both together.
static_assert(std::is_sorted(Items.begin(), Items.end(), [](const Item& a, const Item& b) { return a.slot < b.slot; }));

} // namespace

std::span<const Item> OfferedItems()
{
    return Items;
}

bool Offered(int slot)
{
    // These ranges mirror the table: 46, 27 and 17 slots make its 90 items, with 46 to 48 and 76
    // to 79 left out.
    return (slot >= 0 && slot <= 45) || (slot >= 49 && slot <= 75) || (slot >= 80 && slot <= 96);
}

std::size_t CountAt(int base, int slot)
{
    // Each count takes two bytes: base 2, slot 10 is at 296 + ItemsOffset + 20. A base outside 1
    // to 8 gets record offset 0 and so lands in base 1.
    return BaseFile::BaseOffset(base) + ItemsOffset + 2 * static_cast<std::size_t>(slot);
}

std::size_t EngineersAt(int base)
{
    return BaseFile::BaseOffset(base) + EngineersOffset;
}

std::size_t ScientistsAt(int base)
{
    return BaseFile::BaseOffset(base) + ScientistsOffset;
}

int ReadCount(std::span<const std::uint8_t> image, int base, int slot)
{
    // The stored value is not held to LeastCount and MostCount: bytes 0xFF 0xFF come back as -1.
    return Bytes::ReadS16(image, CountAt(base, slot));
}

void WriteCount(std::span<std::uint8_t> image, int base, int slot, int count)
{
    // Without this check base 9 would overwrite a count of base 1, and slot 46 would change bytes
    // of no offered item. A refused call leaves the image as it was and reports nothing.
    if (base < 1 || base > BaseFile::BaseCount || !Offered(slot) || count < LeastCount || count > MostCount)
        return;
    const std::size_t at = CountAt(base, slot);
    // WriteS16 takes the high byte's position first, though the low byte comes first in the image:
    // 300 is stored as 44, then 1.
    Bytes::WriteS16(image, at + 1, at, count);
}

bool HasStaff(std::span<const std::uint8_t> image, int base)
{
    // Tests the image's length, not the number of staff. BaseFile::MinimumLength is 2362 while
    // eight full records take 2368 bytes, so that minimum alone does not cover the last six bytes
    // of base 8.
    return ScientistsAt(base) < image.size();
}

} // namespace BaseStores
