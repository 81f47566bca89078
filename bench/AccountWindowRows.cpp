/*
 * Times the customer window on a sample office: building it, loading an account into it and
 * switching between its tabs. A measurement opens the office as a given user, puts the same known
 * account in the window and times only what stands inside the state loop. AccountRows gathers the
 * measurements, one for each related table among them, and the constant at the end moves them into
 * AllRows while statics are initialised, before a row can be looked up by name.
 */
#include "accounts/Customer.h"
#include "accounts/CustomerLists.h"
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "foundation/data/Global.h"
#include "foundation/data/Rights.h"
#include "platform/system/Settings.h"
#include "sample/Sample.h"

namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

void OpenOfficeAs(const Office& office, const QString& user)
{
    bench::OpenOffice(office);
    Global.CurrentUserId = user;
    LoadUserAccess();
}

void ShowAccount(accounts::Customer& window)
{
    // The record is read again on every call, so that read is part of the time wherever this runs
    // inside a state loop.
    const auto values = LoadRecordToArray(Customers::Table, {sample::KnownAccount});
    window.Load(Customers::Table, values.value(), EditMode::Existing);
}

/// The rows that a grid in view asks for first.
void ReadFirstRows(accounts::Customer& window)
{
    auto* grid = window.findChild<TableGrid*>("TDBGrid1");
    // Twenty rows match the LIMIT 20 of TabFloor. Change both together, or the tab and its floor
    // read different amounts.
    for (int row = 0; row < 20; ++row)
        DoNotOptimize(grid->RecordAt(row));
}

void OpeningTheWindow(State& state, const Office& office)
{
    OpenOfficeAs(office, sample::Administrator);
    for (auto _ : state) {
        // The window lives inside the loop, so its construction and destruction are timed too.
        // OpeningAnAccount keeps one window and leaves both out.
        accounts::Customer window;
        ShowAccount(window);
    }
}

void OpeningAnAccount(State& state, const Office& office)
{
    OpenOfficeAs(office, sample::Administrator);
    accounts::Customer window;
    for (auto _ : state)
        ShowAccount(window);
}

Measurement OpeningTab(const QString& table, const QString& user = sample::Administrator)
{
    // Captures by value, because the measurement runs long after the arguments of this call are
    // gone.
    return [=](State& state, const Office& office) {
        OpenOfficeAs(office, user);
        accounts::Customer window;
        ShowAccount(window);
        for (auto _ : state) {
            window.SetCurrentTab(table);
            ReadFirstRows(window);
            // Going back makes the next SetCurrentTab a real change of tab. The way back is timed
            // as well.
            window.SetCurrentTab("Address");
        }
    };
}

/// The Notes tab, which reads the account's contact dates afresh.
void OpeningTheNotes(State& state, const Office& office)
{
    OpenOfficeAs(office, sample::Administrator);
    accounts::Customer window;
    ShowAccount(window);
    for (auto _ : state) {
        window.SetCurrentTab("Notes");
        window.SetCurrentTab("Address");
    }
}

/// The account's first rows of the table in the list's order, straight from SQLite.
Measurement TabFloor(const RelatedTable& related)
{
    return [=](State& state, const Office& office) {
        OpenOfficeAs(office, sample::Administrator);
        const TableInfo info = DataDb().Table(related.table);
        // Rows of one account all share the link field, so sorting by it would order nothing. A
        // link field at position 1 gives sort position 2, any other gives 1.
        const int sortPosition = info.PositionOf(related.linkField) == 1 ? 2 : 1;
        const std::string sql = QString("SELECT * FROM [%1] WHERE [%2] = ? ORDER BY [%3] LIMIT 20")
                                    .arg(related.table, related.linkField, info.Field(sortPosition).name)
                                    .toStdString();
        BareSqlite data(office.DataFile());
        for (auto _ : state)
            DoNotOptimize(data.Run(sql, {sample::KnownAccount}));
    };
}

std::vector<Row> AccountRows()
{
    std::vector<Row> rows{
        {.name = "accounts: make the account window and open an account",
         .target = {.flat = true},
         .work = OpeningTheWindow},
        {.name = "accounts: open an account in the open window", .target = {.flat = true}, .work = OpeningAnAccount},
    };
    for (const RelatedTable& related : accounts::AccountTables())
        rows.push_back({.name = "accounts: the account's " + related.table + " tab",
                        .target = {.flat = true},
                        .work = OpeningTab(related.table),
                        .floor = TabFloor(related)});
    rows.push_back({.name = "accounts: the account's Notes tab", .target = {.flat = true}, .work = OpeningTheNotes});
    // These rows have no floor: the SQL of TabFloor does not depend on the user.
    for (const QString& table : {Activities::Table, ScheduledActivities::Table, SalesOrders::Table})
        rows.push_back({.name = "accounts: the account's " + table + " tab for a workflow user",
                        .target = {.flat = true},
                        .work = OpeningTab(table, sample::WorkflowUser)});
    return rows;
}

const bool added = [] {
    std::ranges::move(AccountRows(), std::back_inserter(AllRows()));
    return true;
}();

}
}
