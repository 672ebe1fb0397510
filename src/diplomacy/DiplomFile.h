#pragma once

#include <cstddef>

// Layout of diplom.dat: sixteen country records of 36 bytes.
namespace DiplomFile {
inline constexpr int CountryCount = 16;
inline constexpr std::size_t RecordSize = 36;
inline constexpr std::size_t StatusOffset = 2;   // unsigned byte
inline constexpr std::size_t FundingOffset = 6;  // signed 16-bit little-endian, $k
inline constexpr std::size_t ChangeOffset = 28;  // signed 16-bit little-endian, $k
inline constexpr std::size_t MinimumLength = (CountryCount - 1) * RecordSize + ChangeOffset + 2;
static_assert(MinimumLength == 570);
} // namespace DiplomFile
