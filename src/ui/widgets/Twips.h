#pragma once

#include <QRect>

// The window layouts are given in twips (1/1440 inch): 15 twips to a logical
// pixel at 96 dpi. Qt scales logical pixels for high-DPI screens.
[[nodiscard]] int Twips(int twips);
[[nodiscard]] QRect TwipsRect(int left, int top, int width, int height);
