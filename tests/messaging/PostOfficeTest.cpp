/*
 * Tests the shared message database, Messages.mdb, from both ends: the program's functions queue,
 * deliver, list, reassign and file messages, while a gateway that uses nothing but SQLite plays
 * the outside program. Rows and attachment files travel apart, the files through the Temp folder
 * beside the database, so many checks pair a row with its file. Failures are staged by removing
 * folders, naming absent files or damaging a page, and the questions they raise are queued with
 * User.Expect before the call. The last test needs no database and checks how the way a message
 * was sent becomes a channel.
 */
#include "messaging/PostOffice.h"
#include "messaging/Filing.h"
#include "messaging/Mailbox.h"
#include "messaging/MessageNumbers.h"
#include "messaging/Posting.h"
#include "messaging/Reading.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "support/OfficeTest.h"

#include <QDir>

#include <sqlite3.h>

namespace vm::test {

using namespace messaging;

class PostOffice : public OfficeTest {
protected:
    PostOffice()
    {
        SetNow(Moment(QDate(2026, 3, 10), QTime(9, 0)));
        AddUser("bwells", {{SystemUsers::UserName, "Ben Wells"}});
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        // Without a name this logs in admin, the user id that the queued and received messages
        // below carry.
        LogIn();
    }

    static QString Temp(const QString& name = {}) { return QDir(PathIn(PostOfficeFolder(), "Temp")).filePath(name); }

    // Source files get a folder of their own, apart from Temp, so that sending really has to copy
    // them. The folder is made first because opening a file does not create its folder, and the
    // file is closed when the function returns.
    QString WriteFile(const QString& name, const QByteArray& content) const
    {
        QDir().mkpath(TemporaryFile("files"));
        QFile file(TemporaryFile("files/" + name));
        file.open(QFile::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    // A file that is missing or cannot be opened gives an empty array, so a comparison with the
    // expected content fails in the ordinary way.
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Call this only while a post office is configured, because the result is dereferenced at
    // once.
    static Database Office() { return *OpenConfiguredPostOffice(); }
};

// The outside gateway as docs/POSTOFFICE.md describes it, with nothing but SQLite: it takes what is queued, marks it,
// and delivers a reply into the sender's inbox.
struct Gateway {
    // Opened without the flag that creates a file, so a wrong path cannot quietly produce a new,
    // empty database.
    explicit Gateway(const QString& path) { sqlite3_open_v2(path.toUtf8(), &db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Gateway() { sqlite3_close(db); }

    // Gives the result as text, row by row; a NULL column becomes an empty string. SQL that cannot
    // be prepared leaves the statement null, and since stepping a null statement does not return a
    // row, the result is then empty and the test's check on the number of rows fails.
    std::vector<QStringList> Rows(const char* sql)
    {
        std::vector<QStringList> rows;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                row += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    int Run(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    sqlite3* db = nullptr;
};

TEST_F(PostOffice, QueuesAFaxThatTheGatewayTakesWithItsFilesAndAnswers)
{
    // An earlier message's file of the same name must survive.
    QFile::remove(Temp("price list.pdf"));
    QFile earlier(Temp("price list.pdf"));
    ASSERT_TRUE(earlier.open(QFile::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    const OutgoingMessage fax{.contactName = "Maria Lopez",
                              .customerName = "Harbour Lane Studios",
                              .address = "0113 496 0999",
                              .subject = "Prices",
                              .body = "{\\rtf1 Our prices\\par}",
                              .attachments = {WriteFile("price list.pdf", "new prices"), TemporaryFile("gone.doc"),
                                              WriteFile("terms.txt", "terms")}};
    ASSERT_TRUE(QueueOutboxMessage(Channel::Fax, fax));
    EXPECT_EQ(Status(), MessageText(Msg::MessageSent));

    Gateway gateway(PathIn(PostOfficeFolder(), "Messages.mdb"));
    const auto queued = gateway.Rows(
        "SELECT MSGNO, USERID, SendType, Address, Status, Attachments FROM OUTBOX WHERE Status = 'Queued'");
    ASSERT_EQ(queued.size(), 1u);
    // The first column is left out because the database chooses the message number. A true
    // Attachments flag is stored as -1, which is what an outside program has to expect.
    EXPECT_EQ(queued[0].mid(1), (QStringList{"admin", "Fax", "0113 496 0999", "Queued", "-1"}));
    const auto files = gateway.Rows(
        ("SELECT Sequence, FileName FROM [Outbox Attachments] WHERE MSGNO = " + queued[0][0] + " ORDER BY Sequence")
            .toUtf8());
    ASSERT_EQ(files.size(), 2u) << "the missing file has no row";
    // The earlier message's file holds the name price list.pdf, so the new copy has a 1 put before
    // it. The row gives the name of the copy in Temp, not that of the source file.
    EXPECT_EQ(files[0], (QStringList{"1", "1price list.pdf"}));
    EXPECT_EQ(files[1], (QStringList{"2", "terms.txt"})) << "nor a number";
    EXPECT_EQ(Content(Temp("1price list.pdf")), "new prices");
    EXPECT_EQ(Content(Temp("price list.pdf")), "earlier");

    ASSERT_EQ(gateway.Run("UPDATE OUTBOX SET Status = 'Sent 09:01'"), SQLITE_OK);
    // Status is left out of the insert, so it has no value at all. That is not the same as the
    // empty text set at the end of the test: the first counts as unread, the second as read.
    ASSERT_EQ(gateway.Run("INSERT INTO INBOX (Received, USERID, FromContact, FromCustomer, SentVia, Subject, "
                          "Attachments) VALUES ('2026-03-10 09:05:00', 'admin', 'Maria Lopez', "
                          "'Harbour Lane Studios', 'Internet', 'RE: Prices', 0)"),
              SQLITE_OK);
    EXPECT_EQ(HasUnreadMessages(), MailState::Unread) << "a status without a value is unread";
    const auto inbox = LoadInboxList(false);
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->lines.size(), 1);
    // The two tabs in a row enclose the empty status, the fourth of the five columns named in the
    // titles.
    EXPECT_TRUE(inbox->lines[0].endsWith("\tInternet\t\tHarbour Lane Studios"));
    EXPECT_EQ(inbox->titles, "No.\tReceived\tSent Via\tStatus\tFrom");
    const auto outbox = LoadOutboxList(false);
    EXPECT_TRUE(outbox->lines.value(0).contains("\tFax\tSent 09:01\tHarbour Lane Studios"));

    // A tab or line break that the gateway wrote cannot split the line into more columns than the list has.
    ASSERT_EQ(gateway.Run("UPDATE INBOX SET FromCustomer = 'Harbour' || char(9) || 'Lane' || char(10) || 'Studios'"),
              SQLITE_OK);
    // The tab and the line break each become a space. Had the tab stayed, the line would split
    // into six parts, with Studios no longer in the fifth.
    const QStringList columns = LoadInboxList(false)->lines.value(0).split('\t');
    EXPECT_EQ(columns.size(), 5);
    EXPECT_EQ(columns.back(), "Harbour Lane Studios");

    gateway.Run("UPDATE INBOX SET Status = ''");
    EXPECT_EQ(HasUnreadMessages(), MailState::AllRead) << "an empty status is read";
}

TEST_F(PostOffice, WithdrawsAMessageWhoseFileCannotBeCopiedAndLeavesNothing)
{
    // No file can be copied where a file stands in place of the Temp folder.
    QDir(Temp()).removeRecursively();
    QFile(Temp().chopped(1)).open(QFile::WriteOnly);
    const OutgoingMessage message{.customerName = "Harbour Lane Studios",
                                  .subject = "Hello",
                                  .attachments = {WriteFile("a.txt", "a"), WriteFile("b.txt", "b")}};
    // Yes gives up the whole message at the first file that fails, so b.txt raises no second
    // question.
    User.Expect(Msg::AttachmentNotCopied, Answer::Yes);
    EXPECT_FALSE(DeliverLocalMessage(message, "bwells"));
    EXPECT_EQ(Office().SelectValue("SELECT COUNT(*) FROM INBOX").Integer(), 0);
    EXPECT_EQ(Office().SelectValue("SELECT COUNT(*) FROM [Inbox Attachments]").Integer(), 0);
    EXPECT_EQ(Status(), MessageText(Msg::MessageWithdrawn));

    // No goes on without the file, so both files ask in turn and the message arrives with neither.
    User.Expect(Msg::AttachmentNotCopied, Answer::No);
    User.Expect(Msg::AttachmentNotCopied, Answer::No);
    EXPECT_TRUE(DeliverLocalMessage(message, "bwells"));
    const auto delivered = LoadMessageDetails(Office().SelectValue("SELECT MAX(MSGNO) FROM INBOX").Integer());
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(delivered->attachments.isEmpty()) << "no row names a file that is not there";
    // The message was addressed by user id alone; the name is filled in from the user bwells.
    EXPECT_EQ(delivered->row[InboxMessages::ToName].Text(), "Ben Wells");
    EXPECT_EQ(delivered->row[InboxMessages::Status].Text(), "Unread");
}

TEST_F(PostOffice, AsksForThePostOfficeUntilMessagesMdbIsChosen)
{
    const QString real = PostOfficeFolder();
    SaveSetting("Options", "PostOffice", TemporaryFile("nowhere"));
    // Two rounds of asking: no messages.mdb was made at the path chosen first, so the question
    // comes back, and the second choice is the real file.
    User.Expect(Msg::LocatePostOffice);
    User.ExpectFile(TemporaryFile("messages.mdb"));
    User.Expect(Msg::LocatePostOffice);
    User.ExpectFile(real + "/Messages.mdb");
    ASSERT_TRUE(DeliverLocalMessage({.subject = "Hi"}, "bwells"));
    // The folder is remembered, not the file that was chosen, and it is written with the
    // platform's separators.
    EXPECT_EQ(GetSetting("Options", "PostOffice"), QDir::toNativeSeparators(real));

    SaveSetting("Options", "PostOffice", "");
    EXPECT_FALSE(LoadInboxList(false)) << "a reader finds no post office, and says nothing";
    EXPECT_EQ(HasUnreadMessages(), MailState::NoMailbox);
    User.Expect(Msg::LocatePostOffice);
    // No value stands for closing the file dialog without a choice. That ends the asking, and
    // nothing is queued.
    User.ExpectFile(std::nullopt);
    EXPECT_FALSE(QueueOutboxMessage(Channel::InternetEmail, {.subject = "Hi"}));
}

TEST_F(PostOffice, AListThatMeetsDamageInsideThePostOfficeIsReadAgainAfterTheRepair)
{
    // Each marker is twelve characters repeated eight times and stored in two fields, so 300
    // messages hold more than 57,000 characters and one page has only a small share of them. The
    // zeros in front keep one number from being found inside another, as 15 would be in 150.
    for (int number = 1; number <= 300; ++number) {
        const QString marker = QStringLiteral("Marker %1 ").arg(number, 4, 10, QChar('0')).repeated(8);
        ASSERT_TRUE(DeliverLocalMessage({.customerName = marker, .subject = marker}, "admin"));
    }
    const QString path = PathIn(PostOfficeFolder(), "Messages.mdb");
    SmashPageHolding(path, "Marker 0150");
    // The list that met the damage is read again from the repaired file.
    User.Expect(Msg::RepairDamagedDatabase, Answer::Yes);
    User.Expect("rows of these tables were lost");
    const auto inbox = LoadInboxList(false);
    ASSERT_TRUE(inbox);
    // How many rows go with the damaged page is not fixed, so the test asks only that more than
    // 250 of the 300 come through.
    EXPECT_GT(inbox->lines.size(), 250);
    Settle();
    User.Verify();
    EXPECT_EQ(Database::CheckIntegrity(path), QStringList());
}

TEST_F(PostOffice, ReadsEveryAttachmentAndChangesOnlyMessagesThatExist)
{
    Database office = Office();
    const qint64 number = office.Insert(
        InboxMessages::Table,
        {{InboxMessages::UserId, "admin"}, {InboxMessages::Attachments, true}, {InboxMessages::Status, "Unread"}});
    for (int sequence : {1, 2, 4})
        office.Insert(InboxAttachments::Table, {{1, number}, {2, sequence}, {3, QString("file%1.txt").arg(sequence)}});
    EXPECT_EQ(LoadMessageDetails(number)->attachments, (QStringList{"file1.txt", "file2.txt", "file4.txt"}))
        << "a gap that another program left";

    MarkMessageRead(number);
    EXPECT_EQ(HasUnreadMessages(), MailState::AllRead);
    EXPECT_TRUE(ReassignMessage(number, "bwells"));
    // Admin's only message now belongs to bwells. An inbox without messages is NoMailbox, whereas
    // one whose messages are all read is AllRead.
    EXPECT_EQ(HasUnreadMessages(), MailState::NoMailbox);
    EXPECT_TRUE(ReassignMessage(number + 100, "bwells")) << "a message that is gone needs no change";
    EXPECT_TRUE(DeleteMessage(Mailbox::Inbox, number));
    EXPECT_FALSE(LoadMessageDetails(number));
    EXPECT_EQ(office.SelectValue("SELECT COUNT(*) FROM [Inbox Attachments]").Integer(), 3)
        << "deleting a message leaves its attachment rows";

    // Only a bare file name gets a path in Temp. Names with a folder, a drive letter or just two
    // dots, and the empty name, give an empty path, so the two sides agree for all six.
    for (const QString name : {"a.doc", "../a.doc", "sub/a.doc", "c:a.doc", "..", ""})
        EXPECT_EQ(GetAttachmentTempPath(name).isEmpty(), name != "a.doc") << name.toStdString();
}

TEST_F(PostOffice, FilesAMessageWholeOrNotAtAll)
{
    Database office = Office();
    // Puts a message for admin in the inbox with its files numbered from 1. The Attachments flag
    // follows from the list, so a message without files is marked as having none.
    const auto deliver = [&](const QStringList& files) {
        const qint64 number = office.Insert(
            InboxMessages::Table, {{InboxMessages::UserId, "admin"}, {InboxMessages::Attachments, !files.isEmpty()}});
        for (int index = 0; index < files.size(); ++index)
            office.Insert(InboxAttachments::Table, {{1, number}, {2, index + 1}, {3, files[index]}});
        return number;
    };
    // The comma makes both calls the body of the loop: the file is written, with its own name as
    // content, and then copied to Temp, where a received attachment would lie.
    for (const QString name : {"report.doc", "notes.txt", "shared.txt"})
        WriteFile(name, name.toUtf8()), QFile::copy(TemporaryFile("files/" + name), Temp(name));
    QDir().mkpath(DataFile("Attachments"));
    // These names are taken before filing begins. report.doc and 1report.doc both exist, so the
    // next copy is 2report.doc. The number then runs on for the whole message, so notes.txt
    // becomes 3notes.txt although 1notes.txt is free; shared.txt is not taken and keeps its name.
    for (const QString taken : {"report.doc", "1report.doc", "notes.txt"})
        QFile(DataFile("Attachments") + '/' + taken).open(QFile::WriteOnly);
    const qint64 other = deliver({"shared.txt"});
    const qint64 first = deliver({"report.doc", "notes.txt", "shared.txt"});
    const Moment received(QDate(2026, 3, 9), QTime(14, 0));
    // The last name has no file in Temp, so the first attempt fails only after the other three
    // could be copied, which gives the filing something to undo.
    Filing filing{.messageNumber = first,
                  .customerName = "Harbour Lane Studios",
                  .subject = "Report",
                  .received = received,
                  .sentVia = "Faxed",
                  .attachments = {"report.doc", "notes.txt", "shared.txt", "missing.txt"},
                  .copyAttachments = true};

    User.Expect(Msg::CannotFileMessageHere);
    EXPECT_FALSE(FileMessage(filing)) << "a file that is not there";
    EXPECT_EQ(CountOf(Activities::Table), 0);
    EXPECT_EQ(CountOf(CustomerAttachments::Table), 0);
    EXPECT_FALSE(QFile::exists(DataFile("Attachments") + "/2report.doc")) << "the copies made are taken back";
    EXPECT_TRUE(LoadMessageDetails(first));

    // Without the missing file the same filing can succeed, which also shows that the failed
    // attempt left nothing in its way.
    filing.attachments.removeLast();
    // Another message of that second is already filed.
    Add(Activities::Table, {{Activities::CustomerName, "Harbour Lane Studios"}, {Activities::DateTime, received}});
    ASSERT_TRUE(FileMessage(filing));
    const Record activity = Stored(Activities::Table, {"Harbour Lane Studios", received.AddSeconds(1)});
    EXPECT_EQ(activity[Activities::Description].Text(), "Report");
    EXPECT_EQ(activity[Activities::ActivityType].Text(), "Email") << "Faxed is no fax";
    // The offsets 86, 173 and 259 are the multiples of 86.4 seconds, a thousandth of a day,
    // rounded to whole seconds: 86.4, 172.8 and 259.2. They count from the time of receipt, not
    // from the activity's second later, and give the attachments of one customer separate keys.
    EXPECT_EQ(Stored(CustomerAttachments::Table, {"Harbour Lane Studios", received.AddSeconds(86)})[5].Text(),
              "Attachments\\2report.doc");
    EXPECT_EQ(Stored(CustomerAttachments::Table, {"Harbour Lane Studios", received.AddSeconds(173)})[5].Text(),
              "Attachments\\3notes.txt");
    EXPECT_EQ(Stored(CustomerAttachments::Table, {"Harbour Lane Studios", received.AddSeconds(259)})[5].Text(),
              "Attachments\\shared.txt");
    EXPECT_FALSE(LoadMessageDetails(first));
    EXPECT_FALSE(QFile::exists(Temp("report.doc")));
    EXPECT_TRUE(QFile::exists(Temp("shared.txt"))) << "another message still names it";
    EXPECT_TRUE(LoadMessageDetails(other));
}

TEST(SentVia, GivesTheChannelOfAFiledMessage)
{
    // Letter case does not matter, and more words may follow Internet, but Fax has to be the whole
    // text. Whatever fits neither, the empty text included, counts as local.
    for (const auto& [sentVia, channel] : {std::pair{"Internet", "Internet Email"},
                                           {"INTERNET mail", "Internet Email"},
                                           {"FAX", "Fax"},
                                           {"fax", "Fax"},
                                           {"Faxed", "Local Email"},
                                           {"Local", "Local Email"},
                                           {"", "Local Email"}})
        EXPECT_EQ(ChannelOfSentVia(sentVia), channel) << sentVia;
}

}
