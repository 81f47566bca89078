/*
 * Ties the name "Statistics" to a callback that runs `ShowSingle<Statistics>()`.
 */
#include "statistics/Feature.h"

#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"
#include "statistics/Statistics.h"

namespace vm::statistics {

void Register()
{
    RegisterWindow("Statistics", [] { ShowSingle<Statistics>(); });
}

}
