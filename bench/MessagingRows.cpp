/*
 * Times the mail poll, the inbox list and the merging of a letter, each beside the plain SQLite
 * reads that stand for it. The inbox measurements first fill the post office in the office folder,
 * which happens once for each copy of the office, and then time only the reading. Merging needs no
 * messages and works on the business database.
 */
#include "bench/BareSqlite.h"
#include "bench/Bench.h"
#include "bench/Offices.h"
#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "messaging/Mailbox.h"
#include "messaging/Merge.h"
#include "platform/system/Settings.h"
#include "sample/Sample.h"

namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

const QString Reader = "awright";

void OpenPostOffice(const Office& office)
{
    // Stored before the office is opened, so that the setting is in place for anything that reads
    // it from then on.
    SaveSetting("Options", "PostOffice", office.folder);
    OpenOffice(office);
    Global.CurrentUserId = Reader;
}

/// As many messages as the office has accounts, each with a long body; the reader has 40 of them.
void FillPostOffice(const Office& office)
{
    OpenPostOffice(office);
    const qint64 accounts = DataDb().SelectValue("SELECT COUNT(*) FROM Customers", {}, Reach::AllRows).Integer();
    Database postOffice = Database::Open(QDir(office.folder).filePath("Messages.mdb"));
    // The measurement is called several times on the same office. A post office that already holds
    // messages is left as it is, so the number of messages stays the same.
    if (postOffice.SelectValue("SELECT COUNT(*) FROM INBOX").Integer() > 0)
        return;
    // The sentence has 15 characters, so each body holds about 22,500.
    const QString body = "{\\rtf1 " + QString("A long letter. ").repeated(1'500) + "\\par}";
    // One transaction for all the messages spares a commit for each of them.
    postOffice.Transact([&] {
        for (qint64 n = 0; n < accounts; ++n) {
            // Messages are a minute apart, so n = 90 arrives at 01:30. With 4,000 accounts the
            // divisor is 4000 / 40 + 1 = 101, and the reader gets numbers 0, 101, 202 and so on,
            // 40 in all. The added 1 prevents a division by zero below 40 accounts, where every
            // message goes to the reader. The others are spread over 97 users, and odd numbers are
            // read, even ones unread.
            postOffice.Insert(
                InboxMessages::Table,
                {{InboxMessages::Received, Moment(QDate(2026, 1, 1)).AddSeconds(n * 60)},
                 {InboxMessages::UserId, n % (accounts / 40 + 1) == 0 ? Reader : QString("user%1").arg(n % 97)},
                 {InboxMessages::FromCustomer, QString("Firm %1").arg(n)},
                 {InboxMessages::SentVia, "Internet"},
                 {InboxMessages::Subject, "Hello"},
                 {InboxMessages::Message, body},
                 {InboxMessages::Status, n % 2 ? "Read" : "Unread"}});
        }
    });
}

void Polling(State& state, const Office& office)
{
    FillPostOffice(office);
    for (auto _ : state)
        DoNotOptimize(messaging::HasUnreadMessages());
}

void PollingBare(State& state, const Office& office)
{
    FillPostOffice(office);
    for (auto _ : state) {
        // Opened on every pass, so opening the file and preparing the statements belong to this
        // floor.
        BareSqlite postOffice(QDir(office.folder).filePath("Messages.mdb"));
        postOffice.Run("SELECT COUNT(*) FROM INBOX WHERE USERID = ?", {Reader});
        // A missing status counts as unread.
        postOffice.Run("SELECT COUNT(*) FROM INBOX WHERE USERID = ? AND (Status IS NULL OR Status = 'Unread')",
                       {Reader});
    }
}

void ListingTheInbox(State& state, const Office& office)
{
    FillPostOffice(office);
    for (auto _ : state)
        DoNotOptimize(messaging::LoadInboxList(false));
}

void ListingTheInboxBare(State& state, const Office& office)
{
    FillPostOffice(office);
    for (auto _ : state) {
        BareSqlite postOffice(QDir(office.folder).filePath("Messages.mdb"));
        // The message body is not among the columns, so the long texts are not fetched. MSGNO
        // settles the order of messages received at the same moment.
        postOffice.Run("SELECT MSGNO, Received, SentVia, Status, FromCustomer FROM INBOX WHERE USERID = ? "
                       "ORDER BY Received, MSGNO",
                       {Reader});
    }
}

// The bracketed fields draw on contacts, customers, activities, quotations and the user, and
// MergingBare has a read for each of these. A field from another table would need one more read
// there.
const QString Letter = "{\\rtf1 [Current Date Long]\\par [Contacts:Contact Name]\\par [Customers:Customer Name]\\par "
                       "[Customers:Postal City]\\par Dear [Contacts:Salutation],\\par your last call, "
                       "[Activities:Description], and quotation [Quotations:Quote No] ... [User Name]\\par}";

void Merging(State& state, const Office& office)
{
    OpenPostOffice(office);
    for (auto _ : state) {
        DoNotOptimize(messaging::MergeLetterFields(Letter, {sample::KnownAccount, sample::KnownContact, Reader}));
    }
}

void MergingBare(State& state, const Office& office)
{
    OpenPostOffice(office);
    // Opened once before the loop, unlike in the inbox floors, so the passes reuse the prepared
    // statements.
    BareSqlite data(office.DataFile());
    for (auto _ : state) {
        data.Run("SELECT * FROM Customers WHERE [Customer Name] = ?", {sample::KnownAccount});
        data.Run("SELECT * FROM Contacts WHERE [Customer Name] = ? AND [Contact Name] = ?",
                 {sample::KnownAccount, sample::KnownContact});
        // Descending order with LIMIT 1 picks the account's latest activity up to the given date.
        // The quotation below is chosen the same way, by the highest number.
        data.Run("SELECT * FROM Activities WHERE [Customer Name] = ? AND DateTime <= '2099-01-01' ORDER BY DateTime "
                 "DESC LIMIT 1",
                 {sample::KnownAccount});
        data.Run("SELECT * FROM Quotations WHERE QuoteNo <= 9999999 AND [Customer Name] = ? ORDER BY QuoteNo DESC "
                 "LIMIT 1",
                 {sample::KnownAccount});
        data.Run("SELECT * FROM [System Users] WHERE [User Id] = ?", {Reader});
        data.Run("SELECT * FROM [Company Details] LIMIT 1");
    }
}

// The inbox rows are marked as writing because filling the post office inserts messages. Each
// process then fills a copy, and the shared office stays unchanged.
const Rows rows{
    {.name = "messaging: the mail poll",
     .target = {.flat = true},
     .writes = true,
     .work = Polling,
     .floor = PollingBare},
    {.name = "messaging: the inbox list",
     .target = {.flat = true},
     .writes = true,
     .work = ListingTheInbox,
     .floor = ListingTheInboxBare},
    {.name = "messaging: merging a letter", .target = {.flat = true}, .work = Merging, .floor = MergingBare},
};

}
}
