/*
 * Moves contacts, activities and user rows between the data tables and the mail store's folders,
 * and checks what arrives, what is refused and what the user is told. Tests work either through
 * the Export and Import windows, which In opens and closes around a piece of work, or straight
 * through RunExport and RunImport, whose outcome and listener report the counts and the failures.
 * A run needs a folder, a table and pairs of an Outlook property with a table field. Expected
 * dialogs and messages are queued in order before the click that brings them up. Exported files
 * are also read by an address book, a calendar program or libical, so that the two directions
 * cannot merely agree with each other.
 */
#include "OutlookTest.h"
#include "foundation/data/Definitions.h"
#include "outlook/Runs.h"
#include "platform/mailstore/Texts.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/Passwords.h"
#include "support/OtherPrograms.h"

#include <QTimeZone>

#include <libical/ical.h>

#include <set>

namespace vm::outlook {

using testing::ElementsAre;

namespace {

// The Outlook property stands first, the table field second. Customer Name and Contact Name
// together are the key by which Stored finds a contact, so an import of contacts needs both pairs.
const std::vector<FieldPair> ContactPairs{
    {"CompanyName", "Customer Name"}, {"FullName", "Contact Name"}, {"BusinessTelephoneNumber", "Business Phone"}};

// Makes one vCard that ends with a line break, so that several can be joined into one file. `more`
// has to end its own lines, or END:VCARD would be joined to its last one.
QByteArray Card(const QByteArray& company, const QByteArray& name, const QByteArray& more = {})
{
    return "BEGIN:VCARD\nVERSION:3.0\nORG:" + company + "\nFN:" + name + '\n' + more + "END:VCARD\n";
}

}

// Starts from two contacts, so an export of the table finds 2 unless the test adds rows, and
// imports can meet keys that are already taken.
class Exchange : public OutlookTest {
protected:
    Exchange()
    {
        // Title is in none of the pairs that export this contact, which lets a test see whether an
        // overwriting import keeps the fields it was not given.
        Add(Contacts::Table, {{Contacts::CustomerName, "Acme"},
                              {Contacts::ContactName, "Ann Lee"},
                              {Contacts::Title, "Buyer"},
                              {Contacts::BusinessPhone, "555 0101"},
                              {Contacts::Birthday, Moment({1980, 5, 1})}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Birch & Co"}, {Contacts::ContactName, "Zoë Brandt"}});
    }

    /// Works in the window of "Export" or "Import", and closes it.
    void In(const QString& verb, const std::function<void(QWidget&)>& work)
    {
        // The verb makes both names: "Export" gives the window olExport and the menu entry
        // mnuExport. `work` must leave the window open, since Cancelf is pressed after it.
        User.ExpectDialog("ol" + verb, [&](QWidget& window) {
            work(window);
            Click(window, "Cancelf");
        });
        Menu("mnu" + verb);
    }

    // Chooses the folder and the table first, so that the dialog for each pair opens with both
    // already set.
    void Build(QWidget& window, const QString& folder, const QString& table, const std::vector<FieldPair>& pairs)
    {
        ClickNode(window, folder);
        Choose(window, "dDataName", table);
        for (const FieldPair& pair : pairs) {
            // The handler holds `pair` by reference, so the click that opens the dialog has to
            // come in the same round of the loop.
            User.ExpectDialog("olImpFld", [&](QWidget& dialog) {
                Choose(dialog, "SourceField", pair.OutlookField);
                Choose(dialog, "DestField", pair.TableField);
                Screenshot(dialog, "olImpFld");
                Click(dialog, "Savef");
            });
            Click(window, "SubButton_0");
        }
    }

    // The expectation must stand before the click. Messages queued earlier by the test are met
    // first, which lets a run show several boxes and end with this one.
    void ClickFor(QWidget& window, const QString& button, MessageNumber message, Answer answer = Answer::Ok)
    {
        User.Expect(message, answer);
        Click(window, button);
    }

    // Imports without the window and reads the folder anew at each call. With no listener the run
    // goes on past failed items.
    static RunOutcome ImportContacts(const Specification& specification, const RunListener& listener = {})
    {
        return RunImport(Default(DefaultFolder::Contacts).ReadItems(), specification, DataDb(), listener);
    }
};

TEST_F(Exchange, ContactsGoOutAndAChangedNumberComesBack)
{
    std::vector<FieldPair> pairs = ContactPairs;
    pairs.push_back({"Birthday", "Birthday"});
    LogIn();
    In("Export", [&](QWidget& window) {
        Build(window, "Contacts", Contacts::Table, pairs);
        Type(window, "ExportSpecName", "Ann's contacts");
        ClickFor(window, "SaveSpec", Msg::ExportSpecificationSaved);
    });
    // The window is opened afresh, so that the pairs come from the stored specification and not
    // from what was left on the screen.
    In("Export", [&](QWidget& window) {
        Choose(window, "ExportSpecName", "Ann's contacts");
        // The pairs come back in the order of their Outlook names: Birthday,
        // BusinessTelephoneNumber, CompanyName, FullName. The column shows the table fields that
        // belong to them.
        EXPECT_THAT(ColumnOf(window, 2), ElementsAre("Birthday", "Business Phone", "Customer Name", "Contact Name"));
        ClickNode(window, "Contacts");
        ClickFor(window, "Exportf", Msg::OutlookExportFinished);
        EXPECT_TRUE(
            User.LastText().endsWith("\n2 items found in Velmora table.\n2 records added to Outlook database.\n"));
        Screenshot(window, "olExport");
    });
    const QDir work(TemporaryFile({}));
    const std::string card = AddressBookShows(work, Default(DefaultFolder::Contacts).Path(), "Lee");
    EXPECT_THAT(card, testing::HasSubstr("Ann Lee"));
    EXPECT_THAT(card, testing::HasSubstr("Acme"));
    EXPECT_THAT(card, testing::HasSubstr("555 0101"));
    // A birthday is a day, in the card as in every address book.
    EXPECT_THAT(card, testing::HasSubstr("1980-05-01"));
    EXPECT_THAT(card, testing::Not(testing::HasSubstr("00:00")));

    Items cards = Default(DefaultFolder::Contacts).ReadItems();
    // Sorted by full name, Ann Lee comes before Zoë Brandt, so item 0 is the card with the phone
    // number.
    cards.Sort("FullName", false);
    const QString file = cards.Open(0)->Path();
    // Changes the card's bytes in place, as another program would that edits just the number.
    WriteAtomically(file, ReadFile(file).replace("555 0101", "555 0199"), QFileInfo(file).path());
    // Taken before the import and changed in one field, so the comparison below also fails if the
    // import alters a field that has no pair, such as Title.
    RecordValues expected = Stored(Contacts::Table, {"Acme", "Ann Lee"}).Texts();
    expected[Contacts::BusinessPhone] = "555 0199";

    In("Import", [&](QWidget& window) {
        // The tree fills a folder when it is expanded; until then the node has no children.
        EXPECT_EQ(NodeOf(window, "Contacts").childCount(), 0);
        NodeOf(window, "Contacts").setExpanded(true);
        EXPECT_THAT(ChildrenOf(NodeOf(window, "Contacts")), ElementsAre("Brandt, Zoë", "Lee, Ann"));
        Build(window, "Contacts", Contacts::Table, pairs);
        // Both contacts are in the table already, and without OverWrite their keys would be
        // refused as taken. The message counts overwritten rows as added, while the table stays at
        // 2.
        Click(window, "OverWrite");
        ClickFor(window, "Importf", Msg::OutlookImportFinished);
        EXPECT_TRUE(User.LastText().endsWith("\n2 items found in folder.\n2 records added to Velmora database.\n"));
        Screenshot(window, "olImport");
    });
    EXPECT_EQ(Stored(Contacts::Table, {"Acme", "Ann Lee"}).Texts().Texts(), expected.Texts());
    EXPECT_EQ(CountOf(Contacts::Table), 2);
}

// Damages one page of the data file and lets the export run into it. The run must end with the
// repair and not start over, since a second pass would write the first cards again.
TEST_F(Exchange, AnExportThatMeetsDamageEndsWithTheRepairAndWritesNoItemTwice)
{
    DataDb().Transact([] {
        for (int number = 1; number <= 400; ++number) {
            // Four digits keep the markers apart: "Marker 0300" occurs in one contact alone.
            // Repeated eight times it makes 96 characters, which spreads the rows over many pages.
            const QString marker = QStringLiteral("Marker %1 ").arg(number, 4, 10, QChar('0')).repeated(8);
            Add(Contacts::Table, {{Contacts::CustomerName, "Cedar"},
                                  {Contacts::ContactName, QStringLiteral("Person %1").arg(number, 4, 10, QChar('0'))},
                                  {Contacts::Comments, marker}});
        }
    });
    const QString path = DataDb().Path();
    // The file is closed before it is damaged, so that no open connection goes on working from
    // pages it has already read.
    CloseDatabases();
    SmashPageHolding(path, "Marker 0300");
    ASSERT_TRUE(OpenDefinitionsDatabase());
    LogIn();
    In("Export", [&](QWidget& window) {
        Build(window, "Contacts", Contacts::Table, ContactPairs);
        ClickNode(window, "Contacts");
        // The three boxes come in this order: the question whether to repair, the report of lost
        // rows, and the end of the interrupted work.
        User.Expect(Msg::RepairDamagedDatabase, Answer::Yes);
        User.Expect("rows of these tables were lost");
        User.Expect(Msg::WorkEndedWithRepair);
        Click(window, "Exportf");
    });
    User.Verify();
    EXPECT_TRUE(User.LastText().contains("\u2022 written to a file or a mail folder\n\n"))
        << User.LastText().toStdString();
    // An empty list means that the integrity check found nothing in the repaired file.
    EXPECT_EQ(Database::CheckIntegrity(DataDb().Path()), QStringList());
    QStringList names;
    const Items cards = Default(DefaultFolder::Contacts).ReadItems();
    for (int item = 0; item < cards.Count(); ++item)
        names << cards.Open(item)->Get("FullName");
    // How many cards went out before the damage was met is not fixed, so the test asks for at
    // least one and for no name twice. A repeated name would make the set smaller than the list.
    EXPECT_GT(names.size(), 0);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "a contact went out twice";
}

TEST_F(Exchange, ScheduledActivitiesKeepTheirTimesAlsoAtMidnight)
{
    // Customer and start time are the key of a scheduled activity. The second one starts at 00:00,
    // the time that could be mistaken for a bare date.
    const Key morning{"Acme", Moment({2030, 7, 1}, {9, 30})};
    const Key midnight{"Birch & Co", Moment({2030, 7, 2})};
    for (const auto& [key, minutes] : {std::pair{morning, 45}, {midnight, 30}}) {
        Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, key[0]},
                                         {ScheduledActivities::SchedDateTime, key[1]},
                                         {ScheduledActivities::Description, "Visit " + key[0].Text()},
                                         {ScheduledActivities::Duration, minutes},
                                         {ScheduledActivities::Notes, RtfFromPlainText("Bring the\ndrawings")}});
    }
    // Body and Duration have to stay the first two, because the way back removes them by position.
    const std::vector<FieldPair> pairs{{"Body", "Notes"},
                                       {"Duration", "Duration"},
                                       {"Location", "Customer Name"},
                                       {"Start", "SchedDateTime"},
                                       {"Subject", "Description"}};
    LogIn();
    In("Export", [&](QWidget& window) {
        Build(window, "Calendar", ScheduledActivities::Table, pairs);
        ClickFor(window, "Exportf", Msg::OutlookExportFinished);
    });
    Items events = Default(DefaultFolder::Calendar).ReadItems();
    // Puts the morning of 1 July at index 0 and midnight of 2 July at index 1.
    events.Sort("Start", false);
    // No pair gives the end; it follows from start and duration: 09:30 plus 45 minutes is 10:15.
    EXPECT_EQ(events.Open(0)->Get("End"), "01/07/2030 10:15:00");
    const ItemPointer atMidnight = events.Open(1);
    // A start written as a bare date would make this a whole-day event in a calendar, and its 30
    // minutes would be lost.
    EXPECT_THAT(ReadFile(atMidnight->Path()).toStdString(), testing::Not(testing::HasSubstr("VALUE=DATE")));
    EXPECT_EQ(atMidnight->Get("AllDayEvent"), "False");
    EXPECT_EQ(atMidnight->Get("Start"), "02/07/2030 00:00:00");
    EXPECT_EQ(atMidnight->Get("End"), "02/07/2030 00:30:00");
    // The notes are rich text here; a calendar shows their text.
    EXPECT_EQ(atMidnight->Get("Body"), "Bring the\ndrawings");
    const std::string listed = CalendarLists(QDir(TemporaryFile({})), Default(DefaultFolder::Calendar).Path(),
                                             QTimeZone::systemTimeZoneId(), "2030-07-01", "2030-07-03");
    EXPECT_THAT(listed, testing::HasSubstr("09:30-10:15 Visit Acme"));
    EXPECT_THAT(listed, testing::HasSubstr("00:00-00:30 Visit Birch & Co"));

    // Emptied so that the rows found below can come only from the import.
    DataDb().Execute("DELETE FROM [Scheduled Activities]");
    std::vector<FieldPair> back = pairs;
    // Leaves Location, Start and Subject, which are the two key fields and the description.
    back.erase(back.begin(), back.begin() + 2);
    const RunOutcome outcome = RunImport(Default(DefaultFolder::Calendar).ReadItems(),
                                         {.tableName = ScheduledActivities::Table, .pairs = back}, DataDb());
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(Stored(ScheduledActivities::Table, midnight)[ScheduledActivities::Description].Text(),
              "Visit Birch & Co");
    EXPECT_EQ(Stored(ScheduledActivities::Table, morning)[ScheduledActivities::Description].Text(), "Visit Acme");
}

/// Every quarter hour of the two nights that the clocks change, in zones either side of the equator, goes out at its
/// instant and its length, as another program reads the file, and comes back as it was stored. A reading that the
/// clocks skip is the hour after it; of a reading that comes twice, the first is meant.
TEST_F(Exchange, ActivitiesOnTheNightsTheClocksChangeGoOutAndComeBackAtTheirInstantAndLength)
{
    // The dates on which each zone's clocks go forward and back. In Sydney the change back comes
    // first in the year, so `forward` is the later date there.
    const struct {
        const char* zone;
        QDate forward;
        QDate back;
    } nights[] = {{"America/New_York", {2027, 3, 14}, {2027, 11, 7}},
                  {"Europe/Berlin", {2027, 3, 28}, {2027, 10, 31}},
                  {"Australia/Sydney", {2027, 10, 3}, {2027, 4, 4}}};
    const QByteArray zoneBefore = qgetenv("TZ");
    // Made before the first change of TZ, so the zone is restored even when an assertion leaves
    // the test early. qgetenv answers empty for an unset variable, which is why an empty value is
    // unset again.
    const auto restoreZone = qScopeGuard([&] {
        zoneBefore.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", zoneBefore);
        tzset();
    });
    const std::vector<FieldPair> pairs{{"Duration", "Duration"},
                                       {"Location", "Customer Name"},
                                       {"Start", "SchedDateTime"},
                                       {"Subject", "Description"}};
    const QString customers[] = {"Acme", "Birch & Co", "Cedar"};
    const int lengths[] = {15, 60, 150};
    for (const auto& [zone, forward, back] : nights) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // Setting the variable is not enough: tzset makes the C library take up the new zone.
        tzset();
        // The zone belongs to libical and is not freed here.
        icaltimezone* const local = icaltimezone_get_builtin_timezone(zone);
        ASSERT_TRUE(local);
        DataDb().Execute("DELETE FROM [Scheduled Activities]");
        // The previous zone's files have to go as well as its rows, or the counts of 192 below
        // would not hold.
        const QDir folder(Default(DefaultFolder::Calendar).Path());
        for (const QString& name : folder.entryList({"*.ics"}, QDir::Files))
            QFile::remove(folder.filePath(name));

        // What each activity is stored at, how long it lasts, and where it should come back; three accounts, so that
        // a skipped reading meets no other activity's key when it comes back an hour later.
        std::map<QString, std::pair<QString, int>> expected;
        std::set<std::tuple<QString, QString, int>> comingBack;
        // Runs on through both nights, 0 to 191, so each description is unique and can serve as
        // the key of `expected`.
        int number = 0;
        for (const QDate night : {forward, back}) {
            for (int quarter = 0; quarter < 96; ++quarter, ++number) {
                const Moment reading(night, QTime(quarter / 4, quarter % 4 * 15));
                // In all three zones the clocks jump from 2:00 to 3:00, so quarters 8 to 11 of the
                // forward night are the skipped readings.
                const bool skipped = night == forward && reading.Time().hour() == 2;
                const QString description = QStringLiteral("Visit %1").arg(number);
                // Quarter 8, at 2:00, comes back at 3:00, where quarter 12 already is. Their
                // numbers leave the remainders 2 and 0, so they belong to Cedar and Acme and the
                // keys differ. Readings an hour apart are four numbers apart, which never gives
                // the same remainder by three.
                const QString& customer = customers[number % 3];
                Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, customer},
                                                 {ScheduledActivities::SchedDateTime, reading},
                                                 {ScheduledActivities::Description, description},
                                                 {ScheduledActivities::Duration, lengths[number % 3]}});
                const Moment meant = skipped ? reading.AddSeconds(3600) : reading;
                expected[description] = {IsoText(meant), lengths[number % 3]};
                comingBack.insert({customer, IsoText(meant), lengths[number % 3]});
            }
        }
        // Answers true so that the run goes on and each failure is reported, not just the first.
        const RunListener listener{.failed = [](const QString& reason) {
            ADD_FAILURE() << qPrintable(reason);
            return true;
        }};
        const RunOutcome out =
            RunExport(DataDb().Select(ScheduledActivities::Table), pairs, Default(DefaultFolder::Calendar), listener);
        ASSERT_EQ(out.added, number);

        int read = 0;
        for (const QString& name : QDir(folder.path()).entryList({"*.ics"}, QDir::Files)) {
            const QByteArray file = ReadFile(folder.filePath(name));
            // The pointer owns the whole parsed tree. `event` is a part of it and must not be
            // freed by itself.
            const std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> calendar(
                icalparser_parse_string(file.constData()), icalcomponent_free);
            ASSERT_TRUE(calendar) << file.toStdString();
            icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
            ASSERT_TRUE(event) << file.toStdString();
            // The summary carries the description, which leads back to what was stored. at()
            // throws for an event that no activity accounts for.
            const auto [meant, minutes] = expected.at(icalcomponent_get_summary(event));
            const icaltimetype start = icalcomponent_get_dtstart(event);
            const icaltimetype end = icalcomponent_get_dtend(event);
            SCOPED_TRACE(file.toStdString());
            // One form for both, and every stamp an instant too.
            EXPECT_TRUE(icaltime_is_utc(start) && icaltime_is_utc(end));
            for (const icalproperty_kind stamp : {ICAL_CREATED_PROPERTY, ICAL_DTSTAMP_PROPERTY}) {
                icalproperty* property = icalcomponent_get_first_property(event, stamp);
                ASSERT_TRUE(property);
                EXPECT_TRUE(icaltime_is_utc(icalvalue_get_datetime(icalproperty_get_value(property))));
            }
            // Turns the instant back into what a clock on the wall in this zone shows, to be
            // compared with the reading that was meant.
            const icaltimetype shown = icaltime_convert_to_zone(start, local);
            const auto reading = [](const icaltimetype& time) {
                return IsoText(Moment(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute)));
            };
            EXPECT_EQ(reading(shown), meant);
            // The first of two readings: an hour earlier the clock read otherwise.
            icaltimetype before = start;
            // In New York on 7 November, 01:30 comes at 05:30 and again at 06:30 UTC. An hour
            // before the first the clock read 00:30, but an hour before the second it read 01:30
            // too, so the later instant would fail here.
            icaltime_adjust(&before, 0, -1, 0, 0);
            EXPECT_NE(reading(icaltime_convert_to_zone(before, local)), meant);
            // The length is taken between instants, so an activity that runs across the change
            // still lasts its stored minutes: 150 gives 9000 seconds.
            EXPECT_EQ(icaltime_as_timet(end) - icaltime_as_timet(start), minutes * 60);
            ++read;
        }
        // One event for each activity: without this count, a missing file would pass unnoticed by
        // the loop.
        EXPECT_EQ(read, number);

        DataDb().Execute("DELETE FROM [Scheduled Activities]");
        const RunOutcome in = RunImport(Default(DefaultFolder::Calendar).ReadItems(),
                                        {.tableName = ScheduledActivities::Table, .pairs = pairs}, DataDb(), listener);
        EXPECT_EQ(in.added, number);
        // The set compares customer, time and length, with skipped readings an hour later. It
        // would swallow a duplicate, but the count of added rows above rules that out.
        std::set<std::tuple<QString, QString, int>> cameBack;
        for (const Record& row : DataDb().Select(ScheduledActivities::Table)) {
            cameBack.insert({row[ScheduledActivities::CustomerName].Text(),
                             IsoText(*row[ScheduledActivities::SchedDateTime].When()),
                             static_cast<int>(row[ScheduledActivities::Duration].Integer())});
        }
        EXPECT_EQ(cameBack, comingBack);
    }
}

TEST_F(Exchange, ASaveReplacesTheWholeSpecificationOrNothingAndADeleteRemovesIt)
{
    const SpecificationTables tables{ImportSpecifications::Table, ImportSpecificationDetail::Table};
    StoreSpecification(DataDb(), tables, {"Phone", "Contacts", Contacts::Table, true, ContactPairs});
    // The 500 characters do not fit the field, so this save fails partway. The first "Phone" must
    // survive it whole, which the window shows below by its OverWrite mark and its pairs.
    EXPECT_THROW(StoreSpecification(DataDb(), tables, {.name = "Phone", .pairs = {{"User1", QString(500, 'x')}}}),
                 DatabaseError);

    LogIn();
    In("Import", [&](QWidget& window) {
        ClickFor(window, "SaveSpec", Msg::ImportSaveNeedsName);
        Choose(window, "ImportSpecName", "Phone");
        EXPECT_TRUE(Find<QCheckBox>(window, "OverWrite").isChecked());
        // With no field chosen, Savef is refused and the dialog stays open, so the handler has to
        // close it with Cancelf.
        User.ExpectDialog("olImpFld", [&](QWidget& dialog) {
            EXPECT_TRUE(EntriesOf(dialog, "SourceField").contains("NickName"));
            ClickFor(dialog, "Savef", Msg::ChooseBothFields);
            Click(dialog, "Cancelf");
        });
        Click(window, "SubButton_0");
        // Takes away one of the three pairs. The save then replaces the stored set, so 2 rows
        // remain; adding to the old ones would make 5.
        SelectRow(window, 1, "CompanyName");
        ClickFor(window, "SubButton_1", Msg::ConfirmDelete, Answer::Yes);
        ClickFor(window, "SaveSpec", Msg::ImportSpecificationSaved);
        EXPECT_EQ(CountOf(tables.pairs), 2);

        ClickFor(window, "DeleteSpec", Msg::ConfirmDelete, Answer::Yes);
        // Counts cannot be negative, so a sum of 0 means that both tables are empty.
        EXPECT_EQ(CountOf(tables.headers) + CountOf(tables.pairs), 0);
        EXPECT_THAT(ColumnOf(window, 1), testing::IsEmpty());
    });
}

TEST_F(Exchange, ARunSaysWhatItLacks)
{
    Deliver(DefaultFolder::Inbox, "new/1.host", "Subject: Hello\n\n");
    // The specification names a table that does not exist, and a field that the contacts do not
    // have.
    StoreSpecification(DataDb(), {ExportSpecifications::Table, ExportSpecificationDetail::Table},
                       {.name = "Old", .tableName = "Dropped", .pairs = {{"Subject", "Lost Field"}}});
    LogIn();
    // Each step supplies what the last message asked for and so reaches the next check: a folder,
    // a folder in place of an item, pairs, an existing table, and a table with rows. The steps
    // depend on this order.
    In("Export", [&](QWidget& window) {
        ClickFor(window, "Exportf", Msg::OutlookExportFailed);
        ClickNode(window, "Personal Folders");
        ClickFor(window, "Exportf", Msg::ExportNoFolder);
        NodeOf(window, "Inbox").setExpanded(true);
        ClickNode(window, "Hello");
        // Selecting the message in the tree has marked it as read.
        EXPECT_FALSE(Default(DefaultFolder::Inbox).ReadItems().Open(0)->UnRead());
        ClickFor(window, "Exportf", Msg::ExportItemSelected);
        ClickNode(window, "Notes");
        ClickFor(window, "Exportf", Msg::ExportNoPairs);
        Choose(window, "ExportSpecName", "Old");
        ClickFor(window, "Exportf", Msg::ExportNoTable);
        Choose(window, "dDataName", Suppliers::Table);
        ClickFor(window, "Exportf", Msg::ExportTableEmpty);

        Choose(window, "dDataName", Contacts::Table);
        Click(window, "DisplayErrors");
        // The pairs of "Old" are still in the window, so the first contact fails on Lost Field.
        // The answer No ends the run there, and the closing message still follows.
        User.Expect(Msg::ExportRowFailed, Answer::No);
        ClickFor(window, "Exportf", Msg::OutlookExportFinished);
    });
    EXPECT_EQ(Default(DefaultFolder::Notes).ReadItems().Count(), 0);

    QStringList reasons;
    const std::vector<FieldPair> lost{{"Subject", "Lost Field"}};
    // The listener notes the reason and answers false through the comma operator. The run stops at
    // once, so there is one reason although the table holds two contacts.
    RunExport(DataDb().Select(Contacts::Table), lost, Default(DefaultFolder::Notes),
              {.failed = [&](const QString& reason) { return reasons += reason, false; }});
    EXPECT_EQ(reasons, QStringList{"Record 1, Acme: The table has no field Lost Field."});
}

TEST_F(Exchange, FailedItemsAreCountedAndAskedAboutOutsideTransactions)
{
    // Six items in three files: a good card, one whose key is taken and another good one, then a
    // damaged file, then a card without a company and a last good one.
    Deliver(DefaultFolder::Contacts, "1.vcf",
            Card("New", "First", "TEL;TYPE=WORK:" + QByteArray(60, '7') + '\n') + Card("Acme", "Ann Lee") +
                Card("New", "Second"));
    Deliver(DefaultFolder::Contacts, "2.vcf", "damaged");
    Deliver(DefaultFolder::Contacts, "3.vcf", Card("", "No company") + Card("New", "Third"));
    Specification specification{.tableName = Contacts::Table, .pairs = ContactPairs};
    // Names the field in capitals. The check on Title below expects it to stay empty, with the
    // item still added.
    specification.pairs.push_back({"FullName", "TITLE"});

    int failures = 0;
    const RunOutcome stopped = ImportContacts(specification, {.failed = [&](const QString&) {
                                                  // The listener may wait for a user's answer, and a
                                                  // transaction left open would last as long as that
                                                  // takes.
                                                  EXPECT_FALSE(DataDb().InTransaction());
                                                  // True after the first failure, Ann Lee, and false
                                                  // after the second, the damaged file. First and
                                                  // Second have been added by then and Third is not
                                                  // reached, yet `found` still counts all 6.
                                                  return ++failures < 2;
                                              }});
    EXPECT_EQ(stopped.found, 6);
    EXPECT_EQ(stopped.added, 2);
    // The card has 60 digits and the field takes 40; the number is cut and the contact kept.
    EXPECT_EQ(Stored(Contacts::Table, {"New", "First"})[Contacts::BusinessPhone].Text(), QString(40, '7'));
    EXPECT_TRUE(Stored(Contacts::Table, {"New", "First"})[Contacts::Title].IsNull());

    // First, Ann Lee and Second are taken now, and the damaged file and the card without a company
    // fail again, which leaves Third. With the two contacts of the fixture that makes 5 rows.
    EXPECT_EQ(ImportContacts(specification).added, 1);
    EXPECT_EQ(CountOf(Contacts::Table), 5);
}

TEST_F(Exchange, ARefusedItemIsNamedAndNothingCutOrPassedOverGoesUnseen)
{
    // One file with three outcomes: a plain addition, a refusal for the empty company, and a
    // company name far too long that is cut and still added.
    Deliver(DefaultFolder::Contacts, "phone.vcf",
            Card("New", "First") + Card("", "No Company") + Card(QByteArray(10'000, 'C'), "Long Company"));
    Deliver(DefaultFolder::Contacts, "taken.vcf", Card("Acme", "Ann Lee"));
    // A line break is legal in a file name here and must not keep the contact from being imported.
    Deliver(DefaultFolder::Contacts, "line\nbreak.vcf", Card("Birch & Co", "Eli Park"));
    Deliver(DefaultFolder::Contacts, "damaged.vcf", "BEGIN:VCARD\nFN:Broken off\n");
    // A calendar that holds a time zone and no event. It counts as no item and as no failure, but
    // it must be mentioned in the notes.
    Deliver(DefaultFolder::Contacts, "zones.ics",
            "BEGIN:VCALENDAR\nBEGIN:VTIMEZONE\nTZID:UTC\nEND:VTIMEZONE\n"
            "END:VCALENDAR\n");

    QStringList reasons;
    const RunOutcome outcome =
        ImportContacts({.tableName = Contacts::Table, .pairs = ContactPairs}, {.failed = [&](const QString& reason) {
                           reasons += reason;
                           return true;
                       }});
    // Three cards in phone.vcf and one each in the taken, line-break and damaged files make 6.
    // First, Long Company and Eli Park are added, and the other three give the reasons.
    EXPECT_EQ(outcome.found, 6);
    EXPECT_EQ(outcome.added, 3);
    ASSERT_EQ(reasons.size(), 3);
    // The reasons follow the order of the file names. The item's number is given for the file that
    // holds several cards, and a file that cannot be read has no contact to name.
    EXPECT_TRUE(reasons[0].startsWith("damaged.vcf: ")) << reasons[0].toStdString();
    EXPECT_TRUE(reasons[1].startsWith("Item 2 of phone.vcf, No Company: ")) << reasons[1].toStdString();
    EXPECT_TRUE(reasons[2].startsWith("taken.vcf, Ann Lee: ")) << reasons[2].toStdString();
    EXPECT_EQ(Stored(Contacts::Table, {"Birch & Co", "Eli Park"})[Contacts::ContactName].Text(), "Eli Park");
    EXPECT_THAT(outcome.notes, ElementsAre("Item 3 of phone.vcf, Long Company: Customer Name cut from 10000 to "
                                           "100 characters.",
                                           "zones.ics: holds nothing to import."));

    LogIn();
    In("Import", [&](QWidget& window) {
        Build(window, "Contacts", Contacts::Table, ContactPairs);
        Click(window, "OverWrite");
        ClickFor(window, "Importf", Msg::OutlookImportFinished);
        // With OverWrite the three contacts added before and Ann Lee are written, which makes 4;
        // the damaged card and the one without a company still fail. The notes follow the counts,
        // so the user sees them in the same message.
        EXPECT_TRUE(User.LastText().endsWith("\n6 items found in folder.\n4 records added to Velmora database.\n"
                                             "\nItem 3 of phone.vcf, Long Company: Customer Name cut from 10000 to 100 "
                                             "characters.\nzones.ics: holds nothing to import.\n"))
            << User.LastText().toStdString();
    });
}

TEST_F(Exchange, RightsDecideWhatMayGoOutAndIn)
{
    AddUser("clerk", {{SystemUsers::Workflow, true}});
    Grant("clerk", Contacts::Table, 2);
    Grant("clerk", Suppliers::Table, 5);
    const Key othersRow{"Acme", Moment({2030, 7, 1})};
    // The fields 1 and 2 are the key, customer and time. The row belongs to admin, not to the user
    // who logs in next.
    Add(ScheduledActivities::Table, {{1, othersRow[0]}, {2, othersRow[1]}, {ScheduledActivities::UserId, "admin"}});
    LogIn("clerk");

    // The clerk may add contacts but not overwrite them, and may not import suppliers at all.
    EXPECT_TRUE(MayImport(Contacts::Table, false));
    EXPECT_FALSE(MayImport(Contacts::Table, true));
    EXPECT_FALSE(MayImport(Suppliers::Table, false));
    EXPECT_FALSE(MayExport(Logins::Table));
    In("Export", [&](QWidget& window) {
        Build(window, "Contacts", Contacts::Table, {ContactPairs[0]});
        // The right to add contacts does not include sending them out.
        ClickFor(window, "Exportf", Msg::NoRight);
    });
    In("Import", [&](QWidget& window) {
        Build(window, "Contacts", SystemUsers::Table, {{"FullName", DataDb().Table(SystemUsers::Table).Field(1).name}});
        ClickFor(window, "Importf", Msg::NoRight);
    });

    // Built to hit the key of admin's row: the company gives the customer, and the birthday gives
    // midnight of 1 July 2030.
    Deliver(DefaultFolder::Contacts, "1.vcf", Card("Acme", "clerk", "BDAY:2030-07-01\n"));
    const std::vector<FieldPair> pairs{
        {"CompanyName", "Customer Name"}, {"Birthday", "SchedDateTime"}, {"FullName", "User Id"}};
    // Called without the window, so the refusal has to come from the run itself. If it let the row
    // through, the User Id would turn into "clerk".
    EXPECT_EQ(ImportContacts({.tableName = ScheduledActivities::Table, .overwrite = true, .pairs = pairs}).added, 0);
    EXPECT_EQ(Stored(ScheduledActivities::Table, othersRow)[ScheduledActivities::UserId].Text(), "admin");
}

TEST_F(Exchange, AWorkflowUserSendsOutOnlyHisOwnAccounts)
{
    AddUser("clerk", {{SystemUsers::Workflow, true}});
    // The two accounts differ in their sales representative, which decides what a workflow user
    // may see.
    for (const auto& [name, owner] : {std::pair{"Own Account", "clerk"}, {"Hidden Account", "admin"}})
        Add(Customers::Table, {{Customers::CustomerName, name}, {Customers::SalesRepresentative, owner}});
    LogIn("clerk");
    In("Export", [&](QWidget& window) {
        Build(window, "Contacts", Customers::Table, {ContactPairs[0]});
        ClickFor(window, "Exportf", Msg::OutlookExportFinished);
        // The hidden account is missing from the number found as well, so the message does not
        // give away that it exists.
        EXPECT_TRUE(
            User.LastText().endsWith("\n1 items found in Velmora table.\n1 records added to Outlook database.\n"))
            << User.LastText().toStdString();
    });
    Items cards = Default(DefaultFolder::Contacts).ReadItems();
    ASSERT_EQ(cards.Count(), 1);
    EXPECT_THAT(ReadFile(cards.Open(0)->Path()).toStdString(), testing::HasSubstr("Own Account"));
}

TEST_F(Exchange, AnImportNeitherWipesAPasswordNorStoresOneInTheClear)
{
    // The company field carries the password here: empty for admin, who has one already, and in
    // plain text for the user ann.
    Deliver(DefaultFolder::Contacts, "1.vcf", Card("", "admin") + Card("open sesame", "ann"));
    const TableInfo users = DataDb().Table(SystemUsers::Table);
    ImportContacts(
        {.tableName = users.name,
         .overwrite = true,
         .pairs = {{"FullName", users.Field(1).name}, {"CompanyName", users.Field(SystemUsers::Password).name}}});

    const auto stored = [&](const char* user) {
        return DataDb().ReadSecret(users.name, {user}, SystemUsers::Password).value();
    };
    // The empty value must not have replaced the password, although the import was told to
    // overwrite.
    EXPECT_TRUE(PasswordMatches(stored("admin"), "secret"));
    // The prefix shows that a derived hash was stored in place of the words from the card.
    EXPECT_TRUE(stored("ann").startsWith("pbkdf2"));
}

TEST_F(Exchange, EachTypesListOffersJustItsProperties)
{
    // The position in this array is the number of the item type, so the order has to match
    // ItemType.
    const char* lists[]{"MailItem",    "AppointmentItem", "ContactItem", "TaskItem",
                        "JournalItem", "NoteItem",        "PostItem"};
    for (int type = 0; type < std::ssize(lists); ++type) {
        QStringList expected;
        for (const Property& property : AllProperties()) {
            // Properties of the kind Object are left out of the lists. The comparison also checks
            // the order, which is that of AllProperties.
            if (property.BelongsTo(ItemType(type)) && property.kind != PropertyKind::Object)
                expected += property.name;
        }
        EXPECT_EQ(OptionList(lists[type]), expected) << lists[type];
    }
}

}
