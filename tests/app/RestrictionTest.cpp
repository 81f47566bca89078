// A workflow user sees only the rows that name him, by whichever way he looks for them.
#include "messaging/Merge.h"
#include "outlook/MessageNumbers.h"
#include "platform/mailstore/Files.h"
#include "platform/mailstore/MailStore.h"
#include "platform/system/Settings.h"
#include "records/MessageNumbers.h"
#include "records/TableLookup.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QFile>
#include <QTreeWidget>

namespace vm::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Two accounts and two orders form matching pairs: Mine Ltd with order 7 belongs to the workflow
// user wf, Hidden Secret Ltd with order 8 to ann. Both hidden rows carry the word "Hidden" in
// their customer name, so a test can look for that one word in whatever text a window, file or
// printout yields.
class Restriction : public OfficeTest {
protected:
    Restriction()
    {
        AddUser("wf", {{SystemUsers::Workflow, true}});
        AddUser("ann");
        for (const auto& [name, owner] : {std::pair{"Mine Ltd", "wf"}, {"Hidden Secret Ltd", "ann"}})
            Add(Customers::Table, {{Customers::CustomerName, name}, {Customers::SalesRepresentative, owner}});
        Add(SalesOrders::Table,
            {{SalesOrders::OrderNo, 7}, {SalesOrders::CustomerName, "Mine Ltd"}, {SalesOrders::SalesRep, "wf"}});
        Add(SalesOrders::Table, {{SalesOrders::OrderNo, 8},
                                 {SalesOrders::CustomerName, "Hidden Secret Ltd"},
                                 {SalesOrders::SalesRep, "ann"}});
        // The login comes last, so each test starts in wf's session with the rows already stored.
        LogIn("wf");
    }

    // Returns the names shown, joined by '|'. An open list is used as it stands, so a filter set
    // on it just before still counts in what is returned.
    QString ListedCustomers()
    {
        if (!IsOpen("ListForm"))
            Menu("mnuCustomers");
        return ColumnOf(List(Customers::Table), Customers::CustomerName).join('|');
    }

    /// Puts address cards into the mail store's contacts, as another program would.
    void DeliverCards(const std::vector<std::array<QString, 3>>& cards)
    {
        // The mail location is set before the store is opened, so that the cards land in a folder
        // of the test's own.
        SaveSetting("Options", "Mail Location", TemporaryFile("Mail"));
        const QString folder = MailStore(MailStore::RootFolder()).GetDefaultFolder(DefaultFolder::Contacts).Path();
        // Files are named by position, 0.vcf, 1.vcf and so on, so a second call in one test would
        // write over the first cards. Importing does not use them up: one delivery can feed
        // several imports.
        for (int index = 0; index < std::ssize(cards); ++index) {
            const auto& [company, name, title] = cards[index];
            WriteAtomically(
                QString("%1/%2.vcf").arg(folder).arg(index),
                ("BEGIN:VCARD\nVERSION:3.0\nORG:" + company + "\nFN:" + name + "\nTITLE:" + title + "\nEND:VCARD\n")
                    .toUtf8(),
                folder);
        }
    }

    /// Imports the contacts into the table through the import window, pairing the cards' company, name and title
    /// with those fields; `boxes` are the messages that the run is to show before its summary.
    void ImportContacts(const QString& table, const QStringList& fields, bool overwrite,
                        std::vector<std::pair<MessageNumber, Answer>> boxes)
    {
        // The handler runs while the menu call further down is still waiting on the dialog, which
        // is why it may capture the parameters by reference.
        User.ExpectDialog("olImport", [&](QWidget& window) {
            auto& tree = Find<QTreeWidget>(window, "treOutl");
            tree.setCurrentItem(tree.findItems("Contacts", Qt::MatchExactly | Qt::MatchRecursive).front());
            Choose(window, "dDataName", table);
            const QStringList properties{"CompanyName", "FullName", "JobTitle"};
            // Pairing goes by position, so `fields` may hold three names at most. A shorter list
            // pairs only the first properties: a single field receives the company.
            for (int index = 0; index < fields.size(); ++index) {
                // The field dialog is announced before the click that opens it, once for each
                // pair.
                User.ExpectDialog("olImpFld", [&](QWidget& dialog) {
                    Choose(dialog, "SourceField", properties[index]);
                    Choose(dialog, "DestField", fields[index]);
                    Click(dialog, "Savef");
                });
                Click(window, "SubButton_0");
            }
            if (overwrite)
                Click(window, "OverWrite");
            Click(window, "DisplayErrors");
            // The boxes are expected in the order given, and the list must include the one that
            // ends the run: OutlookImportFinished when it goes through, NoRight when it is
            // refused.
            for (const auto& [number, answer] : boxes)
                User.Expect(number, answer);
            Click(window, "Importf");
            Click(window, "Cancelf");
        });
        Menu("mnuImport");
        // Checking here means that a caller's boxes have all been met by the time the import
        // returns.
        User.Verify();
    }
};

// Each path returns the text it brought to light, and the loop at the end searches it for
// "Hidden". A path that shows nothing at all would pass that search, so several of them also
// require "Mine Ltd" to appear.
TEST_F(Restriction, NoPathShowsTheRowsOfAnotherUser)
{
    struct Path {
        QString what;
        std::function<QString()> look;
    };
    // Builds a path that types the criteria into the filter dialog and reads the list afterwards.
    // `refused` says whether the program is to answer with CannotOpenRecords.
    const auto filtered = [this](const QString& criteria, bool refused) {
        // The criteria are captured by copy: the path runs in the final loop, when the list of
        // criteria it was built from is already gone.
        return [=, this] {
            if (refused)
                User.Expect(Msg::CannotOpenRecords);
            User.ExpectDialog("Filter", [&](QWidget& dialog) {
                Type(dialog, "txtCriteria", criteria);
                Click(dialog, "cmdRunQuery");
                // The dialog may still be open after the query has run, and is then closed by hand
                // so that the click that opened it can return.
                if (dialog.isVisible())
                    Click(dialog, "cmdClose");
            });
            ListedCustomers();
            Click(List(Customers::Table), "ListCommand_5");
            return ListedCustomers();
        };
    };
    std::vector<Path> paths{
        {"the list", [this] { return ListedCustomers(); }},
        {"find in the list",
         [this] {
             ListedCustomers();
             User.ExpectDialog("FindForm", [](QWidget& dialog) {
                 Type(dialog, "findstring", "Hidden");
                 Click(dialog, "ListCommand_0");
             });
             // The two boxes are the check here, and the returned text is empty: the search
             // reaches the end, starts over at the top and still finds no match, though the row is
             // in the table.
             User.Expect("continue at the start", Answer::Yes);
             User.Expect("Unable to locate");
             Click(List(Customers::Table), "ListCommand_4");
             return QString();
         }},
        {"the search by name and by order",
         [this] {
             Menu("mnuSearch");
             QString offered;
             // Box 0 takes a customer name and box 4 an order number. Both texts fit only ann's
             // rows, so what the lookup offers must not name her account.
             for (const auto& [box, text] : {std::pair{0, "Hidden"}, {4, "8"}}) {
                 User.ExpectDialog("TableLookup", [&](QWidget& dialog) {
                     offered += EntriesOf(dialog, "List1").join('|');
                     Click(dialog, "closef");
                 });
                 Type(Child("Search"), QString("DataField_%1").arg(box), text);
                 Click(Child("Search"), "Searchf");
                 User.Verify();
             }
             return offered;
         }},
        {"the pick dialog",
         [this] {
             QString offered;
             User.Expect(Msg::NotInLookupTable);
             // Typing the hidden name in full is answered as for a name that is not in the table,
             // and closing the dialog then yields no value.
             User.ExpectDialog("TableLookup", [&](QWidget& dialog) {
                 offered = EntriesOf(dialog, "List1").join('|');
                 Type(dialog, "fieldvalue", "Hidden Secret Ltd");
                 Click(dialog, "selectf");
                 Click(dialog, "closef");
             });
             EXPECT_EQ(records::PickValue({.table = Customers::Table}), std::nullopt);
             return offered;
         }},
        {"statistics",
         [this] {
             Window& window = OpenAccountsCrossTable();
             QString seen = EntriesOf(window, "XOptionList").join('|') + EntriesOf(window, "YOptionList").join('|');
             // This criterion matches any name, so only the user's restriction can keep the hidden
             // account out. Names could surface in the option lists, the column captions or the
             // first column, and all of these are gathered.
             Type(window, "txtCriteria", "[Customer Name] Like '*'");
             Click(window, "Calculatef");
             for (const auto& column : Find<Grid>(window, "TDBGrid1").Columns())
                 seen += '|' + column.caption;
             seen += '|' + ColumnOf(window, 1).join('|');
             EXPECT_THAT(seen.toStdString(), HasSubstr("Mine Ltd"));
             window.Close();
             return seen;
         }},
        {"a report, with crafted criteria",
         [this] {
             QString printed;
             // The plain "*" asks for everything; the others carry quotes and brackets that could
             // end the condition early. The printouts are added up, so "Mine Ltd" has to appear in
             // at least one of the four.
             for (const char* criterion : {"*", "x' Or '1'='1", "*') Or ('a'='a", "\""}) {
                 const QString pdf = TemporaryFile("accounts.pdf");
                 // The same file name serves each round; without the removal, a round that printed
                 // nothing would be judged by the previous printout.
                 QFile::remove(pdf);
                 User.ExpectDialog("ReportCriteria", [&](QWidget& criteria) {
                     Type(criteria, "SelectText_0", criterion);
                     Click(criteria, "DestinationOption_2");
                     User.ExpectFile(pdf);
                     Click(criteria, "ListCommand_0");
                     Click(criteria, "ListCommand_1");
                 });
                 Menu("mnuReportRun");
                 Window& picker = Child("RunReport");
                 auto& tree = Find<QTreeWidget>(picker, "TreeView1");
                 tree.setCurrentItem(
                     tree.findItems("Accounts by Territory", Qt::MatchExactly | Qt::MatchRecursive).front());
                 Click(picker, "ListCommand_0");
                 User.Verify();
                 printed += PdfText(pdf);
             }
             EXPECT_THAT(printed.toStdString(), HasSubstr("Mine Ltd"));
             return printed;
         }},
        {"a letter to another user's account",
         [] {
             const QString letter = "[Customers:Customer Name] [Customers:Telephone No]";
             // The user's own account is merged first, to show that the field is filled at all.
             // Otherwise a merge that never filled anything would pass for the hidden account.
             EXPECT_THAT(
                 messaging::MergeLetterFields(letter, {.customerName = "Mine Ltd", .userId = "wf"}).toStdString(),
                 HasSubstr("Mine Ltd"));
             return messaging::MergeLetterFields(letter, {.customerName = "Hidden Secret Ltd", .userId = "wf"});
         }},
        {"export",
         [this] {
             ListedCustomers();
             const QString file = TemporaryFile("customers.txt");
             User.ExpectFile(file);
             User.Expect(Msg::ListExported);
             Click(List(Customers::Table), "ListCommand_10");
             QFile written(file);
             EXPECT_TRUE(written.open(QIODevice::ReadOnly));
             const QString text = QString::fromUtf8(written.readAll());
             EXPECT_THAT(text.toStdString(), HasSubstr("Mine Ltd"));
             return text;
         }},
    };
    // The flag tells whether the text must be refused. "1=1) Or (1=1" is unbalanced by itself, yet
    // put between brackets it reads (1=1) Or (1=1), a valid condition that is true for every row.
    // The last two leave a quoted text open. The two accepted ones are proper conditions, and
    // there the restriction must hold against ann's name and against Or 1=1.
    for (const auto& [criteria, refused] : std::vector<std::pair<QString, bool>>{
             {"1=1) Or (1=1", true},
             {"[Sales Representative] = 'ann'", false},
             {"[Customer Name] Like '*' Or 1=1", false},
             {"[Customer Name] In (SELECT [Customer Name] FROM Customers)", true},
             {"'", true},
             {"[Customer Name] = 'x'') Or (''a''=''a", true},
         })
        paths.push_back({"the filter " + criteria, filtered(criteria, refused)});

    // The filter paths were added last, so a filter left on the open list cannot empty it for the
    // paths that require "Mine Ltd".
    for (const Path& path : paths) {
        const QString seen = path.look();
        EXPECT_THAT(seen.toStdString(), Not(HasSubstr("Hidden"))) << path.what.toStdString();
        User.Verify();
    }
}

// The same four cards are imported twice, first as accounts keyed by company, then as orders keyed
// by the title. Both times two cards meet ann's row, one meets wf's own and one is new.
TEST_F(Restriction, AnImportNeitherWritesOverAnotherUsersRowsNorClaimsThem)
{
    // Each hidden row is met by its own key, once in another letter case, naming the workflow user as its owner.
    DeliverCards({{"Hidden Secret Ltd", "wf", "8"},
                  {"HIDDEN SECRET LTD", "wf", "8"},
                  {"Mine Ltd", "wf", "7"},
                  {"New Ltd", "wf", "9"}});
    // Each refused card brings two boxes, and Yes to the second lets the run go on to the next
    // card.
    const std::vector<std::pair<MessageNumber, Answer>> twoRefused{{Msg::CannotAdd, Answer::Ok},
                                                                   {Msg::ImportItemFailed, Answer::Yes},
                                                                   {Msg::CannotAdd, Answer::Ok},
                                                                   {Msg::ImportItemFailed, Answer::Yes},
                                                                   {Msg::OutlookImportFinished, Answer::Ok}};
    ImportContacts(Customers::Table, {"Customer Name", "Sales Representative", "TelephoneNo"}, true, twoRefused);
    // Of four cards two are refused; the count of 2 takes in both the new account and the
    // overwritten Mine Ltd.
    EXPECT_TRUE(User.LastText().endsWith("\n4 items found in folder.\n2 records added to Velmora database.\n"))
        << User.LastText().toStdString();
    EXPECT_EQ(Stored(Customers::Table, {"Hidden Secret Ltd"})[Customers::SalesRepresentative].Text(), "ann");
    // The refused card carried "8" for this field, so an empty value shows that nothing of it was
    // written, not merely that the owner was kept.
    EXPECT_TRUE(Stored(Customers::Table, {"Hidden Secret Ltd"})[Customers::TelephoneNo].IsNull());
    EXPECT_EQ(Stored(Customers::Table, {"Mine Ltd"})[Customers::TelephoneNo].Text(), "7");
    // Mine Ltd, Hidden Secret Ltd and New Ltd: the card in capitals did not become a fourth
    // account.
    EXPECT_EQ(CountOf(Customers::Table), 3);

    // The card's title holds the order's number, its key.
    ImportContacts(SalesOrders::Table, {"Customer Name", "SalesRep", "OrderNo"}, true, twoRefused);
    EXPECT_EQ(Stored(SalesOrders::Table, {8})[SalesOrders::SalesRep].Text(), "ann");
    EXPECT_EQ(Stored(SalesOrders::Table, {8})[SalesOrders::CustomerName].Text(), "Hidden Secret Ltd");
    EXPECT_EQ(Stored(SalesOrders::Table, {7})[SalesOrders::CustomerName].Text(), "Mine Ltd");
    EXPECT_EQ(Stored(SalesOrders::Table, {9})[SalesOrders::SalesRep].Text(), "wf");
}

// Without overwriting, level 3 is enough, while 13 is refused although it is the larger number:
// the level is not a simple threshold. With overwriting, 3 and 5 each fall short and 7 suffices,
// even though no row exists yet that could be overwritten.
TEST_F(Restriction, AnImportNeedsTheRightsOfWhatItWrites)
{
    DeliverCards({{"Imported Ltd", "wf", ""}});
    const QStringList fields{"Customer Name", "Sales Representative"};
    // Access level, overwrite, whether the run may go.
    for (const auto& [level, overwrite, goes] : std::vector<std::tuple<int, bool, bool>>{{1, false, false},
                                                                                         {13, false, false},
                                                                                         {3, true, false},
                                                                                         {5, true, false},
                                                                                         {3, false, true},
                                                                                         {7, true, true}}) {
        Grant("wf", Customers::Table, level);
        // A fresh login follows each change of rights, so the import runs in a session begun under
        // the new level.
        LogIn("wf");
        ImportContacts(Customers::Table, fields, overwrite,
                       {{goes ? Msg::OutlookImportFinished : Msg::NoRight, Answer::Ok}});
        // Reach::AllRows looks past the user's restriction, so a missing row means that none was
        // written, not that it is hidden from him.
        EXPECT_EQ(DataDb().Find(Customers::Table, {"Imported Ltd"}, Reach::AllRows).has_value(), goes)
            << level << ' ' << overwrite;
        // Removes what a permitted round added, so that the next one starts without the account
        // and its result is its own.
        DataDb().Delete(Customers::Table, {"Imported Ltd"}, Reach::AllRows);
    }
    // The users and their logins stay the administrator's, whatever a user's rights.
    for (const QString& table : {SystemUsers::Table, Logins::Table})
        ImportContacts(table, {DataDb().Table(table).Field(1).name}, false, {{Msg::NoRight, Answer::Ok}});
}

TEST_F(Restriction, AViewRightAloneChangesNothingAndNoRightShowsNothing)
{
    // Opens the account from the list and returns the names of its tabs. Both windows stay open
    // afterwards, and the checks below rely on that.
    const auto accountTabs = [this] {
        Menu("mnuCustomers");
        SelectRow(List(Customers::Table), Customers::CustomerName, "Mine Ltd");
        Find<Grid>(List(Customers::Table), "TDBGrid1").RowActivated();
        return EntriesOf(Child("Customer"), "TabList");
    };
    // The tab is there before the rights are cut, so its absence later is due to the change.
    EXPECT_TRUE(accountTabs().contains("Sales Orders"));
    Grant("wf", Customers::Table, 1);
    Grant("wf", SalesOrders::Table, 0);
    LogIn("wf");

    EXPECT_FALSE(accountTabs().contains("Sales Orders"));
    Window& list = List(Customers::Table);
    for (const char* command : {"ListCommand_1", "ListCommand_2", "ListCommand_9", "ListCommand_3"})
        EXPECT_FALSE(Find<QToolButton>(list, command).isEnabled()) << command;
    Window& account = Child("Customer");
    Type(account, "CustomerName", "Mine Renamed");
    // Save stays disabled even though a field has just been edited.
    EXPECT_FALSE(Find<QPushButton>(account, "ListCommand_0").isEnabled());
    Click(account, "ListCommand_1");
    EXPECT_EQ(Stored(Customers::Table, {"Mine Ltd"})[Customers::CustomerName].Text(), "Mine Ltd");
    // The name is the key, so a rename would show up under the new one; both keys are looked up.
    EXPECT_FALSE(DataDb().Find(Customers::Table, {"Mine Renamed"}, Reach::AllRows));
    User.Verify();

    EXPECT_FALSE(Find<QAction>(Main(), "mnuOrders").isEnabled());
    // An order's number would name its account, and its pick would list the orders.
    Menu("mnuSearch");
    // Order 7 is wf's own, so it is the missing right to the table that stops him here, not the
    // restriction to his rows.
    Type(Child("Search"), "DataField_4", "7");
    User.Expect(Msg::NoRight);
    Click(Child("Search"), "Searchf");
    User.Expect(Msg::NoRight);
    Click(Child("Search"), "Lookup_2");
    // This holds only if the account window opened earlier has gone by now; a window found here
    // would mean that the search had led to the order's account.
    EXPECT_FALSE(IsOpen("Customer"));
    Menu("mnuStatistics");
    EXPECT_FALSE(EntriesOf(Child("Statistics"), "TableList").contains(SalesOrders::Table));
}

}
}
