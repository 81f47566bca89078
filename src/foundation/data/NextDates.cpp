/*
 * Works out the next contact date of a customer and, when one is named, of a contact, and stores
 * it in their rows. UpdateNextDates runs RollUp for each of these rows within one transaction.
 */
#include "foundation/data/NextDates.h"

#include "foundation/Tables.h"
#include "platform/system/Clock.h"

namespace vm::inline data {
namespace {

void RollUp(Database& database, const QString& table, const Key& key, int position, std::optional<QDate> day)
{
    const QString condition = key.size() == 1 ? "[Customer Name] = ?" : "[Customer Name] = ? AND [Contact Name] = ?";
    Parameters parameters = key;
    // Today's date is bound after the key, in the order of the question marks.
    parameters.emplace_back(Today());
    const auto first = database
                           .SelectValue("SELECT SchedDateTime FROM [Scheduled Activities] WHERE " + condition +
                                            " AND SchedDateTime > ? ORDER BY SchedDateTime",
                                        parameters)
                           .When();
    // With a first activity on 12 May, a candidate of 9 May stays and one of 15 May gives way to
    // the 12th.
    if (first && (!day || first->Date() < *day))
        day = first->Date();

    try {
        // With neither an activity nor a candidate, the date is emptied.
        database.Update(table, key, {{position, day ? Value(*day) : Value()}});
    } catch (const DatabaseError& error) {
        // A row that lacks a field made mandatory since takes no write; that must not stop the activity's own.
        if (error.Number() != DatabaseError::Required)
            throw;
    }
}

}

void UpdateNextDates(Database& database, const QString& account, const QString& contact, std::optional<QDate> candidate)
{
    if (account.isEmpty())
        return;
    database.Transact([&] {
        RollUp(database, Customers::Table, {account}, Customers::NextDate, candidate);
        if (!contact.isEmpty())
            RollUp(database, Contacts::Table, {account, contact}, Contacts::NextContact, candidate);
    });
}

}
