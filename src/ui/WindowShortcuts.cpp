#include "ui/WindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace {

// Before a key becomes a shortcut, Qt offers it to the focused control as a
// ShortcutOverride event; a control that accepts it keeps the key. This filter
// sees the offer first and declines it for the window's own keys.
class WindowKeysFirst : public QObject {
public:
    explicit WindowKeysFirst(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget*>(watched)->window() != &m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsWindowKey(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()))))
            return false;
        // Declined: the control never sees the offer, and the shortcut runs.
        event->ignore();
        return true;
    }

private:
    bool IsWindowKey(QKeyCombination pressed) const
    {
        QList<QAction*> actions = m_window.actions();
        actions += m_window.findChildren<QAction*>();
        for (const QAction* action : actions) {
            if (!action->isEnabled())
                continue;
            for (const QKeySequence& shortcut : action->shortcuts()) {
                if (!shortcut.isEmpty() && shortcut[0] == pressed)
                    return true;
            }
        }
        return false;
    }

    QWidget& m_window;
};

} // namespace

void GiveWindowShortcutsPriority(QWidget& window)
{
    // On the application, to come before the focused control's own filters
    // and handlers, and to cover controls made after this call.
    QCoreApplication::instance()->installEventFilter(new WindowKeysFirst(window));
}
