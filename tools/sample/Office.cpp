/*
 * Spreads each series of documents over dates and accounts, and makes the random choices that the
 * rows need. ForEach works out number, age, date and account for each document and hands them to
 * the caller's function; ForEachNumbered sets the counter once the series is done.
 */
#include "sample/Office.h"

#include "foundation/Tables.h"
#include "sample/Sample.h"

namespace vm::sample {
namespace {

constexpr int EngineerCount = 6;

QDate FridayIfWeekend(QDate day)
{
    return day.addDays(std::min(0, Qt::Friday - day.dayOfWeek()));
}

QDate DateOf(const Office& office, const Series& series, int age)
{
    // On a Wednesday with 8 documents this week, age 7 gives 7 * 3 / 8 = 2 days back, so the
    // earliest falls on Monday.
    if (age < series.ofThisWeek)
        return office.today.addDays(-age * office.today.dayOfWeek() / series.ofThisWeek);
    const qint64 daysBack = qint64{age - series.ofThisWeek} * series.days / (series.count - series.ofThisWeek);
    return FridayIfWeekend(office.Monday().addDays(-1 - daysBack));
}

/// The known account has the newest document, and others at regular steps back from it.
bool IsOfKnownAccount(const Series& series, int age)
{
    if (series.ofKnownAccount == 0)
        return false;
    // 1,000 documents with 20 of the known account give a step of 51: ages 0, 51 and so on to 969.
    const int step = series.count / series.ofKnownAccount + 1;
    return age % step == 0;
}

}

QDate Office::WorkingDayBetween(QDate first, QDate last)
{
    const QDate day = first.addDays(random.Between(0, static_cast<int>(first.daysTo(last))));
    // Draws again for a weekend, so the range must hold a weekday.
    return day.dayOfWeek() <= Qt::Friday ? day : WorkingDayBetween(first, last);
}

Moment Office::During(QDate day)
{
    return Moment(day, QTime(9, 0)).AddSeconds(random.Between(0, 30) * 15 * 60);
}

const Product& Office::AnyProduct(bool equipment)
{
    const Product& product = random.Pick(products);
    return product.isEquipment == equipment ? product : AnyProduct(equipment);
}

const User& Office::AnyEngineer()
{
    return users[users.size() - random.Between(1, EngineerCount)];
}

void Office::SetCounter(const QString& table, int count)
{
    // 200 documents leave the last number at 1200.
    data.Insert(Counters::Table, {{Counters::TableName, table}, {Counters::LastNumber, FirstNumber + count - 1}});
}

void ForEach(Office& office, const Series& series, const AddDocument& add)
{
    const int lastAccount = static_cast<int>(office.accounts.size()) - 1;
    for (int index = 0; index < series.count; ++index) {
        const int age = series.count - 1 - index;
        const int account = IsOfKnownAccount(series, age) ? 0 : office.random.Between(1, lastAccount);
        add(office, {FirstNumber + index, age, DateOf(office, series, age), office.accounts[account]});
    }
}

void ForEachNumbered(Office& office, const QString& table, const Series& series, const AddDocument& add)
{
    ForEach(office, series, add);
    office.SetCounter(table, series.count);
}

}
