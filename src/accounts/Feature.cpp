#include "accounts/Feature.h"

#include "accounts/Campaign.h"
#include "accounts/Supplier.h"
#include "foundation/windows/Navigation.h"

namespace vm::accounts {

void Register()
{
    RegisterRecordWindow<Campaign>(SalesCampaigns::Table);
    RegisterRecordWindow<Supplier>(Suppliers::Table);
}

}
