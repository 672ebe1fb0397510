#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

// Layout of base.dat: eight base records of 296 bytes, back to back.
namespace BaseFile {
inline constexpr int BaseCount = 8;
inline constexpr std::size_t RecordSize = 296;
inline constexpr std::size_t NameOffset = 0;       // 15 bytes, zero-terminated unless full
inline constexpr std::size_t NameLength = 15;
inline constexpr std::size_t FacilityOffset = 218; // 36 facility codes, row by row
inline constexpr std::size_t DaysOffset = 254;     // 36 days-left bytes, same order
inline constexpr int CellCount = 36;             // 6 rows of 6 cells
inline constexpr std::size_t MinimumLength = 7 * RecordSize + DaysOffset + CellCount;
static_assert(MinimumLength == 2362);
inline constexpr std::uint8_t EmptyCode = 0xFF;

// The record offset of base 1 to 8; 0 for any other number.
[[nodiscard]] std::size_t BaseOffset(int base);

// The text a grid button shows for a facility code, with its line break; the
// empty text for codes 0x14 to 0xFE, which name no facility.
[[nodiscard]] QString FacilityName(std::uint8_t code);

// The days line under a facility's name: a line break and "1 Day" or "2 Days"
// to "46 Days"; the empty text for 0 and 47 to 255.
[[nodiscard]] QString DaysText(std::uint8_t days);

// Positions in base.dat of a cell's facility code and days byte.
[[nodiscard]] std::size_t FacilityAt(int base, int cell);
[[nodiscard]] std::size_t DaysAt(int base, int cell);

// A grid button's caption: the facility's name followed by the days line.
[[nodiscard]] QString CellCaption(std::span<const std::uint8_t> image, int base, int cell);

// A base's name: its name bytes up to the first zero byte.
[[nodiscard]] QString BaseName(std::span<const std::uint8_t> image, int base);

// A record is in use when one of its 15 name bytes is not zero; base 1 always is.
[[nodiscard]] bool RecordInUse(std::span<const std::uint8_t> image, int base);

} // namespace BaseFile
