#include "sales/Feature.h"

#include "foundation/windows/Navigation.h"
#include "sales/Order.h"
#include "sales/POrder.h"
#include "sales/Quote.h"

namespace vm::sales {

void Register()
{
    RegisterRecordWindow<Order>(SalesOrders::Table);
    RegisterRecordWindow<Quote>(Quotations::Table);
    RegisterRecordWindow<POrder>(PurchaseOrders::Table);
}

}
