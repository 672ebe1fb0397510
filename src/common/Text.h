#pragma once

#include <QString>

// Small text helpers shared by the main window and the diplomacy window.

// Inserts a comma before every group of three digits counted from the right,
// by the length of the text and the sign of the number at its start.
[[nodiscard]] QString GroupThousands(const QString& text);

// "0" before a one-character text, "00" for the empty text, anything else unchanged.
[[nodiscard]] QString PadTwo(const QString& text);

// Month number as decimal text ("0" = January) to its short name; the empty text otherwise.
[[nodiscard]] QString MonthName(const QString& text);

// What reading a typed number found.
struct TypedNumber {
    bool isNumber = false; // the text began with a number (after blanks and a sign)
    double value = 0.0;    // the number read; 0 when there was none
};

// Reads a number from the start of a typed answer: blanks are ignored wherever
// they stand, then an optional sign, digits, an optional decimal point and digits.
// Reading stops at the first character that cannot continue the number.
[[nodiscard]] TypedNumber ReadNumber(const QString& text);

// The text with every comma taken out.
[[nodiscard]] QString RemoveCommas(const QString& text);

// Reads a typed amount, in which commas may group the digits: the commas are
// taken out, then the number is read as ReadNumber does. An entry with no
// digit left ("abc", blanks, ",,,", "-", ".") is no number, never 0.
[[nodiscard]] TypedNumber ReadTypedAmount(const QString& text);

// Rounds to the nearest whole number, a half going to the even neighbour.
[[nodiscard]] double RoundHalfEven(double value);
