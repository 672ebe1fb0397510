#pragma once

#include "session/CountryEdits.h"

#include <QString>

#include <cstdint>
#include <span>

// What a screen reader says for the controls of the two windows that show the
// game's bytes: the grid, the base buttons and the diplomacy values.
namespace Spoken {

// A cell's place on the grid (cells row by row, 0 to 35): "Row 2, column 5".
[[nodiscard]] QString CellPlace(int cell);

// A facility's name on one line, "Wide Array Sonar"; "unknown facility" for a
// code that names none.
[[nodiscard]] QString FacilityName(std::uint8_t code);

// A grid button as a player reads it: "Row 2, column 5: Laboratory, 5 days",
// the days said only when the button shows them.
[[nodiscard]] QString CellName(std::span<const std::uint8_t> base, int baseNumber, int cell);

// A base button's tool tip, and its name before a game is shown: "Show Base 3".
[[nodiscard]] QString ShowBaseText(int baseNumber);

// A base button with the base it shows: "Show Base 3: Coral Ridge";
// "Show Base 3: not in use" for a record not in use, ": no name" for one in
// use whose name is empty.
[[nodiscard]] QString BaseButtonName(std::span<const std::uint8_t> base, int baseNumber);

// A diplomacy value button (rows 0 to 15): the country, the field and the
// caption it shows, "USA status 2", "Russia funding 1,825", "UK change -12".
[[nodiscard]] QString CountryValueName(std::span<const std::uint8_t> diplom, int row, CountryField field);

} // namespace Spoken
