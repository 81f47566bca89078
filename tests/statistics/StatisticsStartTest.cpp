/*
 * Drives the statistics start window and the cross reference window that it opens through menu,
 * list choices and clicks, and checks both what they show and what reaches the profile table. Both
 * tests start from the two profiles that the fixture's constructor stores, so the list contents
 * and row counts they expect depend on them. A message that the user is to see is announced with
 * User.Expect before the click that raises it.
 */
#include "statistics/MessageNumbers.h"
#include "support/OfficeTest.h"

namespace vm::test {

class StatisticsStart : public OfficeTest {
protected:
    StatisticsStart()
    {
        Add(StatisticsProfiles::Table, {{StatisticsProfiles::ProfileName, "Calls"},
                                        {StatisticsProfiles::TableName, Activities::Table},
                                        {StatisticsProfiles::XField, "Activity Type"}});
        // The X field named here is not one the customers table offers, so the window must open
        // with a blank X axis.
        Add(StatisticsProfiles::Table, {{StatisticsProfiles::ProfileName, "Accounts"},
                                        {StatisticsProfiles::TableName, Customers::Table},
                                        {StatisticsProfiles::XField, "Nothing Here"}});
    }
};

TEST_F(StatisticsStart, OffersOnlyTablesAndProfilesTheUserMayView)
{
    AddUser("clerk");
    // Level 0 must hide the table and also "Calls", the profile built on it, which leaves
    // "Accounts" alone in the list.
    Grant("clerk", Activities::Table, 0);
    LogIn("clerk");
    Menu("mnuStatistics");
    Window& start = Child("Statistics");
    const QStringList tables = EntriesOf(start, "TableList");
    EXPECT_FALSE(tables.contains(Activities::Table));
    EXPECT_TRUE(tables.contains(Customers::Table));
    for (const QString hidden : {"Colours", "Counters", "Filters", "Logins", "System Users", "System User Access"})
        EXPECT_FALSE(tables.contains(hidden)) << hidden.toStdString();
    EXPECT_EQ(EntriesOf(start, "ProfileList"), QStringList{"Accounts"});

    // Answers the first ListCommand_0 click, made before a profile is chosen; the second click
    // opens the window.
    User.Expect(Msg::NoStatisticsProfile);
    Click(start, "StatOption_1");
    Click(start, "ListCommand_0");
    Choose(start, "ProfileList", "Accounts");
    Click(start, "ListCommand_0");
    Settle();
    Window& window = Child("CrossReference");
    EXPECT_EQ(TextOf(window, "ProfileName"), "Accounts");
    EXPECT_EQ(TextOf(window, "XAxis"), "");
    EXPECT_TRUE(EntriesOf(window, "XAxis").contains("Customer Name"));
}

TEST_F(StatisticsStart, StoresAProfileWholeOrNotAtAll)
{
    LogIn();
    Menu("mnuStatistics");
    Choose(Child("Statistics"), "TableList", Customers::Table);
    Click(Child("Statistics"), "ListCommand_0");
    Settle();
    Window& window = Child("CrossReference");
    User.Expect(Msg::ProfileNeedsName);
    Click(window, "SaveProfile");
    Type(window, "ProfileName", QString(101, 'x'));
    User.Expect(Msg::CannotSaveProfile);
    Click(window, "SaveProfile");
    // Still the fixture's two: neither the nameless profile nor the one with 101 characters left a
    // row.
    EXPECT_EQ(CountOf(StatisticsProfiles::Table), 2);
    Type(window, "ProfileName", "Calls");
    User.Expect(Msg::ReplaceProfile, Answer::Yes);
    Click(window, "SaveProfile");
    EXPECT_EQ(Stored(StatisticsProfiles::Table, {"Calls"})[StatisticsProfiles::TableName].Text(), Customers::Table);
    EXPECT_EQ(Stored(StatisticsProfiles::Table, {"Calls"})[StatisticsProfiles::XDateGrouping].Integer(), -1);
    Type(window, "ProfileName", "Nobody's");
    // Nothing was stored under this name, and the usual status text is still expected.
    Click(window, "DeleteProfile");
    EXPECT_EQ(Status(), MessageText(Msg::ProfileDeleted));

    User.Expect("Calculate the statistics first");
    Click(window, "Printf");
}

}
