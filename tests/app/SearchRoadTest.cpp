/*
 * Searches for accounts by telephone or order number and checks which account opens and on which
 * tab. The fixture stores the rows, logs in and opens the Search window, which then serves every
 * search. SearchBy types and clicks there and returns the account's window. That one window is
 * reused throughout, so each step depends on the account and tab that the step before it left.
 */
#include "accounts/Customer.h"
#include "foundation/windows/Workspace.h"
#include "records/MessageNumbers.h"
#include "support/OfficeTest.h"

#include <QListWidget>
#include <QMdiSubWindow>

namespace vm::test {

using testing::ElementsAre;

class SearchRoad : public OfficeTest {
protected:
    SearchRoad()
    {
        Add(Customers::Table, {{Customers::CustomerName, "Acme"}, {Customers::TelephoneNo, "0113 496 0000"}});
        Add(Customers::Table, {{Customers::CustomerName, "O'Hara & Sons"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "O'Hara & Sons"},
                              {Contacts::ContactName, "Al Day"},
                              {Contacts::MobilePhone, "07700 900123"}});
        // No customer row is stored for this contact's account, so a search can match the number
        // and still have no account to open.
        Add(Contacts::Table, {{Contacts::CustomerName, "Gone Ltd"},
                              {Contacts::ContactName, "Cy Left"},
                              {Contacts::BusinessPhone, "0161 496 0555"}});
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}, {SalesOrders::CustomerName, "Acme"}});
        LogIn();
        Menu("mnuSearch");
    }

    // Only for searches that should succeed: after a failed one, this would return the window left
    // by the search before.
    accounts::Customer& SearchBy(int box, const QString& text)
    {
        Type(Child("Search"), QString("DataField_%1").arg(box), text);
        Click(Child("Search"), "Searchf");
        auto& account = dynamic_cast<accounts::Customer&>(*OpenWindows<accounts::Customer>().front());
        EXPECT_EQ(Workspace::Current()->activeSubWindow(), &account.Frame()) << "the account comes to the front";
        return account;
    }

    static QString ShownTab(const accounts::Customer& account)
    {
        return Find<QListWidget>(account, "TabList").currentItem()->text();
    }
};

TEST_F(SearchRoad, FindsAnAccountByTelephoneAndOpensItOnTheTabThatFits)
{
    accounts::Customer& acme = SearchBy(2, "0113 496 0000");
    EXPECT_EQ(TextOf(acme, "CustomerName"), "Acme");
    EXPECT_EQ(ShownTab(acme), "Address");
    EXPECT_TRUE(Find(acme, "PStreet").isVisibleTo(&acme));
    Screenshot(Child("Search"), "Search");

    // A contact's number opens the same window on the contacts of that contact's account.
    accounts::Customer& ohara = SearchBy(2, "07700 900123");
    // Both names refer to one window from here on, so `acme` shows whichever account was found
    // last.
    EXPECT_EQ(&ohara, &acme);
    EXPECT_EQ(TextOf(ohara, "CustomerName"), "O'Hara & Sons");
    EXPECT_EQ(ohara.SelectedTable(), Contacts::Table);
    EXPECT_EQ(ShownTab(ohara), "Contacts");
    EXPECT_THAT(ColumnOf(ohara, Contacts::ContactName), ElementsAre("Al Day"));
    Screenshot(ohara, "CustomerFound");

    // And back to the first account, on its Address tab again.
    SearchBy(2, "0113 496 0000");
    EXPECT_EQ(TextOf(acme, "CustomerName"), "Acme");
    EXPECT_EQ(ShownTab(acme), "Address");
    EXPECT_TRUE(acme.SelectedTable().isEmpty());

    // Where a number names another table's row, the account opens on that table's tab.
    SearchBy(4, "7");
    // Order 7 belongs to Acme, so the account stays the same and only the tab changes.
    EXPECT_EQ(ShownTab(acme), "Sales Orders");
    EXPECT_EQ(acme.SelectedTable(), SalesOrders::Table);
    EXPECT_EQ(ColumnOf(acme, SalesOrders::OrderNo).size(), 1);

    // A part of a number finds nothing, and nor does the number of a contact whose account is gone.
    for (const char* number : {"0113", "0161 496 0555"}) {
        // "0113" only begins Acme's stored number, and a match must be whole. In both cases the
        // open window must keep the account it had.
        User.Expect(Msg::NoAccountFound);
        Type(Child("Search"), "DataField_2", number);
        Click(Child("Search"), "Searchf");
        EXPECT_EQ(TextOf(acme, "CustomerName"), "Acme");
    }
}

}
