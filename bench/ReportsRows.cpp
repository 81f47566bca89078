/*
 * Measures the territory report in two ways: painting its first page into an image, and writing
 * all its pages to a PDF. The floor for the PDF first records every text the report paints,
 * untimed, and then times only the drawing of those texts onto a PDF writer. What lies between the
 * two times is thus mostly the cost of reading the data and laying it out.
 */
#include "bench/Bench.h"
#include "foundation/Tables.h"
#include "platform/printing/BlankDevice.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/Selection.h"
#include "sample/Sample.h"

#include <QImage>
#include <QPdfWriter>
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
            // A new report in each pass makes the layout start afresh instead of reusing the pages
            // of the pass before.
            Report report(data, {.folder = office.folder,
                                 .layoutFile = "Territory.rpt",
                                 .selection = selection,
                                 .formulas = {"criteria=''"},
                                 .isDocument = isDocument});
            report.HasPage(0);
            QPainter painter(&page);
            const QSize sheet = report.PageSheet().Twips();
            // The report paints in twips, so the sheet is scaled to fill the image: one 12,240
            // twips wide gets a horizontal factor of 850 / 12,240, about 0.069.
            painter.scale(850.0 / sheet.width(), 1100.0 / sheet.height());
            report.PaintPage(painter, 0);
            // Asking for a second page belongs to the timed work.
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

/// A text that a page shows: where, in which font and in what place.
struct PlacedText {
    // The transformation is stored with each text because the start point means nothing without
    // it.
    QTransform place;
    QFont font;
    QPointF start;
    QString text;
};

/// Keeps the texts that are painted on it, and nothing else.
class TextRecorder final : public BlankDevice {
public:
    explicit TextRecorder(QSize twips) : BlankDevice(twips) {}

    // The reference is not const, so that the floor can move the texts out instead of copying
    // them.
    std::vector<PlacedText>& Texts() { return m_texts; }

private:
    void OnText(const QTransform& place, const QFont& font, QPointF start, const QString& text) override
    {
        m_texts.push_back({place, font, start, text});
    }

    std::vector<PlacedText> m_texts;
};

/// The same texts as all accounts into a file, in the same fonts and places, painted straight onto a PDF writer
/// page by page, without laying anything out.
void AllAccountsFloor(State& state, const Office& office)
{
    const Database data = Database::Open(office.DataFile());
    Report report(data, {.folder = office.folder, .layoutFile = "Territory.rpt", .formulas = {"criteria=''"}});
    const Sheet sheet = report.PageSheet();
    std::vector<std::vector<PlacedText>> pages;
    // Pages count from 0, and the loop ends at the first number the report has no page for.
    for (int page = 0; report.HasPage(page); ++page) {
        TextRecorder recorder(sheet.Twips());
        QPainter painter(&recorder);
        report.PaintPage(painter, page);
        // The painter has to let go of the recorder before the texts are moved out of it.
        painter.end();
        pages.push_back(std::move(recorder.Texts()));
    }

    const QTemporaryDir folder;
    for (auto _ : state) {
        QPdfWriter writer(folder.filePath("floor.pdf"));
        // At this resolution one unit of the writer is one twip, so the recorded transformations
        // and points fit without scaling. Resolution and page layout must be set before the
        // painter begins on the writer.
        writer.setResolution(TwipsPerInch);
        writer.setPageLayout(sheet.Layout());
        QPainter painter(&writer);
        for (size_t page = 0; page < pages.size(); ++page) {
            // A PDF writer starts with its first page open, so three pages need only two calls.
            if (page > 0)
                writer.newPage();
            for (const PlacedText& text : pages[page]) {
                painter.setTransform(text.place);
                painter.setFont(text.font);
                painter.drawText(text.start, text.text);
            }
        }
        // Ending the painter completes the file, which keeps that work inside the timed pass.
        painter.end();
    }
}

const Rows rows{
    {.name = "reports: one account as a document",
     .target = {.flat = true},
     .work = FirstPage("{Customers.Customer Name} = " + QuotedLiteral(sample::KnownAccount), true)},
    {.name = "reports: the first page of all accounts", .target = {.milliseconds = 1000}, .work = FirstPage({})},
    {.name = "reports: all accounts into a file",
     .target = {.timesFloor = 2, .megabytes = 300},
     .work = AllAccountsToFile,
     .floor = AllAccountsFloor},
};

}
}
