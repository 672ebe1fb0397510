#pragma once

#include <QPixmap>
#include <QPushButton>

class QStyleOptionButton;

// A push button whose caption keeps its line breaks and wraps a line that is
// too wide for the button between words, as the grid's captions need.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // The button as the style draws it without a caption: bevel, and focus
    // frame when it has the focus. Kept once drawn for each size and state.
    [[nodiscard]] static QPixmap Face(const QStyleOptionButton& option, const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
};
