/*
 * Turns the follow-up typed in an activity window into a new scheduled activity. CreateFollowUp
 * has FollowUpRow check and build the row, then adds it at a free moment; a follow-up that fails
 * the check is no error and simply adds nothing.
 */
#include "activities/FollowUp.h"

#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "platform/values/Dates.h"

namespace vm::activities {

std::optional<QDate> DayOf(const QString& text)
{
    const auto moment = ParseMoment(text.trimmed());
    return moment ? std::optional(moment->Date()) : std::nullopt;
}

std::optional<RecordValues> FollowUpRow(const FollowUpFor& activity, const FollowUp& followUp)
{
    const auto moment = ParseMoment(followUp.dateTime.trimmed());
    // An empty account prevents the row as well, since the account and the moment identify a
    // scheduled activity.
    if (followUp.description.trimmed().isEmpty() || !moment || activity.account.isEmpty())
        return {};

    using enum ScheduledActivities::Position;
    RecordValues row(ScheduledActivities::StandardFieldCount);
    row[CustomerName] = activity.account;
    row[SchedDateTime] = GeneralDate(*moment);
    row[ActivityType] = followUp.type;
    row[Description] = followUp.description;
    row[UserId] = followUp.user;
    row[ContactName] = activity.contact;
    row[Campaign] = activity.campaign;
    // The diary draws a duration of zero as one minute.
    row[Duration] = "0";
    row[Cost] = "0";
    return row;
}

std::optional<Moment> CreateFollowUp(Database& database, const FollowUpFor& activity, const FollowUp& followUp)
{
    const auto row = FollowUpRow(activity, followUp);
    if (!row)
        return {};
    return AddAtFreeMoment(database, ScheduledActivities::Table, *row);
}

}
