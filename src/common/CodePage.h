#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The single-byte character set of names in the game's files: Windows-1252 on
// every platform. The five bytes that have no character there (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so
// every byte 1 to 255 has exactly one character and back.

// The character of a byte 1 to 255; byte 0 gives U+0000.
[[nodiscard]] char32_t CharOfCode(std::uint8_t code);

// The code 1 to 255 of a character, or 0 when it has none.
[[nodiscard]] std::uint8_t CharCode(char32_t character);

// The code of a text holding exactly one character; 0 for the empty text or
// for a character that has no code.
[[nodiscard]] std::uint8_t CharCode(const QString& character);

// The name in a fixed-length field: its bytes up to, not including, the first zero byte.
[[nodiscard]] QString NameText(std::span<const std::uint8_t> field);

// Number of characters of a typed text, counting each character once.
[[nodiscard]] std::size_t CharacterCount(const QString& text);

// Codes a name into a field of the given length: the codes of its characters,
// then zero bytes to the field's end. Characters past the field are dropped.
[[nodiscard]] std::vector<std::uint8_t> NameBytes(const QString& name, std::size_t fieldLength);
