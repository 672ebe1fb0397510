#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// The accessibility layer switched on for as long as it lives, as a screen
// reader starting does; the windows name their controls only while it is on.
class ScreenReaderOn {
public:
    ScreenReaderOn() { QAccessible::setActive(true); }
    ~ScreenReaderOn() { QAccessible::setActive(false); }
    ScreenReaderOn(const ScreenReaderOn&) = delete;
    ScreenReaderOn& operator=(const ScreenReaderOn&) = delete;
};

// Finds a child widget or action by its object name, failing the test when it is missing.
template <typename T>
T* Find(const QObject& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no " << name;
    return found;
}

// The open diplomacy window, if any: a top-level window of its own.
inline QWidget* OpenDiplomacyWindow()
{
    // Windows closed earlier are deleted first, so that only the open one is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmDiplom"))
            return widget;
    }
    return nullptr;
}

// Clicks a button by object name, or the first push button when no name is given.
inline void Click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// The widget that a key pressed now reaches: the open list's while one is
// open, else the one with the keyboard focus.
inline QWidget* KeyReceiver()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// A key pressed and let go, as the keyboard delivers it.
inline void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* receiver = KeyReceiver();
    ASSERT_NE(receiver, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(receiver, static_cast<Qt::Key>(key), modifiers);
}

// Text typed on the keyboard.
// Types text into a widget key by key. A character beyond ASCII (an "é" of a
// folder's path, say) has no key of its own on the test keyboard, so it comes
// as a key event that carries only its text, as a keyboard layout or an input
// method delivers it.
inline void TypeText(QWidget* receiver, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(receiver, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, receiver, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void Type(const QString& text)
{
    QWidget* receiver = KeyReceiver();
    ASSERT_NE(receiver, nullptr) << "no widget has the keyboard focus";
    TypeText(receiver, text);
}

// Waits for the event loop to make something true (a button's click after
// its mnemonic, a window's activation).
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Makes a shown window the active one, as a click on its title bar does: the
// window system is asked, and Qt follows what it answers. A window manager may
// still hand the keyboard elsewhere after the request (to the window under the
// pointer, as a dialog closes); it is asked again then.
inline void Activate(QWidget& window)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window, 2000) && WaitUntil([&window] { return window.isActiveWindow(); }, 500))
            return;
    }
    FAIL() << "the window system never made " << window.objectName().toStdString() << " active";
}

// A click in the middle of a widget, received by what lies there (a list's
// text box, say), as the mouse delivers it; a click into a window that is not
// the active one makes it active first.
inline void ClickInto(QWidget* widget, QPoint at = {})
{
    ASSERT_NE(widget, nullptr);
    if (!widget->window()->isActiveWindow())
        Activate(*widget->window());
    if (at.isNull())
        at = widget->rect().center();
    QWidget* under = widget->childAt(at);
    if (under == nullptr)
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(widget, at));
}

// Runs `act` on the next modal dialog once it is up (a real QInputDialog or
// QMessageBox opened by the code under test) and has the keyboard, as the
// window system gives it to a new dialog, which may come a moment after the
// dialog shows. The dialog is handed over as it is.
inline void WhenModal(std::function<void(QWidget*)> act)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), timer, poll]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            Activate(*modal);
            act(modal);
            *poll = nullptr;
            return;
        }
        if (timer->elapsed() > 5000) {
            ADD_FAILURE() << "no modal dialog appeared";
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, [poll] { if (*poll) (*poll)(); });
    };
    QTimer::singleShot(0, [poll] { if (*poll) (*poll)(); });
}

// Presses Tab until the focus reaches the control of this name.
inline void TabTo(const QString& name)
{
    for (int i = 0; i < 100; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && focus->objectName() == name)
            return;
        Press(Qt::Key_Tab);
    }
    FAIL() << "Tab never reached " << name.toStdString();
}

// Whether a widget is drawn with the focus ring, by the test the styles make.
inline bool ShowsFocusRing(const QWidget* widget)
{
    QStyleOption option;
    option.initFrom(widget);
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

// A user's pick of a list entry: the list given the focus with a click, opened
// with F4, walked with the arrow keys to the entry and chosen with Return.
inline void PickFromList(QComboBox* box, const QString& entry)
{
    ASSERT_NE(box, nullptr);
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    ClickInto(box);
    ASSERT_EQ(QApplication::focusWidget(), box);
    Press(Qt::Key_F4);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    for (int i = 0; i < 100 && view->currentIndex().row() != index; ++i)
        Press(view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    Press(Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(box->currentText(), entry);
}

// The same pick made with the mouse: a click on the list's arrow, another on the entry.
inline void PickWithMouse(QComboBox* box, const QString& entry)
{
    ASSERT_NE(box, nullptr);
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    ClickInto(box, arrow.center());
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(WaitUntil([view] { return view->isVisible(); }));
    // An opening click held a moment is not taken for a choice; a second click is.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex item = box->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(item).center());
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(box->currentText(), entry);
}

// Whether a shown window stands where it is placed on its screen, once the
// window system has put it there: its frame inside the available area and in
// its middle, to a pixel or two.
inline void ExpectCentred(QWidget& window)
{
    ASSERT_NE(window.screen(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << window.objectName().toStdString();
    const QRect available = window.screen()->availableGeometry();
    const auto centred = [&window, available] {
        const QRect frame = window.frameGeometry();
        return available.contains(frame) && (frame.center() - available.center()).manhattanLength() <= 2;
    };
    EXPECT_TRUE(WaitUntil(centred)) << window.objectName().toStdString() << " frame at " << window.frameGeometry().x()
                                    << "," << window.frameGeometry().y() << ", " << window.frameGeometry().width()
                                    << "x" << window.frameGeometry().height();
}
