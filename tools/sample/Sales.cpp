// Opportunities, quotations, orders and what customers said afterwards.

#include "foundation/Tables.h"
#include "sample/Lines.h"

#include <QLocale>

namespace vm::sample {
namespace {

/// Four lines a document on average.
constexpr int LineCounts[] = {5, 2, 3, 7, 4, 1, 6, 4, 3, 5};
// Three entries in five give no discount.
constexpr int Discounts[] = {0, 0, 0, 5, 10};
constexpr int PaymentDays = 30;

constexpr const char* Prospects[] = {"Replace the copiers on both floors", "Fit out two meeting rooms",
                                     "Wireless network for the warehouse", "Scanners for the post room",
                                     "New file server with backup"};
constexpr const char* LeadSources[] = {"Web site", "Recommendation", "Business show", "Service visit"};

struct Remark {
    const char* summary;
    const char* recommendation;
};

constexpr Remark Remarks[] = {
    {"The engineer was quick and left everything tidy", "Pass the thanks on to the service team."},
    {"The delivery came a day later than promised", "Confirm the date with the carrier before telling the customer."},
    {"The quick-start guide is hard to follow", "Leave our own one-page guide with every installation."},
};

// The tax is worked out on the items alone, and freight is added untaxed. Items of 1,000 carry
// 12.50 freight and 200 tax, 1,212.50 in all.
struct Totals {
    Money items;
    Money freight;
    Money tax;

    Money Total() const { return items + freight + tax; }
};

// Selling uses the product's price and may take a discount; buying uses its cost, five times the
// quantity and no discount.
enum class Trade { Selling, Buying };

// Writes the document's lines and returns the totals for its main row, so it has to run before
// that row is put together. The number of lines comes from the document's age, not from a draw:
// age 0 gives five lines, age 13 gives seven.
Totals AddLines(Office& office, const QString& table, const Document& document, Trade trade)
{
    Random& random = office.random;
    Money net;
    for (int lineNo = 1; lineNo <= LineCounts[document.age % std::size(LineCounts)]; ++lineNo) {
        const Product& product = office.AnyProduct(lineNo % 3 == 1);
        const int quantity = random.Between(1, product.isEquipment ? 2 : 8);
        const Line line = trade == Trade::Selling ? Line{product, quantity, product.price, random.Pick(Discounts)}
                                                  : Line{product, 5 * quantity, product.cost};
        AddLine(office, table, document.number, lineNo, line);
        net += line.Net();
    }
    // The sum is rounded once, after the last line, rather than line by line. Freight is free from
    // exactly 2,000 up, measured before rounding.
    return {.items = net.RoundedToCents(),
            .freight = Amount(net < Amount(2000) ? 12.5 : 0),
            .tax = (net * (TaxPercent / 100)).RoundedToCents()};
}

/// What sales and purchase orders have in common: the totals, and how far delivery and payment have come.
FieldValues OrderRow(Office& office, const Document& order, const Totals& totals)
{
    const QDate shipped = order.date.addDays(3);
    // One order in 25 on average takes 130 days to be paid, the others 7 to 45, so some run past
    // the 30 days allowed. Payment comes at least four days after shipping, so a paid order has
    // been shipped too.
    const QDate paid = order.date.addDays(office.random.OneIn(25) ? 130 : office.random.Between(7, 45));
    // Both kinds of order are filled in under the SalesOrders names, so the columns used here must
    // be named alike in the purchase order table.
    FieldValues row{{SalesOrders::OrderNo, order.number},
                    {SalesOrders::OrderDate, order.date},
                    {SalesOrders::DeliverBy, order.date.addDays(7)},
                    {SalesOrders::ItemTotal, totals.items},
                    {SalesOrders::FreightTotal, totals.freight},
                    {SalesOrders::SalesTax, totals.tax},
                    {SalesOrders::TotalValue, totals.Total()},
                    {SalesOrders::AmountPaid, paid <= office.today ? totals.Total() : Money()},
                    {SalesOrders::ShipStatus, shipped <= office.today ? "Delivered" : "Pending"},
                    {SalesOrders::PaymentDue, order.date.addDays(PaymentDays)},
                    {SalesOrders::OrderStatus, paid <= office.today ? "Closed" : "Open"}};
    // The shipping columns are left out until the goods have gone. The draws for them are skipped
    // as well, so today's date affects the random choices of later rows.
    if (shipped <= office.today) {
        row.insert({{SalesOrders::ShipRef, "TRK" + QString::number(office.random.Between(1'000'000, 9'999'999))},
                    {SalesOrders::ShipDate, shipped},
                    {SalesOrders::ShippedBy, office.AnyEngineer().id}});
    }
    if (paid <= office.today)
        row.insert({{SalesOrders::PaymentType, "Company Cheque"}, {SalesOrders::PaymentDate, paid}});
    return row;
}

void AddSalesOrder(Office& office, const Document& order)
{
    // The lines are written first, as an argument must be complete before OrderRow starts.
    FieldValues row = OrderRow(office, order, AddLines(office, SalesOrdersDetail::Table, order, Trade::Selling));
    row.insert({{SalesOrders::AccountNo, order.account.number},
                {SalesOrders::CustomerName, order.account.name},
                {SalesOrders::ContactName, order.account.mainContact},
                {SalesOrders::CustomerOrder, "PO-" + QString::number(office.random.Between(1000, 9999))},
                {SalesOrders::Campaign, office.random.OneIn(3) ? office.random.Pick(office.campaigns) : ""},
                {SalesOrders::SalesRep, order.account.salesRep}});
    office.data.Insert(SalesOrders::Table, row);
}

void AddPurchaseOrder(Office& office, const Document& order)
{
    // The document's account goes unused, as the other party here is a supplier.
    const Supplier& supplier = office.random.Pick(office.suppliers);
    FieldValues row = OrderRow(office, order, AddLines(office, PurchaseOrdersDetail::Table, order, Trade::Buying));
    row.insert({{PurchaseOrders::AccountNo, supplier.accountNo},
                {PurchaseOrders::CustomerName, supplier.name},
                {PurchaseOrders::ContactName, supplier.contact},
                {PurchaseOrders::SalesRep, office.random.Pick(office.users).id}});
    office.data.Insert(PurchaseOrders::Table, row);
}

void AddQuotation(Office& office, const Document& quote)
{
    const Totals totals = AddLines(office, QuotationsDetail::Table, quote, Trade::Selling);
    office.data.Insert(Quotations::Table, {{Quotations::QuoteNo, quote.number},
                                           {Quotations::DocumentDate, quote.date},
                                           {Quotations::ExpiryDate, quote.date.addDays(30)},
                                           {Quotations::CustomerName, quote.account.name},
                                           {Quotations::ContactName, quote.account.mainContact},
                                           {Quotations::Campaign, office.random.Pick(office.campaigns)},
                                           {Quotations::SalesRep, quote.account.salesRep},
                                           {Quotations::ItemTotal, totals.items},
                                           {Quotations::FreightTotal, totals.freight},
                                           {Quotations::SalesTax, totals.tax},
                                           {Quotations::TotalValue, totals.Total()},
                                           {Quotations::Comments, "Prices include setting up on your premises."}});
}

// The time is a quarter hour plus at most 899 seconds, so the offset never reaches the next
// quarter: number 1001 at 10:15 gives 10:16:41.
void AddOpportunity(Office& office, const Document& lead)
{
    Random& random = office.random;
    // The seconds keep one day's opportunities apart, as they are part of the key.
    const Moment identified = office.During(lead.date).AddSeconds(lead.number % 900);
    const QDate decision = lead.date.addMonths(random.Between(1, 4));
    const bool isOpen = decision > office.today;
    // Of the opportunities already decided, two in three are won on average. The draw is skipped
    // for those still open.
    const bool isWon = !isOpen && !random.OneIn(3);
    // An open opportunity gets 20 to 90 percent in steps of ten; a decided one gets 100 or 0, as
    // isWon counts as 1 or 0. The month's name comes from the C locale, so it is English whatever
    // the machine's language.
    office.data.Insert(SalesOpportunities::Table,
                       {{SalesOpportunities::CustomerName, lead.account.name},
                        {SalesOpportunities::Identified, identified},
                        {SalesOpportunities::SalesRep, lead.account.salesRep},
                        {SalesOpportunities::ContactName, lead.account.mainContact},
                        {SalesOpportunities::Description, random.Pick(Prospects)},
                        {SalesOpportunities::SalesValue, 500 * random.Between(3, 40)},
                        {SalesOpportunities::SaleMonth, QLocale::c().monthName(decision.month())},
                        {SalesOpportunities::Probability, isOpen ? 10 * random.Between(2, 9) : 100 * isWon},
                        {SalesOpportunities::CurrentStatus, isOpen  ? "In Progress"
                                                            : isWon ? "Won"
                                                                    : "Lost"},
                        {SalesOpportunities::Competition, random.OneIn(2) ? "Their present supplier" : ""},
                        {SalesOpportunities::LeadSource, random.Pick(LeadSources)}});
}

void AddFeedback(Office& office, const Document& entry)
{
    const Remark& remark = office.random.Pick(Remarks);
    // An entry is reviewed a week after it is raised, and one from exactly seven days ago counts
    // as reviewed. Until then the review columns are left out.
    const QDate reviewed = entry.date.addDays(7);
    FieldValues row{{CustomerFeedback::EntryNo, entry.number},
                    {CustomerFeedback::Raised, entry.date},
                    {CustomerFeedback::CustomerName, entry.account.name},
                    {CustomerFeedback::ContactName, entry.account.mainContact},
                    {CustomerFeedback::ProductName, office.AnyProduct(true).code},
                    {CustomerFeedback::Summary, remark.summary},
                    {CustomerFeedback::CurrentStatus, reviewed <= office.today ? "Closed" : "Open"},
                    {CustomerFeedback::Description, "Told to us in the call that follows each installation."}};
    if (reviewed <= office.today) {
        row.insert({{CustomerFeedback::Reviewed, reviewed},
                    {CustomerFeedback::ReviewedBy, office.users.front().id},
                    {CustomerFeedback::Recommendation, remark.recommendation}});
    }
    office.data.Insert(CustomerFeedback::Table, row);
}

}

// Users, campaigns, suppliers, products and accounts must be in place, as the rows pick from them.
// The series share one random sequence, so a change in their order changes the rows that follow.
// The numbers for this week and for the known account do not grow with the scale.
void AddSales(Office& office)
{
    const int scale = office.scale;
    // Opportunities carry no document number in their row, so there is no counter to set.
    ForEach(office, {.count = 200 * scale, .ofKnownAccount = 4, .ofThisWeek = 6, .days = 540}, AddOpportunity);
    ForEachNumbered(office, Quotations::Table, {.count = 200 * scale, .ofKnownAccount = 5, .ofThisWeek = 8},
                    AddQuotation);
    ForEachNumbered(office, SalesOrders::Table, {.count = 1000 * scale, .ofKnownAccount = 20, .ofThisWeek = 15},
                    AddSalesOrder);
    ForEachNumbered(office, PurchaseOrders::Table, {.count = 50 * scale, .ofThisWeek = 2}, AddPurchaseOrder);
    ForEachNumbered(office, CustomerFeedback::Table, {.count = 40 * scale, .ofKnownAccount = 2, .ofThisWeek = 1},
                    AddFeedback);
}

}
