// What the main window's first paint draws, and what it leaves undone: the
// grid cells and frames look as the style draws them, the menu bar's overflow
// icon is read only when it is drawn, and no worker thread is started.

#include "GuiHelpers.h"

#include "session/EditorSession.h"
#include "support/FakePrompter.h"
#include "ui/widgets/DesignFrame.h"
#include "ui/windows/MainWindow.h"
#include "ui/widgets/OverflowIcons.h"
#include "ui/widgets/WrappingButton.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// How far two drawings of the same thing are apart: the pixels that differ,
// and the largest difference of one channel.
struct Difference {
    int pixels = 0;
    int largest = 0;
};

Difference Compare(const QImage& a, const QImage& b)
{
    EXPECT_EQ(a.size(), b.size());
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    Difference difference;
    for (int y = 0; y < std::min(left.height(), right.height()); ++y) {
        for (int x = 0; x < std::min(left.width(), right.width()); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            if (p == q)
                continue;
            ++difference.pixels;
            difference.largest = std::max({difference.largest, std::abs(qRed(p) - qRed(q)),
                                           std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                                           std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return difference;
}

// The threads of this process, where the system lists them.
int ThreadCount()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Whether any image-format plugin is mapped into this process.
bool ImagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats/");
}

class FirstPaintTest : public testing::Test {
protected:
    FakePrompter prompter;
    EditorSession session{prompter};
};

// A cell paints as the style draws a plain push button of its size and state, the
// style's own cache and all. Drawn a band at a time and turned a quarter turn,
// a few pixels at the rounded corners may come out a shade apart.
TEST_F(FirstPaintTest, GridCellsLookAsTheStyleDrawsAButton)
{
    MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* cell = Find<WrappingButton>(window, "Command1");
    ASSERT_NE(cell, nullptr);
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        cell->setEnabled(enabled);
        QStyleOptionButton option;
        option.initFrom(cell);
        option.rect = cell->rect();
        option.text.clear();
        // On the window's own background, which the cell's grab shows under it.
        QImage direct(cell->size(), QImage::Format_ARGB32_Premultiplied);
        direct.fill(cell->palette().window().color());
        {
            QPainter painter(&direct);
            cell->style()->drawControl(QStyle::CE_PushButton, &option, &painter, cell);
        }
        // The cell as its own paint draws it, with no caption before a game is loaded.
        const QImage painted = cell->grab().toImage();
        const Difference difference = Compare(painted, direct);
        EXPECT_LE(difference.pixels, 24) << "of " << direct.width() * direct.height();
        EXPECT_LE(difference.largest, 8);
    }
}

// The frames' lines: whole pixels on the four sides, the corners rounded, as a
// smoothed rounded rectangle of radius two drew them.
TEST_F(FirstPaintTest, FramesAreDrawnAsBefore)
{
    MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"frmLoad", "frmBases"}) {
        SCOPED_TRACE(name);
        auto* frame = Find<QGroupBox>(window, name);
        ASSERT_NE(frame, nullptr);
        const QImage drawn = frame->grab().toImage();
        QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(frame->palette().window().color());
        {
            QPainter painter(&expected);
            const QFontMetrics metrics(frame->font());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(frame->palette().mid().color(), 1));
            painter.drawRoundedRect(QRectF(expected.rect()).adjusted(0.5, metrics.height() / 2 + 0.5, -0.5, -0.5), 2,
                                    2);
        }
        // Only the line itself is compared: the caption standing on it and
        // the controls inside are covered in both.
        const QFontMetrics metrics(frame->font());
        const QRect inside = drawn.rect().adjusted(3, metrics.height() / 2 + 3, -3, -3);
        const QRect caption(6, 0, metrics.horizontalAdvance(frame->title()) + 4, metrics.height());
        QImage line = drawn;
        QImage reference = expected;
        for (QImage* image : {&line, &reference}) {
            QPainter cover(image);
            cover.fillRect(inside, Qt::black);
            cover.fillRect(caption, Qt::black);
        }
        const Difference difference = Compare(line, reference);
        EXPECT_LE(difference.pixels, 24);
        EXPECT_LE(difference.largest, 40);
    }
}

#ifdef Q_OS_LINUX
// The paint engine hands large fills to worker threads that it starts for
// them; the whole first paint of the main window is drawn without one.
TEST_F(FirstPaintTest, FirstPaintStartsNoThread)
{
    const int before = ThreadCount();
    ASSERT_GT(before, 0);
    MainWindow window(session);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A screen too small for the window gives it scroll bars, whose tall
    // grooves the style fills with gradients, and the engine hands those to
    // its threads: the count holds for the window as designed.
    if (window.size() != window.maximumSize())
        GTEST_SKIP() << "the window is cut by the screen and scrolls";
    QCoreApplication::processEvents();
    window.grab();
    EXPECT_EQ(ThreadCount(), before);
}

// The overflow button at the end of the menu bar carries the style's own
// icon, read only once it is drawn: building and painting the window loads
// no image-format plugin.
TEST_F(FirstPaintTest, OverflowIconIsReadWhenDrawn)
{
    if (ImagePluginsLoaded())
        GTEST_SKIP() << "an earlier test in this process has already loaded the image-format plugins";
    const QString styleName = QApplication::style()->name();
    ReadOverflowIconsWhenDrawn();
    {
        MainWindow window(session);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.grab();
        EXPECT_FALSE(ImagePluginsLoaded());
        auto* overflow = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        ASSERT_NE(overflow, nullptr);
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(styleName));
        const QImage expected =
            plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(QSize(16, 16)).toImage();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(overflow->icon().pixmap(QSize(16, 16)).toImage(), expected);
    }
    QApplication::setStyle(styleName);
}
#endif

} // namespace
