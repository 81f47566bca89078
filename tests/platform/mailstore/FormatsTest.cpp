/*
 * Delivers hand-written vCard, iCalendar and mail files into the folders of a fresh store and
 * checks the properties read from them, then sets properties, saves, and checks what was written.
 * Expected times are readings of the fixture's Berlin clock, so a time given in UTC or in another
 * zone comes out shifted; one test switches to New York and a fixed clock instead. Checks after a
 * save either fetch the item again by its id or look at the raw text, because unknown fields and
 * neighbouring entries have to survive there too.
 */
#include "StoreTest.h"
#include "platform/system/Clock.h"

namespace vm {

using testing::HasSubstr;

TEST_F(StoreTest, CardsOfEveryVersionAreReadFromOneFile)
{
    // Four cards stand side by side here. The one nested under AGENT is not counted, and the
    // second breaks off without an END line yet still takes a place of its own.
    const Items cards =
        Deliver(DefaultFolder::Contacts, "phone.VCF",
                "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                "N;CHARSET=ISO-8859-2;QUOTED-PRINTABLE:Dvo=F8=E1k;Jan\r\n"
                "NOTE;ENCODING=QUOTED-PRINTABLE:one=0D=0At=\r\nwo C:\\new\r\n"
                "AGENT:\r\nBEGIN:VCARD\r\nTEL;WORK:0\r\nEND:VCARD\r\n"
                "TEL;WORK;FAX:1\r\nTEL;WORK;VOICE:2\r\nORG:M\xFCller\r\nEND:VCARD\r\n"
                "begin:vcard\nVERSION:3.0\nFN:Broken off\n"
                "BEGIN:VCARD\nVERSION:3.0\nFN:Zo\xC3\n \xAB Lee\nitem1.TEL:3\nitem1.X-ABLabel:_$!<Mobile>!$_\n"
                "item2.ADR;type=WORK;type=pref:;;1 High St\\nUnit 2;Bath\\; Avon;;BA1;UK\n"
                "EMAIL:a@example.org\nEMAIL;TYPE=HOME:b@example.org\nEND:VCARD\n"
                "BEGIN:VCARD\nVERSION:4.0\nFN:Eve\nBDAY:19850412\nGENDER:F;woman\n"
                "TEL;VALUE=uri;TYPE=\"voice,home\";X-A=\"b:c\":tel:+44-4\nEND:VCARD");
    ASSERT_EQ(cards.Count(), 4);
    // The trailing "=" joins "t" and "wo" into "two", and =0D=0A becomes a single line feed, while
    // the backslash in C:\new stays, since version 2.1 has no \n escape. The agent's number 0 must
    // not displace the outer card's 2. ORG names no charset and its byte FC is not valid UTF-8,
    // yet it has to be read as "ü".
    ExpectProperties(*cards.Open(0), {{"FileAs", "Dvořák, Jan"},
                                      {"Body", "one\ntwo C:\\new"},
                                      {"BusinessFaxNumber", "1"},
                                      {"BusinessTelephoneNumber", "2"},
                                      {"CompanyName", "Müller"}});
    // The broken card fails when it is opened, not when the folder is read, so the cards after it
    // stay reachable under their own indexes.
    EXPECT_THROW(cards.Open(1), MailError);
    // The fold falls inside a character: C3 ends one line and AB starts the next, so lines must be
    // joined as bytes before they are decoded. The item1 prefix ties the label to its number,
    // which makes it the mobile one. In the address "\n" is a line break and "\;" a plain
    // semicolon, so "Bath; Avon" remains one component.
    ExpectProperties(*cards.Open(2), {{"FullName", "Zoë Lee"},
                                      {"MobileTelephoneNumber", "3"},
                                      {"MailingAddress", "1 High St\nUnit 2\nBath; Avon BA1\nUK"},
                                      {"Email2Address", "b@example.org"}});
    // The colon inside the quoted X-A parameter must not be taken for the start of the value. The
    // last card also has no line break after its END line.
    ExpectProperties(*cards.Open(3), {{"Birthday", "12/04/1985"}, {"Gender", "1"}, {"HomeTelephoneNumber", "+44-4"}});
}

TEST_F(StoreTest, SavingACardKeepsUnknownFieldsAndItsNeighbours)
{
    // The fold and the empty line after the picture data are part of the bytes compared below, so
    // tidying up the unknown fields while saving would fail the test.
    const QByteArray unknown = "PHOTO;BASE64:\r\n AAAA\r\n\r\nX-PET;KIND=cat:Tom\r\n";
    const QByteArray neighbour = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Eve\r\nEND:VCARD\r\n";
    const ItemPointer card =
        Deliver(DefaultFolder::Contacts, "two.vcf",
                "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Ann\r\nFN:Ann Lee\r\n" + unknown + "END:VCARD\r\n" + neighbour)
            .Open(0);
    // Changing one part of the name has to carry over to the full name, which the file gave
    // separately as "Ann Lee".
    card->Set("FirstName", "Zoë");
    card->Set("Body", "a=b\nc");
    card->Save();

    ExpectProperties(*Reread(*card), {{"FullName", "Zoë Lee"}, {"Body", "a=b\nc"}});
    EXPECT_TRUE(ReadFile(card->Path()).contains(unknown));
    EXPECT_TRUE(ReadFile(card->Path()).endsWith(neighbour));
}

TEST_F(StoreTest, AContactIsWrittenInTheStandardFields)
{
    // The body holds a line that reads END:VCARD. Written with a real line break it would end the
    // card early, so the break has to go out as the two characters \n.
    const ItemPointer card = Saved(DefaultFolder::Contacts, {{"FullName", "Mary Ann Lee"},
                                                             {"Title", "Dr"},
                                                             {"BusinessAddressCity", "Bath"},
                                                             {"BusinessTelephoneNumber", "1"},
                                                             {"Body", "x\r\nEND:VCARD"}});
    // The line feed before and the carriage return after make these matches cover whole lines. In
    // N the order is family, given, middle, prefix, suffix: "Mary Ann" stays one given name and
    // the middle name is left empty.
    for (const char* line : {"\nFN:Mary Ann Lee\r", "\nN:Lee;Mary Ann;;Dr;\r", "\nADR;TYPE=WORK:;;;Bath;;;\r",
                             "\nTEL;TYPE=WORK:1\r", "\nNOTE:x\\nEND:VCARD\r"})
        EXPECT_THAT(card->Content().toStdString(), HasSubstr(line));
}

TEST_F(StoreTest, EventsAreReadOnTheLocalClockAndSavedWithWhatWeDoNotKnow)
{
    const Items events = Deliver(DefaultFolder::Calendar, "all.ics", R"(BEGIN:VCALENDAR
BEGIN:VTIMEZONE
TZID:Head Office
BEGIN:STANDARD
DTSTART:19700101T000000
TZOFFSETFROM:+0530
TZOFFSETTO:+0530
END:STANDARD
END:VTIMEZONE
BEGIN:VEVENT
UID:1
DTSTART;TZID=Head Office:20300110T120000
DURATION:PT45M
RRULE:FREQ=WEEKLY
FUTURE-FIELD;WITH=this:kept
BEGIN:VALARM
TRIGGER:-PT1H
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:1
RECURRENCE-ID:20300117T063000Z
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART;TZID=America/New_York:20300710T090000
DTEND:20300710T140000Z
END:VEVENT
BEGIN:VEVENT
UID:3
DTSTART;VALUE=DATE:20301224
END:VEVENT
END:VCALENDAR
)");
    // Four VEVENT blocks give three items: the one with a RECURRENCE-ID shares UID 1 with the
    // weekly event and belongs to it.
    ASSERT_EQ(events.Count(), 3);
    // The file's own zone is 5:30 ahead of UTC, so 12:00 there is 06:30 UTC and 07:30 in Berlin in
    // winter. Adding 45 minutes gives the end, 08:15.
    ExpectProperties(*events.Open(0), {{"Start", "10/01/2030 07:30:00"},
                                       {"End", "10/01/2030 08:15:00"},
                                       {"IsRecurring", "True"},
                                       {"ReminderMinutesBeforeStart", "60"}});
    // 09:00 in New York in July is 13:00 UTC, or 15:00 in Berlin. The end is given in UTC as
    // 14:00, so the length is right only if both are compared as instants.
    ExpectProperties(*events.Open(1), {{"Start", "10/07/2030 15:00:00"}, {"Duration", "60"}});
    // A date without an end lasts one day, and the end is the day after, not the last day itself.
    ExpectProperties(*events.Open(2), {{"Start", "24/12/2030"}, {"End", "25/12/2030"}, {"AllDayEvent", "True"}});

    events.Open(0)->Set("Subject", "Review");
    events.Open(0)->Save();
    for (const char* kept :
         {"\nFUTURE-FIELD;WITH=this:kept", "TZID=Head Office:20300110T120000", "RECURRENCE-ID", "UID:3"})
        EXPECT_THAT(ReadFile(events.Open(0)->Path()).toStdString(), HasSubstr(kept));
}

TEST_F(StoreTest, AnAppointmentsTimesAgreeWhateverWasSetFirst)
{
    const QString start = "01/07/2030 09:00:00";
    // Saved walks a map sorted by name, so Duration, End and AllDayEvent are set before Start
    // whatever the order written here. 09:00 in Berlin in July is 07:00 UTC, and 90 minutes on is
    // 08:30. With no length given, 30 minutes are used; an end before the start gives a length of
    // zero. 02:30 on 31 March 2030 is skipped by the clock change and is taken as 01:30 UTC, which
    // the clock shows as 03:30.
    const std::pair<PropertyTexts, const char*> cases[]{
        {{{"Duration", "90"}, {"Start", start}}, "DTEND:20300701T083000Z"},
        {{{"Start", start}}, "DTSTART:20300701T070000Z\r\nDTEND:20300701T073000Z"},
        {{{"End", "01/07/2030 08:00:00"}, {"Start", start}}, "DURATION:PT0S"},
        {{{"AllDayEvent", "True"}, {"Start", start}}, "DTSTART;VALUE=DATE:20300701\r\nDTEND;VALUE=DATE:20300702"},
        {{{"Start", "31/03/2030 02:30:00"}}, "DTSTART:20300331T013000Z\r\nDTEND:20300331T020000Z"},
    };
    for (const auto& [properties, written] : cases)
        EXPECT_THAT(Saved(DefaultFolder::Calendar, properties)->Content().toStdString(), HasSubstr(written));
}

/// Taken in the second of the two hours that read alike when the clocks go back, a stamp is still the instant it was
/// taken; a typed reading of that hour means the first of the two.
TEST_F(StoreTest, StampsOfTheRepeatedHourAreTheInstantsTheyWereTaken)
{
    UseTimeZone("America/New_York");
    // New York's clocks go back at 06:00 UTC that day, so 06:30 UTC is the second 01:30, five
    // hours behind UTC.
    ReplaceClockByInstants([] { return QDateTime({2027, 11, 7}, {6, 30}, Qt::UTC); });
    const auto restoreClock = qScopeGuard([] { ReplaceClock({}); });

    const std::string event =
        Saved(DefaultFolder::Calendar, {{"Start", "07/11/2027 01:30:00"}})->Content().toStdString();
    for (const char* field : {"CREATED", "DTSTAMP", "LAST-MODIFIED"})
        EXPECT_THAT(event, HasSubstr(field + std::string(":20271107T063000Z\r")));
    // The typed 01:30 is the first one, four hours behind UTC: 05:30 UTC, with the end 30 minutes
    // later.
    EXPECT_THAT(event, HasSubstr("DTSTART:20271107T053000Z\r\nDTEND:20271107T060000Z"));

    const ItemPointer mail = Saved(DefaultFolder::Drafts, {{"FlagDueBy", "07/11/2027 01:30:00"}});
    EXPECT_THAT(mail->Content().toStdString(), HasSubstr("Date: 07 Nov 2027 01:30:00 -0500"));
    EXPECT_THAT(mail->Content().toStdString(), HasSubstr("Reply-By: 07 Nov 2027 01:30:00 -0400"));
}

TEST_F(StoreTest, ADeliveredMessageIsDecodedAndMarkingItReadLeavesItsBytes)
{
    const QByteArray bytes = R"(Received: from a by b; Tue, 1 Jan 2030 10:05:00 +0000
Date: Tue, 1 Jan 2030 05:00:00 -0500
From: =?iso-8859-1?Q?J=F6rg?= <j@example.org>
Subject: Re: =?koi8-r?B?8NLJ18XU?=
Content-Type: multipart/mixed; boundary=a

--a
Content-Type: multipart/related; boundary=b

--b
Content-Type: text/html; charset=windows-1250
Content-Transfer-Encoding: quoted-printable

<style>p {}</style><p>Dvo=F8&aacute;k &amp;
 Co</p>Bye
--b
Content-Type: image/png; name*=utf-8''gr%C3%BCn.png
Content-Transfer-Encoding: base64

AAEC
--b--
--a
Content-Type: message/rfc822

Subject: Inner

Hidden
--a--
)";
    const ItemPointer mail = Deliver(DefaultFolder::Inbox, "new/17.host", bytes).Open(0);
    // 05:00 at -0500 is 10:00 UTC, or 11:00 in Berlin, and the receipt time comes from the
    // Received line five minutes later. The style sheet is left out of the body, the fold before
    // "Co" counts as one blank, and the end of the paragraph becomes a line break.
    ExpectProperties(*mail, {{"Subject", "Re: Привет"},
                             {"SenderName", "Jörg"},
                             {"SentOn", "01/01/2030 11:00:00"},
                             {"ReceivedTime", "01/01/2030 11:05:00"},
                             {"Body", "Dvořák & Co\nBye"},
                             {"UnRead", "True"}});
    const std::vector<Attachment> attachments = mail->Attachments();
    ASSERT_EQ(attachments.size(), 2U);
    EXPECT_EQ(attachments[0].fileName, "grün.png");
    // The length is given because the content starts with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(attachments[0].content, QByteArray("\0\1\2", 3));
    EXPECT_TRUE(attachments[1].content.contains("Hidden"));

    mail->Set("UnRead", "False");
    mail->Save();
    // The read mark lives in the file's place and name, from new/ to cur/ with the flag S, which
    // is how the content can stay the same to the byte.
    EXPECT_TRUE(mail->Path().endsWith("/cur/17.host:2,S"));
    EXPECT_EQ(Reread(*mail)->Content(), bytes);

    mail->Set("Body", "Shorter");
    // The line feed in the subject must not reach the header block as it is, or the rest would
    // become a Bcc header.
    mail->Set("Subject", "One\nBcc: line");
    mail->Save();
    ExpectProperties(*Reread(*mail), {{"Body", "Shorter"}, {"BCC", ""}, {"SenderName", "Jörg"}});
    EXPECT_EQ(Reread(*mail)->Attachments().size(), 2U);
}

}
