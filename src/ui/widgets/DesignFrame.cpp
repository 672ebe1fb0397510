#include "ui/widgets/DesignFrame.h"

#include <QPainter>
#include <QStyle>

void DesignFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // A thin line all round, its top through the middle of the caption, with
    // corners rounded to a radius of two pixels. The straight runs are whole
    // pixels and are filled as such; only the four corners are drawn smoothed.
    // (One smoothed line round the whole frame goes through the rasterizer
    // scan line by scan line, and for a frame this tall that hands the fill to
    // the paint engine's worker threads, started for it at the first paint.)
    const QColor color = palette().mid().color();
    constexpr int radius = 2;
    const int top = metrics.height() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(QRect(radius, top, width() - 2 * radius, 1), color);
    painter.fillRect(QRect(radius, bottom, width() - 2 * radius, 1), color);
    painter.fillRect(QRect(0, top + radius, 1, bottom - top - 2 * radius + 1), color);
    painter.fillRect(QRect(right, top + radius, 1, bottom - top - 2 * radius + 1), color);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF corner(0.5, top + 0.5, 2 * radius, 2 * radius);
    const qreal across = right - 2 * radius;
    const qreal down = bottom - top - 2 * radius;
    painter.drawArc(corner, 90 * 16, 90 * 16);
    painter.drawArc(corner.translated(across, 0), 0, 90 * 16);
    painter.drawArc(corner.translated(0, down), 180 * 16, 90 * 16);
    painter.drawArc(corner.translated(across, down), 270 * 16, 90 * 16);
    if (title().isEmpty())
        return;
    // The caption stands on the line, on the window's own background.
    const int padding = 2;
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 2 * padding, metrics.height());
    painter.fillRect(caption, palette().window());
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
