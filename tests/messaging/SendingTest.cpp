/*
 * Drives the send window, the outbox and the letter editors through their widgets, then checks
 * what is left behind: queued messages, logged activities, printed pages and stored letters. The
 * fixture fixes the clock, adds two accounts and logs in; its Send helper wraps the opening, use
 * and closing of the send window. Control runs from the outside in: a dialog or message box is
 * expected on User first, and the click that brings it up comes afterwards, so nested dialogs are
 * expected from within the handler of the outer one. Counts from the outbox and the activity log
 * start at nothing for a test, so they can be compared as totals.
 */
#include "messaging/Mailbox.h"
#include "messaging/MessageNumbers.h"
#include "messaging/PostOffice.h"
#include "platform/printing/Printer.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/Settings.h"
#include "support/FakeDesktop.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTreeWidget>

namespace vm::test {

using namespace messaging;

// The two accounts differ on purpose: the first one's contact has a street, a fax number and an
// e-mail address, the second one's has a name and nothing else. A test that moves from the first
// to the second can therefore tell an address that was looked up from one that was left standing.
class Sending : public OfficeTest {
protected:
    Sending()
    {
        // Results depend on this moment: the printed letter's date is compared with 10 March 2026,
        // and two sends in one test fall into the same second, which the activity log has to cope
        // with.
        SetNow(Moment(QDate(2026, 3, 10), QTime(9, 0)));
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        Add(Customers::Table, {{Customers::CustomerName, "Quayside Ltd"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Harbour Lane Studios"},
                              {Contacts::ContactName, "Maria Lopez"},
                              {Contacts::PStreet, "4 Harbour Lane"},
                              {Contacts::PCity, "Leeds"},
                              {Contacts::FaxNo, "0113 496 0999"},
                              {Contacts::EMailAddress, "maria@harbour.example"}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Quayside Ltd"}, {Contacts::ContactName, "Ola Berg"}});
        LogIn();
    }

    // Selects the entry and then emits the click signal by hand, without a mouse event. That runs
    // what the window has connected to a click but bypasses the tree's own handling of tick boxes,
    // which has a test of its own with real mouse and key events.
    static void ClickNode(QWidget& send, const QString& tree, const QString& text)
    {
        auto& nodes = Find<QTreeWidget>(send, tree);
        // With no match, value(0) yields a null pointer instead of reading past the end of the
        // list. The ASSERT below then leaves this helper but not the test that called it, so later
        // failures in that test may stem from here.
        QTreeWidgetItem* node = nodes.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(node) << text.toStdString();
        nodes.setCurrentItem(node);
        Q_EMIT nodes.itemClicked(node, 0);
    }

    /// Opens the send window for Maria Lopez and lets `work` use it; it is closed afterwards.
    void Send(const std::function<void(QWidget&)>& work)
    {
        User.ExpectDialog("SendSelect", [&](QWidget& send) {
            work(send);
            // The work may have closed the window itself, and then there is nothing left to
            // cancel.
            if (send.isVisible())
                Click(send, "Cancelf");
        });
        // The arguments are the account and its contact. A test that needs the window without a
        // contact can't use this helper and opens it with an empty second argument.
        OpenWindow("SendSelect", {"Harbour Lane Studios", "Maria Lopez"});
        User.Verify();
    }

    // Counts activities of one type over the whole table, whatever their account or day. An
    // expected number is thus the total since the fixture was built: two faxes in one test give 2.
    static qint64 Logged(const QString& type)
    {
        return DataDb()
            .SelectValue("SELECT COUNT(*) FROM Activities WHERE [Activity Type] = ?", {type}, Reach::AllRows)
            .Integer();
    }
};

TEST_F(Sending, FaxesALetterThatTheOutboxShowsAndWithdraws)
{
    Send([&](QWidget& send) {
        // "Sales" is a heading in the letter tree, not a letter, so choosing it leaves the window
        // with nothing to send.
        User.Expect(Msg::NothingToSend);
        ClickNode(send, "LetterList", "Sales");
        Click(send, "Sendf");

        ClickNode(send, "LetterList", "Welcome");
        // This choice makes the address the contact's fax number; in other tests SendVia_2 brings
        // the e-mail address instead.
        Click(send, "SendVia_3");
        EXPECT_EQ(TextOf(send, "Address"), "0113 496 0999");
        Type(send, "Subject", "Welcome");
        Click(send, "Sendf");
        // The same letter again: the tokens are merged afresh, not left merged for the first send.
        Click(send, "Sendf");
        // The outbox opens on top of the send window while ShowOutbox is being handled, so its
        // handler must be in place before that click further down.
        User.ExpectDialog("Outbox", [&](QWidget& outbox) {
            auto& list = Find<QTreeWidget>(outbox, "List1");
            ASSERT_EQ(list.topLevelItemCount(), 2);
            EXPECT_EQ(list.topLevelItem(0)->text(2), "Fax");
            EXPECT_EQ(list.topLevelItem(0)->text(3), "Queued");
            Screenshot(outbox, "Outbox");
            // The outbox opens with no row chosen. The first press of the delete button must
            // therefore ask for a selection and leave both rows alone; the second press, with a
            // row current and the question answered Yes, takes the count from 2 to 1.
            User.Expect(Msg::NoMessageSelected);
            Click(outbox, "ListCommand_0");
            list.setCurrentItem(list.topLevelItem(1));
            User.Expect(Msg::ConfirmDeleteMessage, Answer::Yes);
            Click(outbox, "ListCommand_0");
            EXPECT_EQ(list.topLevelItemCount(), 1);
            Click(outbox, "ListCommand_1");
        });
        Click(send, "ShowOutbox");
    });
    // Activities are told apart by account and time. The first send is logged at 09:00:00, and as
    // the clock stands still, the second finds that time taken and is logged at 09:00:01.
    // Withdrawing a message from the outbox does not take its activity back: the log keeps 2 while
    // the outbox is down to 1.
    EXPECT_EQ(Logged("Fax"), 2) << "the second send of that second moves on by one";
    const auto queued = LoadOutboxList(false);
    ASSERT_EQ(queued->lines.size(), 1);
}

TEST_F(Sending, AFaxWhoseActivityCannotBeLoggedIsSaidToHaveGoneSoThatItIsNotSentAgain)
{
    Send([&](QWidget& send) {
        ClickNode(send, "LetterList", "Welcome");
        Click(send, "SendVia_3");
        // Stays in force until the handler ends, so the press of Send meets it. The fax is still
        // queued and just the activity fails, hence a message of its own: an ordinary failure
        // report would lead the user to send the fax a second time.
        const BusyElsewhere busy;
        User.Expect(Msg::SentButNotLogged);
        Click(send, "Sendf");
    });
    // These are read once the handler has returned and `busy` is gone, so the counts show what the
    // send left behind: one queued fax and no activity.
    EXPECT_EQ(LoadOutboxList(false)->lines.size(), 1);
    EXPECT_EQ(Logged("Fax"), 0);
}

TEST_F(Sending, NeverSendsToAContactOrAddressOfAnotherAccount)
{
    // The same contact name under both accounts leaves the account as the one thing that tells
    // them apart. A lookup by name alone could bring the first contact's number.
    Add(Contacts::Table, {{Contacts::CustomerName, "Quayside Ltd"},
                          {Contacts::ContactName, "Maria Lopez"},
                          {Contacts::FaxNo, "0113 222 0000"}});
    Send([&](QWidget& send) {
        Click(send, "SendVia_3");
        EXPECT_EQ(TextOf(send, "Address"), "0113 496 0999");
        // Another account's contact of the same name brings her own number.
        Type(send, "CustomerName", "Quayside Ltd");
        // The contact name can stay, since the new account has a contact so called, but the
        // address must be read again: 0113 496 0999 gives way to 0113 222 0000.
        EXPECT_EQ(TextOf(send, "ContactName"), "Maria Lopez");
        EXPECT_EQ(TextOf(send, "Address"), "0113 222 0000");
        // The list holds the contacts of the account now entered, in alphabetical order, although
        // they were added the other way round.
        EXPECT_EQ(EntriesOf(send, "ContactName"), (QStringList{"Maria Lopez", "Ola Berg"}));
        Screenshot(send, "SendSelectOtherAccount");

        // Changing the way of sending and then the account checks that the address follows both:
        // the first account's contact now brings her e-mail address, not the fax number.
        Click(send, "SendVia_2");
        Type(send, "CustomerName", "Harbour Lane Studios");
        EXPECT_EQ(TextOf(send, "Address"), "maria@harbour.example");
        // An account without her empties the contact and the address.
        User.ExpectDialog("TableLookup", [](QWidget& dialog) {
            Type(dialog, "fieldvalue", "Quayside");
            Click(dialog, "selectf");
        });
        Click(send, "Searchf");
        // The contact is deleted while her account is showing. Going to the other account and back
        // makes the window look the contacts up again, and this time the name matches nothing.
        DataDb().Delete(Contacts::Table, {"Quayside Ltd", "Maria Lopez"});
        Type(send, "CustomerName", "Harbour Lane Studios");
        Type(send, "CustomerName", "Quayside Ltd");
        EXPECT_EQ(TextOf(send, "ContactName"), "");
        EXPECT_EQ(TextOf(send, "Address"), "");
        EXPECT_EQ(EntriesOf(send, "ContactName"), QStringList{"Ola Berg"});
    });
}

TEST_F(Sending, KeepsTheCustomLetterAndTheFileThatTheUserMeansToKeep)
{
    Send([&](QWidget& send) {
        User.ExpectDialog("CLetter", [this](QWidget& editor) {
            Type(editor, "CustomLetter", "Dear [Contacts:Contact Name], see you at [Customers:Customer Name].");
            // The field picker opens from inside the letter editor, so it is expected here, before
            // the editor's button that brings it up is pressed.
            User.ExpectDialog("DBField", [](QWidget& picker) {
                auto& tree = Find<QTreeWidget>(picker, "TreeView1");
                tree.setCurrentItem(tree.findItems("Current Date Long", Qt::MatchExactly).value(0));
                Screenshot(picker, "DBField");
                Click(picker, "Selectf");
            });
            Click(editor, "cmdButton_8");
            Screenshot(editor, "CLetter");
            // Leaves the editor and keeps the letter; the flag checked after NewDoc shows that the
            // send window now holds it.
            Click(editor, "cmdButton_9");
        });
        Click(send, "NewDoc");
        EXPECT_TRUE(Find(send, "CustomFlag").isVisible());

        // Choosing a ready-made letter would replace the custom one, so the window asks first.
        // After No the flag must still show, and the text checked at the end of the test must
        // still be the custom letter's.
        User.Expect(Msg::DiscardCustomLetter, Answer::No);
        ClickNode(send, "LetterList", "Welcome");
        EXPECT_TRUE(Find(send, "CustomFlag").isVisible());

        User.ExpectFile(TemporaryFile("notes.txt"));
        Click(send, "Browsef");
        // An empty answer stands for a file question that was cancelled. It must not clear the
        // file chosen just before.
        User.ExpectFile(std::nullopt);
        Click(send, "Browsef");
        EXPECT_TRUE(Find(send, "FileFlag").isVisible());

        // Another account: the former contact's address goes.
        Click(send, "SendVia_2");
        EXPECT_EQ(TextOf(send, "Address"), "maria@harbour.example");
        Type(send, "CustomerName", "Quayside Ltd");
        Type(send, "ContactName", "Ola Berg");
        Click(send, "SendVia_1");
        // The second account's contact has no e-mail address in the data. Had the former one's
        // been kept, the letter would go to the wrong person; with the field empty, Send refuses
        // until an address is typed.
        EXPECT_EQ(TextOf(send, "Address"), "");
        User.Expect(Msg::NoAddressToSendTo);
        Click(send, "Sendf");

        Type(send, "Address", "ola@quayside.example");
        // Browsing above needed just the path. The file itself comes into being here, empty, so
        // that the send has something to attach; the temporary QFile closes it again at the end of
        // the statement.
        QFile(TemporaryFile("notes.txt")).open(QFile::WriteOnly);
        Click(send, "Sendf");
    });
    Database office = *OpenConfiguredPostOffice();
    const Record sent = *office.SelectFirst("SELECT * FROM OUTBOX");
    EXPECT_EQ(sent[OutboxMessages::SendType].Text(), "Email") << "Ola Berg is no user";
    // The letter was written while the first account was entered, yet it reads with the second
    // account's names. Fields are therefore filled at the time of sending, from the account and
    // contact then chosen.
    const QString body = PlainTextOf(sent[OutboxMessages::Message].Text());
    EXPECT_TRUE(body.startsWith("Dear Ola Berg, see you at Quayside Ltd.")) << body.toStdString();
    EXPECT_TRUE(body.contains("2026")) << "the date that was picked";
    // The attachment is recorded by its bare file name, without the folder it was picked from.
    EXPECT_EQ(office.SelectValue("SELECT FileName FROM [Outbox Attachments]").Text(), "notes.txt");
    EXPECT_EQ(Logged("Email"), 1);
}

TEST_F(Sending, PrintsTheLetterWithAnEnvelope)
{
    PdfPrinter printer;
    // Naming a printer for envelopes gives the envelope a destination apart from the letter's. The
    // failing envelope test further down relies on the same setting to check that the usual
    // printer comes back.
    SaveSetting("Options", "Envelope Printer", "Envelopes");
    Send([&](QWidget& send) {
        ClickNode(send, "LetterList", "Welcome");
        Find<QCheckBox>(send, "EnvPrint").setChecked(true);
        Click(send, "Sendf");
    });
    // The letter is job 1 and the envelope job 2; texts and files of the printer are numbered from
    // 1 in that order. The ASSERT guards the reads of both below.
    ASSERT_EQ(printer.Jobs(), 2);
    EXPECT_TRUE(printer.Text(1).contains("look forward to working with Harbour Lane Studios"));
    EXPECT_TRUE(printer.Text(2).contains("Maria Lopez Harbour Lane Studios 4 Harbour Lane Leeds"))
        << printer.Text(2).toStdString();
    ScreenshotPdf(printer.File(1), "Letter");
    ScreenshotPdf(printer.File(2), "Envelope");
    // Two print jobs make one activity: the envelope belongs to the letter and is not logged by
    // itself.
    EXPECT_EQ(Logged("Letter"), 1);
    // The letter is written to the data folder under the user's id, here admin. The test that
    // changes the id to make this writing fail builds on that.
    EXPECT_TRUE(QFile::exists(DataFile("admin.rtf")));
}

TEST_F(Sending, SendPressedAgainWhileItPrintsPrintsAndLogsOnce)
{
    PdfPrinter printer;
    Send([&](QWidget& send) {
        ClickNode(send, "LetterList", "Welcome");
        // Arranges a second press that falls into the handling of the next one; by itself it sends
        // nothing yet.
        ClickMeanwhile(send, "Sendf");
        Click(send, "Sendf");
        // Lets waiting events run before counting. Without this, a second print that was merely
        // queued would go unnoticed and the counts of 1 would prove little.
        Settle();
        EXPECT_EQ(printer.Jobs(), 1);
        EXPECT_EQ(Logged("Letter"), 1);

        // A press after the printing has ended is the user's own, and prints again.
        Click(send, "Sendf");
        EXPECT_EQ(printer.Jobs(), 2);
    });
}

TEST_F(Sending, AskingAboutUnfilledFieldsSaysWhatWouldFillEach)
{
    PdfPrinter printer;
    Send([&](QWidget& send) {
        // The contact is chosen; only the visit is missing, so choosing a contact is no advice.
        ClickNode(send, "LetterList", "Service visit confirmed");
        User.Expect(Msg::LetterFieldsUnfilled, Answer::No);
        Click(send, "Sendf");
        // The whole text is compared, so a further field in the list would fail the test. The
        // fixture gives this contact no salutation, yet [Contacts:Salutation] is not listed: with
        // the contact chosen, its fields count as filled even where the value is empty.
        EXPECT_EQ(User.LastText(), MessageText(Msg::LetterFieldsUnfilled) + "\n\n[Scheduled Activities:Date/Time]\n" +
                                       MessageText(Msg::FillFromSchedule) +
                                       "\n\nSend it as it stands? Answer No to go back.");

        // Without a contact, each table's fields come with their own advice, and No goes back to the contact.
        Type(send, "ContactName", "");
        User.Expect(Msg::LetterFieldsUnfilled, Answer::No);
        Click(send, "Sendf");
        EXPECT_THAT(User.LastText().toStdString(),
                    testing::HasSubstr(("\n\n[Contacts:Contact Name], [Contacts:Salutation]\n" +
                                        MessageText(Msg::FillFromContact) + "\n\n[Scheduled Activities:Date/Time]\n" +
                                        MessageText(Msg::FillFromSchedule))
                                           .toStdString()));
        // The focus may reach the field a little after the click returns, so the test runs the
        // event loop until it has, and fails if it doesn't within the default timeout.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &Find(send, "ContactName"); }));

        // Without an account nothing of it can be filled, and that is said once.
        Type(send, "CustomerName", "");
        User.Expect(Msg::LetterFieldsUnfilled, Answer::No);
        Click(send, "Sendf");
        // Fields of several tables are now unfilled, and each would otherwise bring its own
        // advice. As the account has to come first for them all, its advice appears once and the
        // fields stand together in one list.
        EXPECT_EQ(User.LastText().count(MessageText(Msg::FillFromAccount)), 1);
        EXPECT_THAT(User.LastText().toStdString(),
                    testing::HasSubstr("[Contacts:Salutation], [Customers:Customer Name], [Customers:Postal Street]"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &Find(send, "CustomerName"); }));
        Type(send, "CustomerName", "Harbour Lane Studios");

        // The visit is dated 9 March, the day before the clock's 10 March, so a visit that has
        // passed fills the field as well. It is tied to the account alone, with no contact given.
        Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, "Harbour Lane Studios"},
                                         {ScheduledActivities::SchedDateTime, Moment({2026, 3, 9}, {14, 0})}});
        Type(send, "ContactName", "Maria Lopez");
        // No question is expected here, since account, contact and visit are now present. The
        // single job counted below also shows that the three presses answered with No printed
        // nothing.
        Click(send, "Sendf");
        EXPECT_EQ(printer.Jobs(), 1);
    });
}

TEST_F(Sending, PrintsALetterOnTheLetterheadAndAsksBeforeOneWithFieldsThatNothingFilled)
{
    // These values appear in the letterhead and the address block, and are looked for in the
    // printed text at the end.
    DataDb().Execute("UPDATE [Company Details] SET Company = 'Northwind Pumps Ltd', Address = '2 Mill Road, York', "
                     "Telephone = '01904 000 111'");
    DataDb().Execute("UPDATE Customers SET PStreet = '1 Quay Street', PCity = 'Leeds', PPCode = 'LS1 4AB' "
                     "WHERE [Customer Name] = 'Harbour Lane Studios'");
    DataDb().Execute("UPDATE Contacts SET Salutation = 'Maria' WHERE [Contact Name] = 'Maria Lopez'");
    PdfPrinter printer;
    // Send would fill in the contact, and this test needs the window without one. It therefore
    // registers its own handler, closes the window itself and calls Verify after opening it.
    User.ExpectDialog("SendSelect", [&](QWidget& send) {
        ClickNode(send, "LetterList", "Welcome");
        // No contact is chosen: the contact's fields stay, and the user goes back to choose one.
        User.Expect(Msg::LetterFieldsUnfilled, Answer::No);
        Click(send, "Sendf");
        EXPECT_EQ(printer.Jobs(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &Find(send, "ContactName"); }));
        // Yes prints the letter with the field's placeholder left in the text. This becomes job 1;
        // the letter with a contact, for which no question comes up, becomes job 2.
        User.Expect(Msg::LetterFieldsUnfilled, Answer::Yes);
        Click(send, "Sendf");
        ASSERT_EQ(printer.Jobs(), 1);
        Type(send, "ContactName", "Maria Lopez");
        Click(send, "Sendf");
        ASSERT_EQ(printer.Jobs(), 2);

        // Faxed to someone who is no contact of the account, once the user agrees.
        Type(send, "ContactName", "Somebody Else");
        Click(send, "SendVia_3");
        Type(send, "Address", "0113 496 0998");
        User.Expect(Msg::LetterFieldsUnfilled, Answer::No);
        Click(send, "Sendf");
        // Before a first message is queued there may be no list at all. A missing list and an
        // empty one both count as nothing sent.
        EXPECT_FALSE(LoadOutboxList(false).has_value() && !LoadOutboxList(false)->lines.empty());
        User.Expect(Msg::LetterFieldsUnfilled, Answer::Yes);
        Click(send, "Sendf");
        EXPECT_EQ(LoadOutboxList(false)->lines.size(), 1u);
        Click(send, "Cancelf");
    });
    OpenWindow("SendSelect", {"Harbour Lane Studios", ""});
    User.Verify();

    ScreenshotPdf(printer.File(1), "LetterWithoutContact");
    EXPECT_TRUE(printer.Text(1).contains("Dear [Contacts:Salutation],"));
    ScreenshotPdf(printer.File(2), "LetterOnLetterhead");
    const QString text = printer.Text(2);
    // Formatted with the default locale, as the expected date has to follow the language settings
    // of the machine that runs the test.
    const QString today = QLocale().toString(QDate(2026, 3, 10), QLocale::LongFormat);
    for (const QString& words :
         {QString("Northwind Pumps Ltd"), QString("2 Mill Road, York"), QString("Telephone 01904 000 111"),
          QString("Maria Lopez Harbour Lane Studios 1 Quay Street Leeds LS1 4AB"), today, QString("Dear Maria,")})
        EXPECT_TRUE(text.contains(words)) << words.toStdString() << " in " << text.toStdString();
    // An unfilled field prints as its bracketed name, like [Contacts:Salutation] in job 1, so one
    // bracket in job 2 would betray a field that was missed.
    EXPECT_FALSE(text.contains('[')) << text.toStdString();
}

/// Answers as the script does, and notes for each box whether Send could be pressed while it was up.
class WatchingSend final : public Prompter {
public:
    // Takes the script's place for as long as this object lives, and the destructor puts the
    // script back. Both references must outlive it, so it belongs inside the handler that owns the
    // window.
    WatchingSend(Script& script, QWidget& send) : m_script(script), m_send(send) { InstallPrompter(this); }
    ~WatchingSend() override { InstallPrompter(&m_script); }

    // Gets one entry for each message box, in order, so comparing the whole list checks the number
    // of boxes as well as the button's state. File and text questions are passed on without an
    // entry.
    QList<bool> sendEnabled;

    Answer Show(const MessageBox& box) override
    {
        // Read before the script answers, while the send is still under way; afterwards the button
        // could already be enabled again.
        sendEnabled += Find(m_send, "Sendf").isEnabled();
        return m_script.Show(box);
    }
    std::optional<QString> AskFile(const FileQuestion& question) override { return m_script.AskFile(question); }
    std::optional<QString> AskText(const TextQuestion& question) override { return m_script.AskText(question); }

private:
    Script& m_script;
    QWidget& m_send;
};

TEST_F(Sending, ReportsAFailedEnvelopeAndPutsEverythingBack)
{
    PdfPrinter printer;
    const Printer before = CurrentPrinter();
    SaveSetting("Options", "Envelope Printer", "Envelopes");
    // No such envelope exists, so the letter prints and the failure comes after it. That order
    // makes the test worthwhile: the send is half done when the error is reported.
    SaveSetting("Options", "Envelope Definition", "no such envelope.rpt");
    Send([&](QWidget& send) {
        ClickNode(send, "LetterList", "Welcome");
        Find<QCheckBox>(send, "EnvPrint").setChecked(true);
        WatchingSend watching(User, send);
        User.Expect(Msg::CannotPrintDocument);
        Click(send, "Sendf");
        EXPECT_EQ(watching.sendEnabled, QList<bool>{false}) << "Send waits for the envelope";
        EXPECT_TRUE(Find(send, "Sendf").isEnabled());
    });
    EXPECT_EQ(printer.Jobs(), 1) << "the letter printed";
    // Printing the envelope changes to another printer. Name, output file and paper must be back
    // even though it failed, or the next letter would go to the envelope printer.
    EXPECT_EQ(CurrentPrinter().name, before.name);
    EXPECT_EQ(CurrentPrinter().pdfFile, before.pdfFile);
    EXPECT_TRUE(CurrentPrinter().paper.isEquivalentTo(before.paper));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no busy pointer is left";
    EXPECT_EQ(Logged("Letter"), 1) << "the letter was sent all the same";
}

TEST_F(Sending, LetterEditorKeepsItsFontOnCancelAndReportsAFailedPrint)
{
    Menu("mnuLetters");
    Click(List(FormLetters::Table), "ListCommand_1");
    Window& letter = Child("Letters");
    Type(letter, "Description", "Fonts");
    Type(letter, "Details", "Dear all");
    auto& box = Find<RichTextBox>(letter, "Details");
    box.selectAll();
    const QFont former = box.currentFont();
    // Builds the handler for one font dialog. The flag is captured by value, because the handler
    // runs after this call has returned. Both variants pick 31 points, so it is the closing of the
    // dialog, not the choice, that decides whether the font changes.
    const auto chooseLarge = [](bool accepted) {
        return [accepted](QWidget& dialog) {
            auto& fonts = dynamic_cast<QFontDialog&>(dialog);
            QFont large = fonts.currentFont();
            large.setPointSize(31);
            fonts.setCurrentFont(large);
            accepted ? fonts.accept() : fonts.reject();
        };
    };
    User.ExpectDialog("FontDialog", chooseLarge(false));
    Click(letter, "cmdButton_0");
    EXPECT_EQ(box.currentFont().toString(), former.toString()) << "a cancelled font changes nothing";
    User.ExpectDialog("FontDialog", chooseLarge(true));
    Click(letter, "cmdButton_0");
    EXPECT_EQ(box.currentFont().pointSize(), 31);
    User.Verify();

    // Swaps in an empty printer and keeps the real one. It must be put back before the test goes
    // on, as the current printer is shared by the whole program.
    const Printer kept = std::exchange(CurrentPrinter(), {});
    User.Expect("There is no printer to print on.");
    Click(letter, "cmdButton_11");
    CurrentPrinter() = kept;
    User.Verify();
    Click(letter, "cmdButton_9");
}

TEST_F(Sending, LogsNoPrinterSendThatPrintedNothing)
{
    PdfPrinter printer;
    Add(DocumentList::Table, {{DocumentList::Description, "Brochure"}, {DocumentList::Category, "Sales"}});
    Send([&](QWidget& send) {
        ClickNode(send, "DocumentList", "Brochure");
        EXPECT_EQ(TextOf(send, "NumDocs"), "1");
        // The count and its words read as "1 documents selected", a space apart.
        const auto& count = Find<QLabel>(send, "NumDocs");
        // Widgets on a hidden tab are not visible and may not be laid out yet, so positions would
        // mean nothing. The tabs that contain the label are brought forward, at whatever depth
        // they are nested, and Settle then lets the layout run.
        for (auto* tabs : send.findChildren<QTabWidget*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->widget(tab)->isAncestorOf(&count))
                    tabs->setCurrentIndex(tab);
            }
        }
        Settle();
        ASSERT_TRUE(count.isVisible());
        const QLabel* words = nullptr;
        for (const QLabel* label : send.findChildren<QLabel*>())
            words = TagOf(*label) == "DocCount" ? label : words;
        ASSERT_TRUE(words);
        // The gap is measured from the end of the number's text, not from the label's edge, which
        // may lie further right. With a space 4 pixels wide, the words may begin at most 5 pixels
        // after the number.
        const int countEnds = count.x() + count.fontMetrics().horizontalAdvance(count.text());
        EXPECT_LE(words->x() - countEnds, count.fontMetrics().horizontalAdvance(' ') + 1);
        // The document was added without a file, so there is nothing to print, and the send must
        // not be logged as a letter.
        User.Expect(Msg::DocumentHasNoFile);
        Click(send, "Sendf");

        ClickNode(send, "DocumentList", "Brochure");
        EXPECT_EQ(TextOf(send, "NumDocs"), "0") << "a second click unticks it";
        // A user id that would write the letter outside the data folder.
        ClickNode(send, "LetterList", "Welcome");
        Global.CurrentUserId = "../admin";
        User.Expect("An error occurred while trying to run:");
        Click(send, "Sendf");
        // The id is shared by the whole program, so it is put back before the window closes and
        // the results are read.
        Global.CurrentUserId = "admin";
    });
    EXPECT_EQ(printer.Jobs(), 0);
    EXPECT_EQ(Logged("Letter"), 0);
    EXPECT_FALSE(QFile::exists(DataFile("../admin.rtf")));
}

TEST_F(Sending, TicksTheEntryWhoseTickIsClickedOrSpaced)
{
    Add(DocumentList::Table, {{DocumentList::Description, "Brochure"}, {DocumentList::Category, "Sales"}});
    Send([&](QWidget& send) {
        // Opens the branches, since an entry under a closed one has no rectangle to click, and
        // makes the top entry current. A tick that lands on the clicked entry therefore can't come
        // from its having been current already.
        const auto entry = [&](const QString& tree, const QString& text) {
            auto& nodes = Find<QTreeWidget>(send, tree);
            nodes.expandAll();
            nodes.setCurrentItem(nodes.topLevelItem(0));
            return std::pair{&nodes, nodes.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0)};
        };
        // The tick sits at the left of the entry.
        const auto [letters, welcome] = entry("LetterList", "Welcome");
        const QRect row = letters->visualItemRect(welcome);
        // Half the row's height from the left edge is about the middle of a tick box as high as
        // the row: for a row 20 pixels high, 10 pixels in.
        QTest::mouseClick(letters->viewport(), Qt::LeftButton, {}, {row.left() + row.height() / 2, row.center().y()});
        EXPECT_EQ(welcome->checkState(0), Qt::Checked);

        const auto [documents, brochure] = entry("DocumentList", "Brochure");
        documents->setCurrentItem(brochure);
        QTest::keyClick(documents, Qt::Key_Space);
        EXPECT_EQ(brochure->checkState(0), Qt::Checked);
        EXPECT_EQ(TextOf(send, "NumDocs"), "1");
        QTest::keyClick(documents, Qt::Key_Space);
        EXPECT_EQ(brochure->checkState(0), Qt::Unchecked);
        EXPECT_EQ(TextOf(send, "NumDocs"), "0");

        Click(send, "SendVia_3");
        // The document is unticked again, so the letter ticked with the mouse is what this fax
        // consists of. The message queued shows that a tick counts for sending and is not just
        // drawn.
        Click(send, "Sendf");
    });
    EXPECT_EQ(LoadOutboxList(false)->lines.size(), 1);
}

TEST_F(Sending, HandsTheMessageToTheMailProgram)
{
    // With this setting a message goes to the desktop's mail program rather than the post office,
    // which is why the window has no outbox to show.
    SaveSetting("Options", "EmailType", "1");
    FakeDesktopProgram mail("xdg-email");
    Send([&](QWidget& send) {
        EXPECT_FALSE(Find(send, "ShowOutbox").isVisible());
        ClickNode(send, "LetterList", "Welcome");
        Click(send, "SendVia_2");
        Type(send, "Subject", "Hello");
        Click(send, "Sendf");
    });
    EXPECT_TRUE(mail.Arguments().join(' ').contains("maria@harbour.example"));
    EXPECT_EQ(Logged("Email"), 1);

    FakeDesktopProgram broken("xdg-email", 1);
    Send([&](QWidget& send) {
        ClickNode(send, "LetterList", "Welcome");
        Click(send, "SendVia_3");
        User.Expect(Msg::CannotHandToMailProgram);
        Click(send, "Sendf");
    });
    EXPECT_EQ(Logged("Fax"), 0);
}

TEST_F(Sending, WritesAFormLetterWithItsStamps)
{
    Menu("mnuLetters");
    Click(List(FormLetters::Table), "ListCommand_1");
    Window& letter = Child("Letters");
    EXPECT_EQ(TextOf(letter, "CreatedBy"), "admin");
    Type(letter, "Description", "Price rise");
    Type(letter, "LetterCategory", "Sales");
    Type(letter, "Details", "Dear [Contacts:Salutation], ");
    User.ExpectDialog("DBField", [this](QWidget& picker) {
        auto& tree = Find<QTreeWidget>(picker, "TreeView1");
        QTreeWidgetItem* customers = tree.findItems("Customers", Qt::MatchExactly).value(0);
        // A double click inserts the field and leaves the picker open for more. Selecting the
        // table itself would insert all its fields, so it asks first, and No must add nothing.
        tree.setCurrentItem(customers->child(0));
        Q_EMIT tree.itemDoubleClicked(customers->child(0), 0);
        tree.setCurrentItem(customers);
        User.Expect(Msg::InsertWholeTable, Answer::No);
        Click(picker, "Selectf");
        Click(picker, "Cancelf");
    });
    Click(letter, "cmdButton_7");
    Screenshot(letter, "Letters");
    Click(letter, "cmdButton_9");
    EXPECT_EQ(Status(), MessageText(Msg::LetterSaved));
    const Record stored = Stored(FormLetters::Table, {"Price rise"});
    // Exactly one customer field follows the typed text: the double click inserted it once, and
    // the refused table added none.
    EXPECT_EQ(PlainTextOf(stored[FormLetters::Letter].Text()), "Dear [Contacts:Salutation], [Customers:Customer Name]");
    // In the font of the installed letters, which is a printed letter's, not the screen's.
    EXPECT_THAT(stored[FormLetters::Letter].Text().toStdString(), testing::HasSubstr("\\fs22 Dear"));
    EXPECT_EQ(stored[FormLetters::ModifiedBy].Text(), "admin");
    EXPECT_EQ(stored[FormLetters::Category].Text(), "Sales");
}

}
