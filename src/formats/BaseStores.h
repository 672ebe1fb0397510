#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What a base record of base.dat holds besides its name and grid: the store
// counts of 98 item slots, and the base's engineers and scientists.
namespace BaseStores {
inline constexpr std::size_t ItemsOffset = 0x10; // 98 signed 16-bit counts, slot i at 0x10 + 2i
inline constexpr int SlotCount = 98;
inline constexpr std::size_t EngineersOffset = 290; // one unsigned byte each
inline constexpr std::size_t ScientistsOffset = 291;
static_assert(ItemsOffset + 2 * SlotCount == 0xD4);

// A count can be set from 0 to 32,767; the file may hold any signed 16-bit value.
inline constexpr int LeastCount = 0;
inline constexpr int MostCount = 32767;
inline constexpr int MostStaff = 255;

// A slot of the store table offered for editing, with the item's name.
struct Item {
    int slot;
    const char* name;
};

// The 90 items offered, in the game's order: slots 0 to 45, 49 to 75 and 80
// to 96. Slots 46 to 48 name no valid item, 76 to 79 no item at all, and what
// slot 97 holds is not known: those are never shown or written.
[[nodiscard]] std::span<const Item> OfferedItems();
[[nodiscard]] bool Offered(int slot);

// Positions in base.dat for base 1 to 8.
[[nodiscard]] std::size_t CountAt(int base, int slot); // the low byte; the high byte follows
[[nodiscard]] std::size_t EngineersAt(int base);
[[nodiscard]] std::size_t ScientistsAt(int base);

// A count as the game stores it: signed, little-endian.
[[nodiscard]] int ReadCount(std::span<const std::uint8_t> image, int base, int slot);
// Writes a count of 0 to 32,767 into a slot that is offered; nothing for any other slot or value.
void WriteCount(std::span<std::uint8_t> image, int base, int slot, int count);

// Whether the base's two staff bytes lie inside the image: base.dat is read
// from 2362 bytes on, which ends base 8's record at its last days byte.
[[nodiscard]] bool HasStaff(std::span<const std::uint8_t> image, int base);
} // namespace BaseStores
