/*
 * Turns rows of scheduled, completed and request activities into diary entries. Finished work and
 * scheduled work with a time of day become tasks with a start and an end; scheduled work without
 * one and open request work become to-do entries. ReadDiaryDay does this for one day,
 * OverdueEntries hands out what was planned earlier in portions, and MarkedDays asks which days
 * hold open work. They build their queries alike: UserCondition comes first, then a date range
 * whose end is excluded, with IsOpenWork telling open request work from completed.
 */
#include "activities/DiaryDay.h"

#include "activities/Requests.h"
#include "foundation/Tables.h"
#include "platform/values/Shortened.h"

namespace vm::activities {
namespace {

constexpr int TaskTextLength = 100;

QString TaskText(const QString& description, const QString& inBrackets)
{
    return Shortened(description + " (" + inBrackets + ")", TaskTextLength);
}

/// " AND field = ?" with the user, or nothing for everybody.
QString UserCondition(const QString& field, const DiaryUser& user, Parameters& parameters)
{
    // Without a user no placeholder and no parameter are added, so the dates alone still match the
    // question marks.
    if (!user)
        return {};
    // The user goes to the front because this condition stands before the date range, and
    // parameters are matched to the question marks by position.
    parameters.insert(parameters.begin(), *user);
    return "[" + field + "] = ? AND ";
}

/// The end of a task that starts at `start` and takes `minutes`; at least a minute on the clock.
QTime EndAfter(Moment start, double minutes)
{
    // A duration of zero or less counts as one minute. A quarter of a minute from 09:00:10 ends at
    // 09:00:25, which is still 09:00 on the clock, so the check below moves the end to 09:01:10.
    Moment end = start.AddSeconds(minutes > 0 ? qRound64(minutes * 60) : 60);
    if (end.Time().toString("hh:mm") == start.Time().toString("hh:mm"))
        end = start.AddSeconds(60);
    return end.Time();
}

// The mirror of EndAfter for finished work, whose recorded moment is its end. Work of 90 minutes
// that ended at 01:10 began at 23:40 the day before, so its start becomes 00:00.
QTime StartBefore(Moment end, double minutes)
{
    Moment start = end.AddSeconds(minutes > 0 ? -qRound64(minutes * 60) : -60);
    if (start.Time().toString("hh:mm") == end.Time().toString("hh:mm"))
        start = end.AddSeconds(-60);
    // A task that began the day before is drawn from midnight.
    return start.Date() < end.Date() ? QTime(0, 0) : start.Time();
}

// Leaves start and end unset, as a to-do entry needs none; ReadDiaryDay adds them when the entry
// becomes a task.
DiaryEntry ScheduledEntry(const Record& row)
{
    using enum ScheduledActivities::Position;
    const Moment when = row[SchedDateTime].When().value_or(Moment());
    return {.kind = EntryKind::Scheduled,
            .key = {row[CustomerName], row[SchedDateTime]},
            .text = row[Description].Text(),
            .account = row[CustomerName].Text(),
            .day = when.Date(),
            .activityType = row[ActivityType].Text()};
}

// The row holds no account that is used here, so each entry costs a further search by request
// number, in up to two tables.
DiaryEntry OpenRequestEntry(const Database& database, const Record& row)
{
    using enum RequestActivities::Position;
    return {.kind = EntryKind::OpenRequest,
            .key = {row[RequestNo], row[ActivityNo]},
            .text = row[Description].Text(),
            .account = AccountOfRequest(database, row[RequestNo]),
            .day = row[Scheduled].When().value_or(Moment()).Date()};
}

}

// A key of request 1042 and activity 3 gives "1042;3".
QString DiaryEntry::Tag() const
{
    QStringList parts;
    for (const Value& value : key)
        parts += value.Text();
    return parts.join(';');
}

bool HasTimeOfDay(Moment moment)
{
    // 00:59 counts as no time and 01:00 as a time. An invalid time has the hour -1 in Qt and so
    // counts as none too.
    return moment.Time().hour() >= 1;
}

QString AccountOfRequest(const Database& database, const Value& requestNo)
{
    // A request found among the current ones with an empty account does not end the search; the
    // completed ones are still tried. The position of CustomerName in the current table is used
    // for both, so the two tables must keep that field in the same place.
    for (const QString& table : {CurrentRequests::Table, CompletedRequests::Table}) {
        if (const auto request = database.Find(table, {requestNo}, Reach::AllRows)) {
            const QString account = (*request)[CurrentRequests::CustomerName].Text();
            if (!account.isEmpty())
                return account;
        }
    }
    return {};
}

DiaryDay ReadDiaryDay(const Database& database, QDate day, const DiaryUser& user, DisplayOption display)
{
    // The end is the next midnight and is excluded, so an entry at exactly 00:00 belongs to one
    // day and not to two.
    const Parameters range{Moment(day), Moment(day.addDays(1))};
    // Each flag is off for the opposite option alone, which leaves both on for Both.
    const bool showScheduled = display != DisplayOption::Completed;
    const bool showCompleted = display != DisplayOption::Scheduled;
    DiaryDay result;

    // UserCondition changes the list it is given, so every query starts from a fresh copy of the
    // range; reusing the list would leave the former query's user in it.
    Parameters parameters = range;
    // This query runs whatever the display option is, because the scheduled activities without a
    // time of day belong to the to-do entries even when tasks show completed work alone.
    for (const Record& row :
         database.Select("SELECT * FROM [Scheduled Activities] WHERE " + UserCondition("User Id", user, parameters) +
                             "SchedDateTime >= ? AND SchedDateTime < ? ORDER BY SchedDateTime",
                         parameters)) {
        DiaryEntry entry = ScheduledEntry(row);
        // The date range lets no row with a null date through, which is what allows the value to
        // be taken without a check.
        const Moment when = *row[ScheduledActivities::SchedDateTime].When();
        if (!HasTimeOfDay(when)) {
            result.toDo.push_back(std::move(entry));
        } else if (showScheduled) {
            entry.start = when.Time();
            entry.end = EndAfter(when, row[ScheduledActivities::Duration].Number());
            // The text is replaced here, not in ScheduledEntry, so that a to-do entry keeps the
            // bare description and has its account beside it.
            entry.text = TaskText(entry.text, entry.account);
            result.tasks.push_back(std::move(entry));
        }
    }

    parameters = range;
    // Open request work goes to the to-do entries without a look at its time of day: work planned
    // for 14:00 is listed there and not among the tasks.
    const RecordSet openWork =
        database.Select("SELECT * FROM [Request Activities] WHERE " + UserCondition("Personnel", user, parameters) +
                            IsOpenWork() + " AND Scheduled >= ? AND Scheduled < ? ORDER BY Scheduled",
                        parameters);
    for (const Record& row : openWork)
        result.toDo.push_back(OpenRequestEntry(database, row));

    if (!showCompleted)
        return result;

    parameters = range;
    for (const Record& row :
         database.Select("SELECT * FROM Activities WHERE " + UserCondition("Sales Rep Id", user, parameters) +
                             "DateTime >= ? AND DateTime < ? ORDER BY DateTime",
                         parameters)) {
        using enum Activities::Position;
        const Moment when = *row[DateTime].When();
        // Finished work without a time of day is left out altogether, whereas scheduled work
        // without one moves to the to-do entries.
        if (!HasTimeOfDay(when))
            continue;
        result.tasks.push_back({.kind = EntryKind::Completed,
                                .key = {row[CustomerName], row[DateTime]},
                                .text = TaskText(row[Description].Text(), row[CustomerName].Text()),
                                .account = row[CustomerName].Text(),
                                .day = day,
                                .activityType = row[ActivityType].Text(),
                                .start = StartBefore(when, row[Duration].Number()),
                                .end = when.Time()});
    }

    parameters = range;
    for (const Record& row :
         database.Select("SELECT * FROM [Request Activities] WHERE " + UserCondition("Personnel", user, parameters) +
                             "NOT " + IsOpenWork() + " AND [Date/Time] >= ? AND [Date/Time] < ? ORDER BY " +
                             (user ? "Completed" : "[Date/Time]"),
                         parameters)) {
        using enum RequestActivities::Position;
        const Moment when = *row[DateTime].When();
        if (!HasTimeOfDay(when))
            continue;
        // The duration of request work is in hours, unlike that of the other activities, hence the
        // factor 60: 1.5 hours ended at 15:00 start at 13:30. The account stays empty, and the
        // text has the request number in brackets.
        result.tasks.push_back({.kind = EntryKind::CompletedRequest,
                                .key = {row[RequestNo], row[ActivityNo]},
                                .text = TaskText(row[Description].Text(), row[RequestNo].Text()),
                                .day = day,
                                .start = StartBefore(when, row[Duration].Number() * 60),
                                .end = when.Time()});
    }
    return result;
}

// Both queries are made here, each in a lambda called at once so that it can build its own
// parameter list. The database is kept as a pointer for the account searches in Next, so it must
// outlive this object.
OverdueEntries::OverdueEntries(const Database& database, QDate day, const DiaryUser& user)
    : m_database(&database), m_scheduled([&] {
          Parameters parameters{Moment(day)};
          return database.Select("SELECT * FROM [Scheduled Activities] WHERE " +
                                     UserCondition("User Id", user, parameters) +
                                     "SchedDateTime < ? ORDER BY SchedDateTime",
                                 parameters);
      }()),
      m_requests([&] {
          Parameters parameters{Moment(Moment::FirstDay()), Moment(day)};
          return database.Select("SELECT * FROM [Request Activities] WHERE " +
                                     UserCondition("Personnel", user, parameters) + IsOpenWork() +
                                     " AND Scheduled >= ? AND Scheduled < ? ORDER BY Scheduled",
                                 parameters);
      }())
{
}

// The positions live in the object, so a call goes on where the last one stopped. With three
// scheduled rows and a count of two, the first call gives two entries and the second gives the
// third and then one of the request activities.
std::vector<DiaryEntry> OverdueEntries::Next(int count)
{
    std::vector<DiaryEntry> entries;
    while (std::ssize(entries) < count && !m_scheduledDone) {
        // The position moves on before the row is looked at, so a row without an account is passed
        // over once, does not count towards the portion and is not met again.
        const auto row = m_scheduled.At(m_nextScheduled++);
        if (!row)
            m_scheduledDone = true;
        else if (!(*row)[ScheduledActivities::CustomerName].IsNull())
            entries.push_back(ScheduledEntry(*row));
    }
    while (std::ssize(entries) < count && !m_requestsDone) {
        const auto row = m_requests.At(m_nextRequest++);
        if (!row)
            m_requestsDone = true;
        else if (!(*row)[RequestActivities::RequestNo].IsNull())
            entries.push_back(OpenRequestEntry(*m_database, *row));
    }
    return entries;
}

bool OverdueEntries::AtEnd() const
{
    // The end is noticed by reading past it. If the last portion is filled exactly, this is still
    // false, and the following Next returns nothing and makes it true.
    return m_scheduledDone && m_requestsDone;
}

std::set<QDate> MarkedDays(const Database& database, const DiaryUser& user, QDate first, QDate last)
{
    // One look a day on the index of user and date, so that a busy month costs no more than a quiet one.
    std::set<QDate> marked;
    // Both ends are included, and a first day after the last gives an empty set.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        Parameters scheduled{Moment(day), Moment(day.addDays(1))};
        // Copied before UserCondition adds the user to the first list, so that each query gets the
        // user once.
        Parameters requests = scheduled;
        // A null value means that no row was found. The request activities are asked only when the
        // day has no scheduled activity.
        if (!database
                 .SelectValue("SELECT TOP 1 SchedDateTime FROM [Scheduled Activities] WHERE " +
                                  UserCondition("User Id", user, scheduled) +
                                  "SchedDateTime >= ? AND SchedDateTime < ?",
                              scheduled)
                 .IsNull() ||
            !database
                 .SelectValue("SELECT TOP 1 Scheduled FROM [Request Activities] WHERE " +
                                  UserCondition("Personnel", user, requests) + IsOpenWork() +
                                  " AND Scheduled >= ? AND Scheduled < ?",
                              requests)
                 .IsNull())
            marked.insert(day);
    }
    return marked;
}

}
