/*
 * Deletes one row together with what depends on it. DeleteRecord confirms, reads the row and asks
 * the question that its table calls for, then deletes the row and handles its dependents in one
 * transaction, and last removes an attachment's file. The row is read beforehand because its
 * fields lead to the dependents once it is gone. This order matters: the questions end before the
 * transaction opens, and the file, which no rollback could bring back, goes only after the write
 * has succeeded.
 */
#include "foundation/data/Deleting.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
#include "foundation/data/NextDates.h"
#include "platform/system/Paths.h"

#include <QFile>

namespace vm::inline data {
namespace {

// The first line break leaves an empty line after the message text: "Acme" and "Roof" then follow
// on a line each.
QString KeyLines(const Key& key)
{
    QString lines = "\n";
    for (const Value& value : key)
        lines += "\n" + value.Text();
    return lines;
}

/// Whether the user wants the row's own items, activities or file to go with it.
bool AskAboutDependents(const QString& table, const Record& row)
{
    if (table == SalesOrders::Table)
        return Confirm(Msg::DeleteOrderInventory);
    if (table == Projects::Table)
        return Confirm(Msg::DeleteProjectActivities);
    if (table == CustomerAttachments::Table)
        return Confirm(Msg::DeleteAttachmentFile, row[CustomerAttachments::FileName].Text());
    return false;
}

// Customer Inventory is matched by the order number as text together with a document type, the
// other tables by the value itself. Only inventory items can be deleted; activities, service
// contracts and completed requests stay and lose just their link.
void ReleaseOrder(Database& database, const Value& orderNo, bool deleteItems)
{
    const QString items = deleteItems ? "DELETE * FROM [Customer Inventory]"
                                      : "UPDATE [Customer Inventory] SET SourceDocType = Null, SourceDocId = Null";
    database.Execute(items + " WHERE SourceDocType = 'order' AND SourceDocId = ?", {orderNo.Text()}, Reach::AllRows);
    for (const char* statement : {"UPDATE Activities SET InvoiceNo = Null WHERE InvoiceNo = ?",
                                  "UPDATE [Service Contracts] SET OrderNo = Null WHERE OrderNo = ?",
                                  "UPDATE [Completed Requests] SET OrderNo = Null WHERE OrderNo = ?"})
        database.Execute(statement, {orderNo}, Reach::AllRows);
}

void DeleteProjectSchedule(Database& database, const Record& project)
{
    const QString rows =
        " FROM [Scheduled Activities] WHERE [Customer Name] = ? AND SourceDocType = 'project' AND SourceDocId = ?";
    const Parameters link{project[Projects::CustomerName], project[Projects::Name]};
    // Collected before the delete, which removes the rows that name the contacts. Four rows for
    // two contacts lead to two updates.
    const auto contacts = database.SelectAll("SELECT DISTINCT [Contact Name]" + rows, link, Reach::AllRows);
    database.Execute("DELETE *" + rows, link, Reach::AllRows);
    for (const Record& contact : contacts)
        UpdateNextDates(database, project[Projects::CustomerName].Text(), contact[1].Text());
}

/// Runs once `row` itself is gone.
void DeleteDependents(Database& database, const QString& table, const Record& row, bool wanted)
{
    // A sales order is released whatever the answer, which decides only about its items; a
    // project's schedule stays untouched unless `wanted`.
    if (table == SalesOrders::Table)
        ReleaseOrder(database, row[SalesOrders::OrderNo], wanted);
    else if (table == Projects::Table && wanted)
        DeleteProjectSchedule(database, row);
    else if (table == ScheduledActivities::Table)
        UpdateNextDates(database, row[ScheduledActivities::CustomerName].Text(),
                        row[ScheduledActivities::ContactName].Text());
}

}

bool DeleteRecord(const QString& table, const Key& key, Confirmation confirmation)
{
    if (confirmation == Confirmation::Ask && !Confirm(Msg::ConfirmDelete, KeyLines(key)))
        return false;

    std::optional<Record> row;
    if (!Attempt(Msg::CannotDelete, [&] { row = DatabaseOf(table).Find(table, key); }))
        return false;
    const bool withDependents = row && AskAboutDependents(table, *row);

    bool deleted = false;
    const auto write = [&] {
        Database& database = DatabaseOf(table);
        database.Transact([&] {
            deleted = database.Delete(table, key);
            if (deleted)
                DeleteDependents(database, table, *row, withDependents);
        });
    };
    if (row && !Attempt(Msg::CannotDelete, write))
        return false;
    // Covers both a row that Find did not see and one that was gone by the time Delete ran; in
    // neither case were dependents touched.
    if (!deleted) {
        ShowMessage(Msg::RecordToDeleteNotFound, KeyLines(key));
        return false;
    }

    if (table == CustomerAttachments::Table && withDependents)
        QFile::remove(ResolveStoredName(Global.DataFolder, (*row)[CustomerAttachments::FileName].Text()));
    return true;
}

}
