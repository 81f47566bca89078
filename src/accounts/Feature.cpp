#include "accounts/Feature.h"

#include "accounts/Campaign.h"
#include "accounts/Customer.h"
#include "accounts/Supplier.h"
#include "foundation/windows/Navigation.h"

namespace vm::accounts {

void Register()
{
    RegisterRecordWindow<Campaign>(SalesCampaigns::Table);
    RegisterRecordWindow<Customer>(Customers::Table);
    RegisterRecordWindow<Supplier>(Suppliers::Table);
}

}
