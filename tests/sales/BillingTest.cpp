/*
 * Exercises the path from document lines to money: rounding of totals, a billing run that turns
 * outstanding work into sales orders, items made from an order, and the aged summary of what a
 * customer owes. The tests follow one pattern: rows are stored, the options name the sources to
 * bill, a run returns invoice numbers and failures, and the stored rows are read back. What ties
 * work to its invoice is the number written into the work's own row, so many tests run billing a
 * second time and expect nothing. Two tests start separate processes on the same database file to
 * check that invoices stay whole under competition and after a kill. The fixture supplies a user
 * with a charge rate and a common moment that the expected figures rest on.
 */
#include "sales/Billing.h"
#include "sales/BillingSummary.h"
#include "sales/OrderInventory.h"
#include "sales/Totals.h"
#include "support/OfficeTest.h"

#include "foundation/data/Deleting.h"
#include "platform/database/Dialect.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace vm::test {
namespace {

using sales::BillingOptions;
using sales::BillingSource;
using sales::DocumentLine;

// Works through a table of cases and then the limits of Money. Expected amounts are given as text,
// so they are compared as exact decimals and not as binary fractions.
TEST(Totals, AreRightToTheCent)
{
    // One row of the table. `what` is printed with a failure, as all rows share the same
    // assertions; `onCost` selects the tax base and `order` tells whether the total adds rounded
    // parts or rounds the sum.
    struct Case {
        const char* what;
        std::vector<DocumentLine> lines;
        double freight;
        bool onCost;
        sales::TotalOrder order;
        const char* items;
        const char* tax;
        const char* total;
    };
    // 2 at 10 are 20, less 10% are 18. Tax at 20% of that is 3.6, and with freight of 5 the total
    // is 26.6. Taxed on a cost of 5 each, the base is 10 and the tax 2, so the total is 25.
    const DocumentLine line{.productCode = "W", .quantity = 2, .unitPrice = 10, .discountRate = 10, .taxRate = 20};
    // With the material below: 2 x 50 is 100 without tax, and 3 x 10 less 10% is 27 with tax of
    // 2.7. Together that makes items of 127 and a total of 129.7.
    const DocumentLine hours{.quantity = 2, .unitPrice = 50};
    const DocumentLine material{.quantity = 3, .unitPrice = 10, .discountRate = 10, .taxRate = 10};
    // Separates the two orders of rounding. Value and tax are both 0.005 and each shows as 0.01.
    // Adding the rounded parts gives 0.02, while adding first gives 0.005 + 0.005 = 0.01.
    const DocumentLine halfCent{.quantity = 1, .unitPrice = 0.005, .taxRate = 100};
    const std::vector<Case> cases{
        {"discount before tax", {line}, 5, false, sales::TotalOrder::PartsFirst, "18", "3.6", "26.6"},
        {"tax on cost ignores the discount", {line}, 5, true, sales::TotalOrder::PartsFirst, "18", "2", "25"},
        {"no lines", {}, 7.5, false, sales::TotalOrder::PartsFirst, "0", "0", "7.5"},
        {"an invoice of work and material",
         {hours, material},
         0,
         false,
         sales::TotalOrder::SumFirst,
         "127",
         "2.7",
         "129.7"},
        {"a document adds what it shows", {halfCent}, 0, false, sales::TotalOrder::PartsFirst, "0.01", "0.01", "0.02"},
        {"an invoice rounds the sum", {halfCent}, 0, false, sales::TotalOrder::SumFirst, "0.01", "0.01", "0.01"},
    };
    const sales::TaxBase noCost;
    for (const Case& c : cases) {
        // Only product "W" has a cost, so a line with another code, or with none, would be taxed
        // on zero when the tax is on cost.
        const sales::TaxBase base{.onCost = c.onCost,
                                  .costPrice = [](const QString& code) { return code == "W" ? 5.0 : 0.0; }};
        const auto totals =
            sales::TotalLines(c.lines, *Money::FromNumber(c.freight), c.onCost ? base : noCost, c.order);
        // The result is empty when an amount does not fit, so this has to stop the test before the
        // result is dereferenced below.
        ASSERT_TRUE(totals) << c.what;
        EXPECT_EQ(totals->itemTotal, Money::FromText(QString(c.items))) << c.what;
        EXPECT_EQ(totals->salesTax, Money::FromText(QString(c.tax))) << c.what;
        EXPECT_EQ(totals->total, Money::FromText(QString(c.total))) << c.what;
    }
    // The value of a line includes its tax: 18 + 3.60 here, and 18 + 2.00 when the tax is taken on
    // the cost of 5 each.
    EXPECT_EQ(sales::AmountsOfLine(line)->value.Text(), "21.60");
    EXPECT_EQ(
        sales::AmountsOfLine(line, {.onCost = true, .costPrice = [](const QString&) { return 5.0; }})->value.Text(),
        "20.00");

    // Three prices of a third of the largest amount add up to the cent; a fourth takes the items past what is held.
    const DocumentLine third{.quantity = 3, .unitPrice = 33'333'333'333.33, .lineValue = 99'999'999'999.99};
    // 3 x 33,333,333,333.33 is exactly 99,999,999,999.99, the largest amount, so the limit itself
    // is still accepted.
    EXPECT_EQ(sales::AmountsOfLine(third)->value.Text(), "99999999999.99");
    EXPECT_EQ(sales::TotalLines(std::vector{third}, Money())->total.Text(), "99999999999.99");
    const DocumentLine cent{.quantity = 1, .unitPrice = 0.01, .lineValue = 0.01};
    // One cent more gives no total at all instead of a capped or wrapped one. The next check
    // reaches the same limit through the freight, which shows that the final sum is tested as well
    // as the items.
    EXPECT_FALSE(sales::TotalLines(std::vector{third, cent}, Money()));
    EXPECT_FALSE(sales::TotalLines(std::vector{third}, *Money::FromNumber(0.01)));
    // A single line can overflow by itself: 4 x 33,333,333,333.33 is 133,333,333,333.32.
    EXPECT_FALSE(sales::AmountsOfLine({.quantity = 4, .unitPrice = 33'333'333'333.33}));
}

// Holds the billing options and the helpers that store and read back billing rows. A test changes
// `options` between runs, and the next Run takes them as they then stand.
class BillingTest : public OfficeTest {
protected:
    // The rate of 40 an hour for "ann" is behind most expected amounts for logged work. The run
    // itself is made as "admin", which is the name that ends up as the sales rep of the invoice.
    BillingTest()
    {
        Add(SystemUsers::Table, {{SystemUsers::UserId, "ann"}, {SystemUsers::ChargeRate, *Money::FromNumber(40)}});
        options.userId = "admin";
    }

    static void Customer(const QString& name, const QString& accountNo = {})
    {
        Add(Customers::Table, {{Customers::CustomerName, name}, {Customers::AccountNo, accountNo}});
    }
    // Stores billable work by "ann" unless `more` says otherwise: insert leaves keys that are
    // already present alone, so the caller's values win over these defaults. Duration is in
    // minutes. Rows are looked up by customer and moment, so two activities of one customer need
    // different moments.
    static void Activity(const QString& customer, Moment when, double minutes, FieldValues more = {})
    {
        more.insert({{Activities::CustomerName, customer},
                     {Activities::DateTime, when},
                     {Activities::Description, "Work"},
                     {Activities::ActivityType, "Visit"},
                     {Activities::SalesRepId, "ann"},
                     {Activities::Duration, minutes},
                     {Activities::Billable, true}});
        Add(Activities::Table, more);
    }
    // Sorted by line number, so that tests can address the lines by index.
    static std::vector<Record> LinesOf(qint64 invoice)
    {
        return DataDb().SelectAll("SELECT * FROM [Sales Orders Detail] WHERE OrderNo = ? ORDER BY LineNo", {invoice});
    }
    // Null as long as the activity has not been billed, or once its invoice has been deleted.
    static Value InvoiceOf(const QString& customer, Moment when)
    {
        return Stored(Activities::Table, {customer, when})[Activities::InvoiceNo];
    }
    sales::BillingOutcome Run() { return sales::RunBilling(DataDb(), options); }

    /// Every activity is billed by exactly one invoice that exists, and every invoice bills what its lines say.
    static void ExpectWholeInvoices(bool allBilled)
    {
        // Looks for activities marked with a number that no order has, which is what a run would
        // leave if it marked the work without storing the invoice in the same step.
        const qint64 orphans =
            DataDb()
                .SelectValue("SELECT COUNT(*) FROM Activities LEFT JOIN [Sales Orders] ON "
                             "Activities.InvoiceNo = [Sales Orders].OrderNo WHERE Activities.InvoiceNo "
                             "Is Not Null AND [Sales Orders].OrderNo Is Null")
                .Integer();
        EXPECT_EQ(orphans, 0);
        const qint64 lines = CountOf(SalesOrdersDetail::Table);
        const qint64 billed =
            DataDb().SelectValue("SELECT COUNT(*) FROM Activities WHERE InvoiceNo Is Not Null").Integer();
        // Holds only for data as AddBillableWork stores it. One activity per customer means one
        // line and one order for each billed activity, so work billed twice shows up as more lines
        // or orders than marked activities.
        EXPECT_EQ(lines, billed);
        EXPECT_EQ(CountOf(SalesOrders::Table), billed);
        // False after a run that was stopped, when some activities may rightly still be waiting.
        if (allBilled) {
            EXPECT_EQ(billed, CountOf(Activities::Table));
        }
    }

    // `sources` is indexed by BillingSource. Tests that call Run switch on the sources they need
    // first.
    BillingOptions options;
    const Moment march{QDate(2026, 3, 10), QTime(9, 0)};
};

// Follows the mark on the work through its whole life: set by the first run, respected by the
// second, cleared when the invoice is deleted, and set again with the new number.
TEST_F(BillingTest, BillsActivitiesOnceAndAgainAfterTheInvoiceIsDeleted)
{
    Customer("Acme", "A-1");
    Customer("Brill");
    Activity("Acme", march, 90);
    Activity("Acme", march.AddSeconds(60), 50);
    // Must stay out of the invoice: were it billed, Acme would have three lines and half an hour
    // more.
    Activity("Acme", march.AddSeconds(120), 30, {{Activities::Billable, false}});
    Activity("Brill", march, 10, {{Activities::SalesRepId, "nobody"}});
    options.sources[int(BillingSource::Activities)] = true;
    options.serviceProductCode = "SERVICE";

    const auto first = Run();
    // One invoice per customer, Acme before Brill; the indexes used below rely on that order.
    ASSERT_EQ(first.invoices.size(), 2u);
    EXPECT_TRUE(first.failures.empty());
    const Record acme = Stored(SalesOrders::Table, {first.invoices[0]});
    EXPECT_EQ(acme[SalesOrders::CustomerName].Text(), "Acme");
    EXPECT_EQ(acme[SalesOrders::AccountNo].Text(), "A-1");
    EXPECT_EQ(acme[SalesOrders::SalesRep].Text(), "admin");
    // 1.5 hours and 0.833 hours at 40.
    EXPECT_EQ(acme[SalesOrders::ItemTotal].Amount(), *Money::FromNumber(93.32));
    EXPECT_EQ(acme[SalesOrders::TotalValue].Amount(), *Money::FromNumber(93.32));
    const auto lines = LinesOf(first.invoices[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][SalesOrdersDetail::ProductCode].Text(), "SERVICE");
    EXPECT_DOUBLE_EQ(lines[0][SalesOrdersDetail::Quantity].Number(), 1.5);
    EXPECT_EQ(lines[0][SalesOrdersDetail::LineValue].Amount(), *Money::FromNumber(60));
    // 50 minutes are 0.8333 hours, kept to three decimals. 0.833 x 40 is 33.32, and with the 60 of
    // the first line that makes 93.32; unrounded hours would have given 93.33.
    EXPECT_DOUBLE_EQ(lines[1][SalesOrdersDetail::Quantity].Number(), 0.833);
    EXPECT_EQ(lines[1][SalesOrdersDetail::LineNo].Integer(), 2);
    EXPECT_TRUE(InvoiceOf("Acme", march.AddSeconds(120)).IsNull());
    // An unknown user charges nothing, but the work is billed.
    EXPECT_EQ(LinesOf(first.invoices[1])[0][SalesOrdersDetail::UnitPrice].Amount(), Money());

    EXPECT_TRUE(Run().invoices.empty());

    // Deleting an order asks whether its inventory goes too, so the answer has to be queued before
    // the call.
    User.Expect(Msg::DeleteOrderInventory, Answer::No);
    ASSERT_TRUE(DeleteRecord(SalesOrders::Table, {first.invoices[0]}, Confirmation::Given));
    EXPECT_TRUE(InvoiceOf("Acme", march).IsNull());
    const auto again = Run();
    // Only Acme's work is outstanding again. Brill's keeps the mark of its own invoice, which was
    // not deleted.
    ASSERT_EQ(again.invoices.size(), 1u);
    EXPECT_EQ(InvoiceOf("Acme", march).Integer(), again.invoices[0]);
}

TEST_F(BillingTest, KeepsHoursTimesRateOnTheLineAndRoundsTheInvoiceOnce)
{
    // 20 minutes are 0.333 hours, which at 45.15 come to 15.03495.
    Add(SystemUsers::Table, {{SystemUsers::UserId, "bo"}, {SystemUsers::ChargeRate, *Money::FromNumber(45.15)}});
    Customer("Acme");
    Activity("Acme", march, 20, {{Activities::SalesRepId, "bo"}});
    options.sources[int(BillingSource::Activities)] = true;
    const auto run = Run();
    ASSERT_EQ(run.invoices.size(), 1u);
    const Record invoice = Stored(SalesOrders::Table, {run.invoices[0]});
    // Also shows that the hours are rounded before they are multiplied: a full third of an hour at
    // 45.15 would be 15.05.
    EXPECT_EQ(invoice[SalesOrders::ItemTotal].Amount()->Text(), "15.03");
    EXPECT_EQ(invoice[SalesOrders::TotalValue].Amount()->Text(), "15.03");
    // Not rounded to cents, and not to 15.035 either, which would show as 15.04 beside the total.
    EXPECT_EQ(LinesOf(run.invoices[0])[0][SalesOrdersDetail::LineValue].Amount()->Text(), "15.0349");
}

// The stored time has a fraction that the fixture's moment lacks. The run must still mark this
// very row, or the work would be billed again by each later run.
TEST_F(BillingTest, BillsWorkThatAnotherProgramLoggedWithAFractionOfASecond)
{
    Customer("Acme");
    WriteAsAnotherProgram("INSERT INTO Activities ([Customer Name], DateTime, Description, [Sales Rep Id], Duration, "
                          "Billable) VALUES ('Acme', '2026-03-10 09:00:00.750', 'Work', 'ann', 60, -1)");
    options.sources[int(BillingSource::Activities)] = true;
    const auto run = Run();
    ASSERT_EQ(run.invoices.size(), 1u);
    // Looked up by the whole second, and the row stored at 09:00:00.750 is found.
    EXPECT_EQ(InvoiceOf("Acme", march).Integer(), run.invoices[0]);
    EXPECT_TRUE(Run().invoices.empty());
}

// Only the sources for loose activities and inventory are switched on, so work that belongs to a
// named document has to be left out.
TEST_F(BillingTest, TakesWorkAndItemsThatAnotherProgramLeftWithAnEmptyLink)
{
    Customer("Acme");
    // Null, the empty text and "0" leave work unlinked; a named document links it.
    const std::pair<const char*, bool> links[] = {{"NULL", true}, {"''", true}, {"'0'", true}, {"'Roof'", false}};
    // Gives each activity its own second, 09:00:00 to 09:00:03, as customer and moment identify
    // the row. The number is padded to two digits to keep the time text valid.
    int second = 0;
    for (const auto& [link, isBilled] : links) {
        WriteAsAnotherProgram(QStringLiteral("INSERT INTO Activities ([Customer Name], DateTime, Description, "
                                             "[Sales Rep Id], Duration, Billable, SourceDocId) VALUES "
                                             "('Acme', '2026-03-10 09:00:%1', 'Work', 'ann', 60, -1, %2)")
                                  .arg(second++, 2, 10, QChar('0'))
                                  .arg(link));
    }
    // The order number of an item is empty text here, which has to count as not yet billed, just
    // as null does.
    WriteAsAnotherProgram("INSERT INTO [Customer Inventory] (ItemId, ProductCode, [Customer Name], Delivered, "
                          "PurchaseCost, OrderNo) VALUES ('_1/1', 'Pump', 'Acme', '2026-03-10 00:00:00', 120, '')");
    options.sources[int(BillingSource::Activities)] = true;
    options.sources[int(BillingSource::Inventory)] = true;

    const auto run = Run();
    ASSERT_EQ(run.invoices.size(), 1u);
    // Three unlinked activities and the item, all on the customer's one invoice.
    EXPECT_EQ(LinesOf(run.invoices[0]).size(), 4u);
    for (second = 0; second < 4; ++second) {
        SCOPED_TRACE(links[second].first);
        // The first three must carry an invoice number and the one linked to "Roof" must not.
        // Taking the value as text covers both a null and an empty mark.
        EXPECT_EQ(!InvoiceOf("Acme", march.AddSeconds(second)).Text().isEmpty(), links[second].second);
    }
    // Inventory keeps the order number as text, so it is compared as text, unlike the number on an
    // activity.
    EXPECT_EQ(Stored(CustomerInventory::Table, {"_1/1"})[CustomerInventory::OrderNo].Text(),
              QString::number(run.invoices[0]));
    EXPECT_TRUE(Run().invoices.empty());
}

// Covers the mark in three tables, since each source reads its own. An empty text taken for a
// number would make the work look billed and it would never be invoiced.
TEST_F(BillingTest, TakesAnEmptyTextThatAnotherProgramLeftInAMarkAsNoValue)
{
    Customer("Acme");
    WriteAsAnotherProgram("INSERT INTO Activities ([Customer Name], DateTime, Description, [Sales Rep Id], Duration, "
                          "Billable, InvoiceNo) VALUES ('Acme', '2026-03-10 09:00:00', 'Work', 'ann', 60, -1, '')");
    WriteAsAnotherProgram(
        "INSERT INTO [Completed Requests] (RequestNo, [Customer Name], Requested, TotalCharge, OrderNo) "
        "VALUES (7, 'Acme', '2026-03-10 00:00:00', 10, '')");
    // Request 7 needs billable work of its own, because a request that yields no lines is not
    // billed whatever its total charge says.
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 7},
                                   {RequestActivities::ActivityNo, 1},
                                   {RequestActivities::DateTime, march},
                                   {RequestActivities::Duration, 1},
                                   {RequestActivities::ChargeRate, *Money::FromNumber(10)},
                                   {RequestActivities::Billable, true}});
    WriteAsAnotherProgram("INSERT INTO [Service Contracts] (ContractId, [Customer Name], StartDate, ContractCost, "
                          "OrderNo) VALUES ('G-1', 'Acme', '2026-03-10 00:00:00', 300, '')");
    for (const BillingSource source : {BillingSource::Activities, BillingSource::Requests, BillingSource::Contracts})
        options.sources[int(source)] = true;

    const auto run = Run();
    ASSERT_EQ(run.invoices.size(), 1u);
    // One line from each of the three sources. They share an invoice because multiple invoices
    // were not asked for.
    EXPECT_EQ(LinesOf(run.invoices[0]).size(), 3u);
    // The empty text must be replaced by the real number in all three tables; otherwise the last
    // run of the test would find the rows again.
    EXPECT_EQ(InvoiceOf("Acme", march).Integer(), run.invoices[0]);
    EXPECT_EQ(Stored(CompletedRequests::Table, {7})[CompletedRequests::OrderNo].Integer(), run.invoices[0]);
    EXPECT_EQ(Stored(ServiceContracts::Table, {"G-1"})[ServiceContracts::OrderNo].Integer(), run.invoices[0]);
    EXPECT_TRUE(Run().invoices.empty());
}

// The period includes the whole of its last day, and the customer's name is matched without regard
// to case.
TEST_F(BillingTest, KeepsToThePeriodAndToTheCustomer)
{
    Customer("Acme");
    Customer("Brill");
    // One minute before the end of the period. The next activity, at midnight on 1 April, is the
    // first moment outside it.
    Activity("Acme", Moment(QDate(2026, 3, 31), QTime(23, 59)), 60);
    Activity("Acme", Moment(QDate(2026, 4, 1)), 60);
    Activity("Brill", march, 60);
    options.sources[int(BillingSource::Activities)] = true;
    options.period = sales::BillingPeriod{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    options.customerName = "acme";

    const auto outcome = Run();
    ASSERT_EQ(outcome.invoices.size(), 1u);
    EXPECT_EQ(LinesOf(outcome.invoices[0]).size(), 1u);
    // The invoice carries the name as the customer's record spells it, not as it was typed in the
    // options.
    EXPECT_EQ(Stored(SalesOrders::Table, {outcome.invoices[0]})[SalesOrders::CustomerName].Text(), "Acme");
    EXPECT_TRUE(InvoiceOf("Brill", march).IsNull());

    options.customerName = "Nobody";
    EXPECT_TRUE(Run().invoices.empty());
    // Everything outstanding, today's work included.
    options.customerName.clear();
    options.period.reset();
    // Without a filter, what is left is Acme's work of 1 April and Brill's, one invoice each.
    EXPECT_EQ(Run().invoices.size(), 2u);
}

// Bills all sources at once with an invoice for each group, and pins down the order of the
// invoices, as the checks address them by position.
TEST_F(BillingTest, GroupsBySourceAndLeavesRequestsWithoutLinesUnbilled)
{
    Customer("Acme");
    // Roof starts before Annex, so an order by name would put them the other way round and fail
    // the checks below.
    Add(Projects::Table, {{Projects::Name, "Roof"},
                          {Projects::CustomerName, "Acme"},
                          {Projects::ScheduledStart, Moment(QDate(2026, 1, 1))}});
    Add(Projects::Table, {{Projects::Name, "Annex"},
                          {Projects::CustomerName, "Acme"},
                          {Projects::ScheduledStart, Moment(QDate(2026, 2, 1))}});
    const FieldValues roof{{Activities::SourceDocType, "project"}, {Activities::SourceDocId, "Roof"}};
    Activity("Acme", march, 60, roof);
    Activity("Acme", march.AddSeconds(1), 60,
             {{Activities::SourceDocType, "project"}, {Activities::SourceDocId, "Annex"}});
    // A link of "0" means no document, so this activity belongs to no project and gets the fourth
    // invoice, after the request.
    Activity("Acme", march.AddSeconds(2), 30, {{Activities::SourceDocId, "0"}});
    // Request 7 gets no materials or work and so has nothing to put on an invoice.
    for (const qint64 request : {0, 7, 8})
        Add(CompletedRequests::Table, {{CompletedRequests::RequestNo, request},
                                       {CompletedRequests::CustomerName, "Acme"},
                                       {CompletedRequests::Requested, march},
                                       {CompletedRequests::TotalCharge, *Money::FromNumber(10)}});
    // Request 0 does have a line, so that only its number can be the reason for passing it over.
    Add(RequestMaterials::Table,
        {{RequestMaterials::RequestNo, 0}, {RequestMaterials::LineNo, 1}, {RequestMaterials::Quantity, 1}});
    // 3 x 10 less 10% is 27, plus 10% tax of 2.7 makes the line value of 29.7.
    Add(RequestMaterials::Table, {{RequestMaterials::RequestNo, 8},
                                  {RequestMaterials::LineNo, 1},
                                  {RequestMaterials::ProductCode, "Fuse"},
                                  {RequestMaterials::Quantity, 3},
                                  {RequestMaterials::UnitPrice, *Money::FromNumber(10)},
                                  {RequestMaterials::DiscountRate, 10},
                                  {RequestMaterials::TaxRate, 10},
                                  {RequestMaterials::LineValue, *Money::FromNumber(29.7)}});
    // Duration counts hours here, not minutes as in Activities: 2 x 50 is the 100 that brings the
    // request's items to 127.
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 8},
                                   {RequestActivities::ActivityNo, 1},
                                   {RequestActivities::DateTime, march},
                                   {RequestActivities::Duration, 2},
                                   {RequestActivities::ChargeRate, *Money::FromNumber(50)},
                                   {RequestActivities::Billable, true}});
    Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "G-1"},
                                  {ServiceContracts::ContractType, "Gold"},
                                  {ServiceContracts::CustomerName, "Acme"},
                                  {ServiceContracts::StartDate, Moment(QDate(1999, 7, 1))},
                                  {ServiceContracts::ExpiryDate, Moment(QDate(2000, 6, 30))},
                                  {ServiceContracts::Comments, "on site"},
                                  {ServiceContracts::ContractCost, *Money::FromNumber(300)}});
    Add(CustomerInventory::Table, {{CustomerInventory::ItemId, "_1/1"},
                                   {CustomerInventory::ProductCode, "Pump"},
                                   {CustomerInventory::CustomerName, "Acme"},
                                   {CustomerInventory::Delivered, march},
                                   {CustomerInventory::PurchaseCost, *Money::FromNumber(120)}});
    options.sources.fill(true);
    options.multipleInvoices = true;

    const auto outcome = Run();
    // Roof and Annex in the order of their start, the requests, the other activity, the contract and the item.
    ASSERT_EQ(outcome.invoices.size(), 6u);
    EXPECT_EQ(LinesOf(outcome.invoices[0])[0][SalesOrdersDetail::ProductCode].Text(), "Projects:Roof");
    EXPECT_EQ(LinesOf(outcome.invoices[1])[0][SalesOrdersDetail::ProductCode].Text(), "Projects:Annex");
    const auto requestLines = LinesOf(outcome.invoices[2]);
    // Work comes before materials. It is coded with its source and number, while a material keeps
    // its own product code.
    ASSERT_EQ(requestLines.size(), 2u);
    EXPECT_EQ(requestLines[0][SalesOrdersDetail::ProductCode].Text(), "Service Requests:8");
    EXPECT_EQ(requestLines[1][SalesOrdersDetail::ProductCode].Text(), "Fuse");
    const Record requestInvoice = Stored(SalesOrders::Table, {outcome.invoices[2]});
    EXPECT_EQ(requestInvoice[SalesOrders::ItemTotal].Amount(), *Money::FromNumber(127));
    EXPECT_EQ(requestInvoice[SalesOrders::SalesTax].Amount(), *Money::FromNumber(2.7));
    EXPECT_EQ(requestInvoice[SalesOrders::TotalValue].Amount(), *Money::FromNumber(129.7));
    // A request without billable work is left alone, and one numbered 0 is passed over.
    EXPECT_TRUE(Stored(CompletedRequests::Table, {7})[CompletedRequests::OrderNo].IsNull());
    EXPECT_TRUE(Stored(CompletedRequests::Table, {0})[CompletedRequests::OrderNo].IsNull());
    EXPECT_EQ(Stored(CompletedRequests::Table, {8})[CompletedRequests::OrderNo].Integer(), outcome.invoices[2]);
    // The description is put together from the contract's type, its dates written day first, and
    // its comments.
    EXPECT_EQ(LinesOf(outcome.invoices[4])[0][SalesOrdersDetail::Description].Text(),
              "Gold; From: 01/07/1999 to: 30/06/2000; Comments: on site");
    EXPECT_EQ(Stored(CustomerInventory::Table, {"_1/1"})[CustomerInventory::OrderNo].Text(),
              QString::number(outcome.invoices[5]));

    // Requests 0 and 7 are still unmarked, so this also shows that they are passed over again
    // rather than billed late.
    EXPECT_TRUE(Run().invoices.empty());
}

/// Fills the office with `customers` accounts that each have one billable activity.
void AddBillableWork(int customers, Moment when)
{
    DataDb().Transact([&] {
        for (int i = 0; i < customers; ++i) {
            const QString name = QString("Customer %1").arg(i, 5, 10, QChar('0'));
            DataDb().Insert(Customers::Table, {{Customers::CustomerName, name}});
            DataDb().Insert(Activities::Table, {{Activities::CustomerName, name},
                                                {Activities::DateTime, when},
                                                {Activities::SalesRepId, "ann"},
                                                {Activities::Duration, 60},
                                                {Activities::Billable, true}});
        }
    });
}

/// Another workstation that bills the same database.
QProcess* StartBillingProcess(const QString& database)
{
    auto* process = new QProcess;
    // Passes the child's output on to the test's own, so that its messages appear in the test log.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(VM_TEST_BILLER, {database});
    return process;
}

// Both billers start from the same 600 outstanding activities. Each activity must end on one
// invoice, whichever process gets to it first.
TEST_F(BillingTest, TwoProcessesAtOnceBillEachRowOnce)
{
    AddBillableWork(600, march);
    const QString path = DataDb().Path();
    std::unique_ptr<QProcess> first(StartBillingProcess(path));
    std::unique_ptr<QProcess> second(StartBillingProcess(path));
    // Both were started before this first wait, so waiting for them in turn does not make them run
    // in turn.
    ASSERT_TRUE(first->waitForFinished(120'000));
    ASSERT_TRUE(second->waitForFinished(120'000));
    // A biller that gave up because the other held the database could still leave consistent rows,
    // so the exit codes are checked as well.
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_EQ(second->exitCode(), 0);
    ExpectWholeInvoices(true);
}

// Stopping the process at an arbitrary point must not leave an invoice without its lines, or
// marked work without its invoice.
TEST_F(BillingTest, AKilledRunLeavesWholeInvoicesAndTheNextOneFinishes)
{
    AddBillableWork(3000, march);
    const QString path = DataDb().Path();
    std::unique_ptr<QProcess> run(StartBillingProcess(path));
    ASSERT_TRUE(run->waitForStarted());
    // Waits for some finished invoices, so that the kill falls in the middle of the work and not
    // before it.
    while (CountOf(SalesOrders::Table) < 20 && run->state() == QProcess::Running)
        QThread::msleep(5);
    run->kill();
    // The process has to be gone before the orders are counted, or it could add another one after
    // the count.
    run->waitForFinished();
    const qint64 raised = CountOf(SalesOrders::Table);
    // Together with the upper bound this proves that the run was really cut short. Without both,
    // the checks that follow could pass without testing anything.
    EXPECT_GT(raised, 0);
    EXPECT_LT(raised, 3000) << "the run ended before it could be stopped";
    ExpectWholeInvoices(false);

    options.sources[int(BillingSource::Activities)] = true;
    // The next run takes exactly the rest: had 25 invoices been stored, it would raise 2975.
    EXPECT_EQ(Run().invoices.size(), static_cast<size_t>(3000 - raised));
    ExpectWholeInvoices(true);
}

// Only "PUMP" has the inventory flag, so the three hoses produce no items.
TEST_F(BillingTest, AnOrderMakesAnItemForEachWholeUnitOfAFlaggedProduct)
{
    Add(Products::Table, {{Products::ProductCode, "PUMP"}, {Products::CustomerInventory, true}});
    Add(Products::Table, {{Products::ProductCode, "HOSE"}});
    // Halves go to the even neighbour: 2.5 gives 2, 0.5 gives 0 and 3.5 gives 4, which makes 6
    // items.
    const std::vector<DocumentLine> lines{{.productCode = "PUMP", .quantity = 2.5, .unitPrice = 99},
                                          {.productCode = "HOSE", .quantity = 3},
                                          {.productCode = "PUMP", .quantity = 0.5},
                                          {.productCode = "PUMP", .quantity = 3.5}};
    EXPECT_TRUE(sales::OrderHasInventoryProducts(DataDb(), lines));
    const auto clashes = sales::CreateInventoryFromOrder(DataDb(), 1234, "Acme", lines, QDate(2026, 3, 2));
    EXPECT_TRUE(clashes.isEmpty());
    // 2.5 units are 2 items and 3.5 are 4, numbered over the whole order.
    EXPECT_EQ(sales::CountOrderItems(DataDb(), 1234), 6);
    // An id is an underscore, the order number, a slash and the item's position. The price of the
    // order line becomes the item's purchase cost.
    const Record first = Stored(CustomerInventory::Table, {"_1234/1"});
    EXPECT_EQ(first[CustomerInventory::PurchaseCost].Amount(), *Money::FromNumber(99));
    EXPECT_EQ(first[CustomerInventory::OrderNo].Text(), "1234");
    EXPECT_EQ(first[CustomerInventory::WarrantyExpiry].When()->Date(), QDate(2026, 3, 2));
    // The last of the six: numbering goes on from the first pump line to the third instead of
    // starting again at 1.
    Stored(CustomerInventory::Table, {"_1234/6"});

    // Ids are cut to their field, and those that clash are left out.
    const std::vector<DocumentLine> many{{.productCode = "PUMP", .quantity = 2}};
    const auto cut = sales::CreateInventoryFromOrder(DataDb(), 123456789012345678, "Acme", many, QDate(2026, 3, 2));
    // The underscore, 18 digits and the slash already fill 20 characters, so the item's position
    // is cut off. Both pumps get the same id; the first is stored and the second is reported,
    // hence one entry.
    EXPECT_EQ(cut, QStringList{"_123456789012345678/"});
}

// The totals are powers of two, so each expected sum can come from only one set of orders and a
// wrong one shows which order was misplaced.
TEST_F(BillingTest, TheBillingInformationAgesWhatIsOwed)
{
    const QDate today(2026, 3, 31);
    int number = 0;
    // `age` is in days before today, negative for later dates. Without `paid` the field is not set
    // at all, which must count as nothing paid, the same as the explicit 0 used once below.
    const auto order = [&](int age, double total, std::optional<double> paid = {}) {
        FieldValues row{{SalesOrders::OrderNo, ++number},
                        {SalesOrders::CustomerName, "Acme"},
                        {SalesOrders::TotalValue, *Money::FromNumber(total)},
                        {SalesOrders::OrderDate, Moment(today.addDays(-age))}};
        if (paid)
            row[SalesOrders::AmountPaid] = *Money::FromNumber(*paid);
        Add(SalesOrders::Table, row);
    };
    order(-5, 1);         // after today: recent
    order(30, 2);         // 30 days
    order(31, 4);         // 60 days
    order(60, 8, 0);      // 60 days
    order(61, 16);        // 90 days
    order(90, 32);        // 90 days
    order(91, 64, 100);   // over 90, overpaid
    order(365, 128, 128); // last year, paid
    Activity("Acme", march, 50);
    // An invoice number of 0 counts as no invoice, so this half hour is part of the unbilled sum.
    Activity("Acme", march.AddSeconds(1), 30, {{Activities::InvoiceNo, 0}});
    Activity("Acme", march.AddSeconds(2), 30, {{Activities::InvoiceNo, 7}});

    const auto summary = sales::ComputeBillingSummary(DataDb(), "Acme", today);
    EXPECT_EQ(summary.invoices, 8);
    // Ages up to 30 days: 1 + 2. The next two are 4 + 8 for 31 to 60 days and 16 + 32 for 61 to
    // 90.
    EXPECT_EQ(summary.aged[0], *Money::FromNumber(3));
    EXPECT_EQ(summary.aged[1], *Money::FromNumber(12));
    EXPECT_EQ(summary.aged[2], *Money::FromNumber(48));
    // 64 - 100 is -36, and the paid order adds nothing. An overpayment stays negative and lowers
    // the balance: 3 + 12 + 48 - 36 = 27.
    EXPECT_EQ(summary.aged[3], *Money::FromNumber(-36));
    EXPECT_EQ(summary.balance, *Money::FromNumber(27));
    EXPECT_EQ(summary.billedToDate, *Money::FromNumber(255));
    // The year began 89 days ago; an order dated after today is this year's too, but not this month's.
    EXPECT_EQ(summary.billedThisYear, *Money::FromNumber(31));
    EXPECT_EQ(summary.billedThisMonth, *Money::FromNumber(2));
    // 0.833 and 0.5 hours at 40; an activity with an invoice does not count.
    EXPECT_EQ(summary.unbilled, *Money::FromNumber(53.32));
}

// A sum that does not fit is reported as missing, each figure on its own, so that one of them
// cannot spoil the others.
TEST_F(BillingTest, TheBillingInformationShowsNoFigureThatMoneyCannotHold)
{
    // Eleven orders near the most that money holds add up beyond it; another program stored one beyond it too.
    const QDate today(2026, 3, 31);
    // 11 x 90,000,000,000 is 990,000,000,000, though each order fits by itself. At 100 days old
    // they are over 90 days and belong to last year.
    for (int number = 1; number <= 11; ++number)
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, number},
                                 {SalesOrders::CustomerName, "Acme"},
                                 {SalesOrders::TotalValue, *Money::FromNumber(9e10)},
                                 {SalesOrders::OrderDate, Moment(today.addDays(-100))}});
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 12},
                             {SalesOrders::CustomerName, "Acme"},
                             {SalesOrders::TotalValue, *Money::FromNumber(5)},
                             {SalesOrders::OrderDate, Moment(today)}});
    // Written directly, as Money could not carry this amount. The order is 75 days old, so it
    // falls in the 61 to 90 days and in this year.
    WriteAsAnotherProgram("INSERT INTO [Sales Orders] (OrderNo, [Customer Name], [Total Value], [Order Date]) "
                          "VALUES (13, 'Acme', 5e14, '2026-01-15 00:00:00')");

    const auto summary = sales::ComputeBillingSummary(DataDb(), "Acme", today);
    // Counting does not depend on the amounts, so the order that cannot be held is included.
    EXPECT_EQ(summary.invoices, 13);
    EXPECT_EQ(summary.billedToDate, std::nullopt);
    EXPECT_EQ(summary.balance, std::nullopt);
    EXPECT_EQ(summary.aged[3], std::nullopt);
    EXPECT_EQ(summary.aged[2], std::nullopt);
    EXPECT_EQ(summary.billedThisYear, std::nullopt) << "the order stored beyond what money holds is this year's";
    // Sums that their orders can fill keep their figures.
    EXPECT_EQ(summary.billedThisMonth, *Money::FromNumber(5));
    EXPECT_EQ(summary.aged[0], *Money::FromNumber(5));
    // A range without orders is a real zero, which differs from the missing value of a range that
    // overflowed.
    EXPECT_EQ(summary.aged[1], Money());
}

// Each invoice succeeds or fails as a whole, and a failure for one customer does not end the run
// for the next.
TEST_F(BillingTest, AnInvoiceThatCannotBeWrittenLeavesItsWorkUnbilledAndTheRunGoesOn)
{
    Customer("Acme");
    Customer("Brill");
    Activity("Acme", march, 60);
    Activity("Brill", march, 60);
    options.sources[int(BillingSource::Activities)] = true;
    // A field that the run does not fill, which the office has made required.
    DataDb().AppendField(SalesOrders::Table, {.name = "Region", .type = FieldType::Text, .size = 20});
    DataDb().SetRequired(SalesOrders::Table, "Region", true);

    const auto refused = Run();
    EXPECT_TRUE(refused.invoices.empty());
    // Two failures show that the run went on to Brill after Acme had been refused.
    ASSERT_EQ(refused.failures.size(), 2u);
    EXPECT_EQ(refused.failures[1].customerName, "Brill");
    EXPECT_TRUE(InvoiceOf("Acme", march).IsNull());
    // No lines may stay behind from an order that could not be stored.
    EXPECT_EQ(CountOf(SalesOrdersDetail::Table), 0);

    DataDb().SetRequired(SalesOrders::Table, "Region", false);
    const auto billed = Run();
    ASSERT_EQ(billed.invoices.size(), 2u);
    // The numbers of the refused invoices were given back.
    EXPECT_EQ(billed.invoices[0], 1);
}

// 2 x 60,000,000,000 is 120,000,000,000, above the limit of 99,999,999,999.99, although each
// contract fits alone. Both fall on the customer's one invoice, so there is a single failure.
TEST_F(BillingTest, AnInvoiceWhoseTotalMoneyCannotHoldIsRefusedAndLeavesItsWorkUnbilled)
{
    Customer("Acme");
    for (const char* contract : {"G-1", "G-2"})
        Add(ServiceContracts::Table, {{ServiceContracts::ContractId, contract},
                                      {ServiceContracts::CustomerName, "Acme"},
                                      {ServiceContracts::ContractCost, *Money::FromNumber(6e10)}});
    options.sources[int(BillingSource::Contracts)] = true;
    const auto run = Run();
    EXPECT_TRUE(run.invoices.empty());
    ASSERT_EQ(run.failures.size(), 1u);
    EXPECT_TRUE(run.failures[0].text.contains("(3421)")) << run.failures[0].text.toStdString();
    EXPECT_EQ(CountOf(SalesOrders::Table), 0);
    EXPECT_EQ(CountOf(SalesOrdersDetail::Table), 0);
    EXPECT_TRUE(Stored(ServiceContracts::Table, {"G-1"})[ServiceContracts::OrderNo].IsNull());

    // With one of them billed before, the other's invoice holds its total.
    WriteAsAnotherProgram("UPDATE [Service Contracts] SET OrderNo = 99 WHERE ContractId = 'G-1'");
    const auto single = Run();
    ASSERT_EQ(single.invoices.size(), 1u);
    EXPECT_EQ(Stored(SalesOrders::Table, {single.invoices[0]})[SalesOrders::TotalValue].Amount(),
              *Money::FromNumber(6e10));
    EXPECT_TRUE(run.failures[0].text.contains("larger than")) << run.failures[0].text.toStdString();
}

// Damage is met in the middle of a run. After the repair the invoice has to be written from the
// rows that remain, without being reported as a failure.
TEST_F(BillingTest, AnInvoiceThatMeetsDamageIsWrittenAfterTheRepair)
{
    Customer("Acme");
    // Each description repeats 12 characters 8 times, 96 in all, so 300 rows spread over many
    // pages and losing one page takes only a few of them.
    DataDb().Transact([] {
        for (int request = 1; request <= 300; ++request) {
            Add(CompletedRequests::Table, {{CompletedRequests::RequestNo, request},
                                           {CompletedRequests::CustomerName, "Acme"},
                                           {CompletedRequests::TotalCharge, *Money::FromNumber(10)}});
            Add(RequestMaterials::Table, {{RequestMaterials::RequestNo, request},
                                          {RequestMaterials::LineNo, 1},
                                          {RequestMaterials::Description,
                                           QStringLiteral("Marker %1 ").arg(request, 4, 10, QChar('0')).repeated(8)},
                                          {RequestMaterials::Quantity, 1},
                                          {RequestMaterials::UnitPrice, *Money::FromNumber(10)},
                                          {RequestMaterials::LineValue, *Money::FromNumber(10)}});
        }
    });
    const QString path = DataDb().Path();
    // The database has to be closed while its file is altered and opened again afterwards, so that
    // the run reads the damaged page from the file and not from memory.
    CloseDatabases();
    SmashPageHolding(path, "Marker 0150");
    ASSERT_TRUE(OpenDefinitionsDatabase());
    options.sources[int(BillingSource::Requests)] = true;

    // Both prompts are queued before the run that raises them. Verify then checks that they did
    // appear, as without them the damage would not have been met.
    User.Expect(Msg::RepairDamagedDatabase, Answer::Yes);
    User.Expect("rows of these tables were lost");
    const auto run = Run();
    User.Verify();
    EXPECT_TRUE(run.failures.empty());
    ASSERT_EQ(run.invoices.size(), 1u);
    // Fewer than 300 lines may remain, because a request whose material was lost has nothing to
    // bill. The bound leaves room for that but fails if the repair drops much more than the
    // damaged page.
    EXPECT_GT(LinesOf(run.invoices[0]).size(), 250u);
}
}
}
