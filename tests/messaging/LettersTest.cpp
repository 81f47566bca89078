/*
 * Drives letters, dialling and internal mail through the windows a user would open, with the
 * desktop's own programs replaced by fakes that record their arguments. The fixture sets the clock
 * and adds a second user, two customers and one contact, and the tests build on those rows.
 * Dialogs are scripted in advance: User.ExpectDialog or User.Expect queues the answer, and the
 * OpenWindow, Click or call after it runs into the dialog, so that order must be kept. The mail
 * tests send from one user and log in again as bwells to read the result, or write rows straight
 * into the post office as another program would.
 */
#include "foundation/windows/Workspace.h"
#include "messaging/Dialling.h"
#include "messaging/Mailbox.h"
#include "messaging/Merge.h"
#include "messaging/Message.h"
#include "messaging/MessageNumbers.h"
#include "messaging/PostOffice.h"
#include "messaging/Reading.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/Paths.h"
#include "support/FakeDesktop.h"
#include "support/OfficeTest.h"

#include <QLabel>
#include <QTreeWidget>

namespace vm::test {

using namespace messaging;

class Letters : public OfficeTest {
protected:
    Letters()
    {
        // Nine o'clock is what [Current Time] merges to, and the moment under which a sent letter
        // is logged, so changing it breaks both expectations.
        SetNow(Moment(QDate(2026, 3, 10), QTime(9, 0)));
        AddUser("bwells", {{SystemUsers::UserName, "Ben Wells"}, {SystemUsers::WorkNo, "0113 496 0100"}});
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}, {Customers::PCity, "Leeds"}});
        Add(Customers::Table, {{Customers::CustomerName, "Quayside Ltd"}});
        // The contact has the same name as the user bwells, and messages sent to this contact turn
        // up in that user's inbox. The phone numbers differ, so a test can tell whose was used:
        // 0113 496 0100 is the user's, 0113 496 0000 the contact's.
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"},
                              {Contacts::ContactName, "Ben Wells"},
                              {Contacts::BusinessPhone, "0113 496 0000"},
                              {Contacts::HomePhone, "0113 496 0001"},
                              {Contacts::EMailAddress, "ben@harbour.example"}});
        LogIn();
    }

    // Takes the plain text of the merged letter, so that a case compares words and not RTF. The
    // contact and the user are the same for all cases; only the customer varies, and it may be
    // empty.
    static QString Merged(const QString& letter, const QString& customer = "Harbour Lane Studios")
    {
        return PlainTextOf(MergeLetterFields(letter, {customer, "Ben Wells", "bwells"}));
    }
};

TEST_F(Letters, MergesEveryTokenOnceAndLeavesWhatItCannotFill)
{
    // A customer whose name is itself a token. Text that was merged in must not be searched for
    // tokens again, or the second case would go on to look up a city.
    Add(Customers::Table, {{Customers::CustomerName, "[Customers:Postal City] & Co"}});
    // One quotation for each customer, so that the number shows which was found: 12 belongs to
    // Harbour Lane Studios, and 20 is what a letter without a customer gets.
    Add(Quotations::Table, {{Quotations::QuoteNo, 12}, {Quotations::CustomerName, "Harbour Lane Studios"}});
    Add(Quotations::Table, {{Quotations::QuoteNo, 20}, {Quotations::CustomerName, "Quayside Ltd"}});
    // A token that names an unknown field, or a table that cannot be filled here, stays as it was
    // typed. A known token without a value becomes nothing: bwells has no pager number, so "[User
    // Pager No]." leaves just the full stop.
    const struct {
        QString letter;
        QString merged;
        // A case that leaves this out is merged for Harbour Lane Studios. The empty string in the
        // fourth case is different: it asks for a letter without a customer.
        QString customer = "Harbour Lane Studios";
    } cases[] = {
        {"[Customers:Postal City] and [customers:postal city]", "Leeds and Leeds"},
        {"[Customers:Customer Name]", "[Customers:Postal City] & Co", "[Customers:Postal City] & Co"},
        {"Quote [Quotations:Quote No]", "Quote 12"},
        {"Quote [Quotations:Quote No]", "Quote 20", ""},
        {"[Customers:No Such Field] [Activities:Description]", "[Customers:No Such Field] [Activities:Description]"},
        {"[User Name], [Sales Rep Work No], [User Pager No].", "Ben Wells, 0113 496 0100, ."},
        {"[Current Time] [Unknown]", "09:00 [Unknown]"},
        {"No tokens at all", "No tokens at all"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Merged(test.letter, test.customer), test.merged) << test.letter.toStdString();

    DataDb().Update(Customers::Table, {"Harbour Lane Studios"},
                    {{Customers::Comments, RtfFromPlainText("Keep it short")}});
    EXPECT_EQ(Merged("[Customers:Comments]"), "Keep it short") << "a rich-text memo gives its words";
}

TEST_F(Letters, DialsTheContactThroughTheDesktop)
{
    // What is taken off is a letter such as B or M in brackets after a number. (ext) is longer and
    // stays, and (H) on its own stays too, since nothing else would be left.
    for (const auto& [listed, bare] : {std::pair{"0113 496 0000 (B)", "0113 496 0000"},
                                       {"0113 (M)", "0113"},
                                       {"0113 (ext)", "0113 (ext)"},
                                       {"(H)", "(H)"}})
        EXPECT_EQ(WithoutNumberKind(listed), bare) << listed;

    FakeDesktopProgram opener("xdg-open");
    User.ExpectDialog("DialUp", [](QWidget& dial) {
        // The entries carry the kind of number, B for the business phone and H for the home phone,
        // while the box shows the first one without its kind.
        EXPECT_EQ(EntriesOf(dial, "TelephoneNo"), (QStringList{"0113 496 0000 (B)", "0113 496 0001 (H)"}));
        EXPECT_EQ(TextOf(dial, "TelephoneNo"), "0113 496 0000");
        Screenshot(dial, "DialUp");
        Click(dial, "DialNow");
    });
    OpenWindow("DialUp", {"Harbour Lane Studios", "Ben Wells"});
    // The spaces of the number do not reach the address: the one argument expected is
    // tel:01134960000.
    EXPECT_EQ(opener.Arguments(), QStringList{"tel:0113496 0000"}.replaceInStrings(" ", ""));

    // The opener fails alike with no dialler and with one that failed; the registered handler tells them apart.
    FakeDesktopProgram failing("xdg-open", 4);
    {
        FakeDesktopProgram noHandler("xdg-mime");
        User.Expect("No Windows Telephony dialing application");
        EXPECT_EQ(DialNumber("Harbour Lane Studios", "Ben Wells", "0113"), DialResult::Failed);
        EXPECT_EQ(noHandler.Arguments(), (QStringList{"query", "default", "x-scheme-handler/tel"}));
    }
    {
        // This one answers the query with a handler's name, so a dialler is registered and the
        // failure is put down to that program instead.
        FakeDesktopProgram handler("xdg-mime", 0, "dialler.desktop");
        User.Expect("An error occurred while calling TAPI interface.\n\nThe associated application reported a failure");
        EXPECT_EQ(DialNumber("Harbour Lane Studios", "Ben Wells", "0113"), DialResult::Failed);
    }
    // Missing details have a message and a result of their own, so a caller can tell them from a
    // call that failed.
    User.Expect("Customer and contact details must be set.");
    EXPECT_EQ(DialNumber("", "Ben Wells", "0113"), DialResult::Incomplete);
}

TEST_F(Letters, DialsANumberAsItWasTyped)
{
    // Spaces and the slash are dropped, while letters, plus, hyphen and semicolon stay. A hash
    // becomes %23, because a bare one would begin the fragment of the address, and ä becomes its
    // two UTF-8 bytes, %C3%A4.
    for (const auto& [typed, address] : {std::pair{"+44 113/496 #5", "tel:+44113496%235"},
                                         {"1-800-FLOWERS", "tel:1-800-FLOWERS"},
                                         {"0113 ext 9; ä", "tel:0113ext9;%C3%A4"}})
        EXPECT_EQ(TelAddress(typed), address) << typed;

    FakeDesktopProgram opener("xdg-open");
    User.ExpectDialog("DialUp", [](QWidget& dial) {
        // This number is not in the list. Its (x9) is more than a single letter, so it is dialled
        // with its brackets and loses only the space.
        Type(dial, "TelephoneNo", "222 (x9)");
        Click(dial, "DialNow");
    });
    OpenWindow("DialUp", {"Harbour Lane Studios", "Ben Wells"});
    EXPECT_EQ(opener.Arguments(), QStringList{"tel:222(x9)"});
}

TEST_F(Letters, SendsALetterToAUserWhoFilesItUnderTheAccount)
{
    User.ExpectDialog("SendSelect", [this](QWidget& send) {
        auto& letters = Find<QTreeWidget>(send, "LetterList");
        // Searches the whole depth of the tree, as letters lie below other nodes. A failed ASSERT
        // in here leaves this lambda alone, and the test itself runs on.
        QTreeWidgetItem* welcome = letters.findItems("Welcome", Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(welcome);
        letters.setCurrentItem(welcome);
        // Making an item current in code does not emit itemClicked, so the signal is sent by hand
        // to choose the letter as a mouse would.
        Q_EMIT letters.itemClicked(welcome, 0);
        Click(send, "SendVia_1");
        EXPECT_EQ(TextOf(send, "Address"), "ben@harbour.example");
        Type(send, "Subject", "Welcome aboard");
        Screenshot(send, "SendSelect");
        Click(send, "Sendf");
        // Sending leaves the dialog open, so it has to be closed here before OpenWindow can
        // return.
        Click(send, "Cancelf");
    });
    OpenWindow("SendSelect", {"Harbour Lane Studios", "Ben Wells"});
    // The activity is found by customer and moment, which the clock set in the fixture makes
    // exactly 9:00.
    const Record logged = Stored(Activities::Table, {"Harbour Lane Studios", Moment(QDate(2026, 3, 10), QTime(9, 0))});
    EXPECT_EQ(logged[Activities::LetterId].Text(), "Welcome");
    EXPECT_TRUE(PlainTextOf(logged[Activities::Notes].Text()).contains("working with Harbour Lane Studios"));

    LogIn("bwells");
    EXPECT_EQ(HasUnreadMessages(), MailState::Unread);
    Menu("selectcheckinbox");
    Window& inbox = Child("Inbox");
    auto& list = Find<QTreeWidget>(inbox, "List1");
    ASSERT_EQ(list.topLevelItemCount(), 1);
    list.setCurrentItem(list.topLevelItem(0));
    Screenshot(inbox, "Inbox");
    Click(inbox, "OpenMessage");
    Window& message = Child("Message");
    EXPECT_EQ(TextOf(message, "MsgSubject"), "Welcome aboard");
    EXPECT_EQ(TextOf(message, "CustomerName"), "Harbour Lane Studios");
    // The labels and tips are those of the inbox's fields, not the window's own words.
    const auto labelOf = [&](const QString& box) {
        // Goes from the box to its label through the buddy link. A box that no label points to
        // gives an empty string, which then fails the comparison with the expected words.
        for (const QLabel* label : message.findChildren<QLabel*>()) {
            if (label->buddy() == &Find(message, box))
                return label->text();
        }
        return QString();
    };
    // The names of the boxes are no guide to their labels: ContactName and CustAddress hold the
    // sender's details here.
    for (const auto& [box, label] : {std::pair{"ToName", "Recipient:"},
                                     {"ToAddress", "Recipient Address:"},
                                     {"ContactName", "Sender:"},
                                     {"CustAddress", "Sender Address:"},
                                     {"Attachments", "Attachments:"}})
        EXPECT_EQ(labelOf(box), label) << box;
    EXPECT_EQ(Find(message, "ToName").toolTip(), "The recipient's name");
    EXPECT_EQ(Find(message, "RichTextBox1").toolTip(), "The text of the message");
    Screenshot(message, "Message");
    User.ExpectDialog("SendSelect", [](QWidget& reply) {
        EXPECT_EQ(TextOf(reply, "Subject"), "RE:Welcome aboard");
        EXPECT_TRUE(Find(reply, "CustomFlag").isVisible()) << "the message is the reply's letter";
        // Nothing is sent, so the second activity counted below can come only from the filing.
        Click(reply, "Cancelf");
    });
    Click(message, "Respondf");
    Click(message, "SaveDetails");
    // The sent letter was logged for this customer at 9:00:00. The filed message would clash with
    // it on customer and moment, so it goes to 9:00:01.
    EXPECT_EQ(CountOf(Activities::Table), 2) << "filed under the account, one second on";
    // Filing takes the message out of the inbox, and a user left without a single message has
    // NoMailbox rather than AllRead.
    EXPECT_EQ(HasUnreadMessages(), MailState::NoMailbox);
}

TEST_F(Letters, FilesAMessageWithoutAnAttachmentRowThatNamesAPathAndSaysSo)
{
    Database office = *OpenConfiguredPostOffice();
    const qint64 number = office.Insert(InboxMessages::Table, {{InboxMessages::UserId, "admin"},
                                                               {InboxMessages::FromCustomer, "Harbour Lane Studios"},
                                                               {InboxMessages::Subject, "Prices"},
                                                               {InboxMessages::Attachments, true}});
    const QString temp = PathIn(PostOfficeFolder(), "Temp");
    QFile prices(PathIn(temp, "prices.txt"));
    ASSERT_TRUE(prices.open(QFile::WriteOnly) && prices.write("12.50") == 5);
    // Closing writes out the buffer, so the five bytes are in the file before the window copies
    // it.
    prices.close();
    // Columns 1, 2 and 3 are the message number, the sequence and the file name. Only prices.txt
    // is a bare name; the first name climbs out of the Temp folder and the third goes into a
    // folder below it.
    for (const auto& [sequence, name] : {std::pair{1, "../Card.key"}, {2, "prices.txt"}, {3, "sub/notes.txt"}})
        office.Insert(InboxAttachments::Table, {{1, number}, {2, sequence}, {3, name}});

    Message& message = ShowSingle<Message>();
    message.ShowMessageDetails(number);
    EXPECT_EQ(EntriesOf(message, "Attachments"), QStringList{"prices.txt"});
    Screenshot(message, "Message-attachments");
    // Two questions come one after the other: whether to copy the attachments, then the report of
    // the names left out. They must be queued in that order.
    User.Expect(Msg::CopyAttachments, Answer::Yes);
    User.Expect(Msg::AttachmentsLeftOut);
    Click(message, "SaveDetails");
    EXPECT_TRUE(User.LastText().endsWith("../Card.key, sub/notes.txt\n\nAsk the sender, or whoever runs the mail "
                                         "gateway, for them."))
        << User.LastText().toStdString();
    Settle();
    EXPECT_FALSE(IsOpen("Message"));
    EXPECT_FALSE(LoadMessageDetails(number));
    ASSERT_EQ(CountOf(CustomerAttachments::Table), 1);
    QFile filed(DataFile("Attachments") + "/prices.txt");
    ASSERT_TRUE(filed.open(QFile::ReadOnly));
    EXPECT_EQ(filed.readAll(), "12.50");
}

TEST_F(Letters, SendsAndShowsEveryAttachmentThatIsThere)
{
    // Four ticked documents, the second of which is not on disk.
    const QStringList documents{"Brochure", "Price List", "Terms", "Map"};
    for (const QString& document : documents) {
        const QString path = TemporaryFile(QString(document).remove(' ') + ".txt");
        // Opening a file for writing is enough to create it, empty. The path of the Price List is
        // stored all the same and leads nowhere.
        if (document != "Price List")
            QFile(path).open(QFile::WriteOnly);
        Add(DocumentList::Table,
            {{DocumentList::Description, document}, {DocumentList::Category, "Sales"}, {DocumentList::FileName, path}});
    }
    // The window lists them by name, so the missing one lies between the first and the last two.
    const QStringList sent{"Brochure.txt", "Map.txt", "Terms.txt"};
    User.ExpectDialog("SendSelect", [&](QWidget& send) {
        auto& tree = Find<QTreeWidget>(send, "DocumentList");
        for (const QString& document : documents) {
            QTreeWidgetItem* node = tree.findItems(document, Qt::MatchExactly | Qt::MatchRecursive).value(0);
            ASSERT_TRUE(node) << document.toStdString();
            Q_EMIT tree.itemClicked(node, 0);
        }
        // The missing document still counts here; it is left out only when the message is sent.
        EXPECT_EQ(TextOf(send, "NumDocs"), "4");
        // One dialog sends the same documents twice, first as a fax and then to the user. The
        // order decides the names checked below: the fax gets the plain ones, and the message gets
        // numbered ones.
        Click(send, "SendVia_3");
        Type(send, "Address", "0113 496 0999");
        Type(send, "Subject", "Our documents");
        Click(send, "Sendf");
        Click(send, "SendVia_1");
        Click(send, "Sendf");
        Click(send, "Cancelf");
    });
    OpenWindow("SendSelect", {"Harbour Lane Studios", "Ben Wells"});
    User.Verify();

    // The rows are numbered 1, 2, 3: a gateway that stops at the first missing number still finds every file.
    Database office = *OpenConfiguredPostOffice();
    std::vector<QStringList> faxed;
    // Fields of a record count from 1, so row[1] is the sequence and row[2] the file name.
    for (const Record& row : office.SelectAll("SELECT Sequence, FileName FROM [Outbox Attachments] ORDER BY Sequence"))
        faxed.push_back({row[1].Text(), row[2].Text()});
    EXPECT_EQ(faxed, (std::vector<QStringList>{{"1", sent[0]}, {"2", sent[1]}, {"3", sent[2]}}));

    LogIn("bwells");
    Menu("selectcheckinbox");
    Window& inbox = Child("Inbox");
    auto& list = Find<QTreeWidget>(inbox, "List1");
    ASSERT_EQ(list.topLevelItemCount(), 1);
    list.setCurrentItem(list.topLevelItem(0));
    Click(inbox, "OpenMessage");
    Window& message = Child("Message");
    // The second send found the names taken by the fax's files.
    EXPECT_EQ(EntriesOf(message, "Attachments"), (QStringList{"1Brochure.txt", "2Map.txt", "3Terms.txt"}));
    Screenshot(message, "Message-every-attachment");

    // Another program numbered its rows 1, 2 and 4: the message shows all three, in that order.
    const qint64 gapped = office.Insert(
        InboxMessages::Table,
        {{InboxMessages::UserId, "bwells"}, {InboxMessages::Subject, "Gapped"}, {InboxMessages::Attachments, true}});
    // The rows go in with 4 first, so only sorting by sequence gives the expected list. A reader
    // that counted upwards until a number was missing would stop after file2.txt.
    for (int sequence : {4, 1, 2})
        office.Insert(InboxAttachments::Table, {{1, gapped}, {2, sequence}, {3, QString("file%1.txt").arg(sequence)}});
    // ShowSingle reuses the Message window that is already open, so the reference taken above
    // shows the new message.
    ShowSingle<Message>().ShowMessageDetails(gapped);
    EXPECT_EQ(EntriesOf(message, "Attachments"), (QStringList{"file1.txt", "file2.txt", "file4.txt"}));
}

// A message becomes read when the window that shows it is closed, not when it is shown. Handing it
// on closes the window as well, but must leave it unread for its new owner.
TEST_F(Letters, HandsAMessageOnOrMarksItReadOnClosing)
{
    Database office = *OpenConfiguredPostOffice();
    const auto deliver = [&] {
        return office.Insert(
            InboxMessages::Table,
            {{InboxMessages::UserId, "admin"}, {InboxMessages::Subject, "For you"}, {InboxMessages::Status, "Unread"}});
    };
    const qint64 first = deliver();
    const qint64 second = deliver();
    Message& message = ShowSingle<Message>();
    message.ShowMessageDetails(first);
    message.ShowMessageDetails(second);
    Click(message, "Cancelf");
    Settle();
    EXPECT_EQ(LoadMessageDetails(first)->row[InboxMessages::Status].Text(), "Unread")
        << "only the message shown at closing is read";
    EXPECT_EQ(LoadMessageDetails(second)->row[InboxMessages::Status].Text(), "Read");

    Message& again = ShowSingle<Message>();
    again.ShowMessageDetails(first);
    User.ExpectDialog("TableLookup", [](QWidget& dialog) {
        Type(dialog, "fieldvalue", "bwells");
        Click(dialog, "selectf");
    });
    Click(again, "ReAssign");
    Settle();
    EXPECT_FALSE(IsOpen("Message"));
    // If closing after the hand-over marked the message read, it would not count as new mail for
    // bwells.
    const Record handed = LoadMessageDetails(first)->row;
    EXPECT_EQ(handed[InboxMessages::UserId].Text(), "bwells");
    EXPECT_EQ(handed[InboxMessages::Status].Text(), "Unread");
}

}
