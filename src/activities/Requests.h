#pragma once

#include <QString>

namespace vm::activities {

/// The condition that a row of Request Activities is open work: its completion has no value. Every read of the diary
/// and the to-do list takes open and completed work by it. A read of open work bounds its planned date on both sides
/// (from `Moment::FirstDay()` when it wants all before a day), so that the engine takes both forms of "no value" on
/// the index of person, completion and schedule.
QString IsOpenWork();

/// Opens the service request, current or completed, on the tab of its work; tells the user when it is in neither.
void OpenRequestOnItsWork(const QString& requestNo, const QString& activityNo);

}
