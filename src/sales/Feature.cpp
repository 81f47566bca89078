#include "sales/Feature.h"

#include "foundation/windows/Navigation.h"
#include "sales/BillInfo.h"
#include "sales/BillingWindow.h"
#include "sales/Order.h"
#include "sales/POrder.h"
#include "sales/Quote.h"

namespace vm::sales {

void Register()
{
    RegisterRecordWindow<Order>(SalesOrders::Table);
    RegisterRecordWindow<Quote>(Quotations::Table);
    RegisterRecordWindow<POrder>(PurchaseOrders::Table);
    RegisterWindow("Billing", [] { BillingWindow().ShowModal(); });
    RegisterWindow("BillInfo", [](const Addressee& addressee) { BillInfo(addressee.customerName).ShowModal(); });
}

}
