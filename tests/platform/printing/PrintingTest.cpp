/*
 * Prints tables, letters and single pages to PDF files or a pipe and checks the pages, the text
 * and what is left on disk. Jobs take effect on Finish; one destroyed before that must leave no
 * output and no change to an existing file. The preview tests feed a small page source that
 * records what it was asked for, and drive the modal window from a callback queued before it
 * opens. Several tests change the current printer, which is shared by the whole process.
 */
#include "platform/printing/PagePrinter.h"
#include "platform/printing/Preview.h"
#include "support/FileSystem.h"
#include "support/FileTargets.h"
#include "support/Printouts.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

using namespace vm;

namespace {

// A source of five pages, counted from 0. Its counters show how far the preview looked ahead and
// which page it drew last.
class NumberedPages : public PageSource {
public:
    QString Title() const override { return "Numbers"; }
    Sheet PageSheet() const override { return {}; }
    bool HasPage(int page) override
    {
        // Throws before the counter below is touched, so a page that fails is not recorded as
        // reached.
        if (page == failsAt)
            throw std::domain_error("unreadable");
        furthest = std::max(furthest, page);
        return page < 5;
    }
    void PaintPage(QPainter& painter, int page) override
    {
        painter.setFont(PageFont(12));
        painter.drawText(1440, 1440, QString("Sheet %1").arg(page + 1));
        painted = page;
    }

    // No page has the number -1, so nothing fails unless a test sets this.
    int failsAt = -1;
    int furthest = -1;
    int painted = -1;
};

// ShowPreview does not return while its window is open, so the action has to be queued first. The
// timer fires once the window's event loop runs, when the preview is the active modal widget. The
// action has to bring about the end of the preview, or the test would hang.
void InPreview(std::function<void(QWidget&)> act)
{
    QTimer::singleShot(0, [act] { act(*QApplication::activeModalWidget()); });
}

// The name is the button's object name and must exist in the window, as the result is used
// directly. click() runs the button's handler before it returns.
void Press(QWidget& window, const QString& name)
{
    window.findChild<QAbstractButton*>(name)->click();
}

}

TEST(PagePrinter, RepeatsHeadingsAndNumbersPagesAndLosesNoLine)
{
    const PdfPrinter pdf;
    // The callback runs once to count the pages and again to print them, so it has to produce the
    // same output each time for "of N" to be right. The percent sign and the bar in the header are
    // plain text and have to be printed as they are.
    const bool printed = PrintCountingPages(
        {.borders = TableBorder::All, .header = {.centre = "100%d|", .right = "Page ", .numbered = true}},
        [](PagePrinter& printer) {
            printer.PrintHeadings({{"Name", 2000, true}, {"Notes", 3000, true}}, 200);
            for (int row = 0; row < 80; ++row)
                printer.PrintRow(
                    {{QString("a|b;%1.").arg(row), 2000}, {"wraps over more than one line of the cell", 3000}});
            // One cell of 150 lines, to be carried on over as many pages as it needs without
            // dropping a line.
            printer.PrintRow({{"tall", 2000}, {QString("line\r\n").repeated(150), 3000}});
            return true;
        });
    ASSERT_TRUE(printed);
    EXPECT_EQ(pdf.Jobs(), 1) << "counting the pages prints nothing";

    const QStringList pages = pdf.Pages();
    ASSERT_GE(pages.size(), 5);
    for (int page = 0; page < pages.size(); ++page) {
        // QString replaces just numbered markers, so "%d" stays as it is while %1 and %2 become
        // the page and the total.
        EXPECT_TRUE(pages[page].simplified().startsWith(
            QString("100%d| Page %1 of %2 Name Notes").arg(page + 1).arg(pages.size())))
            << qPrintable(pages[page].simplified().left(60));
        // "wraps" is the first word of the cell and "cell" the last, so unequal counts on a page
        // mean that a row began on one page and ended on another.
        EXPECT_EQ(pages[page].count("wraps"), pages[page].count("cell")) << "a row was split";
    }
    EXPECT_EQ(pdf.Text().count("a|b;"), 80);
    // The wrapping text contains "line" once in each of its 80 rows, and the tall cell adds 150.
    EXPECT_EQ(pdf.Text().count("line"), 80 + 150);
}

TEST(PagePrinter, BreaksRichTextIntoPages)
{
    const PdfPrinter pdf;
    QTextDocument letter;
    letter.setHtml(QString("<p style='font-size:12pt'>Dear <b>Zoë</b></p>").repeated(60));
    PagePrinter printer({});
    printer.PrintRichText(letter);
    printer.Finish();
    EXPECT_THAT(pdf.Pages().size(), testing::AnyOf(2, 3));
    EXPECT_EQ(pdf.Text().count("Dear Zoë"), 60);
}

TEST(PagePrinter, PrintsAnEmptyLetterWhoseOnlyLineIsABullet)
{
    const PdfPrinter pdf;
    QTextDocument letter;
    // The list gives the document a paragraph without any characters. It still has to produce a
    // page.
    QTextCursor(&letter).createList(QTextListFormat::ListDisc);
    PagePrinter printer({});
    printer.PrintRichText(letter);
    printer.Finish();
    EXPECT_EQ(pdf.Pages().size(), 1);
}

TEST(PrintJob, KeepsEarlierJobsAndDropsUnfinishedOnes)
{
    const PdfPrinter pdf;
    // The printer is destroyed at the end of each turn, so "abandoned" goes away without Finish
    // and must not count as a job. The later job then has number 2, not 3.
    for (const QString text : {"letter", "abandoned", "envelope"}) {
        PagePrinter printer({});
        printer.PrintParagraph(text);
        if (text != "abandoned")
            printer.Finish();
    }
    EXPECT_EQ(pdf.Jobs(), 2);
    EXPECT_EQ(pdf.Text(1), "letter");
    EXPECT_EQ(pdf.Text(2), "envelope");
}

TEST(PrintJob, PrintsEveryJobIntoAPipeChosenAsThePrinter)
{
    const PdfPrinter restoresThePrinter;
    const QTemporaryDir folder;
    const QString pipe = folder.filePath("spool");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe), 0600), 0);
    // Opening a pipe for writing waits until someone opens it for reading, so the reader has to be
    // started before the first job.
    PipeReader reader(pipe);
    CurrentPrinter() = {.pdfFile = pipe};
    for (const QString text : {"letter", "envelope"}) {
        PagePrinter printer({});
        printer.PrintParagraph(text);
        printer.Finish();
    }
    // A PDF file begins with this mark, so two of them mean that both jobs went through the pipe.
    EXPECT_EQ(reader.Read().count("%PDF-"), 2);
    // QDir::System is needed for a pipe to be listed at all. Finding "spool" alone shows that no
    // temporary file was left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList("spool"));
}

TEST(PrintJob, ReplacesAFileOnlyOnceItIsFinishedAndKeepsItsPermissions)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("Accounts.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    old.close();
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    const auto entries = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); };

    // The unfinished job comes first, while the file still holds "earlier"; the finished one then
    // replaces it.
    for (const bool finished : {false, true}) {
        {
            PrintJob job("Accounts", {.paper = QPageSize(QPageSize::A4)}, path);
            job.Painter().drawText(1440, 1440, "Harbour Lane");
            if (finished)
                job.Finish();
        }
        EXPECT_EQ(entries(), QStringList("Accounts.pdf")) << "nothing is left beside the file";
        EXPECT_EQ(PdfText(path) == "Harbour Lane", finished);
        // Qt reports the rights of the owner and of the current user separately. The mask leaves
        // out the current user's, which were not set above and would otherwise spoil the
        // comparison.
        EXPECT_EQ(QFile::permissions(path) & 0x7077, permissions);
        if (!finished) {
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "earlier");
            old.close();
        }
    }
}

TEST(PrintJob, FailsWithoutAPrinterOrAWritableFile)
{
    const PdfPrinter restoresThePrinter;
    // No printer chosen, a printer name that cannot be found, and a PDF path in a folder that does
    // not exist. The constructor itself has to throw, before anything is drawn.
    for (const Printer& printer : {Printer{}, Printer{.name = "Gone"}, Printer{.pdfFile = "/no/such/folder.pdf"}}) {
        CurrentPrinter() = printer;
        EXPECT_THROW(PrintJob("Title", {}), PrintError);
    }
}

// Without a printer a long printout stops before any of its work, not after counting its pages.
TEST(PagePrinter, AsksForThePrinterBeforeItCountsThePages)
{
    const PdfPrinter restoresThePrinter;
    CurrentPrinter() = Printer{.name = "Gone"};
    int runs = 0;
    // The callback would raise the counter on its first run, so a count of 0 proves that not even
    // the counting pass began.
    EXPECT_THROW(PrintCountingPages({}, [&](PagePrinter&) { return ++runs > 0; }), PrintError);
    EXPECT_EQ(runs, 0);
}

TEST(PrintJob, NamesAFullDiskAndKeepsTheFormerFile)
{
    const QTemporaryDir folder;
    // Noise does not compress: a few pages of it are more than the disk holds.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    }
    const bool held = OnSmallDisk(folder.filePath("disk"), [&] {
        const QString path = folder.filePath("disk/Accounts.pdf");
        QFile old(path);
        // 7 is the length of "earlier", so the old content is known to be on the disk in full
        // before the job fills it.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("earlier") == 7);
        old.close();
        try {
            PrintJob job("Accounts", {.paper = QPageSize(QPageSize::A4)}, path);
            for (int page = 0; page < 4; ++page) {
                // A new job already has its first page, so NewPage is called between pages: three
                // calls for four pages.
                if (page > 0)
                    job.NewPage();
                job.Painter().drawImage(QRect(1440, 1440, 6000, 6000), noise);
            }
            job.Finish();
            // Reached if neither drawing nor Finish threw. The error may come from any step in
            // this block, as the disk can fill up before the end.
            ADD_FAILURE() << "the printout went onto a full disk";
        } catch (const PrintError& error) {
            EXPECT_EQ(error.Description(), "The file " + path + " cannot be written.\n\nNo space left on device");
        }
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "earlier");
        EXPECT_EQ(QDir(folder.filePath("disk")).entryList(QDir::Files | QDir::Hidden), QStringList("Accounts.pdf"));
    });
    EXPECT_TRUE(held) << "on the small disk";
}

TEST(Preview, LaysOutOnlyWhatIsLookedAtAndPrintsAll)
{
    const PdfPrinter pdf;
    NumberedPages pages;
    InPreview([&](QWidget& preview) {
        // Opening the window draws page 0 and asks about page 1, enough to know whether there is a
        // next page.
        EXPECT_EQ(pages.painted, 0);
        EXPECT_EQ(pages.furthest, 1);
        // The last page has index 4 and the one before it index 3, shown to the user as "Page 4 of
        // 5". Printing afterwards still has to start from the first sheet.
        Press(preview, "LastPage");
        Press(preview, "PreviousPage");
        EXPECT_EQ(pages.painted, 3);
        EXPECT_EQ(preview.findChild<QLabel*>("PageNumber")->text(), "Page 4 of 5");
        Press(preview, "Print");
        Press(preview, "Close");
    });
    ShowPreview(pages);
    EXPECT_EQ(pdf.Text(), "Sheet 1 Sheet 2 Sheet 3 Sheet 4 Sheet 5");
}

TEST(Preview, PrintPressedAgainWhileItPrintsPrintsOnce)
{
    const PdfPrinter pdf;
    NumberedPages pages;
    InPreview([&](QWidget& preview) {
        // The second press waits in the queue while the first prints, as the desktop's do.
        auto& print = *preview.findChild<QPushButton*>("Print");
        const QPointF centre = QRectF(print.rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // This is the state after the event, so on release the left button no longer counts as
            // held.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            // The queue takes ownership of a posted event and deletes it, which is why it is made
            // with new.
            QApplication::postEvent(
                &print, new QMouseEvent(type, centre, print.mapToGlobal(centre), Qt::LeftButton, held, Qt::NoModifier));
        }
        Press(preview, "Print");
        // Delivers whatever is still queued before the window closes, so a second press left
        // waiting cannot go unnoticed.
        QApplication::processEvents();
        Press(preview, "Close");
    });
    ShowPreview(pages);
    EXPECT_EQ(pdf.Jobs(), 1);
}

TEST(Preview, HandsAnErrorOfTheSourceToItsCaller)
{
    NumberedPages pages;
    // Opening asks no further than page 1, so the window appears normally; moving to that page
    // asks about page 2 and fails. No test step closes the window: the error has to end the
    // preview and reach the caller with its type unchanged.
    pages.failsAt = 2;
    InPreview([](QWidget& preview) { Press(preview, "NextPage"); });
    EXPECT_THROW(ShowPreview(pages), std::domain_error);
}
