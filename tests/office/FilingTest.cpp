/*
 * Files messages and documents through the save window and checks both halves of the result, the
 * files in the attachments folder and the rows in the databases. The File helper registers a
 * handler that plays the user, runs the window until it is closed, reopens the databases and says
 * whether something was filed. Most tests aim at the ties between the halves: names and times that
 * are already taken, values longer than their fields, and failures after which neither a file nor
 * a row may remain. The last test needs no window and checks the cleaning of file names directly.
 */
#include "office/Filing.h"
#include "OfficeFilingTest.h"
#include "office/Office.h"
#include "platform/mailstore/MailStore.h"
#include "platform/richtext/Rtf.h"
#include "platform/values/Dates.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace vm::office {

using testing::ElementsAre;

class FilingItems : public OfficeFilingTest {
protected:
    /// Shows the save window for the file; `work` plays the user and is to close it. True when the item was filed.
    bool File(const QString& path, SaveMode mode, std::function<void(QWidget&)> work)
    {
        // Registered first, because the call below shows the window and returns after it has
        // closed.
        User.ExpectDialog("frmSave", std::move(work));
        const bool filed = FileThroughSaveWindow(path, mode);
        // Done before returning, as the tests go straight on to read the rows that were written.
        ReopenDatabases();
        return filed;
    }

    // Takes effect just where a test passes it to SetNow; the fixture leaves the clock alone.
    const Moment now{QDate(2030, 3, 4), QTime(9, 15)};
};

TEST_F(FilingItems, AMessageBecomesAnActivityWithEachAttachmentAFileOfItsOwn)
{
    SetNow(now);
    // The two rows take 09:15:00 and 09:15:01 for this account. The filed activity must neither
    // overwrite them nor fail, and is looked up below at 09:15:02.
    Add(Activities::Table, {{Activities::CustomerName, "Harbour Tools"}, {Activities::DateTime, now}});
    Add(Activities::Table, {{Activities::CustomerName, "Harbour Tools"}, {Activities::DateTime, now.AddSeconds(1)}});
    Write("old", "kept");
    // Both names are taken in the folder before the message arrives, so its attachments have to
    // find others. The old content is compared afterwards to show that nothing was overwritten.
    QFile::copy(TemporaryFile("old"), AttachmentsFolder() + "/report.pdf");
    QFile::copy(TemporaryFile("old"), AttachmentsFolder() + "/notes.txt");
    // A body that starts like rich text markup must still read as the text that it is.
    const QString body = "{\\rtf1 is how our old system began}\nTwo lines, braces { } and Grüße: 3 €";
    // Eleven characters thirty times make 330, more than the 255 that the description keeps.
    const QString subject = QString("Order 1042 ").repeated(30);
    // The first two attachments come with folders in their names, one in each style of path. Both
    // reduce to report.pdf, so they clash with each other as well as with the file already there.
    const QString mail = Mail(
        "order.eml", subject, body,
        {{"../../../../etc/report.pdf", "first"}, {"C:\\Users\\ann\\report.pdf", "second"}, {"notes.txt", "third"}});

    EXPECT_TRUE(File(mail, SaveMode::Message, [](QWidget& window) {
        // FillIn also presses save, so the contact has to be entered before it.
        Type(window, "ContactName", "Mia Lund");
        FillIn(window, "Harbour Tools", "SaveOption_1", "AttachOption_0");
    }));

    // One counter serves the whole message: the third attachment's name goes on from the second's number.
    EXPECT_THAT(FiledNames(), ElementsAre("1report.pdf", "2report.pdf", "3notes.txt", "notes.txt", "report.pdf"));
    EXPECT_EQ(FiledContent("report.pdf"), "kept");
    EXPECT_EQ(FiledContent("1report.pdf"), "first");
    EXPECT_EQ(FiledContent("2report.pdf"), "second");
    EXPECT_EQ(FiledContent("3notes.txt"), "third");
    const auto attachments = Rows(CustomerAttachments::Table);
    ASSERT_EQ(attachments.size(), 3u);
    EXPECT_EQ(attachments[0][CustomerAttachments::FileName].Text(), "Attachments\\1report.pdf");
    EXPECT_EQ(attachments[1][CustomerAttachments::FileName].Text(), "Attachments\\2report.pdf");
    EXPECT_EQ(attachments[0][CustomerAttachments::DateTime].When(), now);
    // Attachment rows need a time of their own too. None exists yet for the account, so the first
    // gets the current moment and the second one second more, independently of the times the
    // activities have used.
    EXPECT_EQ(attachments[1][CustomerAttachments::DateTime].When(), now.AddSeconds(1));
    EXPECT_EQ(attachments[0][CustomerAttachments::AddedBy].Text(), MailStore::CurrentUser().left(100));

    const Record activity = Stored(Activities::Table, {"Harbour Tools", now.AddSeconds(2)});
    EXPECT_EQ(activity[Activities::Description].Text(), subject.left(255));
    EXPECT_EQ(activity[Activities::ActivityType].Text(), "Email");
    EXPECT_EQ(activity[Activities::Duration].Integer(), 5);
    // The user's name is cut to the width of the field it goes into: 10 characters here, 100 in
    // the attachment row.
    EXPECT_EQ(activity[Activities::SalesRepId].Text(), MailStore::CurrentUser().left(10));
    EXPECT_EQ(activity[Activities::ContactName].Text(), "Mia Lund");
    EXPECT_TRUE(IsRtf(activity[Activities::Notes].Text()));
    // The note is stored as rich text and read back as plain. The body's own braces and backslash
    // must have been escaped on the way, or its first line would be taken for markup and vanish.
    EXPECT_EQ(PlainTextOf(activity[Activities::Notes].Text()), body);
}

// A name longer than a file system takes is cut before its extension, and so is its numbered variant.
TEST_F(FilingItems, AnAttachmentOfALongNameIsFiledUnderANameTheFolderTakes)
{
    const QString name = QString(300, 'n') + ".pdf";
    const QString mail = Mail("long.eml", "Long names", "Two of one name", {{name, "first"}, {name, "second"}});
    EXPECT_TRUE(File(mail, SaveMode::Message, [](QWidget& window) {
        Type(window, "ContactName", "Mia Lund");
        FillIn(window, "Harbour Tools", "SaveOption_1", "AttachOption_0");
    }));
    // The stored name, "Attachments\\" and the file's, fits its field of 255 characters.
    const QString fitted = QString(239, 'n') + ".pdf";
    // "Attachments\\" is 12 characters and the fitted name 239 + 4 = 243, which makes 255. The
    // second file's digit must fit as well, so one n gives way to it: 1 + 238 + 4 is 243 again.
    EXPECT_THAT(FiledNames(), ElementsAre("1" + QString(238, 'n') + ".pdf", fitted));
    EXPECT_EQ(FiledContent(fitted), "first");
    EXPECT_EQ(Rows(CustomerAttachments::Table)[0][CustomerAttachments::FileName].Text(), "Attachments\\" + fitted);
}

TEST_F(FilingItems, AnAttachedMessageIsFiledAsItCame)
{
    // The leading "From " line and the CRLF line ends are the details that parsing and rewriting a
    // message would tend to lose. The filed copy is compared byte for byte.
    const QByteArray forwarded = "From ann@example.org Tue Mar  5 09:00:00 2030\r\nFrom: Ann Berg <ann@example.com>\r\n"
                                 "Subject: Order 1042\r\n\r\nTwo\r\nlines\r\n";
    // In MIME the line break in front of a boundary belongs to the boundary. The extra one before
    // the closing "--part--" is therefore not part of the attached message, whose own last line
    // break is kept.
    const QByteArray bytes = "From: Ann Berg <ann@example.com>\r\nSubject: Fwd: Order 1042\r\nMIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=part\r\n\r\n--part\r\n"
                             "Content-Type: text/plain\r\n\r\nSee below.\r\n--part\r\n"
                             "Content-Type: message/rfc822; name=order.eml\r\n\r\n" +
                             forwarded + "\r\n--part--\r\n";
    const QString mail = Write("forward.eml", bytes);
    EXPECT_TRUE(File(mail, SaveMode::Message,
                     [](QWidget& window) { FillIn(window, "Harbour Tools", "SaveOption_1", "AttachOption_0"); }));
    EXPECT_THAT(FiledNames(), ElementsAre("order.eml"));
    EXPECT_EQ(FiledContent("order.eml"), forwarded);

    // With the window's default choices the same mail is kept whole, as a numbered file. It too
    // must be an exact copy, not a message put together again.
    EXPECT_TRUE(File(mail, SaveMode::Message, [](QWidget& window) { FillIn(window, "Harbour Tools"); }));
    EXPECT_EQ(FiledContent("00000001.eml"), bytes);
}

TEST_F(FilingItems, WithoutItsAttachmentsOnlyTheActivityIsWritten)
{
    const QString mail = Mail("order.eml", "Order 1042", "Thanks", {{"report.pdf", "first"}});
    // No attachment option is passed, so the one that the window selects for SaveOption_1 applies,
    // and that leaves the attachments out.
    EXPECT_TRUE(
        File(mail, SaveMode::Message, [](QWidget& window) { FillIn(window, "Harbour Tools", "SaveOption_1"); }));
    EXPECT_TRUE(FiledNames().isEmpty());
    EXPECT_EQ(CountOf(CustomerAttachments::Table), 0);
    EXPECT_EQ(CountOf(Activities::Table), 1);
}

TEST_F(FilingItems, EachKindOfItemIsKeptUnderTheFirstFreeNumberOfItsExtension)
{
    // Numbers 1 and 3 are taken for .eml, so the next message must fill the gap at 2 rather than
    // go on at 4. The comma joins both calls into the loop's one statement.
    for (const QString name : {"00000001.eml", "00000003.eml"})
        Write(name, ""), QFile::copy(TemporaryFile(name), AttachmentsFolder() + "/" + name);
    // The document's title differs from its file name, and the file name is what the description
    // is expected to show. The creator named here ends up as the one who added it.
    const QString docx = Zipped("Quote.docx", "docProps/core.xml",
                                "<cp:coreProperties xmlns:cp='urn:cp' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
                                "<dc:title>Quote</dc:title><dc:creator>Eva Holm</dc:creator></cp:coreProperties>");
    const QString odt = Zipped("Letter.odt", "meta.xml",
                               "<office:document-meta xmlns:office='urn:o' xmlns:meta='urn:m'><office:meta>"
                               "<meta:initial-creator>Jon Dahl</meta:initial-creator></office:meta>"
                               "</office:document-meta>");
    const QString xlsx = Zipped("Prices.xlsx", "docProps/core.xml",
                                "<cp:coreProperties xmlns:cp='urn:cp' xmlns:dc='urn:dc'>"
                                "<dc:creator>Eva Holm</dc:creator></cp:coreProperties>");
    const QString mail = Mail("order.eml", "Order 1042", "Thanks", {{"report.pdf", "first"}});
    // The order of the cases matters, as they share one folder. The same .docx comes twice and
    // gets 1 and then 2, while .odt and .xlsx start at 1 again because numbers are counted for
    // each extension separately.
    struct Case {
        QString path;
        SaveMode mode;
        QString filedName;
        QString description;
        QString addedBy;
    } cases[] = {
        {mail, SaveMode::Message, "00000002.eml", "Order 1042", MailStore::CurrentUser()},
        {docx, SaveMode::Document, "00000001.docx", "Quote.docx", "Eva Holm"},
        {docx, SaveMode::Document, "00000002.docx", "Quote.docx", "Eva Holm"},
        {odt, SaveMode::Document, "00000001.odt", "Letter.odt", "Jon Dahl"},
        {xlsx, SaveMode::Workbook, "00000001.xlsx", "Prices.xlsx", ""},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.filedName.toStdString());
        QString description;
        EXPECT_TRUE(File(item.path, item.mode, [&](QWidget& window) {
            // Read before FillIn, which saves and so closes the window.
            description = TextOf(window, "Description");
            FillIn(window, "Harbour Tools");
        }));
        EXPECT_EQ(description, item.description);
        const auto rows = Rows(CustomerAttachments::Table);
        // Stops here if nothing was written, since back() on an empty list is undefined.
        ASSERT_FALSE(rows.empty());
        const Record& row = rows.back();
        EXPECT_EQ(row[CustomerAttachments::FileName].Text(), "Attachments\\" + item.filedName);
        EXPECT_EQ(row[CustomerAttachments::AddedBy].Text(), item.addedBy);
        EXPECT_EQ(row[CustomerAttachments::Description].Text(), item.description);
        QFile original(item.path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // A message is checked for its attachment in encoded form, which shows that it was kept
        // whole with the attachment inside. Other files must equal their original byte for byte.
        if (item.mode == SaveMode::Message)
            EXPECT_TRUE(FiledContent(item.filedName).contains(QByteArray("first").toBase64()));
        else
            EXPECT_EQ(FiledContent(item.filedName), original.readAll());
    }
    EXPECT_EQ(CountOf(CustomerAttachments::Table), 5);
}

TEST_F(FilingItems, AFilingThatFailsLeavesNoFileNorRowAndTheWindowOpen)
{
    const QString mail = Mail("order.eml", "Order 1042", "Thanks", {{"report.pdf", "first"}, {"notes.txt", "second"}});
    // Longer than the activity's contact field takes, so writing the activity fails while the
    // attachments themselves are in order.
    const QString tooLong = QString("x").repeated(101);
    EXPECT_TRUE(File(mail, SaveMode::Message, [&](QWidget& window) {
        Type(window, "ContactName", tooLong);
        User.Expect("An error occurred while trying to save the activity record.");
        FillIn(window, "Harbour Tools", "SaveOption_1", "AttachOption_0");
        EXPECT_TRUE(window.isVisible());
        // Neither a file nor an attachment row may outlast the failed activity, and the window
        // stays open so that the user can correct the entry and save again.
        EXPECT_TRUE(FiledNames().isEmpty());
        EXPECT_EQ(CountOf(CustomerAttachments::Table), 0);

        Type(window, "ContactName", "Mia Lund");
        const QString folder = AttachmentsFolder();
        // Without the folder it is now the files that can't be written, and this time no activity
        // may be left behind. The options set by FillIn still stand, so pressing save is enough.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        User.Expect("An error occurred trying to write file to attachments directory.");
        Click(window, "bSave");
        EXPECT_EQ(CountOf(Activities::Table), 0);

        // Saved again, the attachments come once, under their own names.
        ASSERT_TRUE(QDir().mkpath(folder));
        Click(window, "bSave");
    }));
    // The plain names prove that the two failed attempts left nothing: a leftover report.pdf would
    // have turned this one into 1report.pdf.
    EXPECT_THAT(FiledNames(), ElementsAre("notes.txt", "report.pdf"));
    EXPECT_EQ(CountOf(CustomerAttachments::Table), 2);
    EXPECT_EQ(CountOf(Activities::Table), 1);
}

TEST_F(FilingItems, AFileWithoutItsRowOrARowWithoutItsFileIsNeverLeft)
{
    const QString mail = Mail("order.eml", "Order 1042", "Thanks");
    const QString folder = AttachmentsFolder();
    EXPECT_FALSE(File(mail, SaveMode::Message, [&](QWidget& window) {
        // The account's name is longer than the attachment row takes.
        User.Expect("An error occurred while trying to write to the Velmora attachments table.");
        FillIn(window, QString("H").repeated(101));
        // The row is refused because of the 101 characters, and the file that goes with it must
        // not stay in the folder.
        EXPECT_TRUE(FiledNames().isEmpty());

        ASSERT_TRUE(QDir(folder).removeRecursively());
        User.Expect("An error occurred while trying to save the item as: ");
        FillIn(window, "Harbour Tools");
        // The message names the file it tried to write. The number is 00000001, so the failed
        // attempt before it did not use one up.
        EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("00000001.eml"));
        EXPECT_TRUE(window.isVisible());
        Click(window, "Cancelf");
    }));
    EXPECT_EQ(CountOf(CustomerAttachments::Table), 0);
}

TEST_F(FilingItems, TheSaveWindowAsksForTheAccountAndOffersItsContactsOnly)
{
    // An apostrophe and double quotes in one name would break a query that has the name pasted
    // into its text, whichever of the two it used for quoting.
    Add(Customers::Table, {{Customers::CustomerName, "O'Brien \"Marine\""}});
    Add(Contacts::Table, {{Contacts::CustomerName, "O'Brien \"Marine\""}, {Contacts::ContactName, "Kai Roth"}});
    Add(Contacts::Table, {{Contacts::CustomerName, "O'Brien \"Marine\""}, {Contacts::ContactName, "Ida Falk"}});
    const QString mail = Mail("order.eml", "Order 1042", "Thanks");

    EXPECT_FALSE(File(mail, SaveMode::Message, [&](QWidget& window) {
        Screenshot(window, "frmSave");
        // The two groups of options depend on each other. Keeping the whole message goes with
        // AttachOption_1 and rules out AttachOption_0; writing an activity goes with
        // AttachOption_2 and rules out AttachOption_1. Switching back and forth must move the
        // choice, so that a disabled option is not left selected.
        EXPECT_TRUE(Find<QRadioButton>(window, "SaveOption_0").isChecked());
        EXPECT_TRUE(Find<QRadioButton>(window, "AttachOption_1").isChecked());
        EXPECT_FALSE(Find<QRadioButton>(window, "AttachOption_0").isEnabled());
        Click(window, "SaveOption_1");
        EXPECT_TRUE(Find<QRadioButton>(window, "AttachOption_2").isChecked());
        EXPECT_FALSE(Find<QRadioButton>(window, "AttachOption_1").isEnabled());
        Click(window, "SaveOption_0");
        EXPECT_TRUE(Find<QRadioButton>(window, "AttachOption_1").isChecked());

        User.Expect("Unable to save.  You must first specify a customer name.");
        Click(window, "bSave");

        EXPECT_TRUE(EntriesOf(window, "ContactName").isEmpty());
        User.ExpectDialog("TableLookup", [](QWidget& lookup) {
            // The lookup is for choosing an account here and offers no button to add one.
            EXPECT_EQ(lookup.findChild<QWidget*>("AddButton"), nullptr);
            Type(lookup, "fieldvalue", "O'B");
            Click(lookup, "selectf");
        });
        Click(window, "Searchf");
        EXPECT_EQ(TextOf(window, "CustomerName"), "O'Brien \"Marine\"");
        // The contacts were added in the opposite order, so this also checks that the list is
        // sorted.
        EXPECT_THAT(EntriesOf(window, "ContactName"), ElementsAre("Ida Falk", "Kai Roth"));
        Choose(window, "ContactName", "Kai Roth");
        // Another account: the former one's contacts must not be offered for it, nor the one chosen kept.
        Type(window, "CustomerName", "Harbour Tools");
        EXPECT_EQ(TextOf(window, "ContactName"), "");
        EXPECT_THAT(EntriesOf(window, "ContactName"), ElementsAre("Mia Lund"));

        // Closing the lookup without a choice must leave the account as it was typed.
        User.ExpectDialog("TableLookup", [](QWidget& lookup) { Click(lookup, "closef"); });
        Click(window, "Searchf");
        EXPECT_EQ(TextOf(window, "CustomerName"), "Harbour Tools");
        Click(window, "Cancelf");
    }));

    const QString document = Write("Quote.txt", "Prices");
    EXPECT_FALSE(File(document, SaveMode::Document, [&](QWidget& window) {
        Screenshot(window, "frmSave-document");
        // A document can't become an activity, so the group with those options does not exist for
        // it at all.
        EXPECT_EQ(window.findChild<QGroupBox*>("Frame1"), nullptr);
        User.Expect("Unable to save.  You must first specify a customer name.");
        Click(window, "bSave");
        Click(window, "Cancelf");
    }));
    EXPECT_EQ(CountOf(CustomerAttachments::Table), 0);
    EXPECT_EQ(CountOf(Activities::Table), 0);
}

TEST_F(FilingItems, WithoutItsDefinitionsTheWindowOpensAndFilesTheMessageUntyped)
{
    const QString definitions = Global.DefinitionsFolder;
    // Closed before the folder changes, so that the window has to open the definitions from the
    // new place, where there are none.
    CloseDatabases();
    Global.DefinitionsFolder = TemporaryFile("nowhere");
    // Opening first reports the missing definitions and then asks for the file. The empty answer
    // declines, and the save window must still appear.
    User.Expect("Unable to locate definitions database");
    User.ExpectFile(std::nullopt);
    // The File helper is not used, because it reopens the databases straight away, and here the
    // proper folder has to be put back before that.
    User.ExpectDialog("frmSave", [](QWidget& window) { FillIn(window, "Harbour Tools", "SaveOption_1"); });
    EXPECT_TRUE(FileThroughSaveWindow(Mail("order.eml", "Order 1042", "Thanks"), SaveMode::Message));

    Global.DefinitionsFolder = definitions;
    ReopenDatabases();
    const auto activities = Rows(Activities::Table);
    ASSERT_EQ(activities.size(), 1u);
    // Type and duration come from the definitions. With them a message is filed as "Email" with a
    // duration of 5; without them the type stays null and the duration 0.
    EXPECT_TRUE(activities[0][Activities::ActivityType].IsNull());
    EXPECT_EQ(activities[0][Activities::Duration].Integer(), 0);
}

TEST(AttachmentNames, KeepOnlyTheLastComponentOfEitherKindOfPath)
{
    // Names are cut to 255 bytes, not characters, with the extension kept: 251 + 4 is 255. The
    // letter ü takes two bytes in UTF-8, so 125 of them and ".txt" make 254, and one more would
    // make 256. A path that ends without a usable name gives "Attachment". The leading dot stays
    // in .bashrc but becomes an underscore in the .velmora- name.
    const std::pair<QString, QString> cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../.bashrc", ".bashrc"},
        {"C:\\Users\\ann\\a b.doc", "a b.doc"},
        {"folder/", "Attachment"},
        {"..", "Attachment"},
        {"", "Attachment"},
        {"tab\there.txt", "tabhere.txt"},
        {" spaced.txt ", "spaced.txt"},
        {".velmora-0123456789ab.part", "_velmora-0123456789ab.part"},
        {QString(300, 'n') + ".pdf", QString(251, 'n') + ".pdf"},
        {QString(200, QChar(0x00fc)) + ".txt", QString(125, QChar(0x00fc)) + ".txt"},
    };
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(SafeFileName(given), kept) << given.toStdString();
}

}
