/*
 * Measures saving an order, computing a customer's billing information, and billing runs that find
 * nothing or raise many invoices. The billing rows first bring the data file into a known state
 * through plain SQLite and then open it as a database for the run. Their floors send comparable
 * statements straight to SQLite. A pass that raises invoices is undone by Unbill before the next
 * one, so every pass meets the same work.
 */
#include "app/Features.h"
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "foundation/data/Global.h"
#include "foundation/data/Session.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "sales/Billing.h"
#include "sales/BillingSummary.h"
#include "sample/Sample.h"
#include "shell/MainForm.h"

// Orders, the billing information and the billing run.
namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// Invoices that the raising run makes on the large office; the small one has fewer accounts.
constexpr int InvoicesRaised = 10'000;

/// An order of the known account with lines of a service that makes no inventory items, so that saving it asks
/// nothing.
qint64 PlainOrder()
{
    // The new number is one above the highest in the table, so 120 is followed by 121.
    const qint64 number = DataDb().SelectValue("SELECT MAX(OrderNo) FROM [Sales Orders]").Integer() + 1;
    // Order and lines are stored in one transaction, so the order never stands there with only
    // some of its lines.
    DataDb().Transact([&] {
        DataDb().Insert(SalesOrders::Table, {{SalesOrders::OrderNo, number},
                                             {SalesOrders::OrderDate, Now()},
                                             {SalesOrders::CustomerName, sample::KnownAccount},
                                             {SalesOrders::SalesRep, sample::Administrator}});
        // Five lines of 2 times 45 make an order of 450.
        for (int line = 1; line <= 5; ++line) {
            DataDb().Insert(SalesOrdersDetail::Table, {{SalesOrdersDetail::OrderNo, number},
                                                       {SalesOrdersDetail::LineNo, line},
                                                       {SalesOrdersDetail::ProductCode, "On-site service"},
                                                       {SalesOrdersDetail::Description, "An hour of work"},
                                                       {SalesOrdersDetail::Quantity, 2},
                                                       {SalesOrdersDetail::UnitPrice, *Money::FromNumber(45)}});
        }
    });
    return number;
}

void OpensAndSavesAnOrder(State& state, const Office& office)
{
    OpenOffice(office);
    // The main window is kept until the loop is over, since the record windows are opened within
    // the logged-in session.
    auto main = LogIn();
    const qint64 number = PlainOrder();
    for (auto _ : state) {
        RecordWindow* window = OpenStoredRecord(SalesOrders::Table, {number});
        if (window == nullptr || !window->SaveFormRecord())
            throw std::runtime_error("The order cannot be opened and saved.");
        window->close();
        // Events left over from closing the window are handled in the pass that caused them, not
        // in the next.
        QCoreApplication::processEvents();
    }
    main->close();
}

void ShowsBillingInformation(State& state, const Office& office)
{
    // The summary takes its database as an argument, so neither the settings nor a login is needed
    // here.
    const Database database = Database::Open(office.DataFile());
    for (auto _ : state)
        DoNotOptimize(sales::ComputeBillingSummary(database, sample::KnownAccount, Today()));
}

/// Marks every source row as billed, as an office looks after its billing run.
void BillEverything(BareSqlite& data)
{
    // Rows that already carry a number keep it, and activities that are not billable stay as they
    // are; -1 is how the file stores a true value. The 1 only has to count as billed and need not
    // belong to a real order.
    data.Run("UPDATE Activities SET InvoiceNo = 1 WHERE InvoiceNo IS NULL AND Billable = -1");
    data.Run("UPDATE \"Completed Requests\" SET OrderNo = 1 WHERE OrderNo IS NULL OR OrderNo = 0");
    data.Run("UPDATE \"Service Contracts\" SET OrderNo = 1 WHERE OrderNo IS NULL OR OrderNo = 0");
    data.Run("UPDATE \"Customer Inventory\" SET OrderNo = '1' WHERE OrderNo IS NULL");
}

sales::BillingOptions AllSources()
{
    sales::BillingOptions options;
    // All sources are switched on, so a run looks at activities, requests, contracts and inventory
    // alike.
    options.sources.fill(true);
    options.userId = sample::Administrator;
    return options;
}

void BillsNothing(State& state, const Office& office)
{
    BareSqlite bare(office.DataFile());
    // The rows are marked before the loop. A run that bills nothing leaves them marked, so no pass
    // needs a reset, and the check below stops the measurement if one does raise an invoice.
    BillEverything(bare);
    Database database = Database::Open(office.DataFile());
    const sales::BillingOptions options = AllSources();
    for (auto _ : state) {
        if (!sales::RunBilling(database, options).invoices.empty())
            throw std::runtime_error("Something was billed.");
    }
}

void BillsNothingBare(State& state, const Office& office)
{
    BareSqlite data(office.DataFile());
    BillEverything(data);
    for (auto _ : state) {
        // The four queries ask each source for the customers with something left to bill. After
        // BillEverything they should return no rows, so the time is that of searching.
        data.Run("SELECT DISTINCT \"Customer Name\" FROM Activities WHERE (InvoiceNo IS NULL OR InvoiceNo = '') AND "
                 "Billable = -1");
        data.Run("SELECT DISTINCT \"Customer Name\" FROM \"Completed Requests\" WHERE TotalCharge > 0 AND "
                 "(OrderNo IS NULL OR OrderNo = '' OR OrderNo = 0)");
        data.Run(
            "SELECT DISTINCT \"Customer Name\" FROM \"Service Contracts\" WHERE OrderNo IS NULL OR OrderNo = '' OR "
            "OrderNo = 0");
        data.Run("SELECT DISTINCT \"Customer Name\" FROM \"Customer Inventory\" WHERE OrderNo IS NULL");
    }
}

/// Leaves one billable activity of no project to each of the first accounts, and nothing else to bill.
void LeaveWorkToBill(BareSqlite& data)
{
    // The order matters: everything is marked first and the chosen activities are released
    // afterwards. The other way round, they would be marked as billed again.
    BillEverything(data);
    // The smallest rowid of each customer picks exactly one activity per account, and the limit
    // stops at 10,000 accounts in order of name. An office with 400 such customers gets 400
    // activities. Clearing the source document detaches them from any project.
    data.Run("UPDATE Activities SET InvoiceNo = NULL, Billable = -1, SourceDocType = NULL, SourceDocId = NULL "
             "WHERE rowid IN (SELECT MIN(rowid) FROM Activities GROUP BY \"Customer Name\" "
             "ORDER BY \"Customer Name\" LIMIT " +
             std::to_string(InvoicesRaised) + ")");
}

/// Takes away what a run raised, outside the timing.
void Unbill(State& state, BareSqlite& data, qint64 before)
{
    // The caller passes the highest order number from before the run. If that was 500, the orders
    // from 501 on are deleted and the activities that carry those numbers become billable again.
    // The marks of 1 from BillEverything are not above it and stay, so only the released
    // activities return.
    state.PauseTiming();
    const QStringList last{QString::number(before)};
    data.Run("DELETE FROM \"Sales Orders Detail\" WHERE OrderNo > ?", last);
    data.Run("DELETE FROM \"Sales Orders\" WHERE OrderNo > ?", last);
    data.Run("UPDATE Activities SET InvoiceNo = NULL WHERE InvoiceNo > ?", last);
    state.ResumeTiming();
}

void RaisesInvoices(State& state, const Office& office)
{
    BareSqlite bare(office.DataFile());
    LeaveWorkToBill(bare);
    Database database = Database::Open(office.DataFile());
    sales::BillingOptions options = AllSources();
    qsizetype shown = 0;
    for (auto _ : state) {
        // The highest number has to be read anew before each run, because Unbill tells new orders
        // from old ones by it.
        const qint64 before = database.SelectValue("SELECT MAX(OrderNo) FROM [Sales Orders]").Integer();
        const auto outcome = sales::RunBilling(database, options, [&](qsizetype done, qsizetype total) {
            // Progress is kept as a whole percentage: 5,000 of 10,000 accounts give 50. Only a
            // last report with done equal to total leaves 100, which the check after the run
            // demands.
            shown = done * 100 / total;
            return true;
        });
        // A run with even one failed account ends the measurement, as its time would stand for
        // less work.
        if (outcome.invoices.empty() || !outcome.failures.empty() || shown != 100)
            throw std::runtime_error("The run raised no invoices.");
        Unbill(state, bare, before);
    }
}

/// The same reads and writes: the accounts to bill, and for each its work, a number, the invoice and the mark.
void RaisesInvoicesBare(State& state, const Office& office)
{
    BareSqlite data(office.DataFile());
    LeaveWorkToBill(data);
    const Database database = Database::Open(office.DataFile());
    std::vector<std::pair<QString, QString>> work;
    // The accounts and times are collected once, outside the timing. They hold for every pass
    // because Unbill releases the same activities again. Fields of a record count from 1, so
    // row[1] is the customer and row[2] the time.
    for (const Record& row : database.SelectAll("SELECT [Customer Name], [DateTime] FROM Activities WHERE "
                                                "InvoiceNo Is Null AND Billable = True ORDER BY [Customer Name]"))
        work.emplace_back(row[1].Text(), row[2].Text());
    for (auto _ : state) {
        const qint64 before = database.SelectValue("SELECT MAX(OrderNo) FROM [Sales Orders]").Integer();
        qint64 number = before;
        data.Run("SELECT DISTINCT \"Customer Name\" FROM Activities WHERE (InvoiceNo IS NULL OR InvoiceNo = '') AND "
                 "Billable = -1");
        for (const auto& [customer, when] : work) {
            // Numbers go up from the highest existing one, so with 500 in the table the first
            // invoice is 501, and Unbill finds them all above 500.
            const QStringList invoice{QString::number(++number), customer};
            // Each invoice has a transaction of its own, so 10,000 accounts mean 10,000 commits.
            // IMMEDIATE takes SQLite's write lock at the start, before the reads.
            data.Run("BEGIN IMMEDIATE");
            data.Run("SELECT * FROM Customers WHERE \"Customer Name\" = ?", {customer});
            data.Run(
                "SELECT * FROM Activities WHERE \"Customer Name\" = ? AND (InvoiceNo IS NULL OR InvoiceNo = '') AND "
                "Billable = -1 "
                "ORDER BY DateTime",
                {customer});
            // The counter is advanced for the work it takes; the invoice number itself comes from
            // the local variable.
            data.Run("UPDATE Counters SET LastNumber = LastNumber + 1 WHERE TableName = 'Sales Orders'");
            // Customer and time together find the activity to mark, as the list holds no other
            // key.
            data.Run("UPDATE Activities SET InvoiceNo = ? WHERE \"Customer Name\" = ? AND DateTime = ?",
                     {invoice[0], customer, when});
            data.Run("INSERT INTO \"Sales Orders\" (OrderNo, \"Order Date\", \"Customer Name\", SalesRep, ItemTotal, "
                     "FreightTotal, SalesTax, \"Total Value\") VALUES (?, '2026-01-01 09:00:00', ?, 'awright', 40, "
                     "0, 0, 40)",
                     invoice);
            data.Run("INSERT INTO \"Sales Orders Detail\" (OrderNo, LineNo, ProductCode, Description, Quantity, "
                     "UnitPrice, DiscountRate, TaxRate, LineValue) VALUES (?, 1, 'Service', 'Work', 1, 40, 0, 0, 40)",
                     {invoice[0]});
            data.Run("COMMIT");
        }
        Unbill(state, data, before);
    }
}

const Rows rows{
    {.name = "sales: open an order and save it",
     .target = {.flat = true},
     .writes = true,
     .work = OpensAndSavesAnOrder},
    {.name = "sales: a customer's billing information", .target = {.flat = true}, .work = ShowsBillingInformation},
    {.name = "sales: a billing run over all accounts with nothing to bill",
     .target = {.timesFloor = 2},
     .writes = true,
     .work = BillsNothing,
     .floor = BillsNothingBare},
    {.name = "sales: a billing run that raises an invoice for each of 10,000 accounts",
     .target = {.timesFloor = 3},
     .writes = true,
     .work = RaisesInvoices,
     .floor = RaisesInvoicesBare},
};

}
}
