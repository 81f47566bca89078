/*
 * Times the Database class on its own, without windows or login. OnData opens the business
 * database once, restricts it to the workflow user if asked, and runs a step on it for each pass.
 * FirstRowsOf and AllRowsOf build the common steps, and the table pairs most of them with the same
 * question put to SQLite directly.
 */
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "foundation/Tables.h"
#include "platform/database/Database.h"
#include "sample/Sample.h"

namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

// Ends with the sort field, so that a row can append DESC to turn the order round.
const QString ActivityList = QStringLiteral("SELECT * FROM Activities ORDER BY [DateTime]");

/// Times `step` on the business database.
Measurement OnData(const std::function<void(Database&)>& step, bool asWorkflowUser = false)
{
    // Opening and restricting come before the loop and are not timed. Whatever the database keeps
    // between calls is therefore reused by later passes.
    return [=](State& state, const Office& office) {
        Database data = Database::Open(office.DataFile());
        if (asWorkflowUser)
            data.RestrictTo(sample::WorkflowUser, {{Activities::Table, "Sales Rep Id"}});
        for (auto _ : state)
            step(data);
    };
}

std::function<void(Database&)> FirstRowsOf(const QString& source, const Parameters& parameters = {})
{
    // Source and parameters are copied into the step, which outlives this call. The Select itself
    // is part of each timed pass.
    return [=](Database& data) {
        const RecordSet set = data.Select(source, parameters);
        // Fifty rows match the LIMIT 50 of the floors. Raising one without the other spoils the
        // comparison.
        for (int index = 0; index < 50; ++index)
            DoNotOptimize(set.At(index));
    };
}

std::function<void(Database&)> AllRowsOf(const QString& source)
{
    return [=](Database& data) {
        // Visits every record of the source. Handing its field count to DoNotOptimize keeps the
        // compiler from dropping the read.
        for (const Record& row : data.Select(source))
            DoNotOptimize(row.Count());
    };
}

const Rows rows{
    {.name = "engine: open a table, first 50 rows",
     .target = {.flat = true},
     .work = OnData(FirstRowsOf(Activities::Table)),
     .floor = FloorOf("SELECT * FROM Activities ORDER BY [Customer Name], DateTime LIMIT 50")},
    {.name = "engine: open a sorted list, first 50 rows",
     .target = {.flat = true},
     .work = OnData(FirstRowsOf(ActivityList + " DESC")),
     .floor = FloorOf("SELECT * FROM Activities ORDER BY DateTime DESC LIMIT 50")},
    {.name = "engine: the same for a workflow user",
     .target = {.flat = true},
     .work = OnData(FirstRowsOf(ActivityList + " DESC"), true)},
    {.name = "engine: one account's rows for a workflow user",
     .target = {.flat = true},
     .work = OnData(
         FirstRowsOf("SELECT * FROM Activities WHERE [Customer Name] = ? ORDER BY [DateTime]", {sample::KnownAccount}),
         true)},
    {.name = "engine: Like with a prefix",
     .target = {.flat = true},
     .work = OnData(FirstRowsOf("SELECT * FROM Customers WHERE [Customer Name] Like 'harbour lane stud*'"))},
    {.name = "engine: find by key",
     .target = {.flat = true},
     .work = OnData([](Database& data) { DoNotOptimize(data.Find(Customers::Table, {sample::KnownAccount})); }),
     .floor = FloorOf("SELECT * FROM Customers WHERE [Customer Name] = ?", {sample::KnownAccount})},
    {.name = "engine: seek",
     .target = {.flat = true},
     .work = OnData([](Database& data) {
         // Looks for the first contact name that is not before "Im". The floor says the same with
         // >=, an ascending order and LIMIT 1.
         DoNotOptimize(data.Seek(Contacts::Table, Contacts::ContactName, Comparison::GreaterOrEqual, "Im"));
     }),
     .floor = FloorOf("SELECT * FROM Contacts WHERE [Contact Name] >= 'Im' ORDER BY [Contact Name] LIMIT 1")},
    {.name = "engine: update one row",
     .target = {.flat = true},
     .writes = true,
     .work = OnData([number = 0](Database& data) mutable {
         // The counter lives in the lambda, hence mutable, and goes up before each write: 1, 2, 3.
         // Every pass so stores a new value, as the floor does by adding 1 to the stored one.
         data.Update(Customers::Table, {sample::KnownAccount}, {{Customers::PStreet, ++number}});
     }),
     .floor = FloorOf("UPDATE Customers SET PStreet = PStreet + 1 WHERE [Customer Name] = ?", {sample::KnownAccount})},
    {.name = "engine: read all activities by key",
     .target = {.timesFloor = 2, .megabytes = 100},
     .work = OnData(AllRowsOf(Activities::Table)),
     .floor = FloorOf("SELECT * FROM Activities ORDER BY [Customer Name], DateTime")},
    {.name = "engine: read all activities by date",
     .target = {.timesFloor = 2, .megabytes = 100},
     .work = OnData(AllRowsOf(ActivityList)),
     .floor = FloorOf("SELECT * FROM Activities ORDER BY DateTime")},
    {.name = "engine: count activities, read the last",
     .target = {.timesFloor = 2, .megabytes = 100},
     .work = OnData([](Database& data) {
         // The set is selected again on each pass, so that the count cannot come from an earlier
         // one.
         const RecordSet set = data.Select(ActivityList);
         // Records are numbered from 0, so the last is at Count() - 1.
         DoNotOptimize(set.At(set.Count() - 1));
     }),
     .floor = FloorOf("SELECT rowid FROM Activities ORDER BY DateTime")},
};

}
}
