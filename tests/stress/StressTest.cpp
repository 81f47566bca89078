// Eight workstations work one installation at once while some of them are killed at random; afterwards the files
// must be sound and agree with what each workstation was told. VM_STRESS_SECONDS sets how long they work (20 by
// default); scripts/stress runs the long form.
#include "messaging/PostOffice.h"
#include "platform/database/Dialect.h"
#include "sales/Billing.h"
#include "sales/DocumentLines.h"
#include "sales/Totals.h"
#include "support/OfficeTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <iostream>
#include <map>
#include <set>

namespace vm::test {
namespace {

// The worker program draws its mail recipients from w1 to w8 with an 8 of its own, so a change
// here needs one there.
constexpr int WorkerCount = 8;

/// The lines of a log that were written whole; a worker killed while it wrote leaves a last line without its end.
std::vector<QStringList> WholeLines(const QString& path)
{
    QFile file(path);
    std::vector<QStringList> lines;
    // A worker killed before it created its log has acknowledged nothing, so a file that does not
    // open counts as empty.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray all = file.readAll();
    qsizetype start = 0;
    // Each pass takes the text up to the next newline and goes on behind it: "a\tb\nc" gives the
    // single entry {a, b}.
    for (qsizetype end = all.indexOf('\n'); end >= 0; start = end + 1, end = all.indexOf('\n', start))
        lines.push_back(QString::fromUtf8(all.mid(start, end - start)).split('\t'));
    return lines;
}

// Starts and kills the worker processes, then judges the installation by their logs. Work must
// have returned before Acknowledged is called, because only then are the logs complete and the
// rows at rest.
class StressTest : public OfficeTest {
protected:
    StressTest()
    {
        for (int worker = 1; worker <= WorkerCount; ++worker)
            AddUser(Name(worker), {{SystemUsers::ChargeRate, *Money::FromNumber(40 + worker)}});
        // The worker builds the same five names from its own count and pattern; both sides must
        // agree, or its rows would name customers that do not exist.
        for (int customer = 1; customer <= 5; ++customer)
            Add(Customers::Table, {{Customers::CustomerName, QStringLiteral("Stress Customer %1").arg(customer)},
                                   {Customers::AccountNo, QString::number(1000 + customer)}});
    }

    static QString Name(int worker) { return QStringLiteral("w%1").arg(worker); }

    // A workstation's place. The process is replaced at each restart while the count goes on, so
    // the second run of w3 writes w3-2.log.
    struct Slot {
        std::unique_ptr<QProcess> process;
        int starts = 0;
    };

    // The deadline is a point in time, not a length, so a worker that is started again late still
    // stops together with the others.
    void Start(int worker, Slot& slot, qint64 deadline)
    {
        // Each run gets a fresh log. The worker appends, so sharing one would join the torn last
        // line of a killed run to the first line of the next.
        const QString log = TemporaryFile(QStringLiteral("%1-%2.log").arg(Name(worker)).arg(++slot.starts));
        m_logs += log;
        // This destroys the QProcess of the previous run, which is why Work waits for the killed
        // process to finish before it calls Start.
        slot.process = std::make_unique<QProcess>();
        slot.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        slot.process->setStandardOutputFile(QProcess::nullDevice());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The worker creates a QApplication, which would otherwise need a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        slot.process->setProcessEnvironment(environment);
        // The seed also goes into the worker's tag, which keeps the subjects and job descriptions
        // of a restarted worker apart from those of its earlier runs.
        slot.process->start(VM_TEST_STRESS_WORKER,
                            {Name(worker), QString::number(m_random.generate()), QString::number(deadline), log});
        ASSERT_TRUE(slot.process->waitForStarted()) << qPrintable(slot.process->errorString());
    }

    /// Runs the workers until the deadline, killing one now and then and starting it again.
    void Work(std::chrono::seconds length)
    {
        const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + qint64(length.count()) * 1000;
        std::array<Slot, WorkerCount> slots;
        for (int worker = 0; worker < WorkerCount; ++worker)
            Start(worker + 1, slots[worker], deadline);
        // A pass sleeps 200 to 999 ms, so stopping 1.5 s early keeps a worker that has just
        // reached its deadline from being taken for one that ended by itself. With a length of 1 s
        // nobody is killed.
        while (QDateTime::currentMSecsSinceEpoch() < deadline - 1500) {
            QThread::msleep(200 + m_random.bounded(800));
            const int victim = m_random.bounded(WorkerCount);
            Slot& slot = slots[victim];
            // Before the deadline a worker ends only through the kill below, so one that is
            // already gone is a failure; its place is filled again all the same.
            if (slot.process->state() != QProcess::Running) {
                ADD_FAILURE() << qPrintable(Name(victim + 1)) << " ended by itself with " << slot.process->exitCode();
            }
            slot.process->kill();
            slot.process->waitForFinished();
            ++m_kills;
            Start(victim + 1, slot, deadline);
        }
        for (Slot& slot : slots) {
            // Workers look at the deadline only between steps, and they set a database patience of
            // 60 s, so the last step may end long after it.
            ASSERT_TRUE(slot.process->waitForFinished(120'000));
            EXPECT_EQ(slot.process->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(slot.process->exitCode(), 0);
        }
    }

    // Merges the logs of all runs, killed ones included, by their first field: "mail", "Note
    // w3.k2-7", "1" is filed under "mail" as {"Note w3.k2-7", "1"}.
    std::map<QString, std::vector<QStringList>> Acknowledged() const
    {
        std::map<QString, std::vector<QStringList>> byKind;
        for (const QString& log : m_logs) {
            for (QStringList& line : WholeLines(log)) {
                // Splitting gives at least one field even for an empty line, so there is always
                // one to take.
                const QString kind = line.takeFirst();
                byKind[kind].push_back(line);
            }
        }
        return byKind;
    }

    static void ExpectSoundFile(const QString& path)
    {
        EXPECT_EQ(Database::CheckIntegrity(path), QStringList()) << qPrintable(path);
    }

    /// Where a document table keeps its totals.
    struct TotalFields {
        // Field positions within a record. The calls fill them by order, and as all four are int,
        // a swapped pair would still compile.
        int itemTotal;
        int freight;
        int salesTax;
        int total;
    };

    // Adds up the stored lines again and compares the result with the stored header, so a header
    // saved without all its lines shows up. Freight is taken from the header as input and is
    // therefore not checked itself. The order must be the one with which the documents were
    // totalled when saved.
    static void ExpectTotalsMatchLines(const QString& table, const QString& detailTable, TotalFields fields,
                                       sales::TotalOrder order)
    {
        for (const Record& document : DataDb().SelectAll(table, {}, Reach::AllRows)) {
            // Fields count from 1, and the first one holds the document's number.
            const qint64 number = document[1].Integer();
            const auto lines = sales::LoadDocumentLines(DataDb(), detailTable, number);
            const auto totals = *sales::TotalLines(lines, *document[fields.freight].Amount(), {}, order);
            EXPECT_EQ(document[fields.itemTotal].Amount(), totals.itemTotal) << qPrintable(table) << ' ' << number;
            EXPECT_EQ(document[fields.salesTax].Amount(), totals.salesTax) << qPrintable(table) << ' ' << number;
            EXPECT_EQ(document[fields.total].Amount(), totals.total) << qPrintable(table) << ' ' << number;
        }
    }

    static qint64 Count(const QString& statement)
    {
        return DataDb().SelectValue(statement, {}, Reach::AllRows).Integer();
    }

    // Seeded anew for each test run, so kills and worker seeds differ from run to run.
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
    // The logs of all runs, not just the latest of each worker: what a killed run was told must
    // hold too.
    QStringList m_logs;
    int m_kills = 0;
};

TEST_F(StressTest, KilledWorkstationsLeaveSoundFilesThatAgreeWithWhatTheyWereTold)
{
    // A value that is not a number reads as 0; the workers then do nothing, and the check for
    // closings and re-openings fails.
    const int seconds =
        qEnvironmentVariableIsSet("VM_STRESS_SECONDS") ? qEnvironmentVariableIntValue("VM_STRESS_SECONDS") : 20;
    // The paths are read while the databases are still open, as they are closed before the workers
    // start.
    const QString data = DataDb().Path();
    const QString definitions = DefinitionsDb().Path();
    const QString postOffice = QDir(messaging::PostOfficeFolder()).filePath("Messages.mdb");
    CloseDatabases();
    Work(std::chrono::seconds(seconds));
    // A failed ASSERT leaves only the function it stands in, so the test has to stop here itself.
    if (HasFatalFailure())
        return;

    for (const QString& file : {data, definitions, postOffice})
        ExpectSoundFile(file);
    ASSERT_TRUE(OpenDefinitionsDatabase());
    // Not const, because asking the map for a kind that was never logged, such as "refused", adds
    // an empty list.
    auto acknowledged = Acknowledged();

    // No number went to two saves, and every acknowledged save is there.
    std::map<QString, std::set<qint64>> numbers;
    qint64 saves = 0;
    qint64 found = 0;
    // Passes its argument through, so that it can wrap a condition inside an expectation while it
    // counts for the closing report.
    const auto tally = [&](bool isThere) {
        ++saves;
        found += isThere ? 1 : 0;
        return isThere;
    };
    // Numbers are unique per table. The worker logs a number before it saves the document, so a
    // number without a document is a normal trace of a kill.
    for (const QStringList& number : acknowledged["number"])
        EXPECT_TRUE(numbers[number[0]].insert(number[1].toLongLong()).second) << qPrintable(number.join(' '));
    for (const QStringList& quotation : acknowledged["quotation"])
        EXPECT_TRUE(tally(DataDb().Find(Quotations::Table, {quotation[0].toLongLong()}, Reach::AllRows).has_value()))
            << "quotation " << qPrintable(quotation[0]);
    // Either table will do, since another worker may have closed the request after it was
    // acknowledged.
    for (const QStringList& request : acknowledged["request"]) {
        const qint64 number = request[0].toLongLong();
        EXPECT_TRUE(tally(DataDb().Find(CurrentRequests::Table, {number}, Reach::AllRows) ||
                          DataDb().Find(CompletedRequests::Table, {number}, Reach::AllRows)))
            << "request " << number;
    }
    // Requests were closed and re-opened, also the same one by several workstations at once, while others saved
    // them as a window does that answers Yes to adding a request that is gone; none is ever in both tables.
    std::set<qint64> moved;
    for (const QString kind : {"closed", "reopened"}) {
        // Without a single move in each direction the check of both tables below would prove
        // nothing.
        EXPECT_FALSE(acknowledged[kind].empty()) << qPrintable(kind);
        for (const QStringList& move : acknowledged[kind])
            moved.insert(move[0].toLongLong());
    }
    const qint64 inBoth = Count("SELECT COUNT(*) FROM [Current Requests] INNER JOIN [Completed Requests] ON "
                                "[Current Requests].RequestNo = [Completed Requests].RequestNo");
    EXPECT_EQ(inBoth, 0);
    for (const QStringList& activity : acknowledged["activity"]) {
        const auto row = DataDb().Find(Activities::Table, {activity[0], activity[1]}, Reach::AllRows);
        ASSERT_TRUE(tally(row.has_value())) << "activity " << qPrintable(activity.join(' '));
        // The key is customer and time only, so the text shows whether the row is still this job
        // and not another one stored over it.
        EXPECT_EQ((*row)[Activities::Description].Text(), activity[2]);
    }
    std::set<qint64> invoices;
    // These are not tallied, so the found and saved figures of the report leave invoices out.
    for (const QStringList& invoice : acknowledged["invoice"]) {
        EXPECT_TRUE(invoices.insert(invoice[0].toLongLong()).second) << "invoice " << qPrintable(invoice[0]);
        EXPECT_TRUE(DataDb().Find(SalesOrders::Table, {invoice[0].toLongLong()}, Reach::AllRows))
            << "invoice " << qPrintable(invoice[0]);
    }
    const auto postOfficeDb = messaging::OpenPostOfficeQuietly(messaging::PostOfficeFolder());
    ASSERT_TRUE(postOfficeDb);
    for (const QStringList& mail : acknowledged["mail"]) {
        // The subject finds exactly this message, as it holds the worker's tag and a running
        // number.
        const auto message = postOfficeDb->SelectFirst("SELECT MsgNo FROM INBOX WHERE Subject = ?", {mail[0]});
        ASSERT_TRUE(tally(message.has_value())) << "mail " << qPrintable(mail[0]);
        EXPECT_EQ(postOfficeDb
                      ->SelectValue("SELECT COUNT(*) FROM " + Bracketed(InboxAttachments::Table) + " WHERE MsgNo = ?",
                                    {(*message)[1]})
                      .Integer(),
                  mail[1].toLongLong())
            << "mail " << qPrintable(mail[0]);
    }
    // Every attachment row has its file in the post office.
    for (const Record& attachment : postOfficeDb->SelectAll(InboxAttachments::Table))
        EXPECT_TRUE(QFile::exists(messaging::GetAttachmentTempPath(attachment[InboxAttachments::FileName].Text())))
            << qPrintable(attachment[InboxAttachments::FileName].Text());

    // What a killed billing run left behind is billed by the next, and then each job is on exactly one invoice
    // line, of the invoice that its mark names.
    const auto last = sales::RunBilling(DataDb(), {.sources = {false, false, true, false, false}, .userId = "admin"});
    EXPECT_TRUE(last.failures.empty());
    // An activity counts as billed once its InvoiceNo is filled.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Activities WHERE Billable = True AND InvoiceNo Is Null"), 0);
    // Closing and re-opening log activities of their own, which are not billed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Activities WHERE Billable = True"),
              Count("SELECT COUNT(*) FROM [Sales Orders Detail]"));
    std::map<QString, std::vector<qint64>> linesOfJob;
    for (const Record& line : DataDb().SelectAll(SalesOrdersDetail::Table, {}, Reach::AllRows)) {
        const QString description = line[SalesOrdersDetail::Description].Text();
        // Cuts the line's text back to the job's description: in "Visit-Job w3.k2-7" the dash is
        // at 5, so the text from 6 on, "Job w3.k2-7", is the key. Without a match, -1 + 1 gives 0
        // and the whole text is kept.
        linesOfJob[description.mid(description.indexOf(u"-Job ") + 1)].push_back(
            line[SalesOrdersDetail::OrderNo].Integer());
    }
    for (const Record& job : DataDb().SelectAll("SELECT * FROM Activities WHERE Billable = True", {}, Reach::AllRows)) {
        const auto& lines = linesOfJob[job[Activities::Description].Text()];
        // Comparing whole lists checks count and number at once: a job billed on 1007 and 1012
        // gives two entries, and one without a line gives an empty list.
        EXPECT_EQ(lines, std::vector<qint64>{job[Activities::InvoiceNo].Integer()})
            << qPrintable(job[Activities::Description].Text());
    }
    using enum Quotations::Position;
    ExpectTotalsMatchLines(Quotations::Table, QuotationsDetail::Table, {ItemTotal, FreightTotal, SalesTax, TotalValue},
                           sales::TotalOrder::PartsFirst);
    ExpectTotalsMatchLines(
        SalesOrders::Table, SalesOrdersDetail::Table,
        {SalesOrders::ItemTotal, SalesOrders::FreightTotal, SalesOrders::SalesTax, SalesOrders::TotalValue},
        sales::TotalOrder::SumFirst);

    // Stored counts may exceed the acknowledged ones, since a worker can be killed between its
    // write and its log line. A request moved several times counts each time among closings and
    // re-openings, but once among the requests moved.
    std::cout << "stress: " << WorkerCount << " workstations for " << seconds << " s, " << m_kills << " killed; "
              << acknowledged["quotation"].size() << " quotations, " << acknowledged["request"].size() << " requests, "
              << acknowledged["closed"].size() << " closings and " << acknowledged["reopened"].size()
              << " re-openings of " << moved.size() << " requests, " << acknowledged["refused"].size()
              << " saves of a request moved meanwhile refused, " << acknowledged["activity"].size() << " jobs, "
              << invoices.size() << " invoices, " << acknowledged["mail"].size() << " messages acknowledged; " << found
              << " of " << saves << " acknowledged saves found; " << CountOf(Quotations::Table) << " quotations, "
              << CountOf(SalesOrders::Table) << " invoices and "
              << Count("SELECT COUNT(*) FROM Activities WHERE Billable = True") << " jobs stored; "
              << CountOf(CurrentRequests::Table) << " requests open and " << CountOf(CompletedRequests::Table)
              << " completed, " << inBoth << " in both\n";
}

}
}
