#pragma once

#include <QGroupBox>

// A frame that carries its caption in its top border line, where the window
// designs leave room for it above the controls inside.
class DesignFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
