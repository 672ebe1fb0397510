#include "app/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Centres its window at the first Show event. The window's frame is not known
// then: a reparenting window manager adds it when it maps the window, around
// the place asked for, so that a window placed at the screen's top edge gets
// its title bar above the screen. By the first paint the frame is known, and a
// frame that then lies off the available area is placed again; then the filter
// goes away.
class FirstShowCentring : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            CentreOnScreen(*window);
        } else if (event->type() == QEvent::Paint && m_shown) {
            watched->removeEventFilter(this);
            deleteLater();
            // Moved once the paint is done, not in its middle.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    const QScreen* screen = window->screen();
                    if (screen != nullptr && !screen->availableGeometry().contains(window->frameGeometry().topLeft()))
                        CentreOnScreen(*window);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_shown = false;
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
    window.installEventFilter(new FirstShowCentring(&window));
}
