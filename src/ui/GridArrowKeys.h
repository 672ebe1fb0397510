#pragma once

#include <array>

class QPushButton;

// The arrow keys on the facility grid move the focus as the grid looks: Left
// and Right along a row, Up and Down along a column, and nowhere past its
// edge. `grid` holds Command1 to Command36; Tab keeps its own order.
void MoveOverGridWithArrows(const std::array<QPushButton*, 36>& grid);
