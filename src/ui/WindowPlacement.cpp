#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Centres its window at the first Show event. The window's frame is not known
// then: a reparenting window manager adds it when it maps the window, around
// the place asked for, so that a window placed at the screen's top edge gets
// its title bar above the screen. When the window is first exposed, it is
// framed; a frame that lies off the available area is placed again. Then the
// filter goes away.
class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && m_handle == nullptr) {
            CentreOnScreen(m_window);
            m_handle = m_window.windowHandle();
            if (m_handle != nullptr)
                m_handle->installEventFilter(this);
            m_window.removeEventFilter(this);
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()) {
            m_handle->removeEventFilter(this);
            deleteLater();
            PlaceFrameOnScreen(*m_handle);
        }
        return false;
    }

private:
    static void PlaceFrameOnScreen(QWindow& handle)
    {
        const QScreen* screen = handle.screen();
        const QRect frame = handle.frameGeometry();
        if (screen != nullptr && !screen->availableGeometry().contains(frame.topLeft()))
            handle.setFramePosition(CentredTopLeft(frame.size(), screen->availableGeometry()));
    }

    QWidget& m_window;
    QWindow* m_handle = nullptr;
};

} // namespace

QPoint CentredTopLeft(const QSize& frame, const QRect& available)
{
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(available.center());
    return {std::max(placed.left(), available.left()), std::max(placed.top(), available.top())};
}

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen())
        window.move(CentredTopLeft(window.frameGeometry().size(), screen->availableGeometry()));
}

void CentreWhenFirstShown(QWidget& window)
{
    window.installEventFilter(new FirstShowCentring(window));
}
