#pragma once

#include <cstddef>

// Layout of liglob.dat, as far as the editor uses it.
namespace LiglobFile {
inline constexpr std::size_t MoneyOffset = 0; // signed 32-bit little-endian: the player's funds
inline constexpr std::size_t MinimumLength = MoneyOffset + 4;
} // namespace LiglobFile
