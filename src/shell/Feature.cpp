/*
 * Ties the shell's window names to the code that opens them; the lambdas build nothing until they
 * are called.
 */
#include "shell/Feature.h"

#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"
#include "shell/About.h"
#include "shell/Help.h"
#include "shell/Logins.h"
#include "shell/Options.h"
#include "shell/Tip.h"
#include "shell/Users.h"

namespace vm::shell {

void Register()
{
    RegisterRecordWindow<Users>(SystemUsers::Table);
    RegisterWindow("Logins", [] { Logins().ShowModal(); });
    RegisterWindow("Options", [] { Options().ShowModal(); });
    RegisterWindow("About", [] { About().ShowModal(); });
    RegisterWindow("Tip", [] { ShowSingle<Tip>(); });
    // Both help names lead to the one help window; HelpSearch also turns to its search page.
    RegisterWindow("vmHelp", [] { vmHelp::Show(); });
    RegisterWindow("HelpSearch", [] { vmHelp::Show().ShowSearchForm(); });
}

}
