#pragma once

#include "platform/database/Database.h"
#include "sales/DocumentLine.h"

#include <QDate>

#include <array>
#include <functional>

// The billing run: invoices, stored as sales orders, from the billable work of customers. It knows no window.
namespace vm::sales {

enum class BillingSource { Projects, Requests, Activities, Contracts, Inventory };
inline constexpr int BillingSourceCount = 5;

/// Both days count whole.
struct BillingPeriod {
    QDate first;
    QDate last;
};

struct BillingOptions {
    std::array<bool, BillingSourceCount> sources{};
    /// The names of the sources as the window shows them. Lines of projects, requests and contracts carry them.
    std::array<QString, BillingSourceCount> captions{"Projects", "Service Requests", "Non-project Activities",
                                                     "Service Contracts", "Customer Inventory"};
    /// None bills everything outstanding, undated rows included.
    std::optional<BillingPeriod> period;
    /// One invoice for each project and each other source, rather than one for each customer.
    bool multipleInvoices = false;
    /// Empty bills every customer.
    QString customerName;
    /// The product code of lines from activities that belong to no project; empty gives their activity type.
    QString serviceProductCode;
    /// Who raises the invoices.
    QString userId;
};

struct BillingFailure {
    QString customerName;
    QString text;
};

struct BillingOutcome {
    /// In the order in which they were written.
    std::vector<qint64> invoices;
    /// Invoices that could not be written; their rows stay unbilled.
    std::vector<BillingFailure> failures;
};

/// Called after each customer; false stops the run after the invoices already written.
using BillingProgress = std::function<bool(qsizetype done, qsizetype total)>;

/// Bills the chosen customers in name order. Each invoice is one write with the marks of the rows that it bills, and
/// marks only rows that are still unbilled, so that two runs at once bill each row once, and a run that is stopped
/// leaves only whole invoices behind. A failed invoice is reported in the outcome, and the run goes on.
BillingOutcome RunBilling(Database& database, const BillingOptions& options, const BillingProgress& progress = {});

/// Hours of work as an invoice charges them: minutes ÷ 60, to three decimals.
double BilledHours(double minutes);

}
