#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Little-endian reads and writes over a byte image. Callers check lengths once,
// where a file is read; these functions assume the bytes are there.
namespace Bytes {

[[nodiscard]] inline std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Two bytes as a signed 16-bit value: up to 32767 as stored, from 32768 on less 65536.
[[nodiscard]] inline int ReadS16(std::span<const std::uint8_t> b, std::size_t at)
{
    const int u = ReadU16(b, at);
    return u <= 32767 ? u : u - 65536;
}

[[nodiscard]] inline std::int32_t ReadS32(std::span<const std::uint8_t> b, std::size_t at)
{
    const std::uint32_t u = static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8
        | static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    return static_cast<std::int32_t>(u);
}

// Writes the unsigned form of a signed 16-bit value: low byte at lowAt, high byte at highAt.
inline void WriteS16(std::span<std::uint8_t> b, std::size_t highAt, std::size_t lowAt, int value)
{
    const unsigned u = static_cast<unsigned>(value < 0 ? value + 65536 : value) & 0xFFFFu;
    b[highAt] = static_cast<std::uint8_t>(u / 256);
    b[lowAt] = static_cast<std::uint8_t>(u % 256);
}

inline void WriteS32(std::span<std::uint8_t> b, std::size_t at, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    b[at] = static_cast<std::uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((u >> 8) & 0xFF);
    b[at + 2] = static_cast<std::uint8_t>((u >> 16) & 0xFF);
    b[at + 3] = static_cast<std::uint8_t>((u >> 24) & 0xFF);
}

} // namespace Bytes
