#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The window's frame as far as it is known before the window is on the
// screen: a window manager frames a window only when it maps it, and then
// most likely as it framed the others.
QMargins ExpectedFrame(const QWidget& window)
{
    if (window.windowHandle() != nullptr && !window.windowHandle()->frameMargins().isNull())
        return window.windowHandle()->frameMargins();
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->windowHandle() != nullptr
            && !other->windowHandle()->frameMargins().isNull())
            return other->windowHandle()->frameMargins();
    }
    return {};
}

// Sizes a window for its screen's available area less the frame, as
// FittedSize has it, and centres it there.
void Fit(QWidget& window, const QSize& designed, const QMargins& frame)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    auto* page = window.findChild<DesignedPage*>(QString(), Qt::FindChildrenRecursively);
    const int scrollBar = page != nullptr ? page->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page) : 0;
    const QSize size = FittedSize(designed, room, scrollBar);
    if (page != nullptr) {
        // Never larger than the design, and its scroll bars where it is cut.
        // Where it fits, its size is fixed, as designed.
        const bool cut = size.width() < designed.width() || size.height() < designed.height();
        window.setMinimumSize(cut ? QSize(0, 0) : designed);
        window.setMaximumSize(cut ? designed + QSize(scrollBar, scrollBar) : designed);
    }
    const QPoint topLeft = CentredTopLeft(size.grownBy(frame), available);
    // Once framed, the window inside its frame is placed and sized in one
    // request, which window managers follow to the pixel.
    if (QWindow* handle = window.windowHandle(); handle != nullptr && handle->isExposed()) {
        window.setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), size));
    } else {
        window.resize(size);
        window.move(topLeft);
    }
}

// Fits its window at the first Show event. The window's frame is not known
// then: a reparenting window manager adds it when it maps the window, around
// the place asked for, so that a window placed at the screen's top edge gets
// its title bar above the screen. When the window is first exposed, it is
// framed as a rule, and it is fitted again with its real frame; a window
// manager that frames it later moves it then, and it is fitted once more.
// Then the filter goes away.
class FirstShowFitting : public QObject {
public:
    explicit FirstShowFitting(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && m_handle == nullptr) {
            // A size given before the show is the design; else the layout's.
            m_designed = m_window.testAttribute(Qt::WA_Resized) ? m_window.size() : m_window.sizeHint();
            Fit(m_window, m_designed, ExpectedFrame(m_window));
            m_handle = m_window.windowHandle();
            if (m_handle != nullptr)
                m_handle->installEventFilter(this);
            m_window.removeEventFilter(this);
        } else if (watched == m_handle && m_handle->isExposed()
                   && (event->type() == QEvent::Expose || (m_exposed && event->type() == QEvent::Move))) {
            const bool first = !m_exposed;
            m_exposed = true;
            const QMargins frame = m_handle->frameMargins();
            if (first || !frame.isNull())
                Fit(m_window, m_designed, frame);
            if (!frame.isNull()) {
                m_handle->removeEventFilter(this);
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget& m_window;
    QWindow* m_handle = nullptr;
    QSize m_designed;
    bool m_exposed = false;
};

} // namespace

QPoint CentredTopLeft(const QSize& frame, const QRect& available)
{
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(available.center());
    return {std::max(placed.left(), available.left()), std::max(placed.top(), available.top())};
}

QSize FittedSize(const QSize& designed, const QSize& room, int scrollBar)
{
    bool wide = designed.width() > room.width();
    bool tall = designed.height() > room.height();
    QSize size = designed;
    if (scrollBar > 0) {
        // A scroll bar on one side may leave the other side too small in turn.
        if (tall)
            size.rwidth() += scrollBar;
        if (wide)
            size.rheight() += scrollBar;
        if (!wide && size.width() > room.width()) {
            wide = true;
            size.rheight() += scrollBar;
        }
        if (!tall && size.height() > room.height())
            size.rwidth() += scrollBar;
    }
    return size.boundedTo(room);
}

void FitWhenFirstShown(QWidget& window)
{
    window.installEventFilter(new FirstShowFitting(window));
}

DesignedPage::DesignedPage(QWidget* page, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("designedPage"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll up and down"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll left and right"));
    setWidget(page);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now))
            BringIntoView(*now);
    });
}

DesignedPage* DesignedPage::TakeControlsOf(QWidget& window, const QSize& designed)
{
    const QList<QWidget*> controls = window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    page->setFixedSize(designed);
    auto* area = new DesignedPage(page, &window);
    // Within one window a control that moves keeps its place in the Tab order.
    for (QWidget* control : controls) {
        if (!control->isWindow())
            control->setParent(page);
    }
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

QSize DesignedPage::sizeHint() const
{
    if (widget() == nullptr)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return widget()->size() + QSize(frame, frame);
}

void DesignedPage::BringIntoView(QWidget& control)
{
    // The whole control, not only a text box's cursor, and a margin for the
    // focus ring drawn around it.
    constexpr int Margin = 4;
    if (widget() == nullptr || !widget()->isAncestorOf(&control))
        return;
    const QRect place(control.mapTo(widget(), QPoint(0, 0)), control.size());
    ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + Margin, place.height() / 2 + Margin);
}

void ShowInView(QWidget& part)
{
    for (QWidget* up = part.parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (auto* page = dynamic_cast<DesignedPage*>(up)) {
            page->BringIntoView(part);
            if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && page->isAncestorOf(focus))
                page->BringIntoView(*focus);
            return;
        }
    }
}

void DesignedPage::keyPressEvent(QKeyEvent* event)
{
    // Arrows and page keys a control lets pass go on to the window.
    event->ignore();
}
