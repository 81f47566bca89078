/*
 * Measures how long the hours of one project take to add up, once through the accounts code, once
 * as a plain SQL sum for comparison, and once through the project window's tabs. All three open
 * the office first, because the project is looked up through the shared data database, and all
 * pick it with the same query.
 */
#include "accounts/Project.h"
#include "accounts/ProjectActivities.h"
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "platform/system/Settings.h"
#include "sample/Sample.h"

#include <QTabWidget>

namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// The known account's project, which the sample fills alike in both sizes.
Record KnownProject()
{
    const auto project =
        DataDb().SelectFirst("SELECT * FROM Projects WHERE [Customer Name] = ?", {sample::KnownAccount});
    if (!project)
        throw std::runtime_error("The known account has no project.");
    return *project;
}

void SumHours(State& state, const Office& office)
{
    OpenOffice(office);
    const Record project = KnownProject();
    // Project name and customer name together identify the project; the plain sum below filters on
    // the same two.
    const accounts::ProjectKey key{project[Projects::Name].Text(), project[Projects::CustomerName].Text()};
    for (auto _ : state)
        DoNotOptimize(accounts::ProjectHours(DataDb(), key));
}

void SumHoursBare(State& state, const Office& office)
{
    // The lookup of the project needs the open office; the timed sum then goes through a
    // connection of its own.
    OpenOffice(office);
    const QString name = KnownProject()[Projects::Name].Text();
    BareSqlite data(office.DataFile());
    for (auto _ : state) {
        data.Run("SELECT SUM(Duration) FROM Activities WHERE [Customer Name] = ? AND SourceDocType = 'project' AND "
                 "SourceDocId = ?",
                 {sample::KnownAccount, name});
    }
}

/// What the user waits for on choosing the Completed tab: the project's activities and its hours.
void ShowProjectHours(State& state, const Office& office)
{
    OpenOffice(office);
    accounts::Project window;
    window.Load(Projects::Table, KnownProject().Texts(), EditMode::Existing);
    auto* tabs = window.findChild<QTabWidget*>("TabStrip1");
    for (auto _ : state) {
        // Qt reports no change when a tab widget is set to the tab it already shows, so each pass
        // goes to tab 2 before it returns to tab 1. Both switches are timed.
        tabs->setCurrentIndex(2);
        tabs->setCurrentIndex(1);
    }
}

const Rows rows{
    {.name = "accounts: a project's hours", .target = {.flat = true}, .work = SumHours, .floor = SumHoursBare},
    {.name = "accounts: a project's completed activities and hours",
     .target = {.flat = true},
     .work = ShowProjectHours},
};

}
}
