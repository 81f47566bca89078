/*
 * Numbers new records from one counter row per table. TakeNumber finds the next free number and
 * stores it in the same transaction, and throws on failure. The NextCounter functions wrap it for
 * the business database and turn a failure into an empty result.
 */
#include "foundation/data/Counters.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Messages.h"

namespace vm::inline data {
namespace {

bool IsUsed(const Database& database, const QString& table, qint64 number)
{
    // A request keeps its number when it is completed.
    return database.Find(table, {number}, Reach::AllRows) || database.PartnerHolding(table, {number});
}

}

qint64 TakeNumber(Database& database, const QString& table)
{
    qint64 number = 0;
    database.Transact([&] {
        const auto counter = database.Find(Counters::Table, {table});
        // A missing counter or a negative last number starts at 1. With 41 stored and 42 in use,
        // 43 is stored and returned.
        number = counter ? std::max<qint64>((*counter)[Counters::LastNumber].Integer(), 0) + 1 : 1;
        while (IsUsed(database, table, number))
            ++number;

        if (counter)
            database.Update(Counters::Table, {table}, {{Counters::LastNumber, number}});
        else
            database.Insert(Counters::Table, {{Counters::TableName, table}, {Counters::LastNumber, number}});
    });
    return number;
}

std::optional<qint64> NextCounter(const QString& table)
{
    std::optional<qint64> number;
    Attempt(Msg::CannotNumber, [&] { number = TakeNumber(DataDb(), table); });
    return number;
}

std::optional<qint64> NextCounter(const QString& table, std::optional<qint64> taken)
{
    bool isFree = false;
    // A check that fails gives no number at all; only an absent number or one found in use leads
    // to a new one.
    if (taken && !Attempt(Msg::CannotNumber, [&] { isFree = !IsUsed(DataDb(), table, *taken); }))
        return {};
    return isFree ? taken : NextCounter(table);
}

}
