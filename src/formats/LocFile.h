#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Layout of loc.dat: the world map's 50 objects, 20 bytes each. Other files
// point at a base through its entry here, not through its base.dat record.
namespace LocFile {
inline constexpr int EntryCount = 50;
inline constexpr std::size_t EntrySize = 20;
inline constexpr std::size_t TypeOffset = 0;      // what the entry is
inline constexpr std::size_t ReferenceOffset = 1; // for a base, its base.dat record 0 to 7
inline constexpr std::uint8_t BaseType = 3;

// The base.dat record, 0 to 7, of the base an entry stands for; none when the
// entry is not a base, names no base record, or lies beyond the file (loc.dat
// is read whatever its length).
[[nodiscard]] std::optional<int> BaseRecord(std::span<const std::uint8_t> loc, unsigned entry);
} // namespace LocFile
