/*
 * Sets up shared data for activity tests: a fixed clock, one account with two contacts, and
 * helpers that store scheduled or completed activities and read a date back as text. The helpers
 * are static and take the account's name and moment as arguments, while the constants hold the
 * usual values for them. The constructor does not log in, so a derived fixture has to do so.
 */
#pragma once

#include "activities/MessageNumbers.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "support/OfficeTest.h"

namespace vm::test {

/// An office with an account, two of its contacts and a clock that stands on a Tuesday morning.
class ActivityTest : public OfficeTest {
protected:
    ActivityTest()
    {
        SetNow(now);
        Add(Customers::Table, {{Customers::CustomerName, account}});
        for (const QString& contact : {ann, bob})
            Add(Contacts::Table, {{Contacts::CustomerName, account}, {Contacts::ContactName, contact}});
    }

    // Returns the date as ISO text such as 2026-03-12, or an empty string when the field holds no
    // moment, so a test can compare with "" to show that no date was set.
    static QString Date(const QString& table, const Key& key, int position)
    {
        const auto when = Stored(table, key)[position].When();
        return when ? when->Date().toString(Qt::ISODate) : QString();
    }

    // The three named values replace whatever the caller put in more for those fields, while the
    // user is filled in only when the caller gave none, because try_emplace leaves an existing
    // entry alone.
    static void Schedule(const QString& name, Moment when, const QString& description, FieldValues more = {})
    {
        more[ScheduledActivities::CustomerName] = name;
        more[ScheduledActivities::SchedDateTime] = when;
        more[ScheduledActivities::Description] = description;
        more.try_emplace(ScheduledActivities::UserId, "admin");
        Add(ScheduledActivities::Table, more);
    }

    static void Log(const QString& name, Moment when, const QString& description, FieldValues more = {})
    {
        more[Activities::CustomerName] = name;
        more[Activities::DateTime] = when;
        more[Activities::Description] = description;
        more.try_emplace(Activities::SalesRepId, "admin");
        Add(Activities::Table, more);
    }

    // Has to stay above now, which is built from it: members are initialised in the order they are
    // declared.
    const QDate today{2026, 3, 10};
    const Moment now{today, QTime(9, 15)};
    const QString account = "Harbour Lane Studios";
    const QString ann = "Ann Lee";
    const QString bob = "Bob Marsh";
    const QString save = "ListCommand_1";
};

}
