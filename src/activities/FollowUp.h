#pragma once

#include "platform/database/Database.h"

namespace vm::activities {

/// What the follow-up controls of an activity window hold.
struct FollowUp {
    /// A date, or a date and a time; anything else schedules nothing.
    QString dateTime;
    QString type;
    QString description;
    QString user;
};

/// Who and what the follow-up is for: the activity being saved.
struct FollowUpFor {
    QString account;
    QString contact;
    QString campaign;
};

/// The Scheduled Activities row of the follow-up; none without a description or a readable date.
std::optional<RecordValues> FollowUpRow(const FollowUpFor& activity, const FollowUp& followUp);

/// Adds the follow-up, at the next free second when its moment is taken. Answers the moment, or none when there was
/// nothing to schedule.
std::optional<Moment> CreateFollowUp(Database& database, const FollowUpFor& activity, const FollowUp& followUp);

/// The day of a date-time text; none when it is empty or unreadable.
std::optional<QDate> DayOf(const QString& text);

}
