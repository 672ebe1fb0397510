#pragma once

#include <QString>

// The three header lines of the main window each begin with their prefix;
// before a game is loaded they show the prefix alone.
namespace HeaderLine {
inline const QString SavePrefix = QStringLiteral("Save Info:  ");
inline const QString MoneyPrefix = QStringLiteral("Money: ");
inline const QString BasePrefix = QStringLiteral("Base Name: ");
} // namespace HeaderLine
