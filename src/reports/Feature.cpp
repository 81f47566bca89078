/*
 * Makes the reports windows known to navigation, the definitions by their table and the picker by
 * name.
 */
#include "reports/Feature.h"

#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"
#include "reports/ReportDef.h"
#include "reports/RunReport.h"

namespace vm::reports {

void Register()
{
    RegisterRecordWindow<ReportDef>(ReportDefinitions::Table);
    RegisterWindow("RunReport", [] { ShowSingle<RunReport>(); });
}

}
