#pragma once

#include "platform/database/Database.h"

#include <QDate>

#include <array>
#include <optional>

namespace vm::sales {

/// Where one customer stands: what the orders came to, what is owed by age, and the work not yet invoiced. A sum is
/// absent where it, or an amount in it, is beyond what money holds: it is then no figure at all rather than a wrong
/// one.
struct BillingSummary {
    std::optional<Money> billedToDate = Money();
    std::optional<Money> billedThisYear = Money();
    std::optional<Money> billedThisMonth = Money();
    std::optional<Money> balance = Money();
    /// Owed on orders up to 30, 60 and 90 days old, and older. An undated order counts as recent.
    std::array<std::optional<Money>, 4> aged{Money(), Money(), Money(), Money()};
    qint64 invoices = 0;
    /// Billable activities without an invoice, at their users' charge rates, added exactly and rounded to cents.
    std::optional<Money> unbilled = Money();
};

BillingSummary ComputeBillingSummary(const Database& database, const QString& customer, QDate today);

/// The SELECT of a billing list: "Sales Orders" (all, or only unpaid), "Activities" or "Completed Requests".
QString BillingListSelect(const Database& database, const QString& table, bool unpaidOnly);

}
