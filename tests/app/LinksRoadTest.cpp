/*
 * Seeds an account, a contact and records of several features, then presses the buttons that lead
 * from one window to another. ExpectOpens is the step most checks share: it registers a handler
 * for the awaited dialog, clicks, and then verifies that the handler ran. The handler does its
 * work during the click, so it has to be registered first. One test walks a table of windows and
 * buttons; the other stays in the account's window and changes its tab between clicks.
 */
#include "accounts/Customer.h"
#include "platform/system/Clock.h"
#include "support/OfficeTest.h"

namespace vm::test {

// The buttons of one feature's windows that open another feature's window, each with the account and contact that
// it was pressed for, through the real windows on both sides.
class LinksRoad : public OfficeTest {
protected:
    LinksRoad()
    {
        // This moment is also part of the key of the activity and the planned activity, which the
        // test looks up by account and now.
        SetNow(now);
        Add(Customers::Table, {{Customers::CustomerName, account}});
        Add(Contacts::Table, {{Contacts::CustomerName, account},
                              {Contacts::ContactName, ann},
                              {Contacts::BusinessPhone, "0113 496 0000"}});
        Add(Activities::Table, {{Activities::CustomerName, account},
                                {Activities::DateTime, now},
                                {Activities::Description, "Call"},
                                {Activities::ContactName, ann}});
        Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, account},
                                         {ScheduledActivities::SchedDateTime, now},
                                         {ScheduledActivities::Description, "Visit"},
                                         {ScheduledActivities::ContactName, ann}});
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}, {SalesOrders::CustomerName, account}});
        Add(PurchaseOrders::Table, {{PurchaseOrders::OrderNo, 8}});
        Add(DocumentList::Table, {{DocumentList::Description, "Price list"}});
    }

    // Presses the button and expects the window of that name to come up for that account and contact.
    void ExpectOpens(Window& window, const QString& button, const QString& opened, const QString& customer,
                     const QString& contact)
    {
        // The checks on the boxes sit inside the handler and would be skipped silently if no
        // dialog came. This flag turns that into a failure. It is captured by reference, which
        // works because the handler runs before Click returns.
        bool shown = false;
        User.ExpectDialog(opened, [&](QWidget& dialog) {
            shown = true;
            EXPECT_EQ(TextOf(dialog, "CustomerName"), customer) << window.objectName().toStdString();
            EXPECT_EQ(TextOf(dialog, "ContactName"), contact) << window.objectName().toStdString();
            dialog.close();
        });
        Click(window, button);
        EXPECT_TRUE(shown) << button.toStdString() << " of " << window.objectName().toStdString();
    }

    const Moment now{QDate(2026, 3, 10), QTime(9, 15)};
    const QString account = "Harbour Lane Studios", ann = "Ann Lee";
};

TEST_F(LinksRoad, EachButtonOpensTheOtherFeaturesWindowForItsRecord)
{
    LogIn();
    const struct {
        QString table;
        Key key;
        QString window, button, opens;
        // True expects the account and Ann in the opened window, false expects both boxes empty.
        bool addressed;
    } links[] = {
        {Contacts::Table, {account, ann}, "Contact", "ListCommand_0", "SendSelect", true},
        {Contacts::Table, {account, ann}, "Contact", "DialNow", "DialUp", true},
        {Activities::Table, {account, now}, "Activity", "ListCommand_0", "SendSelect", true},
        {Activities::Table, {account, now}, "Activity", "DialNow", "DialUp", true},
        {ScheduledActivities::Table, {account, now}, "Schedule", "ListCommand_0", "SendSelect", true},
        // The sending of documents starts with nobody chosen.
        {SalesOrders::Table, {7}, "Order", "ListCommand_3", "SendSelect", false},
        {PurchaseOrders::Table, {8}, "POrder", "ListCommand_3", "SendSelect", false},
        {DocumentList::Table, {"Price list"}, "DocDetails", "ListCommand_0", "SendSelect", false},
    };
    for (const auto& link : links) {
        ASSERT_TRUE(OpenStoredRecord(link.table, link.key)) << link.table.toStdString();
        // Finding the window by name also confirms that the table's record opened in the expected
        // kind of window.
        Window& window = Child(link.window);
        ExpectOpens(window, link.button, link.opens, link.addressed ? account : QString(),
                    link.addressed ? ann : QString());
        // Windows are looked up by name, and neighbouring rows share one, such as the two for
        // Contact. Closing keeps the next row from finding the window of this one.
        window.Close();
    }
}

// Here the links start from the account itself, so no contact is known and the contact box is
// expected empty.
TEST_F(LinksRoad, TheAccountStartsScriptsPlansAndItsBillingForItself)
{
    LogIn();
    OpenStoredRecord(Customers::Table, {account});
    // The tabs can only be switched through the concrete type. A cast to a reference throws if the
    // window is of another type, so the test fails here and not at a later click.
    auto& customer = dynamic_cast<accounts::Customer&>(Child("Customer"));
    // SubButton_0 acts on the current tab: the same button opens SelectScript here and CarePlan
    // after the next switch, so the tab must be set before each click.
    customer.SetCurrentTab(ScriptsHistory::Table);
    ExpectOpens(customer, "SubButton_0", "SelectScript", account, "");
    customer.SetCurrentTab(CustomerCarePlanStatus::Table);
    ExpectOpens(customer, "SubButton_0", "CarePlan", account, "");

    bool billed = false;
    // Written out in place of ExpectOpens, which would also read a ContactName box; for billing
    // only the account is checked.
    User.ExpectDialog("BillInfo", [&](QWidget& billing) {
        billed = true;
        EXPECT_EQ(TextOf(billing, "CustomerName"), account);
        billing.close();
    });
    Click(customer, "ListCommand_2");
    EXPECT_TRUE(billed);
}

}
