/*
 * Runs the set-up window as a program of its own; the prompter exists before the window and
 * outlives it.
 */
#include "platform/widgets/DesktopPrompter.h"
#include "platform/widgets/Look.h"
#include "setup/Options2.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    vm::ApplyLook();
    vm::DesktopPrompter prompter;
    vm::setup::Options2 window;
    window.show();
    return QApplication::exec();
}
