/*
 * Formats numbers and months for display and reads typed numbers. ReadNumber is the core:
 * ReadTypedAmount strips commas before calling it, and GroupThousands uses its value to tell
 * whether the text's length includes a minus sign. Nothing is kept between calls except the
 * constant month names.
 */
#include "common/Text.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <string>
#include <cmath>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Joins pieces of the text that start at the given 1-based positions.
QString JoinAt(const QString& text, std::initializer_list<int> starts)
{
    // The starts must ascend: "12345" with {3} gives "12" and "345", joined as "12,345".
    QStringList pieces;
    int from = 1;
    for (int start : starts) {
        pieces << text.mid(from - 1, start - from);
        from = start;
    }
    pieces << text.mid(from - 1);
    return pieces.join(u',');
}

} // namespace

QString GroupThousands(const QString& text)
{
    const int length = static_cast<int>(text.size());
    // For a positive number the length is taken as its digit count: "1234567" splits at 2 and 5
    // into "1,234,567". Beyond ten characters the text comes back unchanged.
    if (ReadNumber(text).value > 0) {
        switch (length) {
        case 4: return JoinAt(text, {2});
        case 5: return JoinAt(text, {3});
        case 6: return JoinAt(text, {4});
        case 7: return JoinAt(text, {2, 5});
        case 8: return JoinAt(text, {3, 6});
        case 9: return JoinAt(text, {4, 7});
        case 10: return JoinAt(text, {2, 5, 8});
        default: return text;
        }
    }
    // A negative number spends one place on its sign, so "-123456", also of length 7, splits at 5
    // into "-123,456".
    switch (length) {
    case 5: return JoinAt(text, {3});
    case 6: return JoinAt(text, {4});
    case 7: return JoinAt(text, {5});
    case 8: return JoinAt(text, {3, 6});
    case 9: return JoinAt(text, {4, 7});
    case 10: return JoinAt(text, {5, 8});
    case 11: return JoinAt(text, {3, 6, 9});
    default: return text;
    }
}

QString PadTwo(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("00");
    if (text.size() == 1)
        return u'0' + text;
    return text;
}

QString MonthName(const QString& text)
{
    static const std::array<QString, 12> names = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("Aug"),
        QStringLiteral("Sept"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec"),
    };
    for (std::size_t month = 0; month < names.size(); ++month) {
        // The text must match exactly: "0" to "11" are found, while "00" and "12" give the empty
        // text.
        if (text == QString::number(month))
            return names[month];
    }
    return {};
}

TypedNumber ReadNumber(const QString& text)
{
    std::string digits;
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    bool digitSeen = false;
    for (QChar c : text) {
        if (IsBlank(c))
            continue;
        // A sign counts only before any digit or point; a later one ends the reading, so "5-3"
        // gives 5.
        if ((c == u'+' || c == u'-') && !signSeen && !digitSeen && !pointSeen) {
            signSeen = true;
            negative = c == u'-';
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
            digits += '.';
        } else if (c >= u'0' && c <= u'9') {
            digitSeen = true;
            digits += static_cast<char>(c.unicode());
        } else {
            break;
        }
    }
    if (!digitSeen)
        return {};
    double value = 0.0;
    // The sign was kept out of `digits`, to be applied at the end. On a range error from_chars
    // leaves `value` untouched, so it has to be set by hand below.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double is beyond every limit the editor has; too small is 0.
        const std::string whole = digits.substr(0, digits.find('.'));
        // A nonzero digit before the point means too large; with only zeros or nothing there, the
        // number was too small.
        value = whole.find_first_not_of('0') == std::string::npos ? 0.0 : HUGE_VAL;
    }
    (void)end;
    return {true, negative ? -value : value};
}

QString RemoveCommas(const QString& text)
{
    QString result = text;
    result.remove(u',');
    return result;
}

TypedNumber ReadTypedAmount(const QString& text)
{
    return ReadNumber(RemoveCommas(text));
}

double RoundHalfEven(double value)
{
    // Infinity, which ReadNumber can return, would give NaN when its floor is subtracted.
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1.0;
    // Exactly half: 2.5 has the even floor 2 and stays there, 3.5 goes to 4, and -2.5 has the odd
    // floor -3 and goes to -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}
