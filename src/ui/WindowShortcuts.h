#pragma once

class QWidget;

// Gives a window's own shortcuts (those of its menus' items and of its
// actions) the first say over every key the window receives, wherever the
// focus is in it: a text box that binds the same key itself (on X11, Ctrl+U
// deletes to the start of the line) no longer keeps it from the window. The
// keys are read from the actions whenever one is pressed, so a shortcut added
// later counts as well. Keys go on to the focused control as before where no
// enabled action of the window has them.
void GiveWindowShortcutsPriority(QWidget& window);
