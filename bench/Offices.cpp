/*
 * Points the settings at an office and opens its databases, then logs a user in through a new main
 * window. LogIn opens no database itself, so OpenOffice has to run first.
 */
#include "bench/Offices.h"

#include "app/Features.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Session.h"
#include "platform/system/Settings.h"
#include "shell/MainForm.h"

#include <QCoreApplication>

namespace vm::bench {

void OpenOffice(const Office& office)
{
    SaveSetting("Options", "Definitions Location", office.folder);
    SaveSetting("Options", "Data Location", office.folder);
    if (!OpenDefinitionsDatabase())
        throw std::runtime_error("The sample office cannot be opened.");
}

std::unique_ptr<shell::MainForm> LogIn(const QString& userId)
{
    // The comma expression registers the features on the first call only, however often a process
    // logs in.
    static const bool registered = (app::RegisterFeatures(), true);
    (void)registered;
    // LoginUser takes no arguments, so the user has to be in Global before it runs.
    Global.CurrentUserId = userId;
    Global.ApplicationName = "Velmora";
    auto main = std::make_unique<shell::MainForm>();
    main->resize(1366, 740);
    if (!LoginUser() || !main->Start())
        throw std::runtime_error("The login failed.");
    QCoreApplication::processEvents();
    return main;
}

}
