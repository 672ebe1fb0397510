#pragma once

// The facility grid on the main window: 36 cells, 6 rows of 6, numbered row by
// row from 0, shown on the buttons Command1 to Command36, which are numbered
// column by column.
namespace GridButtons {
inline constexpr int CellCount = 36;
inline constexpr int Side = 6;

// The mapping between cells and buttons is its own inverse.
[[nodiscard]] int ButtonOfCell(int cell);   // 1 to 36
[[nodiscard]] int CellOfButton(int button); // 0 to 35

// The cell `rows` rows down and `columns` columns right of a cell, as the grid
// shows them; -1 where that lies off the grid.
[[nodiscard]] int CellBeside(int cell, int rows, int columns);
} // namespace GridButtons
