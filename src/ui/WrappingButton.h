#pragma once

#include <QPushButton>

// A push button whose caption keeps its line breaks and wraps a line that is
// too wide for the button between words, as the grid's captions need.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
