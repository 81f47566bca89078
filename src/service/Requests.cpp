/*
 * Reads and writes service requests together with their activities and materials: it adds up
 * totals, moves requests between the open and completed tables, maintains the numbered rows and
 * turns billable work into a sales order. Each change runs in a transaction that first looks up
 * the stored request, so that it acts on the present state and not on what a window last showed.
 * Changes to a row's content are followed by a fresh total in the same transaction, because the
 * sums must stay within what money can hold. Failures are thrown as DatabaseError for the caller
 * to report.
 */
#include "service/Requests.h"

#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "foundation/data/Counters.h"
#include "foundation/data/Records.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/values/Exact.h"
#include "sales/DocumentLines.h"
#include "sales/Totals.h"
#include "service/Contracts.h"

#include <limits>

namespace vm::service {
namespace {

/// Only an open request's work changes; one that another workstation closed meanwhile keeps the work it was closed
/// with.
void RequireOpenRequest(const Database& database, qint64 requestNo)
{
    if (!database.Find(CurrentRequests::Table, {requestNo}, Reach::AllRows)) {
        throw DatabaseError(DatabaseError::RowNotFound,
                            "Request " + QString::number(requestNo) + " has been closed or deleted meanwhile.");
    }
}

}

// Works out the totals from the stored rows. An activity of 1.5 hours at a charge rate of 40 and a
// cost rate of 20 gives 60 and 30; a material with line value 25 and two pieces at cost price 10
// raises these to 85 and 50. The result is empty when any of the three sums cannot be held.
std::optional<RequestTotals> TotalRequest(const Database& database, qint64 requestNo)
{
    // Hours, charges and costs are added exactly, and each sum is rounded once, to the cents that it shows.
    Exact hours;
    Exact cost;
    Exact charge;
    // A stored amount that money cannot hold makes its sum none.
    const auto amount = [](const Value& value) {
        const auto money = value.Amount();
        // Infinity stands for the amount that does not fit, and it carries through the additions
        // until the final conversion fails.
        return money ? Exact(*money) : Exact(std::numeric_limits<double>::infinity());
    };
    for (const Record& row : database.SelectAll(
             "SELECT Duration, ChargeRate, CostRate FROM [Request Activities] WHERE RequestNo = ?", {requestNo})) {
        const Exact worked(row[1].Number());
        hours += worked;
        charge += worked * amount(row[2]);
        cost += worked * amount(row[3]);
    }
    // The left join keeps a material whose product is not in the product table, so its line value
    // still counts towards the charge. The cost uses the product's price at the time of the call,
    // so a later price change alters the total.
    for (const Record& row :
         database.SelectAll("SELECT m.LineValue, m.Quantity, p.CostPrice FROM [Request Materials] AS m "
                            "LEFT JOIN Products AS p ON p.ProductCode = m.ProductCode WHERE m.RequestNo = ?",
                            {requestNo})) {
        charge += amount(row[1]);
        cost += amount(row[3]) * Exact(row[2].Number());
    }
    // The hours are converted only to test that they fit; the figure returned is the sum itself.
    const auto heldHours = hours.ToMoney();
    const auto heldCost = cost.ToCents();
    const auto heldCharge = charge.ToCents();
    if (!heldHours || !heldCost || !heldCharge)
        return std::nullopt;
    return RequestTotals{.hours = hours.Number(), .cost = *heldCost, .charge = *heldCharge};
}

// Looks in both tables, because a completed request keeps its number and would collide with a new
// one when it is re-opened.
bool RequestNumberFree(const Database& database, qint64 requestNo)
{
    return !database.Find(CurrentRequests::Table, {requestNo}, Reach::AllRows) &&
           !database.Find(CompletedRequests::Table, {requestNo}, Reach::AllRows);
}

// Copies the stored row to the other table, sets its status, adjusts the contract and deletes the
// original, all in one transaction. It touches no activities or materials: these are found by
// request number, which does not change.
void MoveRequest(Database& database, const MoveOfRequest& move)
{
    const bool closing = move.move == RequestMove::Close;
    const QString from = closing ? CurrentRequests::Table : CompletedRequests::Table;
    const QString to = closing ? CompletedRequests::Table : CurrentRequests::Table;
    database.Transact([&] {
        const auto stored = database.Find(from, {move.requestNo}, Reach::AllRows);
        if (!stored)
            throw DatabaseError(DatabaseError::RowNotFound,
                                "Request " + QString::number(move.requestNo) + " is no longer stored.");
        // Must be read from the stored row, since the copy's flag is emptied below.
        const bool wasCharged = (*stored)[CurrentRequests::ContractFlag].Text() == "Yes";
        FieldValues row;
        // Copies by position, counted from 1, so both request tables must have their columns in
        // the same order. The positions of the open table are used for either direction.
        for (int position = 1; position <= stored->Count(); ++position)
            row[position] = (*stored)[position];
        row[CurrentRequests::CurrentStatus] = QString(closing ? "Closed" : "Open");
        // The flag starts empty on each move and is set again only when a contract is charged, so
        // a re-opened request can be charged anew at its next closing.
        row[CurrentRequests::ContractFlag] = Value();
        if (closing && !move.contractToCharge.isEmpty()) {
            // The flag says that a contract was charged, so there must be one.
            if (ChangeContractUsage(database, move.contractToCharge, 1, move.hours))
                row[CurrentRequests::ContractFlag] = QString("Yes");
        } else if (!closing && wasCharged && !move.contractToCharge.isEmpty()) {
            // Reverses the charge made on closing: a request of 3.5 hours passes 1 and 3.5 when
            // closed, and -1 and -3.5 here.
            ChangeContractUsage(database, move.contractToCharge, -1, -move.hours);
        }
        // The request is in one of its tables at a time, also for the length of the move.
        database.Delete(from, {move.requestNo}, Reach::AllRows);
        database.Insert(to, row);
        LogRecordActivity(database, to, QString::number(move.requestNo), move.customerName, move.contactName);
    });
}

// Gives one more than the highest number in use, so rows 1 to 3 lead to 4. The number is not
// reserved; a caller that stores it must ask within its own transaction, as AddSubRow does.
qint64 NextSubRowNumber(const Database& database, const QString& table, qint64 requestNo)
{
    const QString number = table == RequestActivities::Table ? "ActivityNo" : "[LineNo]";
    return database.SelectValue("SELECT Max(" + number + ") FROM [" + table + "] WHERE RequestNo = ?", {requestNo})
               .Integer() +
           1;
}

// Stores a new row and returns the number that it was given. The row is taken by value because its
// first two fields are overwritten with the request and row numbers.
qint64 AddSubRow(Database& database, const QString& table, qint64 requestNo, RecordValues row)
{
    qint64 number = 0;
    database.Transact([&] {
        RequireOpenRequest(database, requestNo);
        // Taken inside the transaction, whatever number the editor showed. If two workstations
        // both showed 4, the second to be stored gets 5.
        number = NextSubRowNumber(database, table, requestNo);
        row[1] = QString::number(requestNo);
        row[2] = QString::number(number);
        database.Insert(table, FilledFields(row));
        // Comes after the insert, because TotalRequest adds up stored rows and must see the new
        // one.
        sales::RequireTotalsHeld(TotalRequest(database, requestNo));
    });
    return number;
}

// Writes the edited fields of one row, located by request number and row number.
void UpdateSubRow(Database& database, const QString& table, const Key& key, const RecordValues& row)
{
    const bool activity = table == RequestActivities::Table;
    const int last = activity ? int(RequestActivities::Completed) : int(RequestMaterials::LineValue);
    FieldValues fields;
    // Starts at 3 because positions 1 and 2 are the key, which an edit must leave alone. The last
    // position differs, as the two tables have different columns.
    for (int position = 3; position <= last; ++position)
        fields[position] = row[position];
    database.Transact([&] {
        RequireOpenRequest(database, key.at(0).Integer());
        if (!database.Update(table, key, fields)) {
            throw DatabaseError(DatabaseError::RowNotFound, activity ? "The entry has been deleted meanwhile."
                                                                     : "The material has been deleted meanwhile.");
        }
        sales::RequireTotalsHeld(TotalRequest(database, key.at(0).Integer()));
    });
}

// Deletes one row and closes the gap in the numbers. After deleting 2 from 1, 2, 3 and 4, the
// former 3 becomes 2 and the former 4 becomes 3.
void DeleteSubRow(Database& database, const QString& table, qint64 requestNo, qint64 number)
{
    database.Transact([&] {
        RequireOpenRequest(database, requestNo);
        if (!database.Delete(table, {requestNo, number}))
            throw DatabaseError(DatabaseError::RowNotFound, "The row has been deleted meanwhile.");
        const QString field = table == RequestActivities::Table ? "ActivityNo" : "[LineNo]";
        // The ascending order matters: each row moves down to a number that has just been vacated,
        // so no two rows share a key along the way.
        const auto rows = database.SelectAll(
            "SELECT " + field + " FROM [" + table + "] WHERE RequestNo = ? ORDER BY " + field, {requestNo});
        qint64 next = 1;
        for (const Record& row : rows) {
            const qint64 stored = row[1].Integer();
            if (stored != next)
                database.Update(table, {requestNo, stored}, {{2, next}});
            ++next;
        }
    });
}

// Builds the lines of an order, first the activities with a charge rate above zero by date, then
// the materials. The request number goes into the product code of each activity line, as in
// Request:17.
std::vector<sales::DocumentLine> OrderLinesOfRequest(const Database& database, qint64 requestNo)
{
    std::vector<sales::DocumentLine> lines;
    const QString code = "Request:" + QString::number(requestNo);
    for (const Record& row : database.SelectAll("SELECT [Date/Time], Description, Duration, ChargeRate "
                                                "FROM [Request Activities] WHERE RequestNo = ? AND ChargeRate > 0 "
                                                "ORDER BY [Date/Time], ActivityNo",
                                                {requestNo})) {
        const auto when = row[1].When();
        sales::DocumentLine line;
        line.productCode = code;
        // The moment and the description are joined and cut to 255 characters; an activity without
        // a moment starts with the separator.
        line.description = ((when ? GeneralDate(*when) : QString()) + " : " + row[2].Text()).left(255);
        line.quantity = row[3].Number();
        line.unitPrice = row[4].Number();
        line.lineValue = sales::LineValueOf(line);
        lines.push_back(line);
    }
    for (sales::DocumentLine line : sales::LoadDocumentLines(database, RequestMaterials::Table, requestNo))
        lines.push_back(std::move(line));
    // Materials come with line numbers of their own, so the joined list is numbered afresh from 1.
    for (std::size_t index = 0; index < lines.size(); ++index)
        lines[index].lineNo = static_cast<int>(index + 1);
    return lines;
}

// Writes the order with its lines and notes its number in the request, in one transaction, so that
// neither is stored without the other.
qint64 WriteOrderOfRequest(Database& database, const RaisedOrder& order, std::span<const sales::DocumentLine> lines)
{
    qint64 number = 0;
    database.Transact([&] {
        const auto request = database.Find(order.requestTable, {order.requestNo});
        if (!request)
            throw DatabaseError(DatabaseError::RowNotFound, "The request is no longer stored.");
        // Checks the stored request, since another window may have raised an order after this one
        // was loaded.
        if ((*request)[CurrentRequests::OrderNo].Integer() != 0)
            throw DatabaseError(DatabaseError::DuplicateKey, "The request has an order already.");
        // The totals are checked before a number is taken, so lines whose sum cannot be held do
        // not get that far.
        const sales::Totals totals = sales::RequireTotalsHeld(sales::TotalLines(lines, Money()));
        number = TakeNumber(database, SalesOrders::Table);
        const auto customer = database.Find(Customers::Table, {order.customerName});
        using enum SalesOrders::Position;
        // An unknown customer leaves the account number empty but does not stop the order. No
        // freight is charged, so the total value is items plus tax.
        database.Insert(SalesOrders::Table, {{OrderNo, number},
                                             {OrderDate, Now()},
                                             {AccountNo, customer ? (*customer)[Customers::AccountNo] : Value()},
                                             {CustomerName, order.customerName},
                                             {ContactName, order.contactName},
                                             {SalesRep, order.salesRep},
                                             {ItemTotal, totals.itemTotal},
                                             {FreightTotal, Money()},
                                             {SalesTax, totals.salesTax},
                                             {TotalValue, totals.itemTotal + totals.salesTax}});
        sales::SaveDocumentLines(database, SalesOrdersDetail::Table, number, lines);
        database.Update(order.requestTable, {order.requestNo}, {{CurrentRequests::OrderNo, number}});
    });
    return number;
}

}
