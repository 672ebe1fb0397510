#pragma once

#include <functional>

class QObject;

// Naming a control for screen readers makes the toolkit build an accessibility
// event for it, even when no assistive tool listens; for the 36 grid buttons
// that costs as much as their captions. So windows give their controls spoken
// names only while a tool listens, and name them all when one starts.

// Whether an assistive tool listens to the program now.
[[nodiscard]] bool ScreenReaderListens();

// Calls `nameAll` each time an assistive tool starts listening, for as long as
// `context` lives.
void WhenScreenReaderStarts(QObject* context, std::function<void()> nameAll);
