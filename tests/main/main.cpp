#include "platform/database/Database.h"
#include "support/Palettes.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

/// Leaves out the off-screen platform's remarks on what it cannot do, which would bury every other message.
void ShowMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (!text.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

}

/// Runs the tests without a display, in a home folder of their own, so that they never touch the user's settings.
/// With VM_TEST_ON_DISPLAY set they run on the display that DISPLAY names, where a window manager moves focus.
int main(int argc, char** argv)
{
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("VM_TEST_ON_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else
        qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LC_ALL", "C.UTF-8");

    qInstallMessageHandler(ShowMessage);
    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    if (qEnvironmentVariable("VM_TEST_PALETTE") == "dark")
        QApplication::setPalette(vm::test::DarkPalette());
    vm::Database::SetDurable(false);
    return RUN_ALL_TESTS();
}
