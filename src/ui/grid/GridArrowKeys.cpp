/*
 * Filters the events of the 36 buttons before they handle them: a press is recorded as coming from
 * key or mouse, Return and Enter become clicks, and arrows move the focus by way of cell numbers.
 */
#include "ui/grid/GridArrowKeys.h"

#include "ui/grid/GridButtons.h"

#include <QKeyEvent>
#include <QPushButton>

GridKeys::GridKeys(const std::array<QPushButton*, 36>& grid, QObject* parent) : QObject(parent), m_grid(grid)
{
    for (QPushButton* button : grid)
        button->installEventFilter(this);
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        m_pressedByKey = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's arrows and Enter count too; with Shift, Ctrl or Alt held, the key passes on
    // untouched.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int rows = 0;
    int columns = 0;
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        m_pressedByKey = true;
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A push button outside a dialog takes no Return of its own.
        m_pressedByKey = true;
        // A held key clicks once; its repeats are swallowed.
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    case Qt::Key_Left: columns = -1; break;
    case Qt::Key_Right: columns = 1; break;
    case Qt::Key_Up: rows = -1; break;
    case Qt::Key_Down: rows = 1; break;
    default: return false;
    }
    // Right on Command1: cell 0 leads to cell 1, which is button 7, so m_grid[6] gets the focus.
    const int cell = GridButtons::CellBeside(CellOf(watched), rows, columns);
    if (cell >= 0)
        m_grid[static_cast<std::size_t>(GridButtons::ButtonOfCell(cell) - 1)]->setFocus(
            rows + columns > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Taken at the edge as well, or the button's own arrow handling could move the focus.
    return true;
}

int GridKeys::CellOf(const QObject* button) const
{
    for (std::size_t i = 0; i < m_grid.size(); ++i) {
        if (m_grid[i] == button)
            return GridButtons::CellOfButton(static_cast<int>(i) + 1);
    }
    return -1;
}
