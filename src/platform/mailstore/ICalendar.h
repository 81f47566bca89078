#pragma once

#include "platform/mailstore/Texts.h"

#include <libical/ical.h>

#include <memory>
#include <vector>

// What calendar items need of libical, in this program's types.
namespace vm::inline mailstore {

using Calendar = std::shared_ptr<icalcomponent>;

/// Null when the bytes hold no calendar.
Calendar ParseCalendar(const QByteArray& bytes);
Calendar MakeCalendar();
QByteArray WriteCalendar(const Calendar& calendar);
/// The events, to-dos and journal entries. A changed occurrence of a series that is there is no entry of its own.
std::vector<icalcomponent*> EntriesOf(const Calendar& calendar);

/// The fields of one component, by name.
class CalendarFields {
public:
    explicit CalendarFields(icalcomponent* component) : m_component(component) {}

    icalcomponent* Component() const { return m_component; }
    bool Has(const QString& name) const { return !All(name).empty(); }
    void Remove(const QString& name, const QString& role = {});

    QStringList Texts(const QString& name) const;
    void SetTexts(const QString& name, const QStringList& texts);

    /// On the local clock, whatever zone the file gives it in.
    std::optional<Moment> Time(const QString& name) const;
    /// The instant, in UTC; a time without a zone, and a day's start, stand on the local clock.
    std::optional<QDateTime> Instant(const QString& name) const;
    bool IsWholeDay(const QString& name) const;
    /// A time of day is written as its instant, in UTC, as every time of the entry is.
    void SetTime(const QString& name, Moment moment, bool wholeDay = false);
    void SetTime(const QString& name, const QDateTime& instant);

    QList<Person> People(const QString& name, const QString& role) const;
    void SetPeople(const QString& name, const QString& role, const QList<Person>& people);

private:
    std::vector<icalproperty*> All(const QString& name, const QString& role = {}) const;
    icalproperty* Add(const QString& name, icalvalue* value);

    icalcomponent* m_component;
};

}
