/*
 * Rounds positions and sizes separately to the nearest pixel: 100 twips give 7.
 */
#include "ui/widgets/Twips.h"

#include <cmath>

int Twips(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}
