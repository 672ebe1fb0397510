/*
 * Text stays literal by three routes: labels are fixed to the plain format, captions and titles
 * get their special marks doubled, and one application-wide event filter answers tooltip events
 * before the widget receives them.
 */
#include "ui/widgets/PlainText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

PlainLabel::PlainLabel(QWidget* parent, Qt::WindowFlags flags) : PlainLabel(QString(), parent)
{
    if (flags)
        setWindowFlags(flags);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    // Set before the text, so that the text is never examined for markup.
    setTextFormat(Qt::PlainText);
    setText(text);
}

QString PlainCaption(QString text)
{
    // Most captions have no '&': they pass through untouched, not copied.
    if (text.contains(u'&'))
        text.replace(u'&', QStringLiteral("&&"));
    return text;
}

QString PlainWindowTitle(const QString& title)
{
    QString plain = title;
    plain.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return plain;
}

namespace {

// Shows a widget's tooltip itself, escaped, in place of the toolkit's guess.
class PlainToolTipFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        // A widget with no tip of its own still gets the event and can answer it itself.
        if (tip.isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        // The escaped text is itself rich text: "a<b" goes in as "a&lt;b" and shows as typed.
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpacePre), widget, {},
                           widget->toolTipDuration());
        return true;
    }
};

} // namespace

void ShowToolTipsAsPlainText()
{
    static QPointer<QObject> filter;
    // The filter belongs to the application, so the pointer clears itself when that is destroyed.
    if (filter != nullptr || qApp == nullptr)
        return;
    filter = new PlainToolTipFilter(qApp);
    qApp->installEventFilter(filter);
}
