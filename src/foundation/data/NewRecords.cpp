/*
 * Fills in the values with which new records start, for blank ones and for copies. The table's
 * name selects the fields, and a table not named here gets its values back unchanged. CopyOfRecord
 * applies the same defaults before it empties what a copy must not carry over.
 */
#include "foundation/data/NewRecords.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"

namespace vm::inline data {

RecordValues NewRecordDefaults(const QString& table, RecordValues values)
{
    const QString now = GeneralDate(Now());
    const QString today = ShortDate(Today());
    const QString billable = GetSetting("Options", "Bill Activities", "0");

    // A default replaces a value that was passed in, so a copied request gets the present time,
    // not that of its original.
    if (table == CurrentRequests::Table) {
        values[CurrentRequests::Requested] = now;
    } else if (table == RMAs::Table) {
        values[RMAs::Authorized] = now;
    } else if (table == Activities::Table) {
        values[Activities::DateTime] = now;
        values[Activities::Billable] = billable;
    } else if (table == ScheduledActivities::Table) {
        values[ScheduledActivities::Billable] = billable;
    } else if (table == SalesOrders::Table || table == PurchaseOrders::Table) {
        // Purchase orders are written through the positions of SalesOrders, so both tables must
        // keep these two fields at the same places.
        values[SalesOrders::OrderDate] = today;
        values[SalesOrders::SalesRep] = Global.CurrentUserId;
    } else if (table == Quotations::Table) {
        values[Quotations::DocumentDate] = today;
        values[Quotations::SalesRep] = Global.CurrentUserId;
    } else if (table == SalesOpportunities::Table) {
        values[SalesOpportunities::Identified] = now;
        values[SalesOpportunities::SalesRep] = Global.CurrentUserId;
    }
    return values;
}

RecordValues CopyOfRecord(const QString& table, RecordValues values)
{
    const TableInfo info = DatabaseOf(table).Table(table);
    values = NewRecordDefaults(table, std::move(values));
    for (int position = 1; position <= info.FieldCount(); ++position) {
        // With a key of two fields, position 1 is kept and position 2 emptied.
        if (position == info.keyFieldCount || info.Field(position).secrecy != Secrecy::None)
            values[position].clear();
    }
    return values;
}

}
