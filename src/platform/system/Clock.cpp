#include "platform/system/Clock.h"

#include <QDateTime>

namespace vm::inline system {

namespace {

std::function<Moment()>& Replacement()
{
    static std::function<Moment()> source;
    return source;
}

}

Moment Now()
{
    if (Replacement())
        return Replacement()();
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date(), now.time()};
}

QDate Today()
{
    return Now().Date();
}

void ReplaceClock(std::function<Moment()> source)
{
    Replacement() = std::move(source);
}

}
