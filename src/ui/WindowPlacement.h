#pragma once

class QPoint;
class QRect;
class QSize;
class QWidget;

// Where a window's frame of this size goes on a screen's available area: in
// its middle, but never with the top-left corner outside it, so that a window
// larger than the screen keeps its title bar and menus on the screen.
[[nodiscard]] QPoint CentredTopLeft(const QSize& frame, const QRect& available);

// Puts a window, frame and all, in the middle of the screen it is on, as
// CentredTopLeft places it.
void CentreOnScreen(QWidget& window);

// Centres the window on its screen when it is first shown, and only then.
void CentreWhenFirstShown(QWidget& window);
