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
inline constexpr int CellCount = 36;
inline constexpr int GridSide = 6;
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

// Cells run row by row, the grid buttons Command1 to Command36 column by
// column; the mapping between them is its own inverse.
[[nodiscard]] int ButtonOfCell(int cell); // 1 to 36
[[nodiscard]] int CellOfButton(int button); // 0 to 35

// Positions in base.dat of a cell's facility code and days byte.
[[nodiscard]] std::size_t FacilityAt(int base, int cell);
[[nodiscard]] std::size_t DaysAt(int base, int cell);

// A grid button's caption: the facility's name followed by the days line.
[[nodiscard]] QString CellCaption(std::span<const std::uint8_t> image, int base, int cell);

// A base's name: its name bytes up to the first zero byte.
[[nodiscard]] QString BaseName(std::span<const std::uint8_t> image, int base);

// The base name line of the main window for a base.
[[nodiscard]] QString BaseNameLine(std::span<const std::uint8_t> image, int base);

// A record is in use when one of its 15 name bytes is not zero; base 1 always is.
[[nodiscard]] bool RecordInUse(std::span<const std::uint8_t> image, int base);

// What a screen reader says for the grid and the base buttons. A cell's place
// on the grid: "Row 2, column 5".
[[nodiscard]] QString CellPlace(int cell);
// A facility's name on one line, "Wide Array Sonar"; "unknown facility" for a
// code that names none.
[[nodiscard]] QString SpokenFacilityName(std::uint8_t code);
// A grid button as a player reads it: "Row 2, column 5: Laboratory, 5 days",
// the days said only when the button shows them.
[[nodiscard]] QString CellAccessibleName(std::span<const std::uint8_t> image, int base, int cell);
// A base button's tool tip, "Show Base 3".
[[nodiscard]] QString ShowBaseText(int base);
// A base button with the base it shows: "Show Base 3: Coral Ridge";
// "Show Base 3: not in use" for a record not in use, ": no name" for one in
// use whose name is empty.
[[nodiscard]] QString BaseButtonAccessibleName(std::span<const std::uint8_t> image, int base);
} // namespace BaseFile
