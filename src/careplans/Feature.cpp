/*
 * Makes the windows known to navigation: Plan and Script by their record table, CarePlan and
 * SelectScript by name, the latter two started with the addressee's customer name.
 */
#include "careplans/Feature.h"

#include "careplans/CarePlan.h"
#include "careplans/Plan.h"
#include "careplans/Script.h"
#include "careplans/SelectScript.h"
#include "foundation/windows/Navigation.h"

namespace vm::careplans {

void Register()
{
    RegisterRecordWindow<Plan>(CustomerCarePlans::Table);
    RegisterRecordWindow<Script>(Scripts::Table);
    RegisterWindow("CarePlan", [](const Addressee& account) { CarePlan::Start({account.customerName}); });
    RegisterWindow("SelectScript", [](const Addressee& account) { SelectScript::Start({account.customerName}); });
}

}
