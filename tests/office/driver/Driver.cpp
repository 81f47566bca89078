// usage: office_driver MESSAGE CUSTOMER COUNT
// Files the message COUNT times as an activity with each attachment as a file, as a user of an office program would.
// The program has no Qt application: the library makes one for each call, and a watching thread plays the user in it.
#include "platform/components/Registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace std::chrono_literals;

[[noreturn]] void Stop(int code, const QString& why)
{
    std::fprintf(stderr, "office_driver: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(code);
}

/// Runs on the application's thread until the save window has been worked.
void PlayTheUser(const QString& customer)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [customer] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                Stop(3, "Unexpected box: " + box->text());
            if (window->objectName() != "frmSave" || !window->isVisible())
                continue;
            window->findChild<QLineEdit*>("CustomerName")->setText(customer);
            window->findChild<QAbstractButton*>("SaveOption_1")->click();
            window->findChild<QAbstractButton*>("AttachOption_0")->click();
            window->findChild<QAbstractButton*>("bSave")->click();
            return;
        }
    });
    timer->start(10);
}

}

int main(int argc, char** argv)
{
    if (argc != 4)
        Stop(2, "usage: office_driver MESSAGE CUSTOMER COUNT");
    const QString customer = QString::fromLocal8Bit(argv[2]);
    for (int i = 0, count = std::atoi(argv[3]); i < count; ++i) {
        std::thread watcher([customer] {
            const auto end = std::chrono::steady_clock::now() + 30s;
            while (!QCoreApplication::instance()) {
                if (std::chrono::steady_clock::now() > end)
                    Stop(4, "The library made no application.");
                std::this_thread::sleep_for(2ms);
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [customer] { PlayTheUser(customer); }, Qt::QueuedConnection);
        });
        try {
            if (vm::CreateObject<vm::_vmOffice>()->SaveMessage(argv[1]))
                Stop(5, "The library answered true.");
        } catch (const vm::ComponentError& error) {
            Stop(1, error.Text());
        }
        watcher.join();
        if (QCoreApplication::instance())
            Stop(6, "The library left its application behind.");
    }
    return EXIT_SUCCESS;
}
