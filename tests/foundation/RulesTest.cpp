/*
 * Calls the rules of the data layer directly, on rows that each test adds for itself, and checks
 * what they return and what they leave stored. The clock stands at 09:00 on Monday 3 March 2031,
 * so dates and times that depend on now can be given exactly. Questions go to the scripted User,
 * whose answers are queued before the call; Confirmation::Given leaves out the question whether to
 * delete, but not those about dependent rows.
 */
#include "foundation/data/ActivityLog.h"
#include "foundation/data/Counters.h"
#include "foundation/data/Deleting.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/NextDates.h"
#include "foundation/data/Rights.h"
#include "foundation/data/ServiceHours.h"
#include "support/OfficeTest.h"

namespace vm::test {

class Rules : public OfficeTest {
protected:
    Rules() { SetNow(monday); }

    static void Schedule(const QString& account, Moment when, const QString& project = {})
    {
        using enum ScheduledActivities::Position;
        Add(ScheduledActivities::Table, {{CustomerName, account},
                                         {SchedDateTime, when},
                                         {ContactName, "Ann"},
                                         {SourceDocType, "project"},
                                         {SourceDocId, project}});
    }

    const Moment monday{{2031, 3, 3}, {9, 0}};
};

TEST_F(Rules, NumbersSkipThoseInUseWhoeverOwnsThem)
{
    Add(Counters::Table, {{Counters::TableName, SalesOrders::Table}, {Counters::LastNumber, 41}});
    // The counter stands at 41, and 42 and 43 are admin's orders, so the clerk gets 44. The second
    // call gives 45 with no order 44 stored, so the counter itself moves on. Completed requests
    // count as used too: 1 is there, so the next current request is 2.
    for (const int number : {42, 43})
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, number}, {SalesOrders::SalesRep, "admin"}});
    Add(CompletedRequests::Table, {{CompletedRequests::RequestNo, 1}});
    AddUser("clerk", {{SystemUsers::Workflow, true}});
    LogIn("clerk");

    EXPECT_EQ(NextCounter(SalesOrders::Table), 44);
    EXPECT_EQ(NextCounter(SalesOrders::Table), 45);
    EXPECT_EQ(NextCounter(CurrentRequests::Table), 2);
    User.Expect(Msg::CannotNumber);
    EXPECT_EQ(NextCounter("No Such Table"), std::nullopt);
}

TEST_F(Rules, DeletingAnOrderReleasesWhatItBilled)
{
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}});
    Add(Activities::Table,
        {{Activities::CustomerName, "Acme"}, {Activities::DateTime, monday}, {Activities::InvoiceNo, 7}});
    Add(CustomerInventory::Table, {{CustomerInventory::ItemId, 1},
                                   {CustomerInventory::SourceDocType, "order"},
                                   {CustomerInventory::SourceDocId, "7"}});
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    // No keeps the inventory item, but its link to order 7 is cleared, as is the activity's
    // invoice number.
    User.Expect(Msg::DeleteOrderInventory, Answer::No);
    EXPECT_TRUE(DeleteRecord(SalesOrders::Table, {7}));
    EXPECT_TRUE(Stored(Activities::Table, {"Acme", monday})[Activities::InvoiceNo].IsNull());
    EXPECT_TRUE(Stored(CustomerInventory::Table, {1})[CustomerInventory::SourceDocId].IsNull());

    User.Expect(Msg::RecordToDeleteNotFound);
    EXPECT_FALSE(DeleteRecord(SalesOrders::Table, {7}, Confirmation::Given));
}

TEST_F(Rules, AFailedCascadeDeletesNothing)
{
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}});
    // The cascade needs this column, so it fails after the question is answered; the order must
    // still be there.
    DataDb().DropField(CompletedRequests::Table, "OrderNo");
    User.Expect(Msg::DeleteOrderInventory, Answer::Yes);
    User.Expect(Msg::CannotDelete);
    EXPECT_FALSE(DeleteRecord(SalesOrders::Table, {7}, Confirmation::Given));
    EXPECT_EQ(CountOf(SalesOrders::Table), 1);
}

TEST_F(Rules, DeletingAProjectSparesOtherAccountsActivities)
{
    Add(Projects::Table, {{Projects::Name, "Refit"}, {Projects::CustomerName, "Acme"}});
    Schedule("Acme", monday, "Refit");
    // Same project name, other account: a deletion that matched by name alone would take this row
    // as well.
    Schedule("Bolt", monday, "Refit");
    User.Expect(Msg::DeleteProjectActivities, Answer::Yes);
    EXPECT_TRUE(DeleteRecord(Projects::Table, {"Refit", "Acme"}, Confirmation::Given));
    EXPECT_THAT(FillList(ScheduledActivities::Table), testing::ElementsAre("Bolt"));
}

TEST_F(Rules, NextDatesFollowTheSchedule)
{
    // The apostrophe would end a quoted text if the name were put into SQL unescaped.
    Add(Customers::Table, {{Customers::CustomerName, "O'Hara"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "O'Hara"}, {Contacts::ContactName, "Ann"}});
    const auto next = [] { return Stored(Customers::Table, {"O'Hara"})[Customers::NextDate].When(); };
    for (const Moment when : {Moment(monday.Date()), monday.AddDays(2), monday.AddDays(4)})
        Schedule("O'Hara", when);

    // 24 February is earlier than the scheduled dates, so it becomes the next date. The unknown
    // contact is not added.
    UpdateNextDates(DataDb(), "O'Hara", "Nobody", monday.Date().addDays(-7));
    EXPECT_EQ(next(), Moment(monday.Date().addDays(-7)));
    // Deleting recomputes the date from the rows left. Monday 00:00 lies before the clock's 09:00
    // and does not count, so Friday 7 March is next, without its time. Once that is deleted too,
    // there is none.
    DeleteRecord(ScheduledActivities::Table, {"O'Hara", monday.AddDays(2)}, Confirmation::Given);
    EXPECT_EQ(next(), Moment(monday.Date().addDays(4)));
    EXPECT_EQ(Stored(Contacts::Table, {"O'Hara", "Ann"})[Contacts::NextContact].When(), next());
    DeleteRecord(ScheduledActivities::Table, {"O'Hara", monday.AddDays(4)}, Confirmation::Given);
    EXPECT_EQ(next(), std::nullopt);
    EXPECT_EQ(CountOf(Contacts::Table), 1);
}

TEST_F(Rules, AutomaticActivitiesOfOneSecondAllStay)
{
    DefinitionsDb().Update(ActivityLogOptions::Table, {"New Record", "Sales Orders"},
                           {{ActivityLogOptions::ActivityType, "ORDER"}, {ActivityLogOptions::Description, "Raised"}});
    LogRecordActivity(DataDb(), SalesOrders::Table, "1", "Acme", "Ann");
    // Account and time form the key, so the second entry of the same second moves to 09:00:01. The
    // option above is for Sales Orders; the Products call logs nothing, which leaves two rows.
    LogRecordActivity(DataDb(), SalesOrders::Table, "2", "Acme", "Ann");
    LogRecordActivity(DataDb(), Products::Table, "3", "Acme", "Ann");
    EXPECT_EQ(CountOf(Activities::Table), 2);
    EXPECT_EQ(Stored(Activities::Table, {"Acme", monday.AddSeconds(1)})[Activities::Description].Text(), "Raised (2)");
}

TEST_F(Rules, ServiceHoursCountOnlyTheServiceDay)
{
    const auto at = [this](int day, double hour) { return Moment(monday.Date()).AddDays(day).AddSeconds(hour * 3600); };
    // The day runs from 09:00 to 17:00, Monday to Friday: 08:00 to 18:00 gives 8. Friday 16:00 to
    // the next Monday 10:00 gives 1 + 0 + 0 + 1 = 2. An end before its start gives 0.
    const std::tuple<Moment, Moment, double> cases[] = {
        {at(0, 8), at(0, 10), 1},      {at(0, 7), at(0, 8), 0},   {at(0, 8), at(0, 18), 8},
        {at(0, 10), at(0, 12.5), 2.5}, {at(5, 10), at(5, 12), 0}, {at(4, 16), at(7, 10), 2},
        {at(0, 18), at(2, 8), 8},      {at(0, 12), at(0, 10), 0}, {at(2, 12), at(0, 10), 0}};
    for (const auto& [start, end, hours] : cases)
        EXPECT_EQ(ServiceHoursBetween(start, end), hours) << qPrintable(Value(start).Text());

    // Midnight does not move the start of the day: Saturday 07:00 to 12:00 counts 3 hours from
    // 09:00, not 5.
    StoreRecord(DefinitionsDb(), OptionLists::Table, {"ServiceHours", "StartTime", "00:00"});
    // The setting is a Boolean: a word that is not one counts no weekend.
    for (const auto& [setting, hours] : {std::pair{"True", 3}, {"-1", 3}, {"yes", 0}, {"on", 0}, {"0", 0}}) {
        StoreRecord(DefinitionsDb(), OptionLists::Table, {"ServiceHours", "IncludeWeekends", setting});
        EXPECT_EQ(ServiceHoursBetween(at(5, 7), at(5, 12)), hours) << setting;
    }
}

TEST(AccessLevels, GrantTheirBits)
{
    const auto rights = [](const Value& level) {
        const TableAccess access = AccessFromLevel({}, level);
        // A bool indexes a two-character text: false picks the dash, true the letter.
        return std::string() + "-D"[access.CanDelete] + "-E"[access.CanEdit] + "-A"[access.CanAdd] +
               "-V"[access.CanView];
    };
    // A missing level grants everything, as 16 does, while 0 and -1 grant nothing, although -1 has
    // every bit set.
    for (const auto& [level, expected] : {std::pair<Value, std::string>{6, "-EA-"},
                                          {9, "D--V"},
                                          {0, "----"},
                                          {-1, "----"},
                                          {16, "DEAV"},
                                          {Value(), "DEAV"}})
        EXPECT_EQ(rights(level), expected);
}

}
