#include "ui/widgets/OverflowIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <memory>
#include <optional>

namespace {

// An icon that asks the style for the real one the first time it is needed,
// and from then on is that icon. Copies share what was read.
class IconReadWhenDrawn : public QIconEngine {
public:
    struct Source {
        QPointer<QStyle> style;
        QStyle::StandardPixmap which;
        Qt::LayoutDirection direction;
        std::optional<QIcon> icon;
    };

    explicit IconReadWhenDrawn(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

    QString iconName() override { return Icon().name(); }

    bool isNull() override { return Icon().isNull(); }

    QString key() const override { return QStringLiteral("IconReadWhenDrawn"); }

    QIconEngine* clone() const override { return new IconReadWhenDrawn(m_source); }

private:
    QIcon& Icon()
    {
        Source& source = *m_source;
        if (!source.icon) {
            // The style the icon came from, or the application's if that one
            // has been replaced since.
            QStyle* style = source.style ? source.style.data() : QApplication::style();
            QStyleOption option;
            option.direction = source.direction;
            source.icon = style->standardIcon(source.which, &option);
        }
        return *source.icon;
    }

    std::shared_ptr<Source> m_source;
};

class OverflowIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        const Qt::LayoutDirection direction = option ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        auto source = std::make_shared<IconReadWhenDrawn::Source>(
            IconReadWhenDrawn::Source{baseStyle(), which, direction, std::nullopt});
        return QIcon(new IconReadWhenDrawn(std::move(source)));
    }
};

} // namespace

void ReadOverflowIconsWhenDrawn()
{
    // The proxy takes the current style as its base and owns it from here on.
    QApplication::setStyle(new OverflowIconStyle(QApplication::style()));
}
