#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

// Layout of saveinfo.dat, as far as the editor uses it. The bytes between the
// fields are not interpreted.
namespace SaveInfoFile {
inline constexpr std::size_t NameOffset = 2;    // 25 bytes, zero-terminated unless full
inline constexpr std::size_t NameLength = 25;
inline constexpr std::size_t YearOffset = 28;   // signed 16-bit little-endian
inline constexpr std::size_t MonthOffset = 30;  // 0 = January
inline constexpr std::size_t DayOffset = 32;
inline constexpr std::size_t HourOffset = 34;
inline constexpr std::size_t MinuteOffset = 36;
inline constexpr std::size_t MinimumLength = MinuteOffset + 1;
static_assert(MinimumLength == 37);
// Not zero when the game was saved during a mission: the aquanauts in the
// fight are then held in the mission's own files and copied back after it.
inline constexpr std::size_t MissionOffset = 0x26;

// Two blanks, hour:minute, two blanks, month name, day and the signed year.
[[nodiscard]] QString DateTimeText(std::span<const std::uint8_t> image);

// The save name: the name bytes up to the first zero byte.
[[nodiscard]] QString SaveName(std::span<const std::uint8_t> image);

// Whether the save was made during a mission. A file that ends before the
// flag (a load takes it from 37 bytes on) holds no mission.
[[nodiscard]] bool SavedDuringMission(std::span<const std::uint8_t> image);
} // namespace SaveInfoFile
