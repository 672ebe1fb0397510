#pragma once

#include <cstddef>
#include <cstdint>

// Layout of base.dat: eight base records of 296 bytes, back to back.
namespace BaseFile {
inline constexpr int BaseCount = 8;
inline constexpr std::size_t RecordSize = 296;
inline constexpr std::size_t NameOffset = 0;       // 15 bytes, zero-terminated unless full
inline constexpr std::size_t NameLength = 15;
inline constexpr std::size_t FacilityOffset = 218; // 36 facility codes, row by row
inline constexpr std::size_t DaysOffset = 254;     // 36 days-left bytes, same order
inline constexpr int CellCount = 36;
inline constexpr std::size_t MinimumLength = 7 * RecordSize + DaysOffset + CellCount;
static_assert(MinimumLength == 2362);
inline constexpr std::uint8_t EmptyCode = 0xFF;
} // namespace BaseFile
