/*
 * Times the diary and the to-do list inside a real workspace window. Opening rows create and close
 * the window on each pass, while day rows keep one diary open and only move its selected date.
 * DayFloor gives the day rows their lower bound with three plain SQLite reads. Everything enters
 * the table through the Rows constant at the end.
 */
#include "activities/Diary.h"
#include "activities/DiaryDay.h"
#include "activities/ToDoList.h"
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Global.h"
#include "foundation/windows/Workspace.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/MonthView.h"
#include "sample/Sample.h"

#include <QCheckBox>

namespace vm::bench {
namespace {

using benchmark::State;
using namespace activities;

void OpenOfficeAs(const Office& office, const QString& user)
{
    bench::OpenOffice(office);
    Global.CurrentUserId = user;
    Global.DataFolder = office.folder;
}

/// A workspace with the diary open in it, for the user or for everybody.
Measurement WithDiary(const QString& user, bool everybody, const std::function<void(Diary&)>& step)
{
    // The step is captured by value and gets the open diary on each pass. Workspace, diary and the
    // choice of everybody are set up before the loop, so their cost stays out of the time.
    return [=](State& state, const Office& office) {
        OpenOfficeAs(office, user);
        Workspace workspace;
        workspace.resize(1400, 900);
        workspace.show();
        auto& diary = ShowSingle<Diary>();
        // An empty caption means that the day view was not filled. The steps would then time a
        // diary that does nothing, so the measurement fails instead.
        if (diary.Day().Caption().isEmpty())
            throw std::runtime_error("The diary was not activated.");
        if (everybody)
            diary.findChild<QCheckBox*>("ShowAll")->click();
        for (auto _ : state)
            step(diary);
        diary.Close();
    };
}

void ChangeDay(Diary& diary)
{
    // Swaps between today and tomorrow, so that every call really changes the selection: from
    // today to tomorrow, from tomorrow or any other day to today. Setting the same date twice
    // would leave nothing to measure.
    const QDate day = diary.Month().selectedDate();
    diary.Month().setSelectedDate(day == Today() ? Today().addDays(1) : Today());
}

void OpenDiary(State& state, const Office& office)
{
    OpenOfficeAs(office, sample::Administrator);
    Workspace workspace;
    workspace.resize(1400, 900);
    workspace.show();
    for (auto _ : state) {
        ShowSingle<Diary>().Close();
        // No event loop runs between the passes, so pending deferred deletions are delivered by
        // hand. Otherwise windows waiting for deletion would pile up, and ShowSingle could meet
        // one from an earlier pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void OpenToDoList(State& state, const Office& office)
{
    OpenOfficeAs(office, sample::Administrator);
    Workspace workspace;
    workspace.resize(1400, 900);
    workspace.show();
    for (auto _ : state) {
        ShowSingle<ToDoList>().Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

/// The reads of one diary day for one user, on the same indexes.
Measurement DayFloor(bool everybody)
{
    return [=](State& state, const Office& office) {
        BareSqlite data(office.DataFile());
        // A half-open range, from today up to but not including tomorrow. ISO dates sort as text
        // in the order of time, so with 2026-03-05 as today, 2026-03-05 09:30 falls inside and
        // 2026-03-06 outside.
        const QString from = Today().toString(Qt::ISODate), to = Today().addDays(1).toString(Qt::ISODate);
        // Each table names its user column differently. For everybody the condition drops out of
        // the SQL, and its parameter must drop out with it.
        const QString user = everybody ? "" : "[User Id] = ? AND ";
        const QString rep = everybody ? "" : "[Sales Rep Id] = ? AND ";
        const QString personnel = everybody ? "" : "Personnel = ? AND ";
        const auto with = [&](QStringList parameters) {
            // The user's placeholder comes first in all three statements, so the user goes in
            // front: {from, to} becomes {user, from, to}. The list is taken by value, which leaves
            // the caller's untouched.
            if (!everybody)
                parameters.prepend(sample::Administrator);
            return parameters;
        };
        for (auto _ : state) {
            data.Run(("SELECT * FROM [Scheduled Activities] WHERE " + user +
                      "SchedDateTime >= ? AND SchedDateTime < ? ORDER BY SchedDateTime")
                         .toStdString(),
                     with({from, to}));
            data.Run(("SELECT * FROM Activities WHERE " + rep + "DateTime >= ? AND DateTime < ? ORDER BY DateTime")
                         .toStdString(),
                     with({from, to}));
            data.Run(("SELECT * FROM [Request Activities] WHERE " + personnel +
                      "(Completed IS NULL OR Completed = '') AND Scheduled >= ? AND Scheduled < ?")
                         .toStdString(),
                     with({from, to}));
        }
    };
}

// The flag given to WithDiary and the one given to DayFloor must agree in each row, or the diary
// is compared with reads for a different set of people.
const Rows rows{
    {.name = "activities: open the diary", .target = {.flat = true}, .work = OpenDiary},
    {.name = "activities: change the diary's day",
     .target = {.flat = true},
     .work = WithDiary(sample::Administrator, false, ChangeDay),
     .floor = DayFloor(false)},
    {.name = "activities: change the day of everybody's diary",
     .target = {.flat = true},
     .work = WithDiary(sample::Administrator, true, ChangeDay),
     .floor = DayFloor(true)},
    {.name = "activities: open the to-do list", .target = {.flat = true}, .work = OpenToDoList},
};

}
}
