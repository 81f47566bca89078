/*
 * Adds up one customer's orders and unbilled activities, and builds the query behind a billing
 * list. Order amounts go through AddTo, which carries an absent part into its sum, while activity
 * charges are added as Exact and become money at the end. The list query leaves the customer name
 * as its one parameter, to be bound by whoever runs it.
 */
#include "sales/BillingSummary.h"

#include "foundation/Tables.h"
#include "platform/database/Dialect.h"
#include "platform/values/Exact.h"
#include "platform/values/Numbers.h"
#include "sales/Billing.h"

namespace vm::sales {
namespace {

/// A stored amount as money, or none where another program stored more than money holds.
std::optional<Money> AmountOf(const Value& value)
{
    return value.Amount();
}

/// Adds to a sum that stays absent once a part of it, or the sum itself, is beyond what money holds.
void AddTo(std::optional<Money>& sum, std::optional<Money> part)
{
    // The sum is tested before it is stored, and an absent sum fails the first test, so nothing
    // added later brings it back.
    if (sum && part && (*sum + *part).IsHeld())
        *sum += *part;
    else
        sum.reset();
}

}

BillingSummary ComputeBillingSummary(const Database& database, const QString& customer, QDate today)
{
    BillingSummary summary;
    for (const Record& order : database.Select("SELECT [Order Date], [Total Value], [Amount Paid] FROM [Sales Orders] "
                                               "WHERE [Customer Name] = ? ORDER BY [Order Date]",
                                               {customer})) {
        ++summary.invoices;
        const std::optional<Money> total = AmountOf(order[2]);
        std::optional<Money> owed = total;
        const std::optional<Money> paid = AmountOf(order[3]);
        // A payment that is none makes the amount owed none, and with it the balance and one age
        // group; the billed sums still take the total.
        AddTo(owed, paid ? std::optional(-*paid) : std::nullopt);
        AddTo(summary.billedToDate, total);
        AddTo(summary.balance, owed);
        const auto when = order[1].When();
        const qint64 age = when ? when->Date().daysTo(today) : 0;
        // An age of 30 days falls in group 0, 31 in group 1, 61 in group 2 and 91 in group 3. A
        // date after today gives a negative age and group 0.
        AddTo(summary.aged[age > 90 ? 3 : age > 60 ? 2 : age > 30 ? 1 : 0], owed);
        if (when && when->Date().year() == today.year()) {
            AddTo(summary.billedThisYear, total);
            if (when->Date().month() == today.month())
                AddTo(summary.billedThisMonth, total);
        }
    }

    std::map<QString, double> rates;
    Exact unbilled;
    for (const Record& activity :
         database.Select("SELECT [Sales Rep Id], Duration FROM Activities WHERE [Customer Name] = ? AND "
                         "Billable = True AND " +
                             HasNoValueOrZero("InvoiceNo") + " ORDER BY [DateTime]",
                         {customer})) {
        const QString user = activity[1].Text();
        auto rate = rates.find(user);
        if (rate == rates.end()) {
            const auto row = database.Find(SystemUsers::Table, {user}, Reach::AllRows);
            // Kept so that each user is looked up once. Without a user row the rate is 0.
            rate = rates.emplace(user, row ? RoundTo((*row)[SystemUsers::ChargeRate].Number(), 2) : 0).first;
        }
        // At a rate of 50, 50 minutes are 0.833 hours and add 41.65.
        unbilled += Exact(rate->second) * Exact(BilledHours(activity[2].Number()));
    }
    summary.unbilled = unbilled.ToCents();
    return summary;
}

QString BillingListSelect(const Database& database, const QString& table, bool unpaidOnly)
{
    const TableInfo info = database.Table(table);
    const QString first = info.Field(1).name;
    // Within one customer the name is the same on each row and would sort nothing, so the second
    // field takes over.
    const QString sort =
        Bracketed(first.compare("Customer Name", Qt::CaseInsensitive) == 0 ? info.Field(2).name : first);
    QString condition;
    // In SQL a comparison with null is not true, so orders without a paid amount need their own
    // test.
    if (table == SalesOrders::Table && unpaidOnly)
        condition = " AND ([Amount Paid] < [Total Value] OR " + HasNoValue("[Amount Paid]") + ")";
    else if (table == Activities::Table)
        condition = " AND Billable = True AND " + HasNoValueOrZero("InvoiceNo");
    else if (table == CompletedRequests::Table)
        condition = " AND TotalCharge > 0 AND " + HasNoValueOrZero("OrderNo");
    return "SELECT * FROM " + Bracketed(table) + " WHERE [Customer Name] = ?" + condition + " ORDER BY " + sort;
}

}
