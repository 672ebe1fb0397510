#include "ui/widgets/WrappingButton.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Scan lines drawn at a time. The paint engine hands a fill of more scan lines
// than about a hundred to worker threads, which it starts for it; a grid cell
// is taller than that, and starting those threads at the window's first paint
// costs far more than drawing the cell. Drawn a band of rows at a time, each
// fill stays on the painting thread.
constexpr int BandRows = 16;

// Draws the face in bands of rows into an image. It is drawn turned a quarter
// turn and turned back afterwards: a style that keeps a button's drawing in a
// cache of its own would otherwise draw it there whole, in one go; a turned
// painter makes it draw onto the painter given, and a quarter turn maps pixels
// onto pixels, so the face comes out as the style draws it.
QImage DrawFaceInBands(const QStyle& style, const QStyleOptionButton& option, const QWidget* widget, qreal ratio)
{
    const QSize size = option.rect.size();
    QImage turned(QSize(size.height(), size.width()) * ratio, QImage::Format_ARGB32_Premultiplied);
    turned.setDevicePixelRatio(ratio);
    turned.fill(Qt::transparent);
    QStyleOptionButton face = option;
    face.rect = QRect(QPoint(0, 0), size);
    face.text.clear();
    QPainter painter(&turned);
    for (int top = 0; top < turned.height(); top += BandRows) {
        painter.resetTransform();
        painter.setClipRect(QRectF(0, top / ratio, turned.width() / ratio, BandRows / ratio));
        painter.translate(size.height(), 0);
        painter.rotate(90);
        style.drawControl(QStyle::CE_PushButton, &face, &painter, widget);
    }
    painter.end();
    QImage upright = turned.transformed(QTransform().rotate(-90));
    upright.setDevicePixelRatio(ratio);
    return upright;
}

} // namespace

QPixmap WrappingButton::Face(const QStyleOptionButton& option, const QWidget* widget)
{
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QString key = QStringLiteral("kelpmark-face-%1x%2@%3-s%4-f%5-d%6-p%7-%8")
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(ratio)
                            .arg(uint(option.state))
                            .arg(uint(option.features))
                            .arg(int(option.direction))
                            .arg(option.palette.cacheKey())
                            .arg(quintptr(style));
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = QPixmap::fromImage(DrawFaceInBands(*style, option, widget, ratio));
        QPixmapCache::insert(key, face);
    }
    return face;
}

void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawPixmap(option.rect.topLeft(), Face(option, this));
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(), caption,
                         QPalette::ButtonText);
}
