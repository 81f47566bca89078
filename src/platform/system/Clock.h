#pragma once

#include "platform/values/Moment.h"

#include <functional>

namespace vm::inline system {

/// The program's one source of the current time.
Moment Now();
QDate Today();

/// Makes `Now` answer from `source`; an empty function brings the system's clock back.
void ReplaceClock(std::function<Moment()> source);

}
