#pragma once

#include <QComboBox>

// A drop-down list with a text box, whose only picks are a choice from the
// opened list (with the mouse or the keys) and Up or Down on the closed list.
// Typing, Return, leaving the box and the mouse wheel pick nothing: a plain
// QComboBox turns "editing finished" (Return, or losing the focus) into
// activated() when the typed text matches an entry, and here it never runs.
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);

    // Shows a text while standing on entry `index` (-1: on none), which Up and
    // Down move from. The start of a text too long for the box is what shows.
    void ShowEntry(int index, const QString& text);

signals:
    // A pick of entry `index`.
    void Picked(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ShowStart();
};
