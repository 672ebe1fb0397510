/*
 * Swaps row and column to turn cells into buttons and back, and steps between cells.
 */
#include "ui/grid/GridButtons.h"

namespace GridButtons {

int ButtonOfCell(int cell)
{
    return Side * (cell % Side) + cell / Side + 1;
}

int CellOfButton(int button)
{
    return ButtonOfCell(button - 1) - 1;
}

int CellBeside(int cell, int rows, int columns)
{
    if (cell < 0 || cell >= CellCount)
        return -1;
    const int row = cell / Side + rows;
    const int column = cell % Side + columns;
    // Row and column are checked apart: one right of cell 5 would otherwise be cell 6, a row down.
    if (row < 0 || row >= Side || column < 0 || column >= Side)
        return -1;
    return row * Side + column;
}

} // namespace GridButtons
