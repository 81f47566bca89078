#pragma once

#include "platform/database/Database.h"
#include "platform/values/Moment.h"

// Applying a care plan to an account: each step becomes a scheduled activity, and the plan's start is recorded.
namespace vm::careplans {

struct PlanApplication {
    QString account;
    QString contact;
    QString plan;
    QDate startDate;
    /// Who applies the plan; the steps that name no user are theirs.
    QString userId;
    /// When the plan is applied. Its time of day, to the minute, is that of the activities.
    Moment now;
};

struct AppliedPlan {
    /// When each step was scheduled, in step order.
    std::vector<Moment> scheduled;
    Moment started;
};

/// Schedules the plan's steps in order: the k-th step on the start date plus its trigger period in days, at the time
/// of day plus k minutes, or the next minute that the account has free. Records the start even for a plan without
/// steps. All of it is one write; a failure throws and leaves nothing behind.
AppliedPlan ApplyCarePlan(Database& database, const PlanApplication& application);

}
