/*
 * Checks the mapping between one-byte codes and Unicode characters, and the fixed-length name
 * fields built on it. Code 0 has two meanings: it ends a stored name, and it answers for a
 * character without a code. A name written with such a character therefore reads back only up to
 * it.
 */
#include "common/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, EveryByteHasOneCharacterAndBack)
{
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never leave the
    // loop.
    for (int code = 1; code <= 255; ++code) {
        const char32_t c = CharOfCode(static_cast<std::uint8_t>(code));
        EXPECT_NE(c, 0u) << code;
        EXPECT_EQ(CharCode(c), code) << code;
    }
}

TEST(CodePageTest, KnownCharacters)
{
    EXPECT_EQ(CharCode(U'A'), 65);
    EXPECT_EQ(CharCode(U' '), 32);
    EXPECT_EQ(CharCode(U'é'), 233);
    EXPECT_EQ(CharCode(U'€'), 0x80);
    EXPECT_EQ(CharCode(U'Ÿ'), 0x9F);
    EXPECT_EQ(CharCode(char32_t{0x81}), 0x81);
    // No code: characters outside the set, and the empty text.
    EXPECT_EQ(CharCode(U'Ж'), 0);
    EXPECT_EQ(CharCode(U'😀'), 0);
    EXPECT_EQ(CharCode(QString()), 0);
    EXPECT_EQ(CharCode(QStringLiteral("ab")), 0);
    EXPECT_EQ(CharCode(QStringLiteral("é")), 233);
}

TEST(CodePageTest, NamesEndAtTheirFirstZeroByte)
{
    const std::vector<std::uint8_t> field = {'A', 'b', 233, 0, 'x', 'y'};
    EXPECT_EQ(NameText(field), QStringLiteral("Abé"));
    const std::vector<std::uint8_t> full(15, 'Z');
    EXPECT_EQ(NameText(full), QString(15, u'Z'));
    EXPECT_EQ(NameText(std::vector<std::uint8_t>{0, 'A'}), QString());
}

TEST(CodePageTest, NameBytesPadWithZerosAndCodeUnknownCharactersAsZero)
{
    EXPECT_EQ(NameBytes(QStringLiteral("AЖc"), 5), (std::vector<std::uint8_t>{'A', 0, 'c', 0, 0}));
    // A character beyond the basic plane counts once.
    EXPECT_EQ(NameBytes(QStringLiteral("😀b"), 3), (std::vector<std::uint8_t>{0, 'b', 0}));
    EXPECT_EQ(CharacterCount(QStringLiteral("😀b")), 2u);
    // A text longer than the field is cut and leaves no closing zero byte.
    EXPECT_EQ(NameBytes(QStringLiteral("abcdef"), 3), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

} // namespace
