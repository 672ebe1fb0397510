#include "app/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Centres its window at the first Show event, then goes away.
class FirstShowCentring : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            CentreOnScreen(*static_cast<QWidget*>(watched));
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }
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
