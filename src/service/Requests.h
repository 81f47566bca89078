#pragma once

#include "platform/database/Database.h"
#include "platform/values/Money.h"
#include "sales/DocumentLine.h"

// The rules of a service request: its totals, closing and re-opening it, its lines, and raising its order.
namespace vm::service {

struct RequestTotals {
    double hours = 0;
    /// In cents, as the request shows and stores them.
    Money cost;
    Money charge;
};

/// Hours, cost and charge of the request's activities and materials, each added exactly and rounded once. A material
/// costs its product's cost price now times its quantity, and charges its stored line value.
/// None when money cannot hold one of them.
std::optional<RequestTotals> TotalRequest(const Database& database, qint64 requestNo);

/// Whether no request, open or completed, has the number.
bool RequestNumberFree(const Database& database, qint64 requestNo);

enum class RequestMove { Close, Reopen };

struct MoveOfRequest {
    qint64 requestNo = 0;
    RequestMove move = RequestMove::Close;
    /// The contract that is charged on closing, or whose charge is taken back on re-opening; empty for none.
    QString contractToCharge;
    double hours = 0;
    QString customerName;
    QString contactName;
};

/// Moves the stored request to the other table with the status "Closed" or "Open", charges or relieves its contract,
/// and logs the new record's activity. Part of the caller's write; throws when any of it fails.
void MoveRequest(Database& database, const MoveOfRequest& move);

/// The number that a new activity or material of the request takes: one above the highest stored.
qint64 NextSubRowNumber(const Database& database, const QString& table, qint64 requestNo);
/// Adds an activity or material to the request under the next free number, which another workstation may have moved
/// on since the row was offered its number. One write; answers the number taken.
qint64 AddSubRow(Database& database, const QString& table, qint64 requestNo, RecordValues row);
/// Writes every field of a stored activity or material after its number, an emptied one as empty; an activity's
/// billing flag stays as it is. Throws when the row has been deleted meanwhile.
void UpdateSubRow(Database& database, const QString& table, const Key& key, const RecordValues& row);
/// Deletes one activity or material and numbers the rest 1 to n in ascending order, as one write.
void DeleteSubRow(Database& database, const QString& table, qint64 requestNo, qint64 number);

/// The lines of the order that the request would raise: its activities with a charge rate, in the order of their
/// dates, then its materials.
std::vector<sales::DocumentLine> OrderLinesOfRequest(const Database& database, qint64 requestNo);

struct RaisedOrder {
    qint64 requestNo = 0;
    QString requestTable;
    QString customerName;
    QString contactName;
    QString salesRep;
};

/// Writes a sales order with the lines and marks the request with its number. Part of the caller's write.
qint64 WriteOrderOfRequest(Database& database, const RaisedOrder& order, std::span<const sales::DocumentLine> lines);

}
