#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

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

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void CentreWhenFirstShown(QWidget& window)
{
    window.installEventFilter(new FirstShowCentring(&window));
}
