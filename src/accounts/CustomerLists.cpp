/*
 * Describes the tables whose rows belong to an account and makes the starting values for a new row
 * in one of them. AccountTables builds the descriptions once and AccountTable finds one of them by
 * its table. NewRelatedRowDefaults fills an empty record from the account, the user and the moment
 * that it is given. Rows are tied to their account through the field that AccountField names.
 */
#include "accounts/CustomerLists.h"

#include "foundation/data/Lookups.h"
#include "platform/values/Dates.h"

namespace vm::accounts {
namespace {

// A function, for the benchmarks ask for the tables while the program's constants are being made.
QString AccountField()
{
    return QStringLiteral("Customer Name");
}

}

const std::vector<RelatedTable>& AccountTables()
{
    // Tables that are listed without a contact field, such as ServiceContracts, keep 0 there.
    const auto listed = [](const QString& table, int contactField = 0) {
        return RelatedTable{.table = table, .linkField = AccountField(), .contactField = contactField};
    };
    // For tables whose new rows begin in a window of their own: it is named as addWindow, and
    // noEdit is set for the rows that are there.
    const auto madeBy = [&](const QString& table, int contactField, const QString& window) {
        RelatedTable related = listed(table, contactField);
        related.addWindow = window;
        related.noEdit = true;
        return related;
    };
    // Built on the first call and then kept, so each caller sees the same entries. The lambda runs
    // at once, while the local helpers that it refers to still exist.
    static const std::vector<RelatedTable> tables = [&] {
        // Neither adding nor deleting is offered for completed requests, but noEdit is left as it
        // was, unlike in madeBy.
        RelatedTable completed = listed(CompletedRequests::Table, CompletedRequests::ContactName);
        completed.noAdd = completed.noDelete = true;
        return std::vector{
            listed(Contacts::Table, Contacts::ContactName),
            listed(Activities::Table, Activities::ContactName),
            listed(ScheduledActivities::Table, ScheduledActivities::ContactName),
            listed(SalesOpportunities::Table, SalesOpportunities::ContactName),
            listed(SalesOrders::Table, SalesOrders::ContactName),
            listed(Quotations::Table, Quotations::ContactName),
            madeBy(ScriptsHistory::Table, ScriptsHistory::ContactName, "SelectScript"),
            madeBy(CustomerCarePlanStatus::Table, CustomerCarePlanStatus::ContactName, "CarePlan"),
            listed(CurrentRequests::Table, CurrentRequests::ContactName),
            completed,
            listed(ServiceContracts::Table),
            listed(CustomerInventory::Table),
            listed(RMAs::Table, RMAs::ContactName),
            listed(CustomerAttachments::Table),
            listed(CustomerFeedback::Table),
            listed(Projects::Table),
        };
    }();
    return tables;
}

// Null tells that the key is no account table, as with "Address" or "Notes"; the window tells its
// plain pages from its list pages by this. A pointer that is returned stays valid, since the
// vector is static and constant.
const RelatedTable* AccountTable(const QString& table)
{
    const auto& tables = AccountTables();
    const auto found = std::ranges::find(tables, table, &RelatedTable::table);
    return found == tables.end() ? nullptr : &*found;
}

// The account must be a full Customers record, for it is read by position. The result has a place
// for each field of the table, and a table without a branch below gets just the link to the
// account. Nothing is stored here.
RecordValues NewRelatedRowDefaults(const QString& table, const RecordValues& account, const QString& userId, Moment now)
{
    const TableInfo info = DataDb().Table(table);
    RecordValues row(info.FieldCount());
    const QString name = account[Customers::CustomerName];
    // The position is looked up by name because it can differ between tables; a table without the
    // field is left unlinked.
    if (const auto link = info.PositionOf(AccountField()))
        row[*link] = name;

    // Both days come from the one moment passed in, so they agree with each other: on 28 March,
    // inAWeek is 4 April.
    const QString today = ShortDate(now.Date());
    const QString inAWeek = ShortDate(now.Date().addDays(7));
    const QString campaign = account[Customers::Campaign];
    // A new contact starts with the account's phone, fax and e-mail and with its postal address,
    // not the delivery one.
    if (table == Contacts::Table) {
        row[Contacts::BusinessPhone] = account[Customers::TelephoneNo];
        row[Contacts::FaxNo] = account[Customers::FaxNo];
        row[Contacts::EMailAddress] = account[Customers::EMailAddress];
        row[Contacts::TimeZone] = account[Customers::TimeZone];
        row[Contacts::PStreet] = account[Customers::PStreet];
        row[Contacts::PCity] = account[Customers::PCity];
        row[Contacts::PState] = account[Customers::PState];
        row[Contacts::PPCode] = account[Customers::PPCode];
        row[Contacts::FirstContact] = today;
    } else if (table == Activities::Table) {
        // Takes the whole moment, where orders and quotations take the day alone.
        row[Activities::DateTime] = GeneralDate(now);
        row[Activities::SalesRepId] = userId;
        row[Activities::Campaign] = campaign;
    } else if (table == ScheduledActivities::Table) {
        row[ScheduledActivities::SchedDateTime] = GeneralDate(now);
        row[ScheduledActivities::UserId] = userId;
        row[ScheduledActivities::Campaign] = campaign;
    } else if (table == SalesOrders::Table) {
        row[SalesOrders::OrderDate] = today;
        // The stored number, for the order is the account's as the books know it.
        row[SalesOrders::AccountNo] = LookupValue(Customers::Table, {name}, Customers::AccountNo);
        row[SalesOrders::DeliverBy] = inAWeek;
        row[SalesOrders::Campaign] = campaign;
        row[SalesOrders::SalesRep] = userId;
    } else if (table == Quotations::Table) {
        row[Quotations::DocumentDate] = today;
        row[Quotations::ExpiryDate] = inAWeek;
        row[Quotations::Campaign] = campaign;
        row[Quotations::SalesRep] = userId;
    } else if (table == RMAs::Table) {
        row[RMAs::Authorized] = GeneralDate(now);
        row[RMAs::AuthorizedBy] = userId;
    } else if (table == CustomerAttachments::Table) {
        row[CustomerAttachments::DateTime] = GeneralDate(now);
        row[CustomerAttachments::AddedBy] = userId;
    }
    return row;
}

}
