// One workstation of the stress test: until its deadline it saves, numbers, bills and mails at random, through the
// same rules as the windows, in the installation whose settings it inherits. It may be killed at any moment.
// usage: test_stress_worker WORKER SEED DEADLINE LOG
//   WORKER names its user ("w3"), SEED its choices and this run, DEADLINE is when it stops (ms since the epoch), and
//   LOG the file to which it appends one line for each write that was acknowledged, only after the write returned.
#include "foundation/Tables.h"
#include "foundation/data/ActivityLog.h"
#include "foundation/data/Counters.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "messaging/Posting.h"
#include "platform/database/Dialect.h"
#include "platform/system/Clock.h"
#include "sales/Billing.h"
#include "sales/DocumentLines.h"
#include "sales/Totals.h"
#include "service/Requests.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <iostream>

namespace vm::test {
namespace {

/// The customers that the driver made; every worker writes for all of them, so that they meet.
constexpr int CustomerCount = 5;
QString CustomerName(int index)
{
    return QStringLiteral("Stress Customer %1").arg(index + 1);
}

QString StoredText(Moment moment)
{
    return QDateTime(moment.Date(), moment.Time()).toString(u"yyyy-MM-dd HH:mm:ss");
}

class Worker {
public:
    Worker(QString worker, quint32 seed, FILE* log)
        : m_worker(std::move(worker)), m_tag(m_worker + '.' + QString::number(seed, 36)), m_random(seed), m_log(log)
    {
    }

    void RunUntil(qint64 deadline)
    {
        while (QDateTime::currentMSecsSinceEpoch() < deadline) {
            try {
                Step();
            } catch (const DatabaseError& error) {
                // A write that failed is not acknowledged, and the next one is tried.
                std::cerr << qPrintable(m_worker + ": " + error.Text()) << '\n';
            }
        }
    }

private:
    void Step()
    {
        const int choice = m_random.bounded(100);
        if (choice < 25)
            SaveQuotation();
        else if (choice < 37)
            SaveRequest();
        else if (choice < 45)
            CloseOrReopenRequest();
        else if (choice < 50)
            SaveShownRequest();
        else if (choice < 75)
            AddBillableActivity();
        else if (choice < 85)
            Bill();
        else
            Mail();
    }

    QString Customer() { return CustomerName(m_random.bounded(CustomerCount)); }

    /// As the quotation window saves a new one: a number first, then header, totals and lines as one write.
    void SaveQuotation()
    {
        std::vector<sales::DocumentLine> lines(1 + m_random.bounded(4));
        for (auto& line : lines) {
            line.productCode = "P" + QString::number(m_random.bounded(20));
            line.description = "Part";
            line.quantity = 1 + m_random.bounded(9);
            line.unitPrice = m_random.bounded(100'000) / 100.0;
            line.discountRate = m_random.bounded(4) * 5;
            line.taxRate = m_random.bounded(3) * 7.5;
            line.lineValue = sales::AmountsOfLine(line)->value.Number();
        }
        const Money freight = *Money::FromNumber(m_random.bounded(3000) / 100.0);
        const auto totals = *sales::TotalLines(lines, freight);

        Database& database = DataDb();
        const qint64 number = TakeNumber(database, Quotations::Table);
        Acknowledge("number", {Quotations::Table, QString::number(number)});
        database.Transact([&] {
            database.Insert(Quotations::Table, {{Quotations::QuoteNo, number},
                                                {Quotations::DocumentDate, Now()},
                                                {Quotations::CustomerName, Customer()},
                                                {Quotations::SalesRep, Global.CurrentUserId},
                                                {Quotations::ItemTotal, totals.itemTotal},
                                                {Quotations::FreightTotal, totals.freight},
                                                {Quotations::SalesTax, totals.salesTax},
                                                {Quotations::TotalValue, totals.total}});
            sales::SaveDocumentLines(database, QuotationsDetail::Table, number, lines);
        });
        Acknowledge("quotation", {QString::number(number)});
    }

    void SaveRequest()
    {
        Database& database = DataDb();
        const qint64 number = TakeNumber(database, CurrentRequests::Table);
        Acknowledge("number", {CurrentRequests::Table, QString::number(number)});
        database.Insert(CurrentRequests::Table, {{CurrentRequests::RequestNo, number},
                                                 {CurrentRequests::Requested, Now()},
                                                 {CurrentRequests::CustomerName, Customer()},
                                                 {CurrentRequests::Summary, "Stress " + m_worker}});
        Acknowledge("request", {QString::number(number)});
    }

    /// One of the oldest requests of the table, which the other workers are likely to be moving too.
    std::optional<qint64> ContendedRequest(const QString& table)
    {
        const auto rows =
            DataDb().SelectAll("SELECT RequestNo FROM " + Bracketed(table) + " ORDER BY RequestNo", {}, Reach::AllRows);
        if (rows.empty())
            return {};
        return rows[m_random.bounded(std::min<qsizetype>(3, std::ssize(rows)))][1].Integer();
    }

    /// As the request window closes or re-opens the request that it shows.
    void CloseOrReopenRequest()
    {
        const bool closing = m_random.bounded(2) == 0;
        const auto number = ContendedRequest(closing ? CurrentRequests::Table : CompletedRequests::Table);
        if (!number)
            return;
        Database& database = DataDb();
        try {
            database.Transact([&] {
                service::MoveRequest(database,
                                     {.requestNo = *number,
                                      .move = closing ? service::RequestMove::Close : service::RequestMove::Reopen});
            });
        } catch (const DatabaseError& error) {
            // Another worker has moved it first.
            if (error.Number() == DatabaseError::RowNotFound)
                return;
            throw;
        }
        Acknowledge(closing ? "closed" : "reopened", {QString::number(*number)});
    }

    /// As a request window saves the open request that it was showing while another workstation may have closed it:
    /// when the row is gone, the user answers Yes to adding it.
    void SaveShownRequest()
    {
        const auto number = ContendedRequest(CurrentRequests::Table);
        if (!number)
            return;
        Database& database = DataDb();
        const auto shown = database.Find(CurrentRequests::Table, {*number}, Reach::AllRows);
        if (!shown)
            return;
        QThread::msleep(m_random.bounded(20));
        const QString summary = "Shown by " + m_tag;
        if (database.Update(CurrentRequests::Table, {*number}, {{CurrentRequests::Summary, summary}}, Reach::AllRows))
            return;
        FieldValues row;
        for (int position = 1; position <= shown->Count(); ++position)
            row[position] = (*shown)[position];
        row[CurrentRequests::Summary] = summary;
        try {
            database.Insert(CurrentRequests::Table, row);
        } catch (const DatabaseError& error) {
            // Closed meanwhile, or closed and re-opened.
            if (error.Number() != DatabaseError::DuplicateKey)
                throw;
            Acknowledge("refused", {QString::number(*number)});
            return;
        }
        Acknowledge("request", {QString::number(*number)});
    }

    /// Work that the billing runs of all workers compete for. Its description is unique, and every invoice line
    /// that bills it carries that description.
    void AddBillableActivity()
    {
        RecordValues activity;
        const QString customer = Customer();
        const QString description = QStringLiteral("Job %1-%2").arg(m_tag).arg(++m_sequence);
        activity[Activities::CustomerName] = customer;
        activity[Activities::DateTime] = StoredText(Now());
        activity[Activities::ActivityType] = "Visit";
        activity[Activities::Description] = description;
        activity[Activities::SalesRepId] = Global.CurrentUserId;
        activity[Activities::Duration] = QString::number(15 * (1 + m_random.bounded(8)));
        activity[Activities::Billable] = "-1";
        const Moment when = AddAtFreeMoment(DataDb(), Activities::Table, activity);
        Acknowledge("activity", {customer, StoredText(when), description});
    }

    void Bill()
    {
        sales::BillingOptions options;
        options.sources[int(sales::BillingSource::Activities)] = true;
        options.userId = Global.CurrentUserId;
        if (m_random.bounded(2) == 0)
            options.customerName = Customer();
        const auto outcome = sales::RunBilling(DataDb(), options);
        for (const qint64 invoice : outcome.invoices)
            Acknowledge("invoice", {QString::number(invoice)});
        for (const auto& failure : outcome.failures)
            std::cerr << qPrintable(m_worker + ": billing " + failure.customerName + ": " + failure.text) << '\n';
    }

    void Mail()
    {
        messaging::OutgoingMessage message;
        message.customerName = Customer();
        message.subject = QStringLiteral("Note %1-%2").arg(m_tag).arg(++m_sequence);
        message.body = "Stress";
        if (m_random.bounded(2) == 0) {
            const QString path = m_files.filePath("note.txt");
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(message.subject.toUtf8());
            file.close();
            message.attachments = {path};
        }
        const QString recipient = QStringLiteral("w%1").arg(1 + m_random.bounded(8));
        if (messaging::DeliverLocalMessage(message, recipient))
            Acknowledge("mail", {message.subject, QString::number(message.attachments.size())});
    }

    void Acknowledge(const QString& kind, const QStringList& fields)
    {
        const QByteArray line = (kind + '\t' + fields.join('\t') + '\n').toUtf8();
        std::fwrite(line.constData(), 1, line.size(), m_log);
        std::fflush(m_log);
    }

    QString m_worker;
    /// Tells this run of the worker from its runs before it was killed, in the texts that must be unique.
    QString m_tag;
    QRandomGenerator m_random;
    FILE* m_log;
    int m_sequence = 0;
    QTemporaryDir m_files;
};

}
}

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    if (argc != 5)
        return 2;
    FILE* log = std::fopen(argv[4], "ab");
    if (log == nullptr)
        return 2;
    try {
        vm::Database::SetPatience(std::chrono::seconds(60));
        if (!vm::OpenDefinitionsDatabase())
            return 3;
        vm::Global.CurrentUserId = QString::fromLocal8Bit(argv[1]);
        vm::test::Worker worker(vm::Global.CurrentUserId, QString::fromLocal8Bit(argv[2]).toUInt(), log);
        worker.RunUntil(QString::fromLocal8Bit(argv[3]).toLongLong());
    } catch (const vm::DatabaseError& error) {
        std::cerr << qPrintable(error.Text()) << '\n';
        return 1;
    }
    std::fclose(log);
    return 0;
}
