#include "ui/DesignFrame.h"

#include <QPainter>
#include <QStyle>

void DesignFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // A thin line all round, its top through the middle of the caption.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().mid().color(), 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF line = QRectF(rect()).adjusted(0.5, metrics.height() / 2 + 0.5, -0.5, -0.5);
    painter.drawRoundedRect(line, 2, 2);
    if (title().isEmpty())
        return;
    // The caption stands on the line, on the window's own background.
    const int padding = 2;
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 2 * padding, metrics.height());
    painter.fillRect(caption, palette().window());
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
