// Contracts, the equipment that they cover, service requests, returns and known problems.

#include "foundation/Tables.h"
#include "sample/Lines.h"
#include "sample/Sample.h"

#include <QHash>

namespace vm::sample {
namespace {

struct Fault {
    const char* type;
    const char* category;
    const char* summary;
    const char* description;
    const char* resolutionCode;
    const char* resolution;
};

// AddReturn draws from the first four entries only, so these have to stay faults of the equipment;
// questions, maintenance and installations follow them. AddProblem steps through the whole list by
// number, so a changed length shifts which problem gets which entry.
constexpr Fault Faults[] = {
    {"Fault", "Hardware", "Does not switch on", "No lights show, although the socket works.", "Replaced",
     "Replaced the power supply and tested the unit for an hour."},
    {"Fault", "Network", "Drops off the network", "Cannot be reached several times a day until it is restarted.",
     "Configured", "Another device used the same address. Reserved an address for the unit."},
    {"Fault", "Hardware", "Overheats and shuts down", "Turns itself off after about an hour of use.", "Repaired",
     "Cleaned the vents and refitted the fan."},
    {"Fault", "Software", "Freezes after the last update", "Stops responding soon after it starts.", "Repaired",
     "Installed the corrected firmware and restored the settings."},
    {"Question", "Usage", "Administrator password is lost", "The colleague who set the unit up has left.", "Advised",
     "Talked the customer through resetting the password."},
    {"Maintenance", "Consumables", "Service reminder is showing", "The yearly service is due.", "Replaced",
     "Serviced the unit, renewed the worn parts and cleared the reminder."},
    {"Installation", "Configuration", "Move to another room", "The unit has to be moved and connected again.",
     "Configured", "Moved the unit, connected it and tested it from two desks."},
};

struct Cover {
    const char* type;
    int cost;
    int responseHours;
};

// AddContract derives the limits from the cost: one request for each 60 and one hour for each 40.
// Basic allows 4 requests and 6 hours, Standard 12 and 18, Premium 30 and 45. The divisions are in
// whole numbers, so a cost that is no multiple of 120 would lose a fraction.
constexpr Cover Covers[] = {{"Basic", 240, 16}, {"Standard", 720, 8}, {"Premium", 1800, 4}};
// Repeats act as weights: of seven entries, three are Normal and two High. Critical also marks the
// equipment as down in AddRequest.
constexpr const char* Priorities[] = {"Low", "Normal", "Normal", "Normal", "High", "High", "Critical"};
constexpr int ItemsPerContract = 3;

// What a request needs to know of the equipment it is about. For an account without a contract
// both ids stay empty.
struct Item {
    QString id;
    QString contractId;
    QString productCode;
};

/// An item of each account's newest contract, by the account's name.
using Items = QHash<QString, Item>;

Item AddItem(Office& office, const Document& contract, int number)
{
    const Product& product = office.AnyProduct(true);
    const Item item{QString::number(number), QString::number(contract.number), product.code};
    // The serial number follows from the item number, so it repeats only if that does: item 1001
    // gives SN4237037. Delivery and installation fall on the contract's first day, the warranty
    // ends 365 days later, and the service fee is a tenth of the price.
    office.data.Insert(CustomerInventory::Table,
                       {{CustomerInventory::ItemId, item.id},
                        {CustomerInventory::ProductCode, product.code},
                        {CustomerInventory::Version, "2." + QString::number(office.random.Between(0, 6))},
                        {CustomerInventory::Description, product.description},
                        {CustomerInventory::SerialNo, "SN" + QString::number(4'200'000 + 37 * number)},
                        {CustomerInventory::CustomerName, contract.account.name},
                        {CustomerInventory::Priority, "Normal"},
                        {CustomerInventory::SupportArea, "Field Service"},
                        {CustomerInventory::SupportPerson, office.AnyEngineer().id},
                        {CustomerInventory::ContractNo, item.contractId},
                        {CustomerInventory::Delivered, contract.date},
                        {CustomerInventory::PurchaseCost, product.price},
                        {CustomerInventory::WarrantyExpiry, contract.date.addDays(365)},
                        {CustomerInventory::Installed, contract.date},
                        {CustomerInventory::ServiceFee, (product.price * 0.1).RoundedToCents()}});
    return item;
}

void AddContract(Office& office, const Document& contract, Items& items)
{
    const Cover& cover = office.random.Pick(Covers);
    // The contract ends the day before its second anniversary. As the series reaches back 700
    // days, each contract is still in force today; a series longer than two years would bring in
    // expired ones.
    office.data.Insert(ServiceContracts::Table,
                       {{ServiceContracts::ContractId, contract.number},
                        {ServiceContracts::ContractType, cover.type},
                        {ServiceContracts::CustomerName, contract.account.name},
                        {ServiceContracts::StartDate, contract.date},
                        {ServiceContracts::ExpiryDate, contract.date.addYears(2).addDays(-1)},
                        {ServiceContracts::ContractCost, cover.cost},
                        {ServiceContracts::MaxRequests, cover.cost / 60},
                        {ServiceContracts::RequestsToDate, 0},
                        {ServiceContracts::ResponseTime, cover.responseHours},
                        {ServiceContracts::Comments, "Covers labour and travel; parts are charged separately."},
                        {ServiceContracts::HoursPurchased, cover.cost / 40},
                        {ServiceContracts::HoursUsed, 0},
                        {ServiceContracts::ContactName, contract.account.mainContact}});
    // Contract 1001 gets items 1001 to 1003 and contract 1002 gets 1004 to 1006, so the numbers
    // run on without gaps or overlaps.
    const int firstItem = FirstNumber + (contract.number - FirstNumber) * ItemsPerContract;
    // Each assignment replaces the one before. As ForEach goes from old to new, the account ends
    // up with the last item of its newest contract.
    for (int item = 0; item < ItemsPerContract; ++item)
        items[contract.account.name] = AddItem(office, contract, firstItem + item);
}

// Sums for one request, not yet rounded; AddRequest rounds the amounts as it fills in the row.
struct Work {
    double hours = 0;
    Money cost;
    Money charge;
};

/// The request's work log: the diagnosis, then a visit, which uses a part in one request of three.
Work AddWork(Office& office, const Document& request, const User& engineer, Moment start, bool isVisitDue)
{
    Work work;
    const Money costRate = engineer.chargeRate * 0.5;
    for (const int step : {1, 2}) {
        const bool isDone = step == 1 || !isVisitDue;
        // The diagnosis takes a quarter hour. The visit takes half an hour to two hours, or none
        // while it is still due; its row is written all the same, with an empty completion date.
        const double hours = !isDone ? 0 : step == 1 ? 0.25 : 0.5 * office.random.Between(1, 4);
        office.data.Insert(RequestActivities::Table,
                           {{RequestActivities::RequestNo, request.number},
                            {RequestActivities::ActivityNo, step},
                            {RequestActivities::DateTime, start.AddSeconds((step - 1) * 3600)},
                            {RequestActivities::WorkGroup, step == 1 ? "Help Desk" : "Field Service"},
                            {RequestActivities::Personnel, engineer.id},
                            {RequestActivities::Description, step == 1 ? "Diagnosis by telephone" : "Visit on site"},
                            {RequestActivities::Duration, hours},
                            {RequestActivities::ChargeRate, engineer.chargeRate},
                            {RequestActivities::CostRate, costRate},
                            {RequestActivities::Scheduled, request.date},
                            {RequestActivities::Completed, isDone ? Value(request.date) : Value()}});
        work.hours += hours;
    }
    // At a charge rate of 60, a diagnosis and a visit of 1.5 hours make 1.75 hours: 105 charged
    // and 52.50 in cost.
    work.cost = costRate * work.hours;
    work.charge = engineer.chargeRate * work.hours;
    // A part is used only where the visit has taken place. It is the request's one line of
    // materials, and its cost and charge are added to those of the labour.
    if (!isVisitDue && request.age % 3 == 0) {
        const Product& part = office.AnyProduct(false);
        const Line line{part, 1, part.price};
        AddLine(office, RequestMaterials::Table, request.number, 1, line);
        work.cost += part.cost;
        work.charge += line.Gross();
    }
    return work;
}

// Writes a request with its work log, and puts it among the current or the completed ones. In each
// run of five ages, the first two go to the first two users and the rest to any engineer.
void AddRequest(Office& office, const Document& request, const Items& items)
{
    // The known users have requests too, so that every list of theirs shows something.
    const User& engineer = request.age % 5 < 2 ? office.users[request.age % 5] : office.AnyEngineer();
    // The newest 40 of 1,000 requests are open, or 4,000 of 100,000.
    const bool isOpen = request.age < 40 * office.scale;
    // Only the 20 newest requests are dated this week, and these are among the open ones, so a
    // closed request cannot have a visit due. Raising ofThisWeek above 40 would break that in the
    // small office.
    const bool isVisitDue = request.date >= office.Monday() && request.age % 2 == 0;
    const Fault& fault = office.random.Pick(Faults);
    const QLatin1String priority(office.random.Pick(Priorities));
    const bool isDown = priority == "Critical";
    // Requests come in from 9:00 to 13:00. The log starts half an hour later and the visit an hour
    // after that, which agrees with the response time of 0.5 and the scheduled time of 5400
    // seconds in the row.
    const Moment requested = Moment(request.date, QTime(9, 0)).AddSeconds(60 * office.random.Between(0, 240));
    const Work work = AddWork(office, request, engineer, requested.AddSeconds(1800), isVisitDue);
    // An account without a contract gets a random piece of equipment. The fallback is built before
    // the lookup, so its draws happen either way.
    const Item item = items.value(request.account.name, {.productCode = office.AnyProduct(true).code});

    FieldValues row{{CurrentRequests::RequestNo, request.number},
                    {CurrentRequests::Requested, requested},
                    {CurrentRequests::RequestType, fault.type},
                    {CurrentRequests::ProductCode, item.productCode},
                    {CurrentRequests::Priority, QString(priority)},
                    {CurrentRequests::CurrentStatus, !isOpen      ? "Closed"
                                                     : isVisitDue ? "Open"
                                                                  : "In Progress"},
                    {CurrentRequests::CustomerName, request.account.name},
                    {CurrentRequests::Summary, fault.summary},
                    {CurrentRequests::ItemId, item.id},
                    {CurrentRequests::ContactName, request.account.mainContact},
                    {CurrentRequests::TelephoneNo, request.account.telephone},
                    {CurrentRequests::AgreementNo, isOpen ? item.contractId : ""},
                    {CurrentRequests::DownFlag, isDown},
                    {CurrentRequests::Allocated, requested.AddSeconds(600)},
                    {CurrentRequests::WorkGroup, "Field Service"},
                    {CurrentRequests::Personnel, engineer.id},
                    {CurrentRequests::ScheduledDateTime, requested.AddSeconds(5400)},
                    {CurrentRequests::ResponseTime, 0.5},
                    {CurrentRequests::HoursWorked, work.hours},
                    {CurrentRequests::TotalCost, work.cost.RoundedToCents()},
                    {CurrentRequests::TotalCharge, work.charge.RoundedToCents()},
                    {CurrentRequests::Description, fault.description}};
    if (!isOpen) {
        // The visit starts 1.5 hours after the request. As the hours worked already include the
        // quarter hour of diagnosis, adding 1.25 gives the end of the visit: one of 1.5 hours
        // makes 1.75 + 1.25 = 3 hours, so a request from 10:00 is completed at 13:00.
        const double leadHours = 1.25 + work.hours;
        row.insert({{CompletedRequests::Completed, requested.AddSeconds(qRound(leadHours * 3600))},
                    {CompletedRequests::ResolutionCode, fault.resolutionCode},
                    {CompletedRequests::LeadTime, leadHours},
                    {CompletedRequests::DownTime, isDown ? leadHours : 0},
                    {CompletedRequests::Resolution, fault.resolution}});
    }
    // The shared row is filled in under the CurrentRequests names, so the completed table must
    // name those columns alike. Both tables share one run of numbers.
    office.data.Insert(isOpen ? CurrentRequests::Table : CompletedRequests::Table, row);
}

void AddReturn(Office& office, const Document& rma)
{
    const Product& product = office.AnyProduct(true);
    const Fault& fault = Faults[office.random.Between(0, 3)];
    const QString& engineer = office.AnyEngineer().id;
    // A return is settled from the fourteenth day on. The main row and its item take status,
    // completion and engineer from the same variables, so the two agree.
    const bool isSettled = rma.date.addDays(14) <= office.today;
    const char* status = isSettled ? "Closed" : "Open";
    const Value completed = isSettled ? Value(rma.date.addDays(14)) : Value();
    const QString completedBy = isSettled ? engineer : "";
    office.data.Insert(RMAs::Table, {{RMAs::RMANo, rma.number},
                                     {RMAs::Authorized, office.During(rma.date)},
                                     {RMAs::AuthorizedBy, engineer},
                                     {RMAs::CustomerName, rma.account.name},
                                     {RMAs::ContactName, rma.account.mainContact},
                                     {RMAs::CurrentStatus, status},
                                     {RMAs::ProductCode, product.code},
                                     {RMAs::Summary, fault.summary},
                                     {RMAs::Description, fault.description},
                                     {RMAs::Completed, completed},
                                     {RMAs::CompletedBy, completedBy},
                                     {RMAs::RMAType, office.random.OneIn(3) ? "Repair" : "Warranty"}});
    // The serial number is derived from the return's number and not looked up in the inventory:
    // 1001 gives SN3141041.
    office.data.Insert(RMAItems::Table, {{RMAItems::RMANo, rma.number},
                                         {RMAItems::ItemNo, 1},
                                         {RMAItems::SerialNo, "SN" + QString::number(3'100'000 + 41 * rma.number)},
                                         {RMAItems::ProductCode, product.code},
                                         {RMAItems::Received, rma.date},
                                         {RMAItems::ReceivedBy, engineer},
                                         {RMAItems::Status, status},
                                         {RMAItems::Description, product.description},
                                         {RMAItems::Completed, completed},
                                         {RMAItems::CompletedBy, completedBy}});
}

void AddProblem(Office& office, const Document& problem)
{
    // 1001 divides by 7 without a remainder, so the first problem takes the first entry, and 14
    // problems take each entry twice.
    const Fault& fault = Faults[problem.number % std::size(Faults)];
    office.data.Insert(KnownProblems::Table, {{KnownProblems::ProblemNo, problem.number},
                                              {KnownProblems::ProductCode, office.AnyProduct(true).code},
                                              {KnownProblems::Category, fault.category},
                                              {KnownProblems::Summary, fault.summary},
                                              {KnownProblems::Details, fault.description},
                                              {KnownProblems::Resolution, fault.resolution}});
}

}

// Contracts have to come before requests, because AddRequest looks up the items that AddContract
// leaves behind. Requests made first would find none and go without an agreement.
void AddService(Office& office)
{
    const int scale = office.scale;
    Items items;
    const Series contracts{.count = 100 * scale, .ofKnownAccount = 2, .ofThisWeek = 2, .days = 700};
    ForEachNumbered(office, ServiceContracts::Table, contracts,
                    [&](Office&, const Document& contract) { AddContract(office, contract, items); });
    // The items have no series of their own, so their counter is set separately: 100 contracts
    // with three items each leave it at 1300.
    office.SetCounter(CustomerInventory::Table, contracts.count * ItemsPerContract);
    ForEachNumbered(office, CurrentRequests::Table, {.count = 1000 * scale, .ofKnownAccount = 10, .ofThisWeek = 20},
                    [&](Office&, const Document& request) { AddRequest(office, request, items); });
    ForEachNumbered(office, RMAs::Table, {.count = 40 * scale, .ofKnownAccount = 2, .ofThisWeek = 2}, AddReturn);
    ForEachNumbered(office, KnownProblems::Table, {.count = 14 * scale}, AddProblem);
}

}
