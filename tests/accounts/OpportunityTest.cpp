/*
 * Drives the sales opportunity window: filling in a new opportunity, moving a stored one onto a
 * taken key, and opening one without the right to edit. An opportunity is stored under its account
 * and the moment it was identified, so the fixture fixes the clock before anything else and the
 * tests look rows up by exact moments. The fixture also stores a contact whose phone numbers the
 * window is expected to show.
 */
#include "accounts/MessageNumbers.h"
#include "platform/values/Dates.h"
#include "support/OfficeTest.h"

namespace vm::test {

class OpportunityWindow : public OfficeTest {
protected:
    OpportunityWindow()
    {
        SetNow(Moment(QDate(2026, 3, 10), QTime(9, 0)));
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        // No home number is given, so the HomeNo box has to stay empty while the other two fill
        // in.
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"},
                              {Contacts::ContactName, "Ben Okafor"},
                              {Contacts::BusinessPhone, "0113 496 0000"},
                              {Contacts::MobilePhone, "07700 900123"}});
        LogIn();
    }

    const QString save = "SaveDetails";
};

TEST_F(OpportunityWindow, AddsAnOpportunityOnceWithTidiedNumbersAndTheContactsNumbers)
{
    Menu("mnuOpportunities");
    Click(List("Sales Opportunities"), "ListCommand_1");
    Window& opportunity = Child("Opportunity");
    EXPECT_EQ(TextOf(opportunity, "SalesRep"), "admin");
    PickAccount(opportunity, "Harbour Lane Studios");
    Choose(opportunity, "ContactName", "Ben Okafor");
    EXPECT_EQ(TextOf(opportunity, "BusinessNo"), "0113 496 0000");
    EXPECT_EQ(TextOf(opportunity, "MobileNo"), "07700 900123");
    EXPECT_EQ(TextOf(opportunity, "HomeNo"), "");
    // Amounts are rounded to two decimals and the probability to a whole number: 12.345 becomes
    // 12.35 and 33.6 becomes 34.
    Type(opportunity, "SalesValue", "12.345");
    Type(opportunity, "Probability", "33.6");
    EXPECT_EQ(TextOf(opportunity, "SalesValue"), "12.35");
    EXPECT_EQ(TextOf(opportunity, "Probability"), "34");
    const QStringList months = EntriesOf(opportunity, "SaleMonth");
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), QLocale().monthName(1));
    Choose(opportunity, "SaleMonth", months[5]);
    // Choosing June, at index 5, must not add a thirteenth entry to the list.
    EXPECT_EQ(EntriesOf(opportunity, "SaleMonth").size(), 12);
    Screenshot(opportunity, "Opportunity");

    Click(opportunity, save);
    EXPECT_EQ(Status(), MessageText(Msg::OpportunitySaved));
    Type(opportunity, "Description", "Second studio");
    // The first save fixed the key at 10 March 2026, 09:00. Saving again with a new description
    // has to change that row, so the count stays at one.
    Click(opportunity, save);
    EXPECT_EQ(CountOf(SalesOpportunities::Table), 1);
    const Record stored =
        Stored(SalesOpportunities::Table, {"Harbour Lane Studios", Moment(QDate(2026, 3, 10), QTime(9, 0))});
    EXPECT_EQ(stored[SalesOpportunities::Description].Text(), "Second studio");
    EXPECT_EQ(stored[SalesOpportunities::Probability].Number(), 34);
}

TEST_F(OpportunityWindow, NeverMovesOntoAnotherOpportunitysKey)
{
    const Moment first(QDate(2026, 3, 1), QTime(9, 0)), second(QDate(2026, 3, 2), QTime(9, 0));
    for (const Moment& identified : {first, second}) {
        // Each row's description spells out its own moment, so a row that was overwritten or moved
        // would show the wrong text in the last two checks.
        Add(SalesOpportunities::Table, {{SalesOpportunities::CustomerName, "Harbour Lane Studios"},
                                        {SalesOpportunities::Identified, identified},
                                        {SalesOpportunities::Description, GeneralDate(identified)}});
    }
    Window& opportunity = *OpenStoredRecord(SalesOpportunities::Table, {"Harbour Lane Studios", first});
    // This gives the opened row the key of the second one. The save is refused as a whole, so the
    // changed description is not stored either.
    Type(opportunity, "Identified", GeneralDate(second));
    Type(opportunity, "Description", "Changed");
    User.Expect(Msg::CannotUpdate);
    Click(opportunity, save);
    const auto description = [](const Moment& identified) {
        return Stored(SalesOpportunities::Table, {"Harbour Lane Studios", identified})[SalesOpportunities::Description]
            .Text();
    };
    EXPECT_EQ(description(first), GeneralDate(first));
    EXPECT_EQ(description(second), GeneralDate(second));
}

TEST_F(OpportunityWindow, ShowsSaveDisabledWithoutTheEditRight)
{
    Add(SalesOpportunities::Table, {{SalesOpportunities::CustomerName, "Harbour Lane Studios"},
                                    {SalesOpportunities::Identified, Moment(QDate(2026, 3, 1))},
                                    {SalesOpportunities::ContactName, "Ben Okafor"}});
    AddUser("clerk");
    // These rights let the clerk open the stored opportunity but leave Save disabled.
    Grant("clerk", SalesOpportunities::Table, 1 + 2);
    LogIn("clerk");
    Window& opportunity =
        *OpenStoredRecord(SalesOpportunities::Table, {"Harbour Lane Studios", Moment(QDate(2026, 3, 1))});
    EXPECT_FALSE(Find(opportunity, save).isEnabled());
    // The stored row holds just the contact's name, so this number has to come from the contact's
    // own record.
    EXPECT_EQ(TextOf(opportunity, "BusinessNo"), "0113 496 0000");
}

}
