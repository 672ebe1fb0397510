#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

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

// Runs `act` on the next modal dialog once it is up (a real QInputDialog or
// QMessageBox opened by the code under test). The dialog is handed over as it is.
inline void WhenModal(std::function<void(QWidget*)> act)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), timer, poll]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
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

// Clicks a button by object name, or the first push button when no name is given.
inline void Click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A user's pick of a list entry: chosen in the open drop-down list with the keyboard.
inline void PickFromList(QComboBox* box, const QString& entry)
{
    ASSERT_NE(box, nullptr);
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(box->currentText(), entry);
}

// Whether a shown window stands in the middle of its screen (to the pixel).
inline void ExpectCentred(const QWidget& window)
{
    ASSERT_NE(window.screen(), nullptr);
    const QPoint offset = window.frameGeometry().center() - window.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << window.objectName().toStdString();
}
