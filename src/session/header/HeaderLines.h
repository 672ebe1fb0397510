#pragma once

#include <QString>

#include <cstdint>
#include <span>

// The three header lines of the main window each begin with their prefix;
// before a game is loaded they show the prefix alone. The money line is the
// money command's (Money.h), the line a save name rebuilds the rename's (SaveName.h).
namespace HeaderLine {
inline const QString SavePrefix = QStringLiteral("Save Info:  ");
inline const QString MoneyPrefix = QStringLiteral("Money: ");
inline const QString BasePrefix = QStringLiteral("Base Name: ");

// The base name line of a base 1 to 8 in base.dat: the prefix and the base's name.
[[nodiscard]] QString BaseNameLine(std::span<const std::uint8_t> base, int baseNumber);

// The save-info line as a load shows it from saveinfo.dat: the prefix, the save
// name and the date-time text.
[[nodiscard]] QString SaveInfoLine(std::span<const std::uint8_t> saveInfo);
} // namespace HeaderLine
