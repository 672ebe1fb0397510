/*
 * Converts between one-byte name codes and Unicode text. Only 0x80 to 0x9F needs a table;
 * elsewhere code and character number are equal. Both directions use the same table, which keeps
 * them inverse, and 0 means both the end of a name and a character without a code.
 */
#include "common/CodePage.h"

#include <QList>

#include <array>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the unassigned ones keep their own number.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t CharOfCode(std::uint8_t code)
{
    if (code >= 0x80 && code <= 0x9F)
        return HighControls[code - 0x80];
    return code;
}

std::uint8_t CharCode(char32_t character)
{
    if (character == 0)
        return 0;
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<std::uint8_t>(character);
    // U+20AC is found at index 0 and gives 0x80, while U+0080 itself is not in the table and gives
    // 0.
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == character)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return 0;
}

std::uint8_t CharCode(const QString& character)
{
    // UCS-4 turns a surrogate pair into one point, where the QString's own size would be two.
    const QList<uint> points = character.toUcs4();
    if (points.size() != 1)
        return 0;
    return CharCode(static_cast<char32_t>(points.front()));
}

QString NameText(std::span<const std::uint8_t> field)
{
    QString name;
    for (std::uint8_t byte : field) {
        if (byte == 0)
            break;
        const char32_t c = CharOfCode(byte);
        name += QString::fromUcs4(&c, 1);
    }
    return name;
}

std::size_t CharacterCount(const QString& text)
{
    return static_cast<std::size_t>(text.toUcs4().size());
}

std::vector<std::uint8_t> NameBytes(const QString& name, std::size_t fieldLength)
{
    // Zeros first, so a short name is padded. A name that fills the field gets no terminator, and
    // NameText then stops at the field's end.
    std::vector<std::uint8_t> bytes(fieldLength, 0);
    const QList<uint> points = name.toUcs4();
    for (std::size_t i = 0; i < fieldLength && i < static_cast<std::size_t>(points.size()); ++i)
        bytes[i] = CharCode(static_cast<char32_t>(points[static_cast<qsizetype>(i)]));
    return bytes;
}
