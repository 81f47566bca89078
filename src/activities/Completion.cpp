/*
 * Turns a finished scheduled activity into a logged one. CompleteScheduledActivity does all its
 * writing inside one transaction and gets the row to log from LoggedActivity, which builds values
 * and writes nothing itself. The planned row goes first, then the log entry and the follow-up are
 * added, and the next contact dates come last because they depend on what the earlier steps left
 * behind.
 */
#include "activities/Completion.h"

#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "foundation/data/NextDates.h"
#include "platform/values/Dates.h"

namespace vm::activities {

RecordValues LoggedActivity(const Database& database, const Completion& completion)
{
    RecordValues activity(Activities::StandardFieldCount);
    // Positions count from 1, and the copy relies on both tables keeping their shared fields at
    // the same positions.
    for (int position = 1; position <= ScheduledActivities::StandardFieldCount; ++position)
        activity[position] = completion.scheduled[position];
    // Set after the copy, so that the moment and user of the completion win over the planned ones.
    activity[Activities::DateTime] = GeneralDate(completion.completed);
    if (!completion.completedBy.isEmpty())
        activity[Activities::SalesRepId] = completion.completedBy;

    const TableInfo from = database.Table(ScheduledActivities::Table);
    const TableInfo to = database.Table(Activities::Table);
    // Custom fields are paired by name without regard to case, as the same field can stand at
    // different positions in the two tables. A field without a namesake is not carried over.
    for (int target = Activities::StandardFieldCount + 1; target <= to.FieldCount(); ++target) {
        for (int source = ScheduledActivities::StandardFieldCount + 1; source <= from.FieldCount(); ++source) {
            if (from.Field(source).name.compare(to.Field(target).name, Qt::CaseInsensitive) == 0)
                activity[target] = completion.scheduled[source];
        }
    }
    return activity;
}

Moment CompleteScheduledActivity(Database& database, const Completion& completion)
{
    using enum ScheduledActivities::Position;
    const QString& Table = ScheduledActivities::Table;
    Moment logged;
    database.Transact([&] {
        std::optional<Record> planned;
        if (!completion.plannedKey.empty()) {
            // Read before it is deleted, because the stored account and contact are needed below
            // and the window may hold others by now.
            planned = database.Find(Table, completion.plannedKey);
            if (!planned || !database.Delete(Table, completion.plannedKey))
                throw DatabaseError(DatabaseError::RowNotFound,
                                    "The scheduled activity has been completed or deleted meanwhile.");
        }
        logged = AddAtFreeMoment(database, Activities::Table, LoggedActivity(database, completion));

        const QString account = completion.scheduled[CustomerName];
        const QString contact = completion.scheduled[ContactName];
        CreateFollowUp(database, {account, contact, completion.scheduled[Campaign]}, completion.followUp);
        UpdateNextDates(database, account, contact);
        // When the activity was planned for one account but completed for another, both need new
        // next dates: the former one has just lost a planned activity. Names that differ only in
        // case count as the same.
        if (planned) {
            const QString formerAccount = (*planned)[CustomerName].Text();
            const QString formerContact = (*planned)[ContactName].Text();
            if (formerAccount.compare(account, Qt::CaseInsensitive) != 0 ||
                formerContact.compare(contact, Qt::CaseInsensitive) != 0)
                UpdateNextDates(database, formerAccount, formerContact);
        }
    });
    return logged;
}

}
