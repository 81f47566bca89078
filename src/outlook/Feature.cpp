/*
 * Binds three window names to the code that opens them: two build a new modal window per request,
 * one goes through `ShowSingle`.
 */
#include "outlook/Feature.h"

#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"
#include "outlook/olExport.h"
#include "outlook/olImport.h"
#include "outlook/olInbox.h"

namespace vm::outlook {

void Register()
{
    RegisterWindow("olExport", [] { olExport().ShowModal(); });
    RegisterWindow("olImport", [] { olImport().ShowModal(); });
    RegisterWindow("olInbox", [] { ShowSingle<olInbox>(); });
}

}
