/*
 * Sets up Qt and the features, opens the definitions database, asks for the login and then runs
 * the main window's event loop.
 */
#include "app/Features.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "platform/widgets/DesktopPrompter.h"
#include "shell/Login.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QScopeGuard>

int main(int argc, char** argv)
{
    using namespace vm;

    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyLook();
    DesktopPrompter prompter;
    OnEndProgram([] { QApplication::exit(); });
    app::RegisterFeatures();

    // Declared before mainForm, so it runs after mainForm is destroyed, and on each return from
    // here on.
    const auto closing = qScopeGuard(CloseDatabases);
    if (!OpenDefinitionsDatabase())
        return EXIT_FAILURE;
    if (!shell::Login().ShowModal())
        return EXIT_SUCCESS;

    shell::MainForm mainForm;
    return mainForm.Start() ? QApplication::exec() : EXIT_FAILURE;
}
