/*
 * Measures cross tables over all activities, with the average duration in each cell. The office is
 * opened and the request put together before the loop, so only the tabulation is timed; the floors
 * just read the same three fields.
 */
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Lookups.h"
#include "platform/system/Settings.h"
#include "statistics/CrossTable.h"

namespace vm::bench {
namespace {

using namespace statistics;

Measurement CrossTabulates(AxisChoice x, AxisChoice y)
{
    return [=](benchmark::State& state, const Office& office) {
        SaveSetting("Options", "Definitions Location", office.folder);
        SaveSetting("Options", "Data Location", office.folder);
        if (!OpenDefinitionsDatabase())
            throw std::runtime_error("The sample office cannot be opened.");
        AxisChoice columns = x;
        // The rows below are built at program start, before any database is open, so an empty list
        // only marks an axis that needs codes. It is filled here, in a copy, because the captured
        // axis is const. The codes are always activity types and only for x, so x must be the
        // activity type when it asks for them.
        if (columns.codes)
            columns.codes = FillList(ActivityTypes::Table);
        const CrossTableRequest request{Activities::Table, columns, y, Calculation::Average, "Duration", {}};
        for (auto _ : state) {
            qint64 seen = 0;
            const CrossTableOutcome outcome = CrossTabulate(DataDb(), request, [&](qint64 read, qint64) {
                seen = read;
                return true;
            });
            // Using one cell and the progress count keeps the compiler from dropping the work.
            benchmark::DoNotOptimize(outcome.table.Value(1, 0));
            benchmark::DoNotOptimize(seen);
        }
    };
}

const Rows rows{
    {.name = "statistics: all activities by type and month",
     .target = {.timesFloor = 2},
     .work = CrossTabulates({"Activity Type", {}, QStringList()}, {"DateTime", DateGrouping::MonthOfYear, {}}),
     .floor = FloorOf("SELECT [Activity Type], [DateTime], [Duration] FROM Activities")},
    {.name = "statistics: all activities by account and type",
     .target = {.timesFloor = 2, .megabytes = 300},
     .work = CrossTabulates({"Activity Type", {}, QStringList()}, {"Customer Name", {}, {}}),
     .floor = FloorOf("SELECT [Activity Type], [Customer Name], [Duration] FROM Activities")},
};

}
}
