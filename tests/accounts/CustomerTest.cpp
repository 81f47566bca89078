/*
 * Tests the account window together with the lists of related rows on its tabs, from adding and
 * renaming an account to printing its sheet. A typical test stores rows directly, logs in, opens
 * an account and drives the window by the names of its boxes and buttons, then checks both what is
 * shown and what is stored. The button for adding or removing a row acts on the current tab's
 * list, so the tab has to be set before the click. Expected messages and dialogs are announced
 * before the click that raises them. One test calls accounts::NewRelatedRowDefaults directly,
 * without opening a window.
 */
#include "accounts/Customer.h"
#include "Product.h"
#include "accounts/CustomerLists.h"
#include "accounts/MessageNumbers.h"
#include "foundation/data/Deleting.h"
#include "foundation/windows/Workspace.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "platform/widgets/Twips.h"
#include "records/TableDesign.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

namespace vm::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString save = "ListCommand_0", print = "ListCommand_3", add = "SubButton_0", remove = "SubButton_2";

}

class AccountWindow : public OfficeTest {
protected:
    // The time is fixed so that dates filled in from the clock can be compared exactly.
    AccountWindow() { SetNow(Moment({2026, 3, 2}, {9, 30})); }

    // A cast to a reference throws when the window is of another type, so a wrong window fails the
    // test here and not at some later use.
    accounts::Customer& Account() const { return dynamic_cast<accounts::Customer&>(Child("Customer")); }

    // Finds a window by the table it edits, not by its name, and returns the first match. The
    // result is null when no such window is open, so a caller has to check it before use.
    static RecordWindow* OpenRecordOf(const QString& table)
    {
        for (RecordWindow* window : OpenWindows<RecordWindow>()) {
            if (window->LocalTableName() == table)
                return window;
        }
        return nullptr;
    }

    // An account added without a number reads back with an empty AccountNo; the test of a taken
    // name relies on that to see that nothing was overwritten.
    static void AddAccount(const QString& name, const QString& accountNo = {})
    {
        Add(Customers::Table, {{Customers::CustomerName, name}, {Customers::AccountNo, accountNo}});
    }
};

TEST_F(AccountWindow, AddsAnAccountAndListsOnlyItsOwnRows)
{
    // A second account with a contact of its own makes a list that forgot to filter by account
    // show up at once.
    AddAccount("Other Firm");
    Add(Contacts::Table, {{Contacts::CustomerName, "Other Firm"}, {Contacts::ContactName, "Bea Other"}});
    LogIn();
    Menu("mnuCustomers");
    Click(List("Customers"), "ListCommand_1");
    accounts::Customer& account = Account();
    Screenshot(account, "Customer");

    account.SetCurrentTab(Contacts::Table);
    EXPECT_EQ(account.SelectedTable(), Contacts::Table);
    // A related row belongs to a stored account. This one has not been saved yet, so adding a
    // contact is refused with a message.
    User.Expect(Msg::SaveAccountFirst);
    Click(account, add);

    // The apostrophe, the double quotes and the ampersand would each upset a query or a label that
    // used the name as it stands.
    const QString name = "O'Brien & \"Daughters\"";
    for (const auto& [box, text] : {std::pair{"CustomerName", name},
                                    {"TelephoneNo", "0113 496 0000"},
                                    {"EMail", "desk@obrien.example"},
                                    {"TimeZone", "GMT"},
                                    {"PStreet", "1 Quay Street"},
                                    {"PCity", "Leeds"},
                                    {"PPCode", "LS1 4AP"}})
        Type(account, box, text);
    // Copies the postal address to the delivery address, box by box: PCity to DCity, PStreet to
    // DStreet. The postcode is checked after the save, in the stored record.
    Click(account, "CopyAddress_0");
    EXPECT_EQ(TextOf(account, "DCity"), "Leeds");
    EXPECT_EQ(TextOf(account, "DStreet"), "1 Quay Street");
    Click(account, save);
    EXPECT_EQ(Status(), MessageText(Msg::AccountSaved));
    EXPECT_EQ(Stored(Customers::Table, {name})[Customers::DPCode].Text(), "LS1 4AP");
    EXPECT_TRUE(IsOpen("Customer")) << "the account window stays open after a save";

    // A new contact takes over the account's numbers and address.
    account.SetCurrentTab(Contacts::Table);
    EXPECT_THAT(ColumnOf(account, Contacts::ContactName), IsEmpty());
    Click(account, add);
    RecordWindow* contact = OpenRecordOf(Contacts::Table);
    // A failed assertion ends the test here, before the null pointer is used below.
    ASSERT_NE(contact, nullptr);
    EXPECT_TRUE(contact->IsNew());
    EXPECT_EQ(contact->Text(Contacts::CustomerName), name);
    EXPECT_EQ(contact->Text(Contacts::BusinessPhone), "0113 496 0000");
    EXPECT_EQ(contact->Text(Contacts::PCity), "Leeds");
    // The row is stored directly while the contact window is open, and that window is then closed
    // without a save. The account's list therefore has to read the table again to show Ann.
    Add(Contacts::Table, {{Contacts::CustomerName, name}, {Contacts::ContactName, "Ann O'Brien"}});
    contact->Close();
    Settle();
    EXPECT_THAT(ColumnOf(Account(), Contacts::ContactName), ElementsAre("Ann O'Brien"))
        << "the window reads its list again when it becomes the current one";
    Screenshot(account, "CustomerContacts");

    // Another account opens in the same window, on the same tab, with only its own rows.
    Menu("mnuCustomers");
    SelectRow(List("Customers"), Customers::CustomerName, "Other Firm");
    QTest::keyClick(&Find<Grid>(List("Customers"), "TDBGrid1"), Qt::Key_Return);
    // Comparing addresses shows that the window was reused; a second window with the same contents
    // would fail.
    EXPECT_EQ(&Account(), &account);
    EXPECT_EQ(TextOf(account, "CustomerName"), "Other Firm");
    EXPECT_EQ(account.SelectedTable(), Contacts::Table);
    EXPECT_THAT(ColumnOf(account, Contacts::ContactName), ElementsAre("Bea Other"));

    // And back through the window's own pick button, which does not save the account in hand.
    Type(account, "ReferredBy", "not to be kept");
    // The callback runs while the lookup dialog is up, inside the click on Searchf, so it has to
    // be set before that click. The beginning "O'B" is enough to find the account, and its
    // apostrophe tests the search text as well.
    User.ExpectDialog("TableLookup", [&](QWidget& dialog) {
        Type(dialog, "fieldvalue", "O'B");
        Click(dialog, "selectf");
    });
    Click(account, "Searchf");
    EXPECT_EQ(TextOf(account, "CustomerName"), name);
    EXPECT_THAT(ColumnOf(account, Contacts::ContactName), ElementsAre("Ann O'Brien"));
    EXPECT_EQ(Stored(Customers::Table, {"Other Firm"})[Customers::ReferredBy].Text(), "");
    EXPECT_EQ(OpenWindows<accounts::Customer>().size(), 1);
}

TEST_F(AccountWindow, PrintsTheSheetAsTheWindowShowsIt)
{
    AddAccount("Brightwell Ltd", "BW-17");
    LogIn();
    const auto values = LoadRecordToArray(Customers::Table, {"Brightwell Ltd"});
    OpenRecordForm(Customers::Table, *values, EditMode::Existing);
    accounts::Customer& account = Account();
    // Typed but not saved. The sheet has to carry this number, while the stored record keeps its
    // empty one to the end of the test.
    Type(account, "TelephoneNo", "0161 496 0999");

    PdfPrinter printer;
    User.Expect(Msg::PrintAccountDetails, Answer::No);
    Click(account, print);
    // Answering No must send nothing to the printer. It also means that the one job counted below
    // comes from the second click.
    EXPECT_EQ(printer.Jobs(), 0);

    User.Expect(Msg::PrintAccountDetails, Answer::Yes);
    Click(account, print);
    ASSERT_EQ(printer.Jobs(), 1);
    ScreenshotPdf(printer.File(), "CustomerSheet");
    const QString text = printer.Text();
    for (const char* words : {ProductText, "Page: 1 of 1", "Account Details", "Customer Name: Brightwell Ltd",
                              "Telephone No: 0161 496 0999", "Account No: BW-17", "POSTAL ADDRESS",
                              "DELIVERY ADDRESS Delivery Street:", "Email Address:", "admin"})
        EXPECT_TRUE(text.contains(words)) << words << " in " << text.toStdString();
    EXPECT_EQ(Stored(Customers::Table, {"Brightwell Ltd"})[Customers::TelephoneNo].Text(), "")
        << "printing saves nothing";
}

TEST_F(AccountWindow, KeepsTheSpacesOfAStoredNameInItsListAndItsSheet)
{
    // Another program stored the name with a run of spaces; a memo's line breaks are shown as spaces.
    const QString name = "Brightwell   Ltd";
    AddAccount(name, "BW-17");
    // The memo holds two cases: the line break, two characters long, is to be shown as one space,
    // while the two spaces before the last word stay two.
    DataDb().Update(Customers::Table, {name}, {{Customers::InternetURL, "first line\r\nsecond  line"}});
    LogIn();
    Menu("mnuCustomers");
    EXPECT_THAT(ColumnOf(List(Customers::Table), Customers::CustomerName), ElementsAre(name));
    EXPECT_THAT(ColumnOf(List(Customers::Table), Customers::InternetURL), ElementsAre("first line second  line"));

    // The sheet prints the name as the window shows it; the text of a PDF has no runs of spaces to compare.
    OpenStoredRecord(Customers::Table, {name});
    EXPECT_EQ(TextOf(Account(), "CustomerName"), name);
    PdfPrinter printer;
    User.Expect(Msg::PrintAccountDetails, Answer::Yes);
    Click(Account(), print);
    ASSERT_EQ(printer.Jobs(), 1);
    ScreenshotPdf(printer.File(), "CustomerSheetSpaces");
}

TEST_F(AccountWindow, KeepsEveryTabInViewAndOffersOnlyWhatTheUserMay)
{
    AddUser("clerk");
    // With rights of 0 the clerk loses the Contacts tab altogether. The rights on completed
    // requests leave the tab in place and decide its buttons, which are checked further down.
    Grant("clerk", Contacts::Table, 0);
    Grant("clerk", CompletedRequests::Table, 1 + 8);
    AddAccount("Acme");
    // An empty list disables its edit and delete buttons by itself. These two tables get a row
    // each, so that the state of their buttons comes from rights and restrictions instead.
    Add(CompletedRequests::Table, {{CompletedRequests::RequestNo, 1}, {CompletedRequests::CustomerName, "Acme"}});
    Add(ScriptsHistory::Table, {{ScriptsHistory::CustomerName, "Acme"},
                                {ScriptsHistory::ScriptName, "Welcome"},
                                {ScriptsHistory::Started, Moment(QDate(2026, 3, 2), QTime(9, 0))}});
    LogIn("clerk");
    OpenStoredRecord(Customers::Table, {"Acme"});
    accounts::Customer& account = Account();
    Settle();

    auto& tabList = Find<QListWidget>(account, "TabList");
    auto& tabs = Find<QTabWidget>(account, "TabStrip1");
    // The list at the side and the tab strip are two views of the same tabs, so removing a tab has
    // to remove it from both.
    ASSERT_EQ(tabList.count(), tabs.count());
    // The next test counts 19 tabs. Here Contacts is missing for want of rights and Custom Fields
    // because none is defined, which leaves 17.
    EXPECT_EQ(tabs.count(), 17) << "no Contacts tab, and no custom fields";
    for (int row = 0; row < tabList.count(); ++row)
        EXPECT_NE(tabList.item(row)->text(), "Contacts");

    account.SetCurrentTab(Contacts::Table);
    EXPECT_EQ(tabs.currentIndex(), 0) << "a tab that was removed is passed over";
    account.SetCurrentTab("no such tab");
    EXPECT_EQ(tabs.currentIndex(), 0);

    // Looks at the button again on each call, because its state changes with the tab.
    const auto enabled = [&](const QString& button) { return Find(account, button).isEnabled(); };
    account.SetCurrentTab(CompletedRequests::Table);
    EXPECT_FALSE(enabled(add));
    EXPECT_TRUE(enabled(remove)) << "the user's access record replaces the list's own restrictions";
    // An empty list offers nothing to edit or delete.
    account.SetCurrentTab(CurrentRequests::Table);
    EXPECT_TRUE(enabled(add));
    EXPECT_FALSE(enabled("SubButton_1"));
    EXPECT_FALSE(enabled(remove));
    account.SetCurrentTab(ScriptsHistory::Table);
    // This list has a row, so the edit button is off because of the list's own restrictions and
    // not because there is nothing to edit.
    EXPECT_FALSE(enabled("SubButton_1"));
    EXPECT_TRUE(enabled(remove));
    account.SetCurrentTab(CustomerCarePlanStatus::Table);
    EXPECT_FALSE(enabled(remove));
    EXPECT_FALSE(Find(account, "ListCommand_2").isVisibleTo(&account)) << "no billing window to open";

    // Chosen through the side list this time, which has to move the tab strip too. Notes has boxes
    // instead of a list, and so no selected table.
    Choose(account, "TabList", "Notes");
    EXPECT_TRUE(account.SelectedTable().isEmpty());
    EXPECT_TRUE(Find(account, "Comments").isVisibleTo(&account));
    Screenshot(account, "CustomerNotes");
}

TEST_F(AccountWindow, ShowsAllItsTabsAtItsDefaultSizeAndSavesCustomFields)
{
    // The field has to be in the table before the account is opened, since the window makes a box
    // for it. The name "Region" serves to find the box, and "Sales Region" is what the user reads
    // beside it.
    records::AppendCustomField(DataDb(), DefinitionsDb(), Customers::Table,
                               {"Region", FieldType::Text, 30, false, "Sales Region"});
    AddAccount("Acme");
    LogIn();
    OpenStoredRecord(Customers::Table, {"Acme"});
    accounts::Customer& account = Account();
    Settle();

    auto& tabList = Find<QListWidget>(account, "TabList");
    ASSERT_EQ(tabList.count(), 19);
    EXPECT_EQ(tabList.item(18)->text(), "Custom Fields");
    // visualItemRect is given in the coordinates of the viewport, so a rectangle inside the
    // viewport's own means that the entry is fully visible without scrolling.
    for (int row = 0; row < tabList.count(); ++row)
        EXPECT_TRUE(tabList.viewport()->rect().contains(tabList.visualItemRect(tabList.item(row))))
            << tabList.item(row)->text().toStdString() << " is out of view";
    // As wide as its lists may need, within the main window, and no higher than its tabs need.
    const QSize frame = account.Frame().size();
    EXPECT_LE(frame.width(), account.Frame().parentWidget()->width());
    EXPECT_LE(frame.height(), 600);

    Type(account, "Region", "North");
    // The first custom field stands at StandardFieldCount + 1, both among the window's fields and
    // in the stored record read below.
    EXPECT_EQ(account.LabelOf(Customers::StandardFieldCount + 1)->text(), "Sales Region:");
    Screenshot(account, "CustomerCustomFields");
    Click(account, save);
    EXPECT_EQ(Stored(Customers::Table, {"Acme"})[Customers::StandardFieldCount + 1].Text(), "North");
}

TEST_F(AccountWindow, SizesACustomFieldsBoxByItsKindAndSize)
{
    // Each pair holds the name of the box and the field it is made for. They differ for "Key
    // Account", whose box is named without the space.
    const std::pair<QString, records::CustomField> fields[] = {
        {"Region", {"Region", FieldType::Text, 30}}, {"Directions", {"Directions", FieldType::Text, 200}},
        {"Visits", {"Visits", FieldType::Long}},     {"Budget", {"Budget", FieldType::Currency}},
        {"Since", {"Since", FieldType::Date}},       {"KeyAccount", {"Key Account", FieldType::Boolean}},
    };
    for (const auto& [name, field] : fields)
        records::AppendCustomField(DataDb(), DefinitionsDb(), Customers::Table, field);
    AddAccount("Acme");
    LogIn();
    OpenStoredRecord(Customers::Table, {"Acme"});
    accounts::Customer& account = Account();
    Choose(account, "TabList", "Custom Fields");
    Settle();
    Screenshot(account, "CustomerCustomFieldWidths");

    const auto& panel = Find<QScrollArea>(account, "CustomPanel");
    const auto box = [&](const QString& name) -> QWidget& { return Find(account, name); };
    // Measures from the viewport, because a box's own x counts from its direct parent and could
    // not be compared with the panel's edge.
    const auto left = [&](const QString& name) { return box(name).mapTo(panel.viewport(), QPoint()).x(); };
    // A text box takes 100 twips a character; one whose field is longer than the panel has room for ends a little
    // before the panel's right edge.
    EXPECT_EQ(box("Region").width(), PixelsOf(3000));
    // Region's 30 characters come to 3000 twips and fit. The 200 characters of Directions would
    // come to 20000, so that box is cut off 300 twips before the edge.
    EXPECT_EQ(left("Directions") + box("Directions").width(), panel.viewport()->width() - PixelsOf(300));
    // Any other kind of box is 1000 twips wide, unless it needs more to show its value.
    for (const QString other : {"Visits", "Budget", "Since"}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_GE(box(other).width(), PixelsOf(1000));
        EXPECT_GE(box(other).width(), box(other).minimumSizeHint().width());
        // Stays below the width of the 30-character text box, so that a box which merely stretched
        // to fill the panel would fail. Key Account is left out of this loop and checked below for
        // its left edge alone.
        EXPECT_LT(box(other).width(), PixelsOf(3000));
    }
    for (const auto& [name, field] : fields) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(left(name), left("Region")) << "the boxes stand under each other";
    }

    // In a narrower window the long box gives way, down to the usual limit.
    account.Frame().resize(account.Frame().minimumSizeHint().width(), account.Frame().height());
    // The new size reaches the boxes through layout events, so these have to run before the widths
    // are read.
    Settle();
    EXPECT_EQ(box("Region").width(), PixelsOf(3000));
    EXPECT_GE(box("Directions").width(), PixelsOf(4035));
    // Allows for both outcomes. While there is room the box ends 300 twips before the edge; in a
    // panel too narrow for that it keeps its 4035 twips and may reach past the edge.
    EXPECT_LE(left("Directions") + box("Directions").width(),
              std::max(panel.viewport()->width() - PixelsOf(300), left("Directions") + PixelsOf(4035)));
}

TEST_F(AccountWindow, ListsNewestFirstWhenAskedAndDeletesARow)
{
    AddAccount("Acme");
    AddAccount("Acorn");
    // Acme's days are stored as 1, 3, 2, so neither the order of adding nor its reverse gives the
    // expected 3, 2, 1. Acorn's row must not appear among them.
    for (const auto& [account, day] : {std::pair{"Acme", 1}, {"Acme", 3}, {"Acorn", 2}, {"Acme", 2}})
        Add(Activities::Table, {{Activities::CustomerName, account},
                                {Activities::DateTime, Moment({2026, 2, day}, {10, 0})},
                                {Activities::Description, QString("%1 on %2").arg(account).arg(day)}});
    // Set before the account is opened, so that the list finds it when it first reads its rows.
    SaveSetting(Activities::Table, "Descending Sort", "1");
    LogIn();
    OpenStoredRecord(Customers::Table, {"Acme"});
    accounts::Customer& account = Account();
    account.SetCurrentTab(Activities::Table);
    EXPECT_THAT(ColumnOf(account, Activities::Description), ElementsAre("Acme on 3", "Acme on 2", "Acme on 1"));
    // The new activity is closed again without a save, so it does not count in the total at the
    // end of the test.
    Click(account, add);
    EXPECT_EQ(TextOf(Child("Activity"), "CustomerName"), "Acme");
    Child("Activity").Close();

    // No row has been selected yet, so the click must end in a message and delete nothing.
    User.Expect(Msg::NoRowToDelete);
    Click(account, remove);
    SelectRow(account, Activities::Description, "Acme on 2");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(account, remove);
    EXPECT_EQ(Status(), MessageText(Msg::RecordDeleted));
    EXPECT_THAT(ColumnOf(account, Activities::Description), ElementsAre("Acme on 3", "Acme on 1"));
    // Four rows were stored and one was deleted. The three left include Acorn's, which this window
    // does not show.
    EXPECT_EQ(CountOf(Activities::Table), 3);

    account.SetCurrentTab("Address");
    EXPECT_TRUE(account.SelectedTable().isEmpty());
    EXPECT_FALSE(GetSetting(Activities::Table, "Widths").isEmpty()) << "leaving a tab keeps its list's layout";
}

TEST_F(AccountWindow, TabsFromTheNameToTheNextBoxAndF4OpensThePicker)
{
    AddAccount("Other Firm");
    LogIn();
    OpenNewRecord(Customers::Table);
    accounts::Customer& account = Account();
    auto& name = Find<QLineEdit>(account, "CustomerName");
    name.setFocus();
    QTest::keyClick(&name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Find<QLineEdit>(account, "TelephoneNo"))
        << "a blank typed after Tab would press the pick button";

    // F4 in the name box leads to the same lookup dialog as the Searchf button, and the chosen
    // account replaces the new, empty one.
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        Type(dialog, "fieldvalue", "Other");
        Click(dialog, "selectf");
    });
    name.setFocus();
    QTest::keyClick(&name, Qt::Key_F4);
    EXPECT_EQ(TextOf(account, "CustomerName"), "Other Firm");
}

TEST_F(AccountWindow, RefusesATakenNameAndRenamesWithoutTheOldRows)
{
    AddAccount("Acme");
    Add(Contacts::Table, {{Contacts::CustomerName, "Acme"}, {Contacts::ContactName, "Ann"}});
    LogIn();
    OpenNewRecord(Customers::Table);
    accounts::Customer& account = Account();
    Type(account, "CustomerName", "Acme");
    Type(account, "AccountNo", "A-2");
    // Tries twice because a refused save has to leave the record new. Had the first attempt turned
    // it into an existing one, the second could overwrite the stored Acme with the number A-2.
    for (int tries = 0; tries < 2; ++tries) {
        User.Expect(Msg::CannotAdd);
        Click(account, save);
        EXPECT_TRUE(account.IsNew());
    }
    EXPECT_EQ(Stored(Customers::Table, {"Acme"})[Customers::AccountNo].Text(), "");

    OpenStoredRecord(Customers::Table, {"Acme"});
    account.SetCurrentTab(Contacts::Table);
    EXPECT_THAT(ColumnOf(account, Contacts::ContactName), ElementsAre("Ann"));
    Type(account, "CustomerName", "Acme Holdings");
    Click(account, save);
    // Still one account, so the save changed the stored record under its new name and did not add
    // another beside it.
    EXPECT_EQ(CountOf(Customers::Table), 1);
    EXPECT_EQ(Stored(Customers::Table, {"Acme Holdings"})[Customers::CustomerName].Text(), "Acme Holdings");
    // The list goes by the account's name. Ann was stored under "Acme" and is not listed under
    // "Acme Holdings".
    EXPECT_THAT(ColumnOf(account, Contacts::ContactName), IsEmpty());
}

TEST_F(AccountWindow, HandsTheAccountAndTheRowsContactToTheWindowsOfOtherFeatures)
{
    // What the send and care-plan windows were opened for; the care plan also adds its row, as the real one does.
    // The registrations outlive the test, and so own what they write to.
    const auto sent = std::make_shared<std::vector<Addressee>>(), applied = std::make_shared<std::vector<Addressee>>();
    const std::vector<Addressee>& letters = *sent;
    const std::vector<Addressee>& plans = *applied;
    RegisterWindow("SendSelect", [sent](const Addressee& addressee) { sent->push_back(addressee); });
    // Because the handler stores a row as well, the test can see that the account window reads its
    // list again after the add button has opened the care plan.
    RegisterWindow("CarePlan", [applied](const Addressee& addressee) {
        applied->push_back(addressee);
        Add(CustomerCarePlanStatus::Table, {{CustomerCarePlanStatus::CustomerName, addressee.customerName},
                                            {CustomerCarePlanStatus::PlanName, "Welcome"},
                                            {CustomerCarePlanStatus::Started, Now()},
                                            {CustomerCarePlanStatus::ContactName, "Ann"}});
    });
    AddAccount("Acme");
    Add(Contacts::Table, {{Contacts::CustomerName, "Acme"}, {Contacts::ContactName, "Ann"}});
    Add(ServiceContracts::Table, {{ServiceContracts::ContractId, "C-1"}, {ServiceContracts::CustomerName, "Acme"}});
    LogIn();

    OpenNewRecord(Customers::Table);
    User.Expect(Msg::SaveAccountFirst);
    Click(Account(), "SubButton_3");
    // An account that is not stored has nobody to write to yet: the message appears and the send
    // window is not opened.
    EXPECT_TRUE(letters.empty());

    OpenStoredRecord(Customers::Table, {"Acme"});
    accounts::Customer& account = Account();
    // The three clicks cover three sources of a contact: the opening tab has no row to take one
    // from, the contact row gives Ann, and the contract row names no contact.
    Click(account, "SubButton_3");
    account.SetCurrentTab(Contacts::Table);
    SelectRow(account, Contacts::ContactName, "Ann");
    Click(account, "SubButton_3");
    account.SetCurrentTab(ServiceContracts::Table);
    SelectRow(account, ServiceContracts::ContractId, "C-1");
    Click(account, "SubButton_3");
    // An assertion, because the loop below indexes the first three entries.
    ASSERT_EQ(letters.size(), 3);
    for (const auto& [letter, contact] : {std::pair{letters[0], ""}, {letters[1], "Ann"}, {letters[2], ""}}) {
        EXPECT_EQ(letter.customerName, "Acme");
        EXPECT_EQ(letter.contactName, contact);
    }

    account.SetCurrentTab(CustomerCarePlanStatus::Table);
    Click(account, add);
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans[0].customerName, "Acme");
    EXPECT_THAT(ColumnOf(account, CustomerCarePlanStatus::PlanName), ElementsAre("Welcome"));
    SelectRow(account, CustomerCarePlanStatus::PlanName, "Welcome");
    Click(account, "SubButton_3");
    // The care plan's row carries a contact name of its own, and the letter takes it from there
    // just as it does from a contact row.
    EXPECT_EQ(letters.back().contactName, "Ann");
}

TEST_F(AccountWindow, NewRowsTakeOverWhatTheirTableNeedsOfTheAccount)
{
    AddAccount("Acme", "ACC-9");
    // Stands for the values in the account window, which may differ from the stored record. The
    // account stored above has just a name and a number, so the other expected values can come
    // from nowhere but here.
    RecordValues account(Customers::StandardFieldCount);
    account[Customers::CustomerName] = "Acme";
    account[Customers::TelephoneNo] = "555 0100";
    account[Customers::FaxNo] = "555 0101";
    account[Customers::EMailAddress] = "info@acme.example";
    account[Customers::TimeZone] = "CET";
    account[Customers::PStreet] = "Hafenweg 2";
    account[Customers::PPCode] = "20457";
    account[Customers::Campaign] = "Spring";
    // The number goes the other way. The sales order below expects the stored ACC-9, so this text
    // must not turn up in a new row.
    account[Customers::AccountNo] = "typed, not stored";
    const Moment now({2026, 3, 2}, {9, 30});
    // With the clock at 2 March 2026, a week ahead is 9 March, the expected delivery and expiry
    // date.
    const QString today = ShortDate(now.Date()), inAWeek = ShortDate(now.Date().addDays(7));

    // Lists the positions to compare, not the whole row. An expected empty text, as for a
    // project's name, checks that the field is left blank.
    struct Case {
        QString table;
        std::vector<std::pair<int, QString>> expected;
    };
    const Case cases[] = {
        {Contacts::Table,
         {{Contacts::CustomerName, "Acme"},
          {Contacts::BusinessPhone, "555 0100"},
          {Contacts::FaxNo, "555 0101"},
          {Contacts::EMailAddress, "info@acme.example"},
          {Contacts::TimeZone, "CET"},
          {Contacts::PStreet, "Hafenweg 2"},
          {Contacts::PPCode, "20457"},
          {Contacts::FirstContact, today}}},
        {SalesOrders::Table,
         {{SalesOrders::CustomerName, "Acme"},
          {SalesOrders::OrderDate, today},
          {SalesOrders::AccountNo, "ACC-9"},
          {SalesOrders::DeliverBy, inAWeek},
          {SalesOrders::Campaign, "Spring"},
          {SalesOrders::SalesRep, "pat"}}},
        {Quotations::Table, {{Quotations::ExpiryDate, inAWeek}, {Quotations::SalesRep, "pat"}}},
        {ScheduledActivities::Table,
         {{ScheduledActivities::SchedDateTime, GeneralDate(now)},
          {ScheduledActivities::UserId, "pat"},
          {ScheduledActivities::Campaign, "Spring"}}},
        {RMAs::Table, {{RMAs::CustomerName, "Acme"}, {RMAs::AuthorizedBy, "pat"}}},
        {Projects::Table, {{Projects::Name, ""}, {Projects::CustomerName, "Acme"}}},
        {CustomerFeedback::Table, {{CustomerFeedback::EntryNo, ""}, {CustomerFeedback::CustomerName, "Acme"}}},
    };
    for (const Case& test : cases) {
        const RecordValues row = accounts::NewRelatedRowDefaults(test.table, account, "pat", now);
        // The row needs a place for each field of its own table, whatever the number of fields in
        // the account it is filled from.
        EXPECT_EQ(row.Count(), DataDb().Table(test.table).FieldCount()) << test.table.toStdString();
        for (const auto& [position, text] : test.expected)
            EXPECT_EQ(row[position], text) << test.table.toStdString() << " " << position;
    }
}

TEST_F(AccountWindow, ShowsTheDatesThatOtherWindowsRolledUpAndKeepsATypedOne)
{
    AddAccount("Acme");
    LogIn();
    OpenStoredRecord(Customers::Table, {"Acme"});
    accounts::Customer& account = Account();
    account.SetCurrentTab("Notes");
    // Typed before the stored dates change, and not saved, so it is the user's own change when the
    // window looks at the record again.
    Type(account, "NextDate", ShortDate({2026, 3, 20}));
    DataDb().Update(Customers::Table, {"Acme"},
                    {{Customers::FirstDate, Moment({2026, 3, 1})},
                     {Customers::LastDate, Moment({2026, 3, 2})},
                     {Customers::NextDate, Moment({2026, 3, 9})}});

    // Leaving Notes and coming back is what makes the window fetch the dates again.
    account.SetCurrentTab("Address");
    account.SetCurrentTab("Notes");
    EXPECT_EQ(TextOf(account, "FirstDate"), ShortDate({2026, 3, 1}));
    EXPECT_EQ(TextOf(account, "LastDate"), ShortDate({2026, 3, 2}));
    // The database now has 9 March, but the box was changed by the user and keeps 20 March, while
    // the two untouched boxes above took the stored dates.
    EXPECT_EQ(TextOf(account, "NextDate"), ShortDate({2026, 3, 20}));
    Click(account, save);
    const Record stored = Stored(Customers::Table, {"Acme"});
    EXPECT_EQ(stored[Customers::LastDate].When()->Date(), QDate(2026, 3, 2)) << "a shown date is not the user's change";
    // The save replaces the 9 March that was stored in the meantime with the typed date.
    EXPECT_EQ(stored[Customers::NextDate].When()->Date(), QDate(2026, 3, 20));
}

}
