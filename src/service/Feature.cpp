#include "service/Feature.h"

#include "foundation/windows/Navigation.h"
#include "service/Contract.h"
#include "service/Inventory.h"
#include "service/Problem.h"
#include "service/RMA.h"
#include "service/Request.h"

namespace vm::service {

void Register()
{
    // An open and a completed request share the one window, which shows the table that it is opened with.
    RegisterRecordWindow<Request>(CurrentRequests::Table);
    RegisterRecordWindow<Request>(CompletedRequests::Table);
    RegisterRecordWindow<Contract>(ServiceContracts::Table);
    RegisterRecordWindow<Inventory>(CustomerInventory::Table);
    RegisterRecordWindow<Problem>(KnownProblems::Table);
    RegisterRecordWindow<RMA>(RMAs::Table);
}

}
