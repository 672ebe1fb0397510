#pragma once

#include <QObject>

#include <array>

class QPushButton;

// The keyboard on the facility grid. The arrow keys move the focus as the grid
// looks: Left and Right along a row, Up and Down along a column, and nowhere
// past its edge; Tab keeps its own order. Return and Enter press a grid button
// as Space does. `grid` holds Command1 to Command36.
class GridKeys : public QObject {
public:
    GridKeys(const std::array<QPushButton*, 36>& grid, QObject* parent);

    // Whether the last press of a grid button came from the keyboard rather
    // than from the mouse.
    [[nodiscard]] bool LastPressFromKeyboard() const { return m_pressedByKey; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int CellOf(const QObject* button) const;

    std::array<QPushButton*, 36> m_grid;
    bool m_pressedByKey = false;
};
