#pragma once

// The standard icons of the overflow buttons, the one at the end of a menu bar
// whose menus do not fit (and a tool bar's), are read from image files: the
// first such read loads every image-format plugin and the libraries they need,
// at start-up, for a button that shows only when the window is too narrow for
// its menus. Once this is installed those two icons are read when a button
// first draws them, and are then the style's own icons, pixel for pixel.
// Installed over whatever style the application uses (-style included); to be
// called once the QApplication exists and before the first window is built.
void ReadOverflowIconsWhenDrawn();
