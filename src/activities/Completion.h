#pragma once

#include "activities/FollowUp.h"

namespace vm::activities {

struct Completion {
    /// The scheduled activity as the window holds it, saved or not.
    RecordValues scheduled;
    /// The key under which it is stored; empty when it was never saved.
    Key plannedKey;
    Moment completed;
    /// Who did it; empty keeps the planned user.
    QString completedBy;
    FollowUp followUp;
};

/// The logged activity that a completed scheduled one becomes: the shared positions, then the custom fields that both
/// tables have by the same name.
RecordValues LoggedActivity(const Database& database, const Completion& completion);

/// As one write: logs the activity (at the next free second when its moment is taken), removes the planned row,
/// schedules the follow-up and works the next contact dates out afresh. Answers the moment of the logged activity.
/// Throws, and changes nothing, when the planned row is no longer stored.
Moment CompleteScheduledActivity(Database& database, const Completion& completion);

}
