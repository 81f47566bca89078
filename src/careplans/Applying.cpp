/*
 * Turns a care plan into scheduled activities for one account. ApplyCarePlan reads the plan's
 * steps, has ActivityOf build a row from each step and the application, stores it at a free moment
 * and finally lets RecordStart note the start. This happens inside one Transact call, and the
 * moments used are handed back in AppliedPlan.
 */
#include "careplans/Applying.h"

#include "careplans/Lines.h"
#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "platform/values/Dates.h"

namespace vm::careplans {
namespace {

RecordValues ActivityOf(const Record& step, const PlanApplication& application, Moment when)
{
    using Step = CustomerCarePlansSteps::Position;
    using enum ScheduledActivities::Position;
    RecordValues activity;
    activity[CustomerName] = application.account;
    activity[SchedDateTime] = GeneralDate(when);
    activity[ActivityType] = step[Step::ActivityType].Text();
    activity[Description] = step[Step::Description].Text();
    const QString user = step[Step::UserId].Text();
    activity[UserId] = user.isEmpty() ? application.userId : user;
    activity[ContactName] = application.contact;
    activity[SalesPlan] = application.plan;
    activity[LetterId] = step[Step::FormLetter].Text();

    // A step with both gives "Document: X" and "Script: Y" parted by a line break; one with
    // neither leaves the notes empty.
    QStringList notes;
    if (const QString document = step[Step::DocumentName].Text(); !document.isEmpty())
        notes += "Document: " + document;
    if (const QString script = step[Step::ScriptName].Text(); !script.isEmpty())
        notes += "Script: " + script;
    activity[Notes] = notes.join("\r\n");
    return activity;
}

// Account, plan and second together must be unique: if 10:15:20 and 10:15:21 are taken, the start
// is stored and returned as 10:15:22.
Moment RecordStart(Database& database, const PlanApplication& application)
{
    using enum CustomerCarePlanStatus::Position;
    // Applying the same plan twice within a second still records two starts.
    Moment started = application.now;
    while (
        database.Find(CustomerCarePlanStatus::Table, {application.account, application.plan, started}, Reach::AllRows))
        started = started.AddSeconds(1);
    database.Insert(CustomerCarePlanStatus::Table, {{CustomerName, application.account},
                                                    {PlanName, application.plan},
                                                    {Started, started},
                                                    {StartedBy, application.userId},
                                                    {ContactName, application.contact}});
    return started;
}

}

AppliedPlan ApplyCarePlan(Database& database, const PlanApplication& application)
{
    const QTime time = application.now.Time();
    // Seconds are dropped: for a plan applied at 10:15:42 the base is 10:15 on the start date.
    const Moment base(application.startDate, QTime(time.hour(), time.minute()));
    AppliedPlan applied;
    database.Transact([&] {
        const auto steps = database.SelectAll(LinesSelect(database, CustomerCarePlansSteps::Table), {application.plan},
                                              Reach::AllRows);
        qint64 k = 0;
        for (const Record& step : steps) {
            const qint64 days = step[CustomerCarePlansSteps::TriggerPeriod].Integer();
            // k grows before use, so steps count from 1: with a base of 10:15, a first step with
            // period 0 falls at 10:16 that day, a second with period 7 at 10:17 a week later.
            const Moment when = base.AddDays(days).AddSeconds(60 * ++k);
            applied.scheduled.push_back(
                AddAtFreeMoment(database, ScheduledActivities::Table, ActivityOf(step, application, when), 60));
        }
        applied.started = RecordStart(database, application);
    });
    return applied;
}

}
