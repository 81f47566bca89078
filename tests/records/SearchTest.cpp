#include "app/Features.h"
#include "records/MessageNumbers.h"
#include "support/OfficeTest.h"

namespace vm::test {
namespace {

/// Takes the place of the account window, to tell what it was opened on.
class OpenedAccount : public RecordWindow {
public:
    OpenedAccount() : RecordWindow({.table = Customers::Table, .name = "OpenedAccount"})
    {
        Lay(Form{Field(Customers::CustomerName)});
    }
    // Name and tab land in one string, so a single comparison checks both, as in "Acme/Contacts".
    void SetCurrentTab(const QString& key) override { setWindowTitle(Text(Customers::CustomerName) + '/' + key); }
};

}

class Searching : public OfficeTest {
protected:
    Searching()
    {
        RegisterRecordWindow<OpenedAccount>(Customers::Table);
        Add(Customers::Table, {{Customers::CustomerName, "Acme"}, {Customers::TelephoneNo, "555 0100"}});
        Add(Customers::Table, {{Customers::CustomerName, "O'Hara"}});
        // Jo Lee is a contact of both accounts, so that name alone cannot settle which one to
        // open; Al Day belongs to one only.
        for (const char* account : {"Acme", "O'Hara"})
            Add(Contacts::Table, {{Contacts::CustomerName, account}, {Contacts::ContactName, "Jo Lee"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "O'Hara"},
                              {Contacts::ContactName, "Al Day"},
                              {Contacts::MobilePhone, "555 0199"},
                              {Contacts::EMailAddress, "al@ohara.example"}});
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}, {SalesOrders::CustomerName, "Acme"}});
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, 8}, {SalesOrders::CustomerName, "Deleted Ltd"}});
        LogIn();
        Menu("mnuSearch");
    }
    ~Searching() override { app::RegisterFeatures(); }

    void SearchFor(int box, const QString& text)
    {
        Type(Child("Search"), QString("DataField_%1").arg(box), text);
        Click(Child("Search"), "Searchf");
    }
    QString Opened() const { return Child("OpenedAccount").windowTitle(); }
    // Call this before the search that opens the list. The value is captured by copy because the
    // handler runs later.
    void ExpectPick(const QString& value)
    {
        User.ExpectDialog("TableLookup", [value](QWidget& dialog) {
            Type(dialog, "fieldvalue", value);
            Click(dialog, "selectf");
        });
    }
};

TEST_F(Searching, OpensTheAccountOnTheTabThatFits)
{
    const std::tuple<int, QString, QString> searches[] = {
        {0, "o'hara", "O'Hara/Address"},    {1, "Al Day", "O'Hara/Contacts"},           {2, "555 0100", "Acme/Address"},
        {2, "555 0199", "O'Hara/Contacts"}, {3, "AL@ohara.example", "O'Hara/Contacts"}, {4, "7", "Acme/Sales Orders"},
    };
    for (const auto& [box, text, opened] : searches) {
        SearchFor(box, text);
        EXPECT_EQ(Opened(), opened);
    }
    Screenshot(Child("Search"), "Search");

    ExpectPick("O'Hara");
    SearchFor(1, "Jo Lee");
    EXPECT_EQ(Opened(), "O'Hara/Contacts");
}

TEST_F(Searching, OffersAChoiceOrSaysSoWhenNothingIsFound)
{
    User.Expect(Msg::NothingToSearchFor);
    SearchFor(0, "");
    User.Expect(Msg::NoAccountFound);
    // Both stored numbers begin with 555, yet neither is found: part of a number is not enough.
    SearchFor(2, "555");
    EXPECT_FALSE(IsOpen("OpenedAccount"));

    // Order 8 names an account that is gone.
    ExpectPick("8");
    // "seven" is no order number, so the list comes up. Picking 8 leads to no account and the list
    // comes again for 7, so the two picks must stay in this order.
    ExpectPick("7");
    SearchFor(4, "seven");
    EXPECT_EQ(Opened(), "Acme/Sales Orders");
}

}
