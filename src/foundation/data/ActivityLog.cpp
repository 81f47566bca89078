/*
 * Builds the activities that the program records by itself and stores them under a key of account
 * and date-time. LogRecordActivity takes the row that the options prescribe from ActivityForEvent,
 * completes its description and passes it to AddAtFreeMoment, which settles the final date-time
 * and inserts in one transaction. Database errors go to the caller, and no message is shown here.
 */
#include "foundation/data/ActivityLog.h"

#include "foundation/Tables.h"
#include "foundation/data/Global.h"
#include "foundation/data/Records.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"

namespace vm::inline data {

// `values` is read at the Activities positions whatever `table` is, so the table must hold its
// account and date-time there. `stepSeconds` must not be 0, since a taken moment would then be
// tried forever.
Moment AddAtFreeMoment(Database& database, const QString& table, const RecordValues& values, int stepSeconds)
{
    constexpr int account = Activities::CustomerName;
    constexpr int dateTime = Activities::DateTime;
    const auto wanted = ConvertFor(database.Table(table).Field(dateTime), values[dateTime]).When();
    if (!wanted)
        throw DatabaseError(DatabaseError::Required, "The date is missing.");

    Moment moment = *wanted;
    database.Transact([&] {
        // With 10:00:00 and 10:00:01 taken for the account and a step of 1, the row gets 10:00:02.
        while (database.Find(table, {values[account], moment}, Reach::AllRows))
            moment = moment.AddSeconds(stepSeconds);
        FieldValues fields = FilledFields(values);
        fields[dateTime] = moment;
        database.Insert(table, fields);
    });
    return moment;
}

std::optional<RecordValues> ActivityForEvent(const QString& eventCategory, const QString& keyValue,
                                             const QString& account, const QString& contact)
{
    const auto option = LoadRecordToArray(ActivityLogOptions::Table, {eventCategory, keyValue});
    if (!option || (*option)[ActivityLogOptions::ActivityType].isEmpty())
        return {};

    RecordValues activity;
    activity[Activities::CustomerName] = account;
    activity[Activities::DateTime] = GeneralDate(Now());
    activity[Activities::ActivityType] = (*option)[ActivityLogOptions::ActivityType];
    activity[Activities::Description] = (*option)[ActivityLogOptions::Description];
    activity[Activities::SalesRepId] = Global.CurrentUserId;
    activity[Activities::ContactName] = contact;
    activity[Activities::Duration] = (*option)[ActivityLogOptions::Duration];
    activity[Activities::Cost] = (*option)[ActivityLogOptions::Cost];
    return activity;
}

void LogRecordActivity(Database& database, const QString& table, const QString& documentNumber, const QString& account,
                       const QString& contact)
{
    auto activity = ActivityForEvent("New Record", table, account, contact);
    if (!activity || account.isEmpty())
        return;
    QString& description = (*activity)[Activities::Description];
    // For document 1042, "Quote sent" becomes "Quote sent (1042)"; an empty description gives a
    // text with the table but not the number.
    description = description.isEmpty() ? "Record added to " + table : description + " (" + documentNumber + ")";
    AddAtFreeMoment(database, Activities::Table, *activity);
}

}
