#pragma once

#include "platform/values/Moment.h"

namespace vm::inline data {

struct ServiceDay {
    QTime opens{9, 0};
    QTime closes{17, 0};
    bool includeWeekends = false;
};

/// The service day of the option list "ServiceHours".
ServiceDay ConfiguredServiceDay();

/// The hours between the two moments during which service is given; 0 when `end` comes first.
double ServiceHoursBetween(Moment start, Moment end, const ServiceDay& day = ConfiguredServiceDay());

}
