#pragma once

#include "platform/database/Database.h"

#include <QDate>

namespace vm::sales {

/// Where one customer stands: what the orders came to, what is owed by age, and the work not yet invoiced.
struct BillingSummary {
    Money billedToDate;
    Money billedThisYear;
    Money billedThisMonth;
    Money balance;
    /// Owed on orders up to 30, 60 and 90 days old, and older. An undated order counts as recent.
    std::array<Money, 4> aged;
    qint64 invoices = 0;
    /// Billable activities without an invoice, at their users' charge rates.
    double unbilled = 0;
};

BillingSummary ComputeBillingSummary(const Database& database, const QString& customer, QDate today);

/// The SELECT of a billing list: "Sales Orders" (all, or only unpaid), "Activities" or "Completed Requests".
QString BillingListSelect(const Database& database, const QString& table, bool unpaidOnly);

}
