/*
 * Ties two definition tables to the windows that edit their rows, and seven window names to the
 * code that opens them.
 */
#include "records/Feature.h"

#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"
#include "platform/printing/Printer.h"
#include "records/CField.h"
#include "records/CounterList.h"
#include "records/DefinitionWindows.h"
#include "records/LookupTable.h"
#include "records/Mandatory.h"
#include "records/Replace.h"
#include "records/Search.h"

namespace vm::records {

void Register()
{
    RegisterRecordWindow<FieldDef>(FieldDefinitions::Table);
    RegisterRecordWindow<FieldDef2>(FormCaptions::Table);

    // The lambdas build their window when they are called, so registering opens nothing. The modal
    // ones are temporaries, gone as soon as ShowModal returns.
    RegisterWindow("CField", [] { CField().ShowModal(); });
    RegisterWindow("CounterList", [] { CounterList().ShowModal(); });
    RegisterWindow("Mandatory", [] { Mandatory().ShowModal(); });
    RegisterWindow("PrinterSetup", [] { ChoosePrinter(); });
    RegisterWindow("Replace", [] { Replace().ShowModal(); });
    RegisterWindow("Search", [] { ShowSingle<Search>(); });
    RegisterWindow("TableList", ShowLookupTables);
}

}
