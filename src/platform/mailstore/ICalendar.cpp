/*
 * Reads, edits and writes calendar files through libical, and carries across what libical would
 * drop or trim. Parsing joins folded lines, decodes the text, turns quoted-printable fields into
 * plain ones, and disguises unknown names and outer blanks before libical sees them; writing
 * undoes the disguise. `EntriesOf` then picks the entries that count as items, and
 * `CalendarFields` works on the fields of one of them. Component and property pointers belong to
 * the tree that the `Calendar` owns, and must not be used after it is freed.
 */
#include "platform/mailstore/ICalendar.h"

#include "platform/system/Clock.h"

namespace vm::inline mailstore {

namespace {

/// libical drops a field whose name it does not know, so such a field passes through it under this prefix.
constexpr char Disguise[] = "X-VELMORA-FOREIGN-";
/// The customary address of an attendee who has none.
constexpr QLatin1String NoAddress("invalid:nomail");

/// libical trims the blanks around a value, which belong to a text; through it they pass as these two characters,
/// which no text holds.
const QString KeptSpace(QChar(0xFDD0));
const QString KeptTab(QChar(0xFDD1));

/// The blanks at either end of a text value, made such that libical keeps them.
void KeepBlanks(QByteArray& line)
{
    qsizetype start = -1;
    bool quoted = false;
    // The value begins after the first colon outside quotes, since a quoted parameter may hold
    // colons of its own.
    for (qsizetype at = 0; at < line.size() && start < 0; ++at) {
        quoted ^= line[at] == '"';
        if (line[at] == ':' && !quoted)
            start = at + 1;
    }
    if (start < 0)
        return;
    const auto isBlank = [](char byte) { return byte == ' ' || byte == '\t'; };
    const auto keep = [&](qsizetype at) { line.replace(at, 1, (line[at] == ' ' ? KeptSpace : KeptTab).toUtf8()); };
    // A kept blank grows from one byte to three. Working from the end leaves the positions still
    // to be visited unchanged; the second loop works forwards and so steps over the three bytes it
    // has put in.
    for (qsizetype end = line.size(); end > start && isBlank(line[end - 1]); --end)
        keep(end - 1);
    for (qsizetype at = start; at < line.size() && isBlank(line[at]); at += KeptSpace.toUtf8().size())
        keep(at);
}

QByteArray Disguised(const QByteArray& text)
{
    QByteArrayList lines = text.split('\n');
    for (QByteArray& line : lines) {
        const auto end =
            std::ranges::find_if(line, [](char byte) { return byte == ':' || byte == ';' || byte <= ' '; });
        const QByteArray name = line.left(end - line.begin()).toUpper();
        if (name.isEmpty() || name == "BEGIN" || name == "END")
            continue;
        const icalproperty_kind kind = icalproperty_string_to_kind(name);
        if (kind == ICAL_NO_PROPERTY)
            line.prepend(Disguise);
        const icalvalue_kind value = icalproperty_kind_to_value_kind(kind);
        if (kind == ICAL_NO_PROPERTY || value == ICAL_TEXT_VALUE || value == ICAL_X_VALUE)
            KeepBlanks(line);
    }
    return lines.join('\n');
}

/// Phones write calendars of version 1.0, whose texts may be quoted-printable in any character set. Here such a
/// field becomes the text field of today's format.
QString PrintableDecoded(const QString& text)
{
    QStringList lines = text.split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString& line = lines[index];
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || !line.left(colon).contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive))
            continue;
        // A final "=" is a soft line break, so the value goes on in the next line, which is taken
        // out of the list.
        while (line.endsWith('=') && index + 1 < lines.size()) {
            line.chop(1);
            line += lines.takeAt(index + 1);
        }
        QStringList head = line.left(line.indexOf(':')).split(';');
        QByteArray charset;
        // Backwards, as a removal shifts the parameters behind it; index 0 is the field's name and
        // stays.
        for (qsizetype at = head.size() - 1; at > 0; --at) {
            const QString parameter = head[at].trimmed().toUpper();
            if (parameter.startsWith("CHARSET="))
                charset = parameter.mid(8).toLatin1();
            if (parameter.startsWith("CHARSET=") || parameter.endsWith("QUOTED-PRINTABLE"))
                head.removeAt(at);
        }
        // Quoted-printable is percent encoding with another sign: "caf=C3=A9" in UTF-8 gives
        // "café".
        const QByteArray bytes = QByteArray::fromPercentEncoding(line.mid(line.indexOf(':') + 1).toLatin1(), '=');
        QString value = DecodeText(bytes, charset).replace("\r\n", "\n").replace('\r', '\n');
        // Backslashes are doubled first, or the one in each new "\n" would be doubled too.
        line = head.join(';') + ':' + value.replace('\\', "\\\\").replace('\n', "\\n");
    }
    return lines.join('\n');
}

QString WithBlanks(QString text)
{
    return text.replace(KeptSpace, " ").replace(KeptTab, "\t");
}

// Takes over a buffer that libical has allocated for the caller and frees it. Null gives an empty
// string, which is how an absent parameter reads.
QString Taken(char* text)
{
    const std::unique_ptr<char, decltype(&icalmemory_free_buffer)> owner(text, icalmemory_free_buffer);
    return QString::fromUtf8(text);
}

// Descends through calendars and the XROOT that libical puts around several of them, but not into
// entries, so an alarm within an event is not collected.
void CollectEntries(icalcomponent* component, std::vector<icalcomponent*>& entries)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
        entries.push_back(component);
    } else if (kind == ICAL_VCALENDAR_COMPONENT || kind == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            CollectEntries(child, entries);
    }
}

/// The zone that a TZID names when the file defines none, as the last parts of its name: some programs put their own
/// path in front of the zone ("/mozilla.org/20070129_1/America/New_York").
icaltimezone* ZoneNamed(const QString& tzid)
{
    const QStringList parts = QString(tzid).remove('"').split('/', Qt::SkipEmptyParts);
    // The longest name is tried first, then one leading part fewer each time, so a zone's own
    // "America/New_York" is found before "New_York" is tried.
    for (qsizetype first = 0; first < parts.size(); ++first) {
        if (icaltimezone* zone = icaltimezone_get_builtin_timezone(parts.mid(first).join('/').toUtf8()))
            return zone;
    }
    return nullptr;
}

// There are two roles here: whatever is not optional counts as required, a missing role or a chair
// included.
QString RoleOf(icalproperty* property)
{
    const bool optional = Taken(icalproperty_get_parameter_as_string_r(property, "ROLE")) == "OPT-PARTICIPANT";
    return optional ? "OPT-PARTICIPANT" : "REQ-PARTICIPANT";
}

}

Calendar ParseCalendar(const QByteArray& bytes)
{
    ical_set_unknown_token_handling_setting(ICAL_ASSUME_IANA_TOKEN);
    // A fold may lie inside a character, so lines are joined before they are decoded.
    const QByteArray unfolded = QByteArray(bytes).replace("\r\n", "\n").replace("\n ", "").replace("\n\t", "");
    icalcomponent* root = icalparser_parse_string(Disguised(PrintableDecoded(DecodeText(unfolded)).toUtf8()));
    if (!root)
        return {};
    // libical notes what it could not parse as error properties in the tree; left there, they
    // would be written to the file.
    icalcomponent_strip_errors(root);
    return {root, icalcomponent_free};
}

Calendar MakeCalendar()
{
    const Calendar calendar(icalcomponent_new_vcalendar(), icalcomponent_free);
    CalendarFields fields(calendar.get());
    fields.SetTexts("VERSION", {"2.0"});
    fields.SetTexts("PRODID", {"-//Velmora//Velmora//EN"});
    return calendar;
}

QByteArray WriteCalendar(const Calendar& calendar)
{
    static const QRegularExpression rootMark("(?m)^(BEGIN|END):XROOT\r\n");
    QString text = Taken(icalcomponent_as_ical_string_r(calendar.get()));
    // The disguise is removed just after a line break, where a field's name stands, so the same
    // letters within a value stay. The XROOT lines go because they are libical's own wrapping and
    // not part of the file.
    return WithBlanks(text.remove(rootMark).replace(QString('\n') + Disguise, "\n")).toUtf8();
}

std::vector<icalcomponent*> EntriesOf(const Calendar& calendar)
{
    std::vector<icalcomponent*> entries;
    CollectEntries(calendar.get(), entries);
    const auto isOccurrence = [](icalcomponent* entry) { return CalendarFields(entry).Has("RECURRENCE-ID"); };
    // A changed occurrence belongs to its series and is no item of its own, unless the file lacks
    // the series. The ids are gathered in a first pass, since an occurrence may stand before its
    // series.
    QSet<QByteArray> series;
    for (icalcomponent* entry : entries) {
        if (!isOccurrence(entry))
            series.insert(icalcomponent_get_uid(entry));
    }
    std::erase_if(entries,
                  [&](auto* entry) { return isOccurrence(entry) && series.contains(icalcomponent_get_uid(entry)); });
    return entries;
}

std::vector<icalproperty*> CalendarFields::All(const QString& name, const QString& role) const
{
    const QByteArray wanted = name.toUpper().toLatin1();
    const icalproperty_kind kind = icalproperty_string_to_kind(wanted);
    std::vector<icalproperty*> found;
    for (icalproperty* property = icalcomponent_get_first_property(m_component, kind); property;
         property = icalcomponent_get_next_property(m_component, kind)) {
        // All "X-" fields share one kind in libical, so their names must be compared as well.
        if ((kind != ICAL_X_PROPERTY || qstricmp(icalproperty_get_x_name(property), wanted) == 0) &&
            (role.isEmpty() || RoleOf(property) == role))
            found.push_back(property);
    }
    return found;
}

icalproperty* CalendarFields::Add(const QString& name, icalvalue* value)
{
    const QByteArray wanted = name.toUpper().toLatin1();
    icalproperty* property = icalproperty_new(icalproperty_string_to_kind(wanted));
    if (icalproperty_isa(property) == ICAL_X_PROPERTY)
        icalproperty_set_x_name(property, wanted);
    icalproperty_set_value(property, value);
    // From here the component owns the property, and the property its value; the returned pointer
    // is for adding parameters.
    icalcomponent_add_property(m_component, property);
    return property;
}

void CalendarFields::Remove(const QString& name, const QString& role)
{
    // `All` has finished its walk by now, so removing does not disturb the position that libical
    // keeps in the component. A removed property belongs to the caller, who must free it.
    for (icalproperty* property : All(name, role)) {
        icalcomponent_remove_property(m_component, property);
        icalproperty_free(property);
    }
}

QStringList CalendarFields::Texts(const QString& name) const
{
    QStringList texts;
    for (icalproperty* property : All(name)) {
        const icalvalue* value = icalproperty_get_value(property);
        if (!value)
            continue;
        if (icalvalue_isa(value) == ICAL_TEXT_VALUE)
            texts.append(WithBlanks(icalvalue_get_text(value)));
        else if (icalvalue_isa(value) == ICAL_X_VALUE)
            texts.append(WithBlanks(icalvalue_get_x(value)));
        else
            texts.append(Taken(icalvalue_as_ical_string_r(value)));
    }
    return texts;
}

void CalendarFields::SetTexts(const QString& name, const QStringList& texts)
{
    Remove(name);
    const icalvalue_kind kind = icalproperty_kind_to_value_kind(icalproperty_string_to_kind(name.toUpper().toLatin1()));
    for (const QString& text : texts) {
        // CRLF is replaced before a lone CR, or it would become two breaks. Empty texts are
        // skipped, so setting one deletes the field.
        const QByteArray bytes = text.toUtf8().replace("\r\n", "\n").replace('\r', '\n');
        if (bytes.isEmpty())
            continue;
        if (icalvalue* value = kind == ICAL_TEXT_VALUE ? icalvalue_new_text(bytes)
                               : kind == ICAL_X_VALUE  ? icalvalue_new_x(bytes)
                                                       : icalvalue_new_from_string(kind, bytes))
            Add(name, value);
    }
}

std::optional<QDateTime> CalendarFields::Instant(const QString& name) const
{
    const auto found = All(name);
    if (found.empty())
        return {};
    icaltimetype time = icalproperty_get_datetime_with_component(found.front(), m_component);
    if (!QDate::isValid(time.year, time.month, time.day))
        return {};
    // libical finds no zone when the file does not define the one that is named; the built-in
    // zones are then tried.
    if (icalparameter* tzid = icalproperty_get_first_parameter(found.front(), ICAL_TZID_PARAMETER);
        tzid && !time.zone && !time.is_date && !icaltime_is_utc(time))
        time.zone = ZoneNamed(icalparameter_get_tzid(tzid));
    // 9:00 in America/New_York on 15 January becomes 14:00 UTC. A time without a known zone is
    // taken as local, and a date as local midnight.
    const bool zoned = time.zone && !time.is_date;
    if (zoned)
        time = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
    const QDate date(time.year, time.month, time.day);
    // A leap second, 60, would make the `QTime` invalid.
    const QTime clock = time.is_date ? QTime(0, 0) : QTime(time.hour, time.minute, qMin(time.second, 59));
    if (!clock.isValid())
        return {};
    return zoned ? QDateTime(date, clock, Qt::UTC) : InstantOf(Moment(date, clock));
}

std::optional<Moment> CalendarFields::Time(const QString& name) const
{
    // A whole day is returned as written, without passing through an instant, so that no change of
    // zone can shift it to a neighbouring day.
    if (IsWholeDay(name)) {
        const auto found = All(name);
        const icaltimetype day = icalproperty_get_datetime_with_component(found.front(), m_component);
        return QDate::isValid(day.year, day.month, day.day) ? std::optional(Moment(QDate(day.year, day.month, day.day)))
                                                            : std::nullopt;
    }
    const auto instant = Instant(name);
    return instant ? std::optional(LocalMoment(*instant)) : std::nullopt;
}

bool CalendarFields::IsWholeDay(const QString& name) const
{
    const auto found = All(name);
    return !found.empty() && icalproperty_get_datetime_with_component(found.front(), m_component).is_date;
}

void CalendarFields::SetTime(const QString& name, Moment moment, bool wholeDay)
{
    if (!wholeDay)
        return SetTime(name, InstantOf(moment));
    Remove(name);
    Add(name, icalvalue_new_date(icaltime_from_string(moment.Date().toString(u"yyyyMMdd").toLatin1())));
}

void CalendarFields::SetTime(const QString& name, const QDateTime& instant)
{
    // The old field goes with its parameters, so no TZID is left beside a time now given in UTC.
    Remove(name);
    const QString text = instant.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'");
    Add(name, icalvalue_new_datetime(icaltime_from_string(text.toLatin1())));
}

QList<Person> CalendarFields::People(const QString& name, const QString& role) const
{
    QList<Person> people;
    for (icalproperty* property : All(name, role)) {
        icalparameter* shown = icalproperty_get_first_parameter(property, ICAL_CN_PARAMETER);
        const QString address = Taken(icalproperty_get_value_as_string_r(property));
        // An address that is no "mailto:" reads as empty, and `SetPeople` writes an empty one as
        // `NoAddress`, so a person without an address survives the round trip.
        people.append({shown ? icalparameter_get_cn(shown) : "",
                       address.startsWith("mailto:", Qt::CaseInsensitive) ? address.mid(7) : QString()});
    }
    return people;
}

void CalendarFields::SetPeople(const QString& name, const QString& role, const QList<Person>& people)
{
    // Just the people of this role are replaced: setting the optional attendees keeps the required
    // ones. An empty role replaces everyone in the field.
    Remove(name, role);
    for (const Person& person : people) {
        const QString address = person.address.isEmpty() ? NoAddress : "mailto:" + person.address;
        icalproperty* property = Add(name, icalvalue_new_caladdress(address.toUtf8()));
        if (!person.name.isEmpty())
            icalproperty_add_parameter(property, icalparameter_new_cn(person.name.toUtf8()));
        if (!role.isEmpty())
            icalproperty_set_parameter_from_string(property, "ROLE", role.toLatin1());
    }
}

}
