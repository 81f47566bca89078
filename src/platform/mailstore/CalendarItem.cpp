/*
 * Presents the entries of an iCalendar file as store items: appointments, tasks, journal entries
 * and notes. Items read from one file share its parsed calendar, and each works on its own
 * component in it. Setting a property changes that component in memory at once, except that a
 * changed reminder is only noted, and times may disagree until the item is saved. Saving first
 * settles times and alarm, then stamps the entry and writes the whole calendar.
 */
#include "platform/mailstore/Files.h"
#include "platform/mailstore/Formats.h"
#include "platform/mailstore/ICalendar.h"
#include "platform/system/Clock.h"

namespace vm::inline mailstore {

namespace {

// The length of an appointment that has a time of day but neither an end nor a duration.
constexpr int DefaultMinutes = 30;
// Used when a reminder is on and no number of minutes is stored.
constexpr int DefaultReminderMinutes = 15;

/// Whether the format lets the field hold a day without a time; a completion, say, is always a moment.
bool MayBeDay(const QString& field)
{
    return field == "DTSTART" || field == "DTEND" || field == "DUE";
}

/// An appointment, a task, a journal entry or a note.
class CalendarItem final : public StoreItem {
public:
    // `entry` must be a component inside `calendar`. `m_allDay` is worked out from `m_fields`, so
    // it has to be declared after it.
    CalendarItem(ItemType type, ItemAddress address, Calendar calendar, icalcomponent* entry)
        : StoreItem(type, std::move(address), &Places::calendar), m_calendar(std::move(calendar)), m_fields(entry),
          m_allDay(m_fields.IsWholeDay("DTSTART"))
    {
    }

    // The text of the whole calendar, with the entries of the other items that share it.
    QByteArray Content() const override { return WriteCalendar(m_calendar); }

private:
    QString Load(const Place& place, PropertyKind kind) const override;
    void Store(const Place& place, PropertyKind kind, const QString& value) override;
    QString Read(const Property& property) const override;
    bool Write(const Property& property, const QString& value) override;
    void WriteFile() override;
    QString FileToDisplay() const override { return Path(); }

    /// The format gives a journal entry no end, so there these two are fields of our own.
    QString EndField() const { return Type() == ItemType::Appointment ? "DTEND" : OwnPrefix + QString("End"); }
    QString DurationField() const
    {
        return Type() == ItemType::Appointment ? "DURATION" : OwnPrefix + QString("Duration");
    }
    /// The end of a whole-day entry on the calendar, and of any other as an instant; where the entry gives none, the
    /// start and the duration.
    std::optional<Moment> EndDay() const;
    std::optional<QDateTime> EndInstant() const;
    qint64 DurationSeconds() const;
    void SetEnd(const QString& value);
    void SettleTimes();
    // The entry's first alarm, or null if it has none.
    icalcomponent* Alarm() const
    {
        return icalcomponent_get_first_component(m_fields.Component(), ICAL_VALARM_COMPONENT);
    }
    void SettleAlarm();

    // Keeps alive the component that `m_fields` works on.
    Calendar m_calendar;
    CalendarFields m_fields;
    bool m_allDay;
    // Lets `WriteFile` leave times that nobody touched just as the file had them.
    bool m_timesChanged = false;
    /// Whether "all day" was set, rather than followed from the start.
    bool m_allDayGiven = false;
    /// Set once the reminder has been changed; the alarm follows when the item is saved.
    std::optional<bool> m_reminder;
};

QString CalendarItem::Load(const Place& place, PropertyKind kind) const
{
    if (kind == PropertyKind::Date) {
        const auto time = m_fields.Time(place.field);
        return !time ? QString() : m_fields.IsWholeDay(place.field) ? IsoDayText(time->Date()) : IsoText(*time);
    }
    if (kind == PropertyKind::People)
        return PeopleText(m_fields.People(place.field, place.types));
    const QStringList texts = m_fields.Texts(place.field);
    // The format's scale of 1 to 9 is read as three steps: 3 gives "1", 7 gives "9", and 5, 0 or
    // no priority gives "5".
    if (place.field == "PRIORITY") {
        const int priority = texts.value(0).toInt();
        return priority > 5 ? "9" : priority > 0 && priority < 5 ? "1" : "5";
    }
    return texts.join(kind == PropertyKind::List ? ", " : "\n");
}

// An empty value removes the field. A date is stored as a day only if the text has no time and the
// field may hold a day; elsewhere it becomes a moment.
void CalendarItem::Store(const Place& place, PropertyKind kind, const QString& value)
{
    if (value.isEmpty())
        m_fields.Remove(place.field, place.types);
    else if (kind == PropertyKind::Date)
        m_fields.SetTime(place.field, FromIsoText(value).value_or(Moment()), IsDayOnly(value) && MayBeDay(place.field));
    else if (kind == PropertyKind::People)
        m_fields.SetPeople(place.field, place.types, ParsePeople(value));
    else
        m_fields.SetTexts(place.field, kind == PropertyKind::List ? ListEntries(value) : QStringList{value});
}

QString CalendarItem::Read(const Property& property) const
{
    const QString& name = property.name;
    if (name == "AllDayEvent")
        return BooleanText(m_allDay);
    if (name == "IsRecurring")
        return BooleanText(m_fields.Has("RRULE") || m_fields.Has("RDATE"));
    // A change not yet saved counts before the alarm in the file.
    if (name == "ReminderSet")
        return BooleanText(m_reminder.value_or(Alarm() != nullptr));
    if (name == "End" || name == "Duration") {
        // Decides the form in which the end is shown. An appointment's end follows its start,
        // while the end of any other entry is a text of our own that shows for itself whether it
        // is a day.
        const bool wholeDays = Type() == ItemType::Appointment ? m_fields.IsWholeDay("DTSTART")
                                                               : IsDayOnly(m_fields.Texts(EndField()).value(0));
        // The end of whole days is the day after the last one: an appointment on 1 May alone ends
        // on 2 May and lasts 1440 minutes.
        if (m_fields.IsWholeDay("DTSTART")) {
            const auto end = EndDay();
            if (!end)
                return {};
            if (name == "Duration")
                return QString::number(m_fields.Time("DTSTART").value_or(*end).SecondsTo(*end) / 60);
            return wholeDays ? IsoDayText(end->Date()) : IsoText(*end);
        }
        // A length is real time: an hour that starts before the clocks go back ends at the same reading.
        const auto end = EndInstant();
        if (!end)
            return {};
        // Without a start the end stands in for it, and the duration is 0.
        if (name == "Duration")
            return QString::number(m_fields.Instant("DTSTART").value_or(*end).secsTo(*end) / 60);
        return wholeDays ? IsoDayText(LocalMoment(*end).Date()) : IsoText(LocalMoment(*end));
    }
    // A trigger with a "P" is a length relative to the start: "-PT15M" is -900 seconds and reads
    // as 15. A trigger at a fixed time has no such length, and once the reminder has been changed
    // the stored minutes count instead.
    if (Alarm() && !m_reminder) {
        const CalendarFields alarm(Alarm());
        if (const auto time = alarm.Texts("TRIGGER").value(0);
            name == "ReminderMinutesBeforeStart" && time.contains('P'))
            return QString::number(-icaldurationtype_as_int(icaldurationtype_from_string(time.toLatin1())) / 60);
    }
    // A note without a subject goes by the first line of its body.
    const QString stored = Stored(property);
    return stored.isEmpty() && name == "Subject" && Type() == ItemType::Note ? Value("Body").section('\n', 0, 0)
                                                                             : stored;
}

// Answers false, with nothing changed, for a percentage outside 0 to 100 or a negative duration.
bool CalendarItem::Write(const Property& property, const QString& value)
{
    const QString& name = property.name;
    if (name == "PercentComplete" && (value.toInt() < 0 || value.toInt() > 100))
        return false;
    if (name == "Duration" && value.toInt() < 0)
        return false;
    m_timesChanged |= name == "AllDayEvent" || name == "Start" || name == "End" || name == "Duration";
    // Pins the reminder to its present state, on or off, so that saving rebuilds the alarm.
    // Otherwise an existing alarm would keep its old trigger.
    if (name == "ReminderMinutesBeforeStart" || name == "ReminderTime")
        m_reminder = m_reminder.value_or(Alarm() != nullptr);

    if (name == "AllDayEvent") {
        m_allDay = value == "True";
        // From here on a new start no longer decides whether the entry lasts all day.
        m_allDayGiven = true;
    } else if (name == "Start" && Type() == ItemType::Appointment && !m_allDayGiven) {
        // An appointment that starts on a day, with no time of day, lasts whole days.
        m_allDay = IsDayOnly(value);
        return StoreItem::Write(property, value);
    } else if (name == "ReminderSet") {
        m_reminder = value == "True";
    } else if (name == "End") {
        SetEnd(value);
    } else if (name == "Duration") {
        // The end goes, because `EndDay` and `EndInstant` prefer it to a duration and would hide
        // the new one.
        m_fields.Remove(EndField());
        m_fields.SetTexts(DurationField(), {QStringLiteral("PT%1M").arg(value.toInt())});
    } else {
        return StoreItem::Write(property, value);
    }
    return true;
}

qint64 CalendarItem::DurationSeconds() const
{
    // With no duration given, a whole-day entry lasts one day (86400 seconds) and any other lasts
    // no time.
    const QString duration = m_fields.Texts(DurationField()).value(0, m_fields.IsWholeDay("DTSTART") ? "P1D" : "PT0M");
    return icaldurationtype_as_int(icaldurationtype_from_string(duration.toLatin1()));
}

std::optional<Moment> CalendarItem::EndDay() const
{
    const auto end =
        Type() == ItemType::Appointment ? m_fields.Time(EndField()) : FromIsoText(m_fields.Texts(EndField()).value(0));
    const auto start = m_fields.Time("DTSTART");
    // An end that is given wins over the duration; with neither end nor start there is nothing to
    // count from.
    if (end || !start)
        return end;
    return start->AddSeconds(DurationSeconds());
}

std::optional<QDateTime> CalendarItem::EndInstant() const
{
    if (Type() == ItemType::Appointment) {
        if (const auto end = m_fields.Instant(EndField()))
            return end;
    } else if (const auto end = FromIsoText(m_fields.Texts(EndField()).value(0))) {
        return InstantOf(*end);
    }
    // Reached when the entry has no readable end. The seconds are added to an instant, so a change
    // of the clocks does not alter the length.
    const auto start = m_fields.Instant("DTSTART");
    return start ? std::optional(start->addSecs(DurationSeconds())) : std::nullopt;
}

// Drops the duration, since end and duration exclude each other. An empty value removes the end as
// well, and an appointment then gets a default length when it is saved. Entries other than
// appointments keep the end as plain text, in a field of our own.
void CalendarItem::SetEnd(const QString& value)
{
    m_fields.Remove(DurationField());
    Store({EndField()}, Type() == ItemType::Appointment ? PropertyKind::Date : PropertyKind::Text, value);
}

/// Start, end, duration and "all day" may be set in any order; here they are made to agree.
void CalendarItem::SettleTimes()
{
    // An entry with only an end starts there, and one with neither starts now.
    const QString from = m_fields.Has("DTSTART") ? "DTSTART" : "DTEND";
    const QDateTime start = m_fields.Instant(from).value_or(NowInstant());
    const Moment startReading = m_fields.Time(from).value_or(LocalMoment(start));
    // The end and duration of a journal entry are fields of our own and stay as they were set;
    // only the start is settled.
    if (Type() != ItemType::Appointment) {
        // A diary entry of a day stays one.
        if (m_fields.IsWholeDay("DTSTART"))
            m_fields.SetTime("DTSTART", startReading, true);
        else
            m_fields.SetTime("DTSTART", start);
        return;
    }

    // Start, end and length are read before any field is rewritten below, because the rewriting
    // removes what they are read from.
    const bool hasLength = m_fields.Has("DTEND") || m_fields.Has("DURATION");
    const qint64 length = m_fields.Has("DURATION") ? DurationSeconds() : 0;
    if (m_allDay) {
        // Whole days are counted on the calendar.
        const Moment end = m_fields.Time("DTEND").value_or(startReading.AddSeconds(length));
        // The end is exclusive, so a second is taken off to find the last day: an end at midnight
        // on 3 May gives 2 May, and so does one at 15:00 on 2 May. The start's day is the least,
        // which makes an entry without a length, or with an end before its start, last one day.
        const QDate lastDay =
            std::max(startReading.Date(), hasLength ? end.AddSeconds(-1).Date() : startReading.Date());
        m_fields.Remove("DURATION");
        m_fields.SetTime("DTSTART", startReading, true);
        m_fields.SetTime("DTEND", lastDay.addDays(1), true);
        return;
    }
    // Start and end are an instant each, the end the start plus the length in real time.
    const QDateTime end = hasLength ? std::max(start, m_fields.Instant("DTEND").value_or(start.addSecs(length)))
                                    : start.addSecs(DefaultMinutes * 60);
    m_fields.Remove("DURATION");
    m_fields.SetTime("DTSTART", start);
    // The format wants DTEND to be later than DTSTART, so an appointment of no length is written
    // as a duration of zero. An end before the start was raised to the start above and lands here
    // too.
    if (end > start) {
        m_fields.SetTime("DTEND", end);
    } else {
        m_fields.Remove("DTEND");
        m_fields.SetTexts("DURATION", {"PT0M"});
    }
}

// Replaces the entry's alarms with one that fits its properties, or with none. `m_reminder` must
// hold a value.
void CalendarItem::SettleAlarm()
{
    // Removing a component only detaches it and leaves it to the caller to free. `Alarm` is asked
    // afresh each time because the first alarm has just gone.
    while (icalcomponent* alarm = Alarm()) {
        icalcomponent_remove_component(m_fields.Component(), alarm);
        icalcomponent_free(alarm);
    }
    if (!*m_reminder)
        return;

    const QString minutes = Stored(*FindProperty("ReminderMinutesBeforeStart"));
    // Negative seconds lie before the start: 15 minutes give -900.
    icaltriggertype trigger =
        icaltriggertype_from_int(-60 * (minutes.isEmpty() ? DefaultReminderMinutes : minutes.toInt()));
    // A task is reminded at a fixed moment: the reminder time, else when it is due, else now. It
    // is written in UTC, and the null duration makes the time the part that counts.
    if (Type() == ItemType::Task) {
        const Moment time = FromIsoText(Value("ReminderTime")).value_or(m_fields.Time("DUE").value_or(Now()));
        trigger = {
            icaltime_from_timet_with_zone(InstantOf(time).toSecsSinceEpoch(), false, icaltimezone_get_utc_timezone()),
            icaldurationtype_null_duration()};
    }
    CalendarFields alarm(icalcomponent_new_valarm());
    // The entry owns the alarm from here on; `alarm` goes on filling it in place.
    icalcomponent_add_component(m_fields.Component(), alarm.Component());
    // The format requires a description in an alarm that is displayed.
    alarm.SetTexts("ACTION", {"DISPLAY"});
    alarm.SetTexts("DESCRIPTION", {"Reminder"});
    icalcomponent_add_property(alarm.Component(), icalproperty_new_trigger(trigger));
}

void CalendarItem::WriteFile()
{
    const bool needsStart = Type() == ItemType::Appointment || Type() == ItemType::Journal;
    // Tasks and notes may do without a start. An appointment or journal entry that lacks one is
    // settled even if its times were not touched.
    if (needsStart && (m_timesChanged || !m_fields.Has("DTSTART")))
        SettleTimes();
    if (m_reminder)
        SettleAlarm();
    // The component now holds the settled times and alarm, so another save has nothing to settle
    // until they change again.
    m_timesChanged = false;
    m_reminder.reset();
    const QDateTime now = NowInstant();
    m_fields.SetTime("DTSTAMP", now);
    m_fields.SetTime("LAST-MODIFIED", now);
    // The file is written as a whole, so changes made in memory to its other entries are saved
    // along with this one.
    WriteAtomically(Path(), Content(), QFileInfo(Path()).path());
}

ItemType TypeOfEntry(icalcomponent* entry, ItemType folderType)
{
    if (icalcomponent_isa(entry) == ICAL_VEVENT_COMPONENT)
        return ItemType::Appointment;
    if (icalcomponent_isa(entry) == ICAL_VTODO_COMPONENT)
        return ItemType::Task;
    // Journal entries and notes are the same kind of component, so the folder decides between
    // them; in other folders a start makes it a journal entry.
    if (folderType == ItemType::Journal || folderType == ItemType::Note)
        return folderType;
    return CalendarFields(entry).Has("DTSTART") ? ItemType::Journal : ItemType::Note;
}

}

// Throws `MailError` if the bytes cannot be parsed. The items hold the calendar jointly, so it
// lives as long as any of them.
std::vector<ItemPointer> ReadCalendar(const ItemAddress& file, const QByteArray& bytes, ItemType folderType)
{
    const Calendar calendar = ParseCalendar(bytes);
    if (!calendar)
        throw MailError(file.path + " is damaged.");
    // A folder of appointments or tasks keeps a diary's entries out of its own.
    const bool keepsJournal = folderType == ItemType::Journal || folderType == ItemType::Note;
    std::vector<ItemPointer> items;
    for (icalcomponent* entry : EntriesOf(calendar)) {
        const ItemType type = TypeOfEntry(entry, folderType);
        // Items are numbered by their place among those kept, so an entry left out takes no
        // number.
        if (keepsJournal || (type != ItemType::Journal && type != ItemType::Note))
            items.push_back(std::make_shared<CalendarItem>(type, AddressWithin(file, items.size()), calendar, entry));
    }
    return items;
}

// Makes the entry in memory only; the file appears when the item is saved. Journal entries and
// notes both become a VJOURNAL.
ItemPointer NewCalendarItem(const ItemAddress& file, const QString& uid, ItemType type)
{
    const Calendar calendar = MakeCalendar();
    CalendarFields entry(type == ItemType::Appointment ? icalcomponent_new_vevent()
                         : type == ItemType::Task      ? icalcomponent_new_vtodo()
                                                       : icalcomponent_new_vjournal());
    // Hands the component over to the calendar, which the item then keeps alive.
    icalcomponent_add_component(calendar.get(), entry.Component());
    entry.SetTexts("UID", {uid});
    entry.SetTime("CREATED", NowInstant());
    return std::make_shared<CalendarItem>(type, AddressWithin(file, 0), calendar, entry.Component());
}

}
