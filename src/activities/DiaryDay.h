#pragma once

#include "platform/database/Database.h"

#include <set>

// What the diary shows of a day, read by bounded queries on the indexes of user and date.
namespace vm::activities {

enum class EntryKind { Scheduled, Completed, CompletedRequest, OpenRequest };
enum class DisplayOption { Scheduled = 0, Completed = 1, Both = 2 };

struct DiaryEntry {
    EntryKind kind;
    /// An account and a moment, or a request and an activity number.
    Key key;
    /// The task's text, or the list item's.
    QString text;
    /// The account, shown beside a list item.
    QString account;
    /// The day it was planned for, shown beside an overdue item.
    QDate day;
    QString activityType;
    /// A task's times of day.
    QTime start;
    QTime end;

    /// The key as a text for messages: its values joined by ";".
    QString Tag() const;
};

struct DiaryDay {
    std::vector<DiaryEntry> tasks;
    std::vector<DiaryEntry> toDo;
};

/// Whose diary: a user, or everybody.
using DiaryUser = std::optional<QString>;

/// Whether a moment has a time of day; one before 01:00 counts as none.
bool HasTimeOfDay(Moment moment);

/// The day's tasks, in the order scheduled, completed, completed request activities, and its to-do entries.
DiaryDay ReadDiaryDay(const Database& database, QDate day, const DiaryUser& user, DisplayOption display);

/// The entries planned before the day and not done, read as they are wanted: the scheduled activities in date order,
/// then the request activities.
class OverdueEntries {
public:
    OverdueEntries(const Database& database, QDate day, const DiaryUser& user);
    /// The next `count` entries at most; none once all have been read.
    std::vector<DiaryEntry> Next(int count);
    bool AtEnd() const;

private:
    const Database* m_database;
    RecordSet m_scheduled;
    RecordSet m_requests;
    qsizetype m_nextScheduled = 0;
    qsizetype m_nextRequest = 0;
    bool m_scheduledDone = false;
    bool m_requestsDone = false;
};

/// The days between `first` and `last` that hold an open scheduled or request activity of the user.
std::set<QDate> MarkedDays(const Database& database, const DiaryUser& user, QDate first, QDate last);

/// The account of a service request, current or completed; empty when it is in neither.
QString AccountOfRequest(const Database& database, const Value& requestNo);

}
