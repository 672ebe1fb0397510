#pragma once

// How screen readers are offered two kinds of widget that Qt's own
// accessibility describes poorly on Linux:
// - a list given an accessible name is read by that name, its text being its
//   value (Qt would name it after its current text);
// - a window made of a plain QWidget is a window read by its title (Qt would
//   expose it as a filler with no role of its own).
// Installs the factory once; later calls do nothing.
void InstallAccessibleNames();
