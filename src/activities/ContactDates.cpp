/*
 * Widens the contact dates stored with an account and its contact after an activity.
 * UpdateContactDates wraps both rows in one transaction and leaves the comparison to RollForward,
 * which is told by position which fields hold the dates.
 */
#include "activities/ContactDates.h"

#include "foundation/Tables.h"

namespace vm::activities {
namespace {

// Where a table keeps its three dates, so that one routine serves accounts and contacts alike.
struct DatePositions {
    int first;
    int last;
    int next;
};

void RollForward(Database& database, const QString& table, const Key& key, DatePositions at, QDate activityDay,
                 std::optional<QDate> followUpDay)
{
    const auto row = database.Find(table, key, Reach::AllRows);
    if (!row)
        return;
    // Drops the time of day, so that a second activity on the same day changes nothing.
    const auto day = [&](int position) -> std::optional<QDate> {
        const auto when = (*row)[position].When();
        return when ? std::optional(when->Date()) : std::nullopt;
    };

    FieldValues changes;
    // With a first date of 10 March and a last date of 20 March, an activity on 25 March moves
    // only the last date, and one on 15 March moves neither. An empty date is always filled.
    if (const auto first = day(at.first); !first || *first > activityDay)
        changes[at.first] = activityDay;
    if (const auto last = day(at.last); !last || *last < activityDay)
        changes[at.last] = activityDay;
    // Without a follow-up the next date stays as it is, and a later follow-up never pushes back an
    // earlier date.
    if (const auto next = day(at.next); followUpDay && (!next || *next > *followUpDay))
        changes[at.next] = *followUpDay;
    if (changes.empty())
        return;
    try {
        database.Update(table, key, changes, Reach::AllRows);
    } catch (const DatabaseError& error) {
        // A row that lacks a field made mandatory since takes no write; that must not stop the activity's own.
        if (error.Number() != DatabaseError::Required)
            throw;
    }
}

}

void UpdateContactDates(Database& database, const QString& account, const QString& contact, QDate activityDay,
                        std::optional<QDate> followUpDay)
{
    if (account.isEmpty())
        return;
    database.Transact([&] {
        RollForward(database, Customers::Table, {account},
                    {Customers::FirstDate, Customers::LastDate, Customers::NextDate}, activityDay, followUpDay);
        if (!contact.isEmpty())
            RollForward(database, Contacts::Table, {account, contact},
                        {Contacts::FirstContact, Contacts::LastContact, Contacts::NextContact}, activityDay,
                        followUpDay);
    });
}

}
