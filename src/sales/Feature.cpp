#include "sales/Feature.h"

#include "foundation/windows/Navigation.h"
#include "sales/Order.h"

namespace vm::sales {

void Register()
{
    RegisterRecordWindow<Order>(SalesOrders::Table);
}

}
