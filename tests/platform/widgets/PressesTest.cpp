#include "platform/widgets/Presses.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace vm {
namespace {

/// A window that goes once it has closed, as a window of the workspace does.
QPointer<QWidget> ShownWindow()
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

/// Closes the window in a loop of its own, as a dialog's is, which ends before it has let the window go.
void CloseInALoopOfItsOwn(QWidget& window)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        window.close();
        loop.quit();
    });
    loop.exec();
}

TEST(Presses, AWindowThatClosedWhileAPressWorkedGoesOnceThePressHasReturned)
{
    const QPointer<QWidget> window = ShownWindow();
    PressGuard presses;
    bool passedOver = false;
    const bool ran = presses.Press([&] {
        CloseInALoopOfItsOwn(*window);
        // The press takes what waits in the queue, a second press among it, which it passes over.
        QTimer::singleShot(0, [&] { passedOver = !presses.Press([] {}); });
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(passedOver);
    // The code that made the press, such as a grid's handler of a double-click, goes on in a window still there.
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

}
}
