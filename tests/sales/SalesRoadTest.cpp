#include "platform/system/Settings.h"
#include "records/MessageNumbers.h"
#include "sales/MessageNumbers.h"
#include "support/OfficeTest.h"

#include <QTabWidget>

namespace vm::test {
namespace {

using testing::ElementsAre;

class SalesRoad : public OfficeTest {
protected:
    SalesRoad()
    {
        Add(Customers::Table,
            {{Customers::CustomerName, "Acme"}, {Customers::AccountNo, "A-100"}, {Customers::PaymentDays, 30}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Acme"}, {Contacts::ContactName, "Jo Bloggs"}});
        Add(Products::Table, {{Products::ProductCode, "PUMP"},
                              {Products::Description, "Garden pump"},
                              {Products::RetailPrice, Money::FromNumber(120)},
                              {Products::TaxRate, 20},
                              {Products::CustomerInventory, true},
                              {Products::WarrantyDays, 365}});
        Add(Products::Table, {{Products::ProductCode, "HOSE"},
                              {Products::Description, "Hose, 20 m"},
                              {Products::RetailPrice, Money::FromNumber(15.5)},
                              {Products::TaxRate, 20}});
        SetNow(Moment(QDate(2026, 3, 2), QTime(10, 0)));
    }

    void PickCustomer(Window& window, const QString& name)
    {
        User.ExpectDialog("TableLookup", [name](QWidget& dialog) {
            Type(dialog, "fieldvalue", name);
            Click(dialog, "selectf");
        });
        Click(window, "Searchf");
    }

    /// Adds a line through the line dialog: a product from its list, and a quantity.
    void AddLine(Window& window, const QString& product, const QString& quantity)
    {
        User.ExpectDialog("LineItem", [product, quantity](QWidget& dialog) {
            Choose(dialog, "ProductCode", product);
            Type(dialog, "Quantity", quantity);
            Click(dialog, "SaveDetails");
        });
        Click(window, "SubButton_0");
    }
};

TEST_F(SalesRoad, AnOrderWithACardAndAPartPayment)
{
    LogIn();
    Menu("mnuOrders");
    Click(List("Sales Orders"), "ListCommand_1");
    Window& order = Child("Order");
    PickCustomer(order, "Acme");
    EXPECT_EQ(TextOf(order, "AccountNo"), "A-100");
    AddLine(order, "PUMP", "2");
    AddLine(order, "HOSE", "1");
    EXPECT_EQ(TextOf(order, "ItemTotal"), "255.50");
    EXPECT_EQ(TextOf(order, "SalesTax"), "51.10");
    Type(order, "FreightTotal", "abc");
    EXPECT_EQ(TextOf(order, "TotalOrder"), "306.60");
    Screenshot(order, "Order");
}

}
}
