// The firm itself: its details, its staff and its campaigns.

#include "foundation/Tables.h"
#include "platform/system/Passwords.h"
#include "sample/Names.h"
#include "sample/Office.h"

#include <QUuid>

namespace vm::sample {
namespace {

// The two flags default to false, so the staff list names them only for those who have the right.
struct Employee {
    const char* firstName;
    const char* surname;
    const char* title;
    int chargeRate;
    bool isWorkflowUser = false;
    bool hasBillingAccess = false;
};

/// The administrator comes first, then the known workflow user; the engineers come last.
constexpr Employee Staff[] = {
    {"Alison", "Wright", "Managing Director", 120, false, true},
    {"Daniel", "Patel", "Account Manager", 85, true},
    {"Catherine", "Moss", "Sales Director", 110, false, true},
    {"Gregory", "Okafor", "Account Manager", 85, true},
    {"Harriet", "Lindqvist", "Account Manager", 85, true},
    {"Jamal", "Reeves", "Account Manager", 85, true},
    {"Katie", "Sandhu", "Key Account Manager", 95},
    {"Lewis", "Thornton", "Key Account Manager", 95},
    {"Monica", "Ferreira", "Sales Executive", 70, true},
    {"Nathan", "Boyd", "Sales Executive", 70},
    {"Phoebe", "Kendall", "Marketing Manager", 80},
    {"Rhys", "Morgan", "Purchasing Manager", 75},
    {"Sofia", "Marino", "Finance Manager", 90, false, true},
    {"Victor", "Ames", "Service Manager", 90, false, true},
    {"Bryony", "Nash", "Help Desk Analyst", 55},
    {"Ewan", "Sinclair", "Field Engineer", 70},
    {"Farah", "Qureshi", "Field Engineer", 70},
    {"Isaac", "Donnelly", "Field Engineer", 70},
    {"Tara", "Whitlock", "Network Engineer", 85},
    {"Wei", "Zhang", "Workshop Technician", 60},
};

// Holds an offset in months in place of a date, so the campaigns stay recent whenever the sample
// is made.
struct Campaign {
    const char* name;
    const char* description;
    int budget;
    /// From the current month.
    int startMonth;
};

// Each campaign lasts three months, so the last two, starting at -1 and 0, are running now and the
// other four have ended.
constexpr Campaign Campaigns[] = {
    {"Business Show", "Our stand at the regional business show", 12'000, -14},
    {"Paperless Office", "Scanners and document software for professional firms", 6'500, -10},
    {"Refer a Friend", "A service credit for every customer introduced", 3'000, -7},
    {"Meeting Rooms", "Displays and conference telephones, fitted in a day", 8'000, -4},
    {"Printer Trade-In", "A discount on a new printer for every old one returned", 9'500, -1},
    {"Network Health Check", "A free survey of the customer's network", 4'000, 0},
};

// Updates the first row instead of inserting one, so the table must already hold the company's
// record.
void AddDetails(Office& office)
{
    office.data.Select(CompanyDetails::Table)
        .Update(0, {{CompanyDetails::Company, "Northlight Office Systems Ltd"},
                    {CompanyDetails::Address, "14 Lantern Court\nReading\nBerkshire RG1 4QT"},
                    {CompanyDetails::Telephone, "0118 496 0100"},
                    {CompanyDetails::FaxNo, "0118 496 0199"},
                    {CompanyDetails::EMailAddress, "sales@northlight.example"},
                    {CompanyDetails::WebPage, "https://www.northlight.example"}});
}

// Writes the staff in the order of the list and keeps each user's id and charge rate in the
// office. Accounts are later spread over these users by position.
void AddUsers(Office& office)
{
    // The password is the text of a new random identifier that is kept nowhere, so nobody knows
    // it. It is hashed once, and all the users share the result.
    const QString unknownPassword = HashPassword(QUuid::createUuid().toString());
    for (const Employee& employee : Staff) {
        const Person person{.firstName = employee.firstName, .surname = employee.surname};
        // The id is the first letter and the surname in lower case: Alison Wright becomes awright.
        // Two employees with the same initial and surname would clash, so a new name in the list
        // must avoid that.
        const User user{(person.firstName[0] + person.surname).toLower(), Amount(employee.chargeRate)};
        // The number of users added so far does two jobs here: it makes the extensions count up
        // from 101, and an empty list marks the first employee as the administrator. The user must
        // therefore be appended after the row is written.
        office.data.Insert(SystemUsers::Table,
                           {{SystemUsers::UserId, user.id},
                            {SystemUsers::UserName, person.Name()},
                            {SystemUsers::Title, employee.title},
                            {SystemUsers::WorkNo, "0118 496 0" + QString::number(101 + office.users.size())},
                            {SystemUsers::MobileNo, AnyMobile(office.random)},
                            {SystemUsers::EmailAddress, person.EmailAt("northlight.example")},
                            {SystemUsers::Password, unknownPassword},
                            {SystemUsers::Administrator, office.users.empty()},
                            {SystemUsers::ChargeRate, user.chargeRate},
                            {SystemUsers::Workflow, employee.isWorkflowUser},
                            {SystemUsers::BillingAccess, employee.hasBillingAccess}});
        office.users.push_back(user);
    }
}

// All the money is derived from the budget. For 12,000 the incoming figure is 120, the outgoing
// one 600 and the revenue 144,000.
void AddCampaigns(Office& office)
{
    for (const Campaign& campaign : Campaigns) {
        // Goes back to the first of the month before adding months: on the 17th that is 16 days
        // back. Starting from the 1st, no month is too short for the day, and the end falls on the
        // last day of the third month, as in 1 March to 31 May.
        const QDate start = office.today.addDays(1 - office.today.day()).addMonths(campaign.startMonth);
        office.data.Insert(SalesCampaigns::Table, {{SalesCampaigns::CampaignName, campaign.name},
                                                   {SalesCampaigns::Description, campaign.description},
                                                   {SalesCampaigns::BudgetedCost, campaign.budget},
                                                   {SalesCampaigns::Incoming, campaign.budget / 100},
                                                   {SalesCampaigns::Outgoing, campaign.budget / 20},
                                                   {SalesCampaigns::Revenue, campaign.budget * 12},
                                                   {SalesCampaigns::StartDate, start},
                                                   {SalesCampaigns::EndDate, start.addMonths(3).addDays(-1)}});
        // AddCustomer and RowOf pick from these names, so they refer only to campaigns that have a
        // row.
        office.campaigns << campaign.name;
    }
}

}

// Runs before the accounts are added, because they draw on the users and campaigns collected here.
void AddFirm(Office& office)
{
    AddDetails(office);
    AddUsers(office);
    AddCampaigns(office);
}

}
