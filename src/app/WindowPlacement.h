#pragma once

class QWidget;

// Puts a window, frame and all, in the middle of the screen it is on.
void CentreOnScreen(QWidget& window);
