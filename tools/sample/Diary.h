#pragma once

#include "sample/Office.h"

namespace vm::sample {

/// What happens at an activity: its type, how it reads before and after, and the minutes it takes.
struct Topic {
    const char* type;
    const char* planned;
    const char* done;
    int minutes;
};

struct Entry {
    const Topic* topic = nullptr;
    QString contact;
    bool isDone = false;
    /// The project that the work is for, if any.
    QString project;
};

/// One account's logged and scheduled activities.
using Diary = std::map<Moment, Entry>;

/// A place in a user's week.
struct Slot {
    Moment when;
    bool isDone = false;
};

/// The current week as every user spends it: the working days and today, each with appointments and a task.
std::vector<Slot> WeekSlots(const Office& office);
/// A free place in the diary, before the current week for a logged activity and after it for a scheduled one.
Slot FreeSlot(Office& office, const Diary& diary, bool isDone);
void Book(Office& office, Diary& diary, const Slot& slot, const QStringList& contacts);

/// When the account, or one contact of it, was first and last dealt with, and is next.
struct ContactDates {
    Value first;
    Value last;
    Value next;
};
ContactDates DatesOf(const Diary& diary, const QString& contact = {});

void WriteDiary(Office& office, const Account& account, const Diary& diary);

}
