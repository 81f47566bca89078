#include "bench/Bench.h"
#include "foundation/Tables.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/Selection.h"
#include "sample/Sample.h"

#include <QImage>
#include <QTemporaryDir>

namespace vm::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// Lays out and paints the first page of the accounts that the selection picks, and nothing more.
Measurement FirstPage(const QString& selection, bool isDocument = false)
{
    return [=](State& state, const Office& office) {
        const Database data = Database::Open(office.DataFile());
        QImage page(850, 1100, QImage::Format_RGB32);
        for (auto _ : state) {
            Report report(data, {.folder = office.folder,
                                 .layoutFile = "Territory.rpt",
                                 .selection = selection,
                                 .formulas = {"criteria=''"},
                                 .isDocument = isDocument});
            report.HasPage(0);
            QPainter painter(&page);
            const QSize sheet = report.PageSheet().Twips();
            painter.scale(850.0 / sheet.width(), 1100.0 / sheet.height());
            report.PaintPage(painter, 0);
            DoNotOptimize(report.HasPage(1));
        }
    };
}

void AllAccountsToFile(State& state, const Office& office)
{
    const Database data = Database::Open(office.DataFile());
    const QTemporaryDir folder;
    for (auto _ : state) {
        Report report(data, {.folder = office.folder, .layoutFile = "Territory.rpt", .formulas = {"criteria=''"}});
        DoNotOptimize(PrintPages(report, folder.filePath("accounts.pdf")));
    }
}

const Rows rows{
    {.name = "reports: one account as a document",
     .target = {.flat = true},
     .work = FirstPage("{Customers.Customer Name} = " + QuotedLiteral(sample::KnownAccount), true)},
    {.name = "reports: the first page of all accounts", .target = {.milliseconds = 1000}, .work = FirstPage({})},
    {.name = "reports: all accounts into a file", .target = {.megabytes = 300}, .work = AllAccountsToFile},
};

}
}
