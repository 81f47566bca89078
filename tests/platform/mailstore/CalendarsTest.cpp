/*
 * Delivers calendar files as other programs write them and checks which items they yield, and
 * saves items to check the text that is written. Deliver puts a file into a default folder and
 * returns the folder's items; Saved creates an item from property texts. The expected times are
 * local ones, one hour ahead of UTC in winter and two in summer, so the tests depend on that time
 * zone.
 */
#include "StoreTest.h"

// Calendars in the forms that calendar programs and phones write them.
namespace vm {

using testing::HasSubstr;

namespace {

QByteArray Calendar(const QByteArray& entries)
{
    // The entries must end with a line break of their own, because END follows them directly; the
    // same holds for the fields of an event.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n" + entries + "END:VCALENDAR\r\n";
}

QByteArray Event(const QByteArray& uid, const QByteArray& fields)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + fields + "END:VEVENT\r\n";
}

}

TEST_F(StoreTest, AZoneNamedByAPathIsFoundByItsLastPartsWhenTheFileDefinesNone)
{
    // The programs put different prefixes before the same zone, one of them in quotes. 09:00 in
    // New York in July is 13:00 UTC and so 15:00 local time.
    const QByteArray zones[]{
        "/mozilla.org/20070129_1/America/New_York",
        "/softwarestudio.org/Olson_20011030_5/America/New_York",
        "/freeassociation.sourceforge.net/Tzfile/America/New_York",
        "/citadel.org/20190914_1/America/New_York",
        "\"/mozilla.org/20050126_1/America/New_York\"",
        "America/New_York",
    };
    // Each zone also serves as the UID of its event, which keeps the events apart.
    QByteArray entries;
    for (const QByteArray& zone : zones)
        entries +=
            Event(zone, "DTSTART;TZID=" + zone + ":20300710T090000\r\nDTEND;TZID=" + zone + ":20300710T100000\r\n");
    // This name has three parts, so taking just the last two would miss it. 09:00 in Buenos Aires
    // is 12:00 UTC, or 14:00 local time.
    entries += Event("3", "DTSTART;TZID=/mozilla.org/20070129_1/America/Argentina/Buenos_Aires:20300710T090000\r\n");
    entries += Event("4", "DTSTART;TZID=/nowhere.example/Atlantis/Capital:20300710T090000\r\n");
    const Items events = Deliver(DefaultFolder::Calendar, "zones.ics", Calendar(entries));
    // The two extra events are those added after the loop. Items keep the order of the file, which
    // the indexes below rely on.
    ASSERT_EQ(events.Count(), std::ssize(zones) + 2);
    for (int index = 0; index < std::ssize(zones); ++index) {
        SCOPED_TRACE(zones[index].toStdString());
        ExpectProperties(*events.Open(index), {{"Start", "10/07/2030 15:00:00"}, {"End", "10/07/2030 16:00:00"}});
    }
    ExpectProperties(*events.Open(std::ssize(zones)), {{"Start", "10/07/2030 14:00:00"}});
    // A zone that nobody knows leaves the time as it stands, as one without a zone.
    ExpectProperties(*events.Open(std::ssize(zones) + 1), {{"Start", "10/07/2030 09:00:00"}});
}

TEST_F(StoreTest, ADayWithoutATimeIsWrittenAsADayAndReadBackAsOne)
{
    // 1440 minutes are one day. The end of an all-day event is the first day after it, so a single
    // 24 December ends on the 25th.
    const ItemPointer event = Saved(DefaultFolder::Calendar, {{"Duration", "1440"}, {"Start", "24/12/2030"}});
    EXPECT_THAT(event->Content().toStdString(), HasSubstr("DTSTART;VALUE=DATE:20301224\r\n"));
    EXPECT_THAT(event->Content().toStdString(), HasSubstr("DTEND;VALUE=DATE:20301225\r\n"));
    ExpectProperties(*event, {{"AllDayEvent", "True"}, {"Start", "24/12/2030"}, {"End", "25/12/2030"}});

    // An end given as a day is written as it stands: from the 24th to the 26th covers two days.
    const ItemPointer two = Saved(DefaultFolder::Calendar, {{"End", "26/12/2030"}, {"Start", "24/12/2030"}});
    EXPECT_THAT(two->Content().toStdString(), HasSubstr("DTEND;VALUE=DATE:20301226\r\n"));
    // A time of day, midnight or not, keeps the appointment timed, and reads back as that time.
    for (const QString start : {"24/12/2030 00:00:01", "24/12/2030 00:00:00", "2030-12-24T00:00"}) {
        SCOPED_TRACE(start.toStdString());
        const ItemPointer timed = Saved(DefaultFolder::Calendar, {{"Duration", "30"}, {"Start", start}});
        EXPECT_THAT(timed->Content().toStdString(), testing::Not(HasSubstr("VALUE=DATE")));
        ExpectProperties(*timed, {{"AllDayEvent", "False"}, {"Duration", "30"}});
    }
    // Without a duration or an end, a timed appointment lasts 30 minutes.
    ExpectProperties(*Saved(DefaultFolder::Calendar, {{"Start", "24/12/2030 00:00:00"}}),
                     {{"Start", "24/12/2030 00:00:00"}, {"End", "24/12/2030 00:30:00"}});
    // Only "all day" makes a midnight a day.
    const ItemPointer allDay = Saved(DefaultFolder::Calendar, {{"AllDayEvent", "True"}, {"Start", "24/12/2030 00:00"}});
    EXPECT_THAT(allDay->Content().toStdString(), HasSubstr("DTSTART;VALUE=DATE:20301224\r\n"));

    // A diary entry of a day stays one; a timed one keeps its midnight.
    EXPECT_THAT(Saved(DefaultFolder::Journal, {{"Start", "24/12/2030"}})->Content().toStdString(),
                HasSubstr("DTSTART;VALUE=DATE:20301224\r\n"));
    // An entry that has a start but no end goes by the same rule: a time in the text keeps it
    // timed.
    ExpectProperties(*Saved(DefaultFolder::Journal, {{"Start", "24/12/2030 00:00:00"}}),
                     {{"Start", "24/12/2030 00:00:00"}});

    // A completion is always a moment in the format, so its day is written as its midnight.
    const ItemPointer task =
        Saved(DefaultFolder::Tasks,
              {{"DateCompleted", "23/12/2030"}, {"DueDate", "24/12/2030"}, {"StartDate", "20/12/2030"}});
    EXPECT_THAT(task->Content().toStdString(), HasSubstr("DUE;VALUE=DATE:20301224\r\n"));
    EXPECT_THAT(task->Content().toStdString(), HasSubstr("DTSTART;VALUE=DATE:20301220\r\n"));
    // Midnight of 23 December in local winter time is 23:00 UTC on the 22nd, hence the earlier day
    // in the file.
    EXPECT_THAT(task->Content().toStdString(), HasSubstr("COMPLETED:20301222T230000Z\r\n"));
    // The completion reads back with a time because it was stored as a moment, while the two
    // others remain days.
    ExpectProperties(
        *task, {{"DateCompleted", "23/12/2030 00:00:00"}, {"DueDate", "24/12/2030"}, {"StartDate", "20/12/2030"}});
}

TEST_F(StoreTest, APhonesCalendarOfTheOldVersionIsReadWithItsQuotedPrintableTexts)
{
    // The old version marks the encoding in two ways, with and without "ENCODING=". A "=" at the
    // end of a line joins it to the next, and =DF is "ß" in ISO-8859-1 but would be broken UTF-8,
    // so the named character set has to be used.
    const Items events =
        Deliver(DefaultFolder::Calendar, "phone.vcs",
                "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n"
                "SUMMARY;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Gr=C3=BC=C3=9Fe =\r\naus K=C3=B6ln\r\n"
                "DESCRIPTION;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Stra=DFe 1=0D=0AC:\\Daten\r\n"
                "DTSTART:20300710T090000Z\r\nDTEND:20300710T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(events.Count(), 1);
    // The encoded line break becomes a plain "\n", and the backslash in "C:\Daten" stays, since it
    // is not an escape here.
    ExpectProperties(*events.Open(0), {{"Subject", "Grüße aus Köln"},
                                       {"Body", "Straße 1\nC:\\Daten"},
                                       {"Start", "10/07/2030 11:00:00"},
                                       {"End", "10/07/2030 12:00:00"}});
}

TEST_F(StoreTest, ACalendarWithNothingToImportHoldsNoItemsAndNoneIsDamaged)
{
    // A time zone is a complete component but no entry, so a file with nothing else counts as
    // empty and not as damaged.
    const QByteArray zoneOnly = Calendar("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\n"
                                         "DTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
                                         "END:STANDARD\r\nEND:VTIMEZONE\r\n");
    for (const QByteArray& file : {Calendar({}), zoneOnly}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(Deliver(DefaultFolder::Calendar, "empty.ics", file).Count(), 0);
    }
    // This calendar lacks its END line. It must show up as one item that fails to open, so that a
    // broken file is not mistaken for an empty one.
    EXPECT_EQ(Deliver(DefaultFolder::Calendar, "empty.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n").Count(), 1);
    EXPECT_THROW(m_store.GetDefaultFolder(DefaultFolder::Calendar).ReadItems().Open(0), MailError);
}

TEST_F(StoreTest, ACalendarFolderHoldsItsEventsAndTasksButNoJournalEntry)
{
    // One file holds an event, a diary entry and a task. The diary entry is passed over without
    // leaving a gap, so the task follows the event directly.
    const Items items = Deliver(
        DefaultFolder::Calendar, "mixed.ics",
        Calendar(Event("1", "DTSTART:20300710T090000Z\r\nSUMMARY:  Two spaces before, one after \r\n") +
                 "BEGIN:VJOURNAL\r\nUID:2\r\nDTSTART:20300710T090000Z\r\nSUMMARY:A diary line\r\nEND:VJOURNAL\r\n" +
                 "BEGIN:VTODO\r\nUID:3\r\nSUMMARY:Call back\r\nEND:VTODO\r\n"));
    ASSERT_EQ(items.Count(), 2);
    // Spaces at both ends of a text belong to it and survive the reading.
    ExpectProperties(*items.Open(0), {{"Subject", "  Two spaces before, one after "}});
    ExpectProperties(*items.Open(1), {{"Subject", "Call back"}});
}

}
