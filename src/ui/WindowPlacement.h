#pragma once

#include <QScrollArea>

class QPoint;
class QRect;
class QSize;
class QWidget;

// Where a window's frame of this size goes on a screen's available area: in
// its middle, but never with the top-left corner outside it, so that a window
// larger than the screen keeps its title bar and menus on the screen.
[[nodiscard]] QPoint CentredTopLeft(const QSize& frame, const QRect& available);

// The size a window of this designed size opens at in `room`, the available
// area less the window's frame: the designed size where it fits, else as much
// of it as fits. Where the window's contents scroll (`scrollBar`, the width of
// a scroll bar, above 0), a side that is cut gets a scroll bar, which takes
// room from the other side.
[[nodiscard]] QSize FittedSize(const QSize& designed, const QSize& room, int scrollBar);

// Sizes and centres the window on its screen when it is first shown, and only
// then: at its designed size (the size it was given before it was shown, else
// its size hint) where that fits the screen's available area with its frame,
// else at the available size, its title bar on the screen. A window with a
// DesignedPage scrolls its page where it is cut, and is never made larger
// than its design.
void FitWhenFirstShown(QWidget& window);

// A window's contents as designed: a page of a fixed size, its controls at
// their designed places and sizes. Where the window is smaller than the page,
// the page scrolls, and it scrolls the focused control into view whenever the
// focus moves (Tab, an access key, a click). The keys stay with the controls:
// the area takes none of them for scrolling and is no stop of its own for Tab.
class DesignedPage : public QScrollArea {
public:
    // Takes over `page`, sized as designed.
    explicit DesignedPage(QWidget* page, QWidget* parent = nullptr);

    // Moves the controls placed on `window` itself onto a page of `designed`
    // size in a DesignedPage that fills the window. The controls keep their
    // places, their order for Tab and the focus.
    static DesignedPage* TakeControlsOf(QWidget& window, const QSize& designed);

    [[nodiscard]] QSize sizeHint() const override;

    // Scrolls so that the control is in view, as far as the viewport holds it.
    void BringIntoView(QWidget& control);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Scrolls the DesignedPage a part of a window lies on (a panel that opens) so
// that the part is in view, and the focused control with it where both do not
// fit. Does nothing for a part on no such page.
void ShowInView(QWidget& part);
