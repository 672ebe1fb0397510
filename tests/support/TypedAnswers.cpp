/*
 * Turns a session's choices into the texts typed at its prompts. TypedAnswer draws a category
 * first and then whatever that category needs, all from the same Choices, so the same choices give
 * the same answer. Printable makes such a text fit for one line of the script.
 */
#include "support/TypedAnswers.h"

#include <QByteArray>

#include <algorithm>

namespace ScriptedSession {

namespace {

// An entry is picked by its index, taken modulo the table's size, so adding, removing or moving
// entries changes which answers a recorded input gives.
const QStringList& AnswerTable()
{
    static const QStringList table = {
        // Numbers at and around every limit, and what a number reader trips on.
        "0", "1", "-1", "2", "3", "4", "2.5", "0.4", "3.2", "-0", "+3", " 3 ", "\t2", "1.5",
        "28671", "28672", "-28671", "-28672", "28,671", "30,000", "28671.4", "-2.5", "-28671.5",
        "1000000000", "1000000001", "1,000,000,000", "1000000000.5", "999999999.5", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "-2147483648.5", "4294967295", "4294967296", "-1000000000",
        "99999999999999999999999999999999999999", "0.000000000000000000000000000000000000000000001",
        "1e9", "0x10", "12abc", "abc", "   ", ".", "-", "+-1", "1..2", ",,,", "--5", "5-", "١٢٣",
        // Names at and around both limits, in and out of the code page.
        "Atlantis", "AAAAAAAAAAAAAA", "AAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAAAAA",
        "AAAAAAAAAAAAAAAAAAAAAAAAAA", QString::fromUtf8("Ünïcødé Bäsé"), QString::fromUtf8("Кириллица"),
        QString::fromUtf8("日本語の基地"), QString::fromUtf8("🐙🦑🐚"), QString::fromUtf8("€‚ƒ„…†‡"),
        QString(QChar(0x81)) + QChar(0x8D) + QChar(0x9D), QString::fromUtf8("a\0b", 3), "\x01\x02\x03\x1b",
        "line\nbreak", "\r\n", "\x7f", QString(QChar(0xD800)) + "x", QString::fromUtf8("ÿþý"),
        QString(QChar(0xFFFD)), QString(QChar(0x200B)), QString::fromUtf8("\xF4\x8F\xBF\xBF"),
    };
    return table;
}

// The longest answer a session types.
constexpr qsizetype HugeLength = 20000;

} // namespace

// The cut is made at 40 UTF-16 units, before the conversion to UTF-8. Control bytes, quotes and
// backslashes become hex escapes, so a tab is shown as \x09, while bytes of 0x80 and above pass
// through unchanged.
QString Printable(const QString& text)
{
    std::string out;
    const QByteArray utf8 = text.left(40).toUtf8();
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    // The length reported is that of the whole text, not of the 40 characters shown.
    if (text.size() > 40)
        out += "...(" + std::to_string(text.size()) + " chars)";
    return QString::fromStdString(out);
}

// An empty result counts as Cancel in ScriptedPrompter, so a category that draws no characters
// ends up there too.
QString TypedAnswer(Choices& choices, const QString& defaultText, std::string& kind)
{
    const QStringList& table = AnswerTable();
    const auto fromTable = [&] {
        return table[static_cast<qsizetype>(choices.Below(static_cast<std::uint32_t>(table.size())))];
    };
    switch (choices.Below(8)) {
    case 0: kind = "Cancel"; return {};
    case 1: kind = "the default"; return defaultText;
    case 2:
    case 3: kind = "limits and odd numbers, names in and out of the code page"; return fromTable();
    case 4: {
        kind = "any 32-bit number";
        // This is the largest bound Below accepts. Values from 2^31 up turn negative in the cast.
        const auto value = static_cast<std::int32_t>(choices.Below(0xFFFFFFFFu));
        // Dividing by 7 gives numbers with a fraction: 22 is typed as 3.143.
        return choices.Below(2) == 0 ? QString::number(value) : QString::number(value / 7.0, 'f', 3);
    }
    case 5: {
        kind = "any bytes as UTF-8";
        QByteArray bytes;
        // The count is drawn once, before the loop, and gives 0 to 47 bytes.
        for (std::uint32_t n = choices.Below(48); n > 0; --n)
            bytes += static_cast<char>(choices.Below(256));
        return QString::fromUtf8(bytes);
    }
    case 6: {
        kind = "any UTF-16 code units, lone surrogates too";
        QString text;
        for (std::uint32_t n = choices.Below(32); n > 0; --n)
            text += QChar(static_cast<char16_t>(choices.Below(0x10000)));
        return text;
    }
    default: {
        kind = "huge (up to 20000 characters)";
        const QString piece = fromTable();
        const qsizetype times = 1 + static_cast<qsizetype>(choices.Below(4000));
        // The repeat count is cut so that the text stays within HugeLength: a ten-character entry
        // is repeated at most 2000 times. The inner max keeps the divisor at 1 or more.
        return piece.repeated(std::min(times, HugeLength / std::max<qsizetype>(piece.size(), 1)));
    }
    }
}

} // namespace ScriptedSession
