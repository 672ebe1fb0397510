/*
 * Moves the focus between the facility buttons with one event filter installed on all of them. An
 * arrow key becomes a step in rows or columns, BaseFile finds the cell beside the watched
 * button's, and that cell's button gets the focus.
 */
#include "ui/GridArrowKeys.h"

#include "formats/BaseFile.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class GridArrows : public QObject {
public:
    GridArrows(const std::array<QPushButton*, 36>& grid, QObject* parent) : QObject(parent), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the number pad carry the keypad modifier and count as plain ones; with Shift,
        // Ctrl or Alt the key goes on to the button.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int rows = 0;
        int columns = 0;
        switch (key->key()) {
        case Qt::Key_Left: columns = -1; break;
        case Qt::Key_Right: columns = 1; break;
        case Qt::Key_Up: rows = -1; break;
        case Qt::Key_Down: rows = 1; break;
        default: return false;
        }
        const int cell = BaseFile::CellBeside(CellOf(watched), rows, columns);
        if (cell >= 0)
            m_grid[static_cast<std::size_t>(BaseFile::ButtonOfCell(cell) - 1)]->setFocus(
                rows + columns > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Taken even at the edge, or the button would move the focus by its own rule.
        return true;
    }

private:
    int CellOf(const QObject* button) const
    {
        for (std::size_t i = 0; i < m_grid.size(); ++i) {
            if (m_grid[i] == button)
                return BaseFile::CellOfButton(static_cast<int>(i) + 1);
        }
        return -1;
    }

    std::array<QPushButton*, 36> m_grid;
};

} // namespace

void MoveOverGridWithArrows(const std::array<QPushButton*, 36>& grid)
{
    // The first button owns the filter.
    auto* arrows = new GridArrows(grid, grid[0]);
    for (QPushButton* button : grid)
        button->installEventFilter(arrows);
}
