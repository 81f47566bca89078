#include "sales/Feature.h"

#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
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
    RegisterWindow("Billing", [] {
        // The menu hides the run from users without billing access; every other way in refuses them too.
        if (!Global.HasBillingAccess)
            ShowMessage(Msg::NoRight);
        else
            BillingWindow().ShowModal();
    });
    RegisterWindow("BillInfo", [](const Addressee& addressee) { BillInfo(addressee.customerName).ShowModal(); });
}

}
