/*
 * Checks the helpers of common/Text.h against fixed inputs and expected results: grouping,
 * padding, month names, number reading, rounding and comma removal. The two parameterized suites
 * run each table row as a test of its own, so one failing row does not hide the next. The tests
 * share no state and need no order.
 */
#include "common/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Case {
    const char* in;
    const char* out;
};

class GroupThousandsTest : public testing::TestWithParam<Case> {};

TEST_P(GroupThousandsTest, GroupsByLengthAndSign)
{
    EXPECT_EQ(GroupThousands(QString::fromLatin1(GetParam().in)).toStdString(), GetParam().out);
}

// The sign is not counted as a digit: "-100" and "1000" are both four characters long, but only
// the second gets a comma.
INSTANTIATE_TEST_SUITE_P(Table, GroupThousandsTest, testing::Values(
    Case{"0", "0"}, Case{"100", "100"}, Case{"-100", "-100"}, Case{"999", "999"}, Case{"-999", "-999"},
    Case{"1000", "1,000"}, Case{"1234", "1,234"}, Case{"-1000", "-1,000"}, Case{"-1234", "-1,234"},
    Case{"12345", "12,345"}, Case{"-12345", "-12,345"}, Case{"123456", "123,456"},
    Case{"-123456", "-123,456"}, Case{"1234567", "1,234,567"}, Case{"-1234567", "-1,234,567"},
    Case{"12345678", "12,345,678"}, Case{"123456789", "123,456,789"},
    Case{"1000000000", "1,000,000,000"}, Case{"2147483647", "2,147,483,647"},
    Case{"-2147483648", "-2,147,483,648"}, Case{"-32768", "-32,768"}, Case{"28671", "28,671"},
    // Beyond ten digits the text comes back as it is.
    Case{"12345678901", "12345678901"}, Case{"-12345678901", "-12345678901"},
    // The table's odd rows: text not starting with a number counts as 0.
    Case{"abcde", "ab,cde"}, Case{"0000", "0000"}, Case{"00000", "00,000"}, Case{"", ""}));

TEST(PadTwoTest, PadsShortTexts)
{
    EXPECT_EQ(PadTwo(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(PadTwo(QString()), QStringLiteral("00"));
    EXPECT_EQ(PadTwo(QStringLiteral("0")), QStringLiteral("00"));
    EXPECT_EQ(PadTwo(QStringLiteral("59")), QStringLiteral("59"));
    // Two is a least width, so longer text is not cut.
    EXPECT_EQ(PadTwo(QStringLiteral("100")), QStringLiteral("100"));
}

TEST(MonthNameTest, NamesMonthsCountedFromZero)
{
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "June", "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(MonthName(QString::number(month)).toStdString(), names[month]) << month;
    // The match is on the exact text: "01" is refused although "1" is Feb, and "12" is one past
    // Dec because counting starts at zero.
    for (const char* other : {"01", "12", "A", "", " 1", "255"})
        EXPECT_TRUE(MonthName(QString::fromLatin1(other)).isEmpty()) << other;
}

struct NumberCase {
    const char* in;
    bool isNumber;
    double value;
};

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReadsTheNumberAtTheStart)
{
    const TypedNumber read = ReadNumber(QString::fromUtf8(GetParam().in));
    // Both fields are checked because a value of 0 alone cannot tell failed reading from a typed
    // zero.
    EXPECT_EQ(read.isNumber, GetParam().isNumber);
    EXPECT_DOUBLE_EQ(read.value, GetParam().value);
}

// Spaces are dropped even between digits, so "1 2 3" gives 123. Reading ends where the number
// cannot go on: "1e5" gives 1, and "1,000" gives 1 unless the commas are removed first. The
// literal before "5" is split because the hex escape would otherwise take in the 5.
INSTANTIATE_TEST_SUITE_P(Table, ReadNumberTest, testing::Values(
    NumberCase{"12", true, 12}, NumberCase{"  12  ", true, 12}, NumberCase{"1 2 3", true, 123},
    NumberCase{"-5", true, -5}, NumberCase{"+5", true, 5}, NumberCase{"- 5", true, -5},
    NumberCase{"2.5", true, 2.5}, NumberCase{".5", true, 0.5}, NumberCase{"5.", true, 5},
    NumberCase{"-2.5", true, -2.5}, NumberCase{"12abc", true, 12}, NumberCase{"1.2.3", true, 1.2},
    NumberCase{"5-3", true, 5}, NumberCase{"1e5", true, 1}, NumberCase{"1,000", true, 1},
    NumberCase{"abc", false, 0}, NumberCase{"", false, 0}, NumberCase{"   ", false, 0},
    NumberCase{"-", false, 0}, NumberCase{".", false, 0}, NumberCase{"+-5", false, 0},
    NumberCase{"\xc3\xa9" "5", false, 0}, NumberCase{"٣", false, 0}));

TEST(ReadNumberTest, HugeNumbersStayBeyondEveryLimit)
{
    // 400 nines exceed the largest double, about 1.8e308; the bounds accept infinity as well as a
    // clamped value.
    const QString digits(400, u'9');
    EXPECT_GT(ReadNumber(digits).value, 1e300);
    EXPECT_LT(ReadNumber(u'-' + digits).value, -1e300);
    // 1e-401 is below the smallest double above zero, so it must come out as exactly 0.
    EXPECT_EQ(ReadNumber(QStringLiteral("0.") + QString(400, u'0') + u'1').value, 0.0);
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour)
{
    // Only exact halves look for the even neighbour: 1.5 and 2.5 both give 2. For -0.4 a result of
    // -0.0 passes too, since it compares equal to 0.
    const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {1.5, 2}, {-2.5, -2}, {-1.5, -2},
                                               {0.4, 0}, {0.6, 1}, {-0.4, 0}, {28671.4, 28671}, {7, 7}};
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(RemoveCommasTest, TakesOutEveryComma)
{
    EXPECT_EQ(RemoveCommas(QStringLiteral("1,000,000,001")), QStringLiteral("1000000001"));
    EXPECT_EQ(RemoveCommas(QStringLiteral(",,")), QString());
}

} // namespace
