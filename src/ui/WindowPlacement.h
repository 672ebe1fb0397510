#pragma once

class QWidget;

// Puts a window, frame and all, in the middle of the screen it is on.
void CentreOnScreen(QWidget& window);

// Centres the window on its screen when it is first shown, and only then.
void CentreWhenFirstShown(QWidget& window);
