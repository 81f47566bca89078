#pragma once

#include "platform/values/Moment.h"

#include <QDateTime>

#include <functional>

namespace vm::inline system {

/// The program's one source of the current time.
Moment Now();
QDate Today();
/// The instant now, in UTC. A stamp takes it rather than `Now`, whose reading repeats in the hour that the clocks go
/// back.
QDateTime NowInstant();

/// The instant at which the local clock reads `moment`, in UTC. In the hour that the clocks go back, the first of the
/// two; a reading that the clocks skip is taken as the system's own calendar functions take it.
QDateTime InstantOf(Moment moment);
/// What the local clock reads at `instant`, to the second.
Moment LocalMoment(const QDateTime& instant);

/// Makes `Now` answer from `source`; an empty function brings the system's clock back.
void ReplaceClock(std::function<Moment()> source);
/// The same from a source of instants, for a reading of the local clock that comes twice.
void ReplaceClockByInstants(std::function<QDateTime()> source);

}
