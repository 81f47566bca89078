/*
 * Checks the tie between a record and its account over the windows of many tables. One test opens
 * a new record in each listed table, deletes the account behind them and expects the saves to be
 * refused; the other picks a different account and expects the former one's contact to be cleared.
 * The first needs its order: the windows must be open before the account goes, since they are what
 * still names it.
 */
#include "foundation/data/NewRecords.h"
#include "support/OfficeTest.h"

#include <QLineEdit>

namespace vm::test {

using AccountLinks = OfficeTest;

// A record that belongs to an account names one that exists: its account box changes only through the window's pick
// button, and a save under an account that has gone meanwhile is refused, the input kept.
TEST_F(AccountLinks, EveryRecordOfAnAccountIsSavedOnlyUnderOneThatExists)
{
    Add(Customers::Table, {{Customers::CustomerName, "Nobody Ltd"}});
    LogIn();
    // The field that holds the account is paired with its table, as its position need not be the
    // same in each.
    const std::pair<QString, int> tables[] = {
        {Contacts::Table, Contacts::CustomerName},
        {Projects::Table, Projects::CustomerName},
        {SalesOpportunities::Table, SalesOpportunities::CustomerName},
        {CustomerFeedback::Table, CustomerFeedback::CustomerName},
        {CustomerAttachments::Table, CustomerAttachments::CustomerName},
        {Activities::Table, Activities::CustomerName},
        {ScheduledActivities::Table, ScheduledActivities::CustomerName},
        {Quotations::Table, Quotations::CustomerName},
        {SalesOrders::Table, SalesOrders::CustomerName},
        {CurrentRequests::Table, CurrentRequests::CustomerName},
        {ServiceContracts::Table, ServiceContracts::CustomerName},
        {CustomerInventory::Table, CustomerInventory::CustomerName},
        {RMAs::Table, RMAs::CustomerName},
    };
    // The windows stay open between the two loops, and their order here is that of the tables, so
    // one index serves both.
    std::vector<RecordWindow*> windows;
    for (const auto& [table, account] : tables) {
        // The table's defaults come first, and the account is then set over them. In this loop
        // account is a field position, not a name.
        RecordValues values = NewRecordDefaults(table);
        values[account] = "Nobody Ltd";
        RecordWindow& window = *OpenNewRecord(table, values);
        windows.push_back(&window);
        EXPECT_EQ(window.AccountPosition(), account) << qPrintable(table);
        // The cast yields null for a control that is no line edit, and the check below then fails
        // instead of reading through null.
        const auto* box = qobject_cast<QLineEdit*>(window.Control(account));
        EXPECT_TRUE(box && box->isReadOnly()) << qPrintable(table);
    }

    // Deleted directly in the database, so the open windows still hold the name of an account that
    // no longer exists.
    DataDb().Delete(Customers::Table, {"Nobody Ltd"});
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const auto& [table, account] = tables[index];
        RecordWindow& window = *windows[index];
        User.Expect(Msg::AccountNotFound);
        EXPECT_FALSE(window.SaveFormRecord()) << qPrintable(table);
        // Compares the first line of the message only; whatever follows it is left open.
        EXPECT_EQ(User.LastText().section('\n', 0, 0), "There is no account named Nobody Ltd.");
        // Still new, still holding its text and with no row in the table: the refused save can be
        // tried again under another account.
        EXPECT_TRUE(window.IsNew()) << qPrintable(table);
        EXPECT_EQ(window.Text(account), "Nobody Ltd") << qPrintable(table);
        EXPECT_EQ(CountOf(table), 0) << qPrintable(table);
    }
}

TEST_F(AccountLinks, AnotherAccountTakesNoneOfTheFormerOnesContacts)
{
    for (const char* account : {"Acme", "Birch"})
        Add(Customers::Table, {{Customers::CustomerName, account}});
    // Ann Lee belongs to Acme alone, so her name and number would be wrong on a record of Birch.
    Add(Contacts::Table,
        {{Contacts::CustomerName, "Acme"}, {Contacts::ContactName, "Ann Lee"}, {Contacts::BusinessPhone, "0113"}});
    LogIn();
    // Both keep the account in their first field.
    for (const auto& [table, contact] : {std::pair{Activities::Table, int(Activities::ContactName)},
                                         {SalesOpportunities::Table, int(SalesOpportunities::ContactName)}}) {
        RecordValues values = NewRecordDefaults(table);
        values[1] = "Acme";
        values[contact] = "Ann Lee";
        RecordWindow& window = *OpenNewRecord(table, values);
        // No number was set in this test's values: the window shows the one stored with the
        // contact.
        EXPECT_EQ(TextOf(window, "BusinessNo"), "0113") << qPrintable(table);
        PickAccount(window, "Birch");
        EXPECT_EQ(window.Text(1), "Birch") << qPrintable(table);
        EXPECT_EQ(TextOf(window, "ContactName"), "") << qPrintable(table);
        EXPECT_EQ(TextOf(window, "BusinessNo"), "") << qPrintable(table);
    }

    // A contact's own name is its key, and moves with it.
    RecordWindow& contact = *OpenNewRecord(Contacts::Table, RecordValues{"Acme", "Ann Lee"});
    // The contact's name isn't cleared here, unlike in the loop above, where it refers to a record
    // of the former account.
    PickAccount(contact, "Birch");
    EXPECT_EQ(contact.Text(Contacts::ContactName), "Ann Lee");
}

}
