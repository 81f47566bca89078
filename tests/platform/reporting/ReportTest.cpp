/*
 * Runs reports from small layouts over the test database and checks the text of the pages that a
 * PDF printer receives. Printed does the whole round for most tests: it saves the layout, runs the
 * report and returns either the text or the error's. Tests that must act between the start of a
 * report and its printing build a Report themselves and pass it to PrintPages or ShowPreview.
 * Expected texts rest on the rows that Shop provides, as changed by the test.
 */
#include "platform/reporting/Report.h"

#include "platform/printing/Preview.h"

#include "platform/database/Shop.h"
#include "support/Printouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace vm::tests {
namespace {

using testing::HasSubstr;

class Reporting : public Shop {
protected:
    /// The printed text, or the error's.
    std::string Printed(const QByteArray& layout, const QString& selection = {}, bool isDocument = false)
    {
        QFile file(folder.filePath("Test.rpt"));
        file.open(QIODevice::WriteOnly);
        file.write(layout);
        // QFile buffers its writes, so without this the report could read an empty or cut layout.
        file.close();
        try {
            // The file is saved as Test.rpt but asked for as test.RPT, so each run also needs a
            // search that ignores case; errors quote the name as asked for.
            RunReportTo(Destination::Printer, db,
                        {folder.path(), "test.RPT", selection, {"criteria='a <b>'"}, "ann", isDocument});
            return printer.Text().toStdString();
        } catch (const DatabaseError& error) {
            return error.Text().toStdString();
        }
    }

    PdfPrinter printer;
};

TEST_F(Reporting, SelectsRowsByFormula)
{
    const QByteArray layout = R"(tables = ["Clients"]
        formulas.Twice = "{Clients.Balance} * 2"
        bands = { detail = "{{Clients.Client Name}}", empty = "none" })";
    // The name Ann of ash and ann of Élan 100% both match 'ANN', and Active leaves ash alone.
    // Birch owes 10.10, twice that is 20.20, so a range includes its ends. In Like, ? and * are
    // wildcards but brackets are plain characters. A doubled quote is one quote inside the value,
    // so the Or in that case stays text. Élan 100% has no date, and neither = nor <> selects it.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ash Birch Élan 100%"},
        {"{Clients.Rep} = 'ANN' And {Clients.Active} = True", "ash"},
        {"{@Twice} in 20.2 to 21", "Birch"},
        {"{Clients.Client Name} Like \"?lan*\"", "Élan 100%"},
        {"{Clients.Client Name} Like '[a]sh'", "none"},
        {"{Clients.Rep} = 'x'' Or ''a'' = ''a'", "none"},
        {"{Clients.Since} = Date(1999,12,31)", "ash"},
        {"{Clients.Since} > Date(1999,12,31)", "Birch"},
        {"{Clients.Since} <> Date(1999,12,31)", "Birch"},
        {"{Clients.Since} in \"1999/12/31 0:00:00.00\" to \"1999/12/31 23:59:59\"", "ash"},
        {"{Clients.Balance} = 0 Or True", "The selection formula needs And at 'Or True'."},
        {"{Clients.Rep} = 'open", "The selection formula needs a value at ''open'."},
        {"{Orders.Line} = 1", "The selection names {Orders.Line}, which the layout test.RPT does not have."},
    };
    for (const auto& [selection, expected] : cases)
        EXPECT_EQ(Printed(layout, selection), expected) << selection;
}

TEST_F(Reporting, AnEmptyTextInTheSelectionIsNoValue)
{
    // As another program leaves it.
    sqlite3* other = nullptr;
    sqlite3_open_v2(qPrintable(path), &other, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE Clients SET Since = '' WHERE [Client Name] = 'ash'", {}, {}, {}), SQLITE_OK);
    sqlite3_close(other);
    const QByteArray layout = R"(tables = ["Clients"]
        bands = { detail = "{{Clients.Client Name}}", empty = "none" })";
    // ash holds an empty text and Élan 100% no value at all; = '' selects both, and <> '' leaves
    // both out.
    EXPECT_EQ(Printed(layout, "{Clients.Since} = ''"), "ash Élan 100%");
    EXPECT_EQ(Printed(layout, "{Clients.Since} <> \"\""), "Birch");
}

TEST_F(Reporting, GroupsTotalsAndKeepsSecrets)
{
    db.Update("Clients", {"Birch"}, {{Rep, "<i>&"}});
    // Owed starts again for each group, 20.20 and 10.10, while the last footer sums all rows to
    // 30.30. Ann and ann fall into one group, and desc puts it before <i>&. The criteria lose
    // their outer quotes, and markup characters in values print as themselves. The password leaves
    // no text, and the card shows its last four digits.
    EXPECT_EQ(Printed(R"(tables = ["Clients"]
        totals.Owed = { sum = "Clients.Balance" }
        groups = [{ by = "Clients.Rep desc", header = "[{{{Clients.Rep}}}]", footer = "{{count}} owe {{Owed}}" }]
        [bands]
        header = "{{@criteria}}"
        detail = "{{Clients.Password}}{{Clients.Card}}"
        footer = "all {{Owed}}")"),
              "a <b> [ann] ************4242 2 owe 20.20 [<i>&] 1 owe 10.10 all 30.30");
}

TEST_F(Reporting, AnAverageOfAmountsIsRoundedOnce)
{
    // 10.0349 and 20.035 average 15.03495, which shows as 15.03; 15.035 would show as 15.04.
    db.Update("Clients", {"Birch"}, {{Balance, 10.0349}});
    // Élan 100% has no balance and is not counted, so 30.0699 is divided by 2. Rounding each row
    // first would give 10.03 and 20.04, whose average is the wrong 15.035.
    db.Update("Clients", {"ash"}, {{Balance, 20.035}});
    EXPECT_EQ(Printed(R"(tables = ["Clients"]
        totals.Mean = { average = "Clients.Balance" }
        [bands]
        footer = "{{Mean}}")"),
              "15.03");
}

TEST_F(Reporting, PrintsAValueByAListOfNamesOrAsItStands)
{
    // The list turns a client's name into its Rep: ash into Ann. The second field looks up Ann
    // itself, which is no client's name, and so prints it unchanged. Tables and lists are found
    // whatever their case.
    EXPECT_EQ(Printed(R"(tables = ["Clients"]
        names.rep = { table = "Clients", key = "Client Name", name = "Rep" }
        bands = { detail = "{{CLIENTS.Client Name | Rep}}/{{Clients.Rep | rep}}" })"),
              "Ann/Ann bob/bob ann/ann");
}

TEST_F(Reporting, ADocumentNeedsItsOwnRecordButNoLines)
{
    const QByteArray layout = R"(tables = ["Clients"]
        bands = { header = "{{Clients.Client Name}}", footer = "end" }
        [[sections]]
        tables = [{ name = "Orders", link = { "Client Name" = "Clients.Client Name" } }]
        bands = { heading = "lines", detail = "{{Orders.Option}}" })";
    // From here only rows whose Rep is ann are open. The client ash is one, so as a document it
    // prints with all its lines, 007 included, while the plain report drops that line. Birch
    // belongs to bob, and even its document is refused.
    db.RestrictTo("ann", {{"Clients", "Rep"}, {"Orders", "Rep"}});
    EXPECT_EQ(Printed(layout, "{Orders.Client Name} = 'ash'", true), "ash lines it's 007 end");
    EXPECT_EQ(Printed(layout, "{Orders.Client Name} = 'ash'"), "ash lines it's end");
    // Without orders the section leaves out its heading too, yet the document's own bands still
    // print.
    EXPECT_EQ(Printed(layout, "{Orders.Client Name} = 'Élan 100%'", true), "Élan 100% end");
    EXPECT_THAT(Printed(layout, "{Orders.Client Name} = 'Birch'", true), HasSubstr("no such record"));
}

TEST_F(Reporting, NamesTheLineOfAFault)
{
    const std::pair<const char*, int> cases[] = {
        {"title = ", 2},
        {"colour = 1", 2},
        {"include = 'gone'", 2},
        {"\nsort = ['Log.Gone']", 3},
        {"bands.detail = '''\nfine\n{{Log.Gone}}'''", 4},
        {"bands.detail = '''\nfine\n{{#Log.Id}}'''", 4},
        {"bands.detail = '{{>a}}'\npartials.a = '{{>a}}'", 3},
        {"bands.detail = '{{@a}}'\nformulas.a = '{@a}'", 3},
        {"bands.detail = '{{@a}}'\nformulas.a = '{Log.Note} * 2'", 3},
        {"names.staff = { table = 'Gone', key = 'Id', name = 'Note' }", 2},
        {"\nnames.staff = { table = 'Log', key = 'Gone', name = 'Note' }", 3},
        {"names.staff = { table = 'Log', key = 'Id' }", 2},
    };
    for (const auto& [fault, line] : cases)
        EXPECT_THAT(Printed("tables = ['Log']\n" + QByteArray(fault)),
                    HasSubstr("test.RPT, line " + std::to_string(line)))
            << fault;
    // Faults must surface before a print job begins, or part of a report could come out.
    EXPECT_EQ(printer.Jobs(), 0);
}

/// A column of figures is as wide as its widest figure, a total in a larger type included, while a text that holds
/// digits, as a name may, is no figure and gives way.
TEST_F(Reporting, AColumnOfFiguresTakesTheWidthOfItsWidestFigureOrTotal)
{
    // The two balances add up to 188,888,888,888.87, one digit longer than either and set in 12
    // point instead of 9, so the total decides the width.
    db.Update("Clients", {"Birch"}, {{Balance, 99999999999.99}});
    db.Update("Clients", {"ash"}, {{Balance, 88888888888.88}});
    Printed(R"(tables = ["Clients"]
        sort = ["Clients.Client Name"]
        columns = [80, 12, 8]
        totals.Owed = { sum = "Clients.Balance" }
        style = "td { font-size: 9pt } .total td { font-size: 12pt; font-weight: bold } .right { text-align: right }"
        [bands]
        detail = '<tr><td>{{Clients.Client Name}}</td><td>{{Clients.Rep}}</td><td class="right">{{Clients.Balance}}</td></tr>'
        footer = '<tr class="total"><td colspan="2">All</td><td class="right">{{Owed}}</td></tr>')");
    const QString page = printer.Pages().value(0);
    for (const char* figure : {"88,888,888,888.88", "99,999,999,999.99", "188,888,888,888.87", "Élan 100%"})
        EXPECT_THAT(page.toStdString(), HasSubstr(figure));
}

// A group's total may be wider than any row's figure and than the grand total, which then nets out small.
TEST_F(Reporting, AColumnOfFiguresTakesTheWidthOfItsWidestGroupTotal)
{
    db.Update("Clients", {"Birch"}, {{Balance, 45000000.01}});
    db.Update("Clients", {"Élan 100%"}, {{Balance, 45000000.01}});
    // With 45,000,000.01 of Élan 100% this makes a group total of -44,999,999.82, bold and in 12
    // point. The 45,000,000.01 of Birch then brings the grand total to 0.19, from which no width
    // could be judged.
    db.Update("Clients", {"ash"}, {{Balance, -89999999.83}});
    Printed(R"(tables = ["Clients"]
        columns = [80, 12, 8]
        totals.Owed = { sum = "Clients.Balance" }
        groups = [{ by = "Clients.Rep", footer = '<tr class="total"><td colspan="2">{{Clients.Rep}}</td><td class="right">{{Owed}}</td></tr>' }]
        style = "td { font-size: 9pt } .total td { font-size: 12pt; font-weight: bold } .right { text-align: right }"
        [bands]
        detail = '<tr><td>{{Clients.Client Name}}</td><td>{{Clients.Rep}}</td><td class="right">{{Clients.Balance}}</td></tr>'
        footer = '<tr><td colspan="2">All</td><td class="right">{{Owed}}</td></tr>')");
    const QString page = printer.Pages().value(0);
    for (const char* figure : {"-44,999,999.82", "-89,999,999.83", "0.19"})
        EXPECT_THAT(page.toStdString(), HasSubstr(figure)) << qPrintable(page);
}

// A word too wide for its column takes a smaller type, as far as that lets it stand whole, before it breaks.
TEST_F(Reporting, AWordTooWideForItsColumnTakesASmallerTypeBeforeItBreaks)
{
    for (const char* note : {"Extraordinarily", "An Extraordinarily long word", "Incomprehensibilities",
                             "Extraordinarily Incomprehensibilities"})
        db.Insert("Log", {{2, note}});
    Printed(R"(tables = ["Log"]
        columns = [10, 90]
        bands = { detail = '<tr><td>{{Log.Note}}</td><td>beside</td></tr>' })");
    const QStringList words = printer.Text().split(' ');
    // Three of the four notes hold this word, and the split finds it only where it was not broken.
    EXPECT_EQ(words.count("Extraordinarily"), 3) << qPrintable(printer.Text());
    // Too wide even in the smallest type, it breaks where it must, and the word beside it stands all the same.
    EXPECT_FALSE(words.contains("Incomprehensibilities")) << qPrintable(printer.Text());
}

// A date is a moment whatever its format, and takes its room from the text beside it rather than wrap.
TEST_F(Reporting, ADateInAnyFormatStandsOnOneLine)
{
    // Written out, the date has 24 characters, but its column asks for only a tenth of the width.
    Printed(R"(tables = ["Clients"]
        columns = [10, 90]
        bands = { detail = '<tr><td>{{Clients.Since | dddd, d mmmm yyyy}}</td><td>{{Clients.Client Name}}</td></tr>' })");
    EXPECT_THAT(printer.Pages().value(0).toStdString(), HasSubstr("Friday, 31 December 1999"))
        << qPrintable(printer.Text());
}

TEST_F(Reporting, BreaksPagesWithoutLosingALine)
{
    FillLog(150);
    QStringList lines;
    for (int number = 1; number <= 350; ++number)
        lines << QString::number(number);
    // The first 150 numbers are rows of their own; 151 to 350 go into a single note of 200 lines,
    // which has to be cut between lines to fit the pages.
    db.Insert("Log", {{2, lines.mid(150).join('\n')}});
    Printed(R"(tables = ["Log"]
        bands = { heading = "Note", detail = "<tr><td>{{Log.Note}}</td></tr>", page_footer = "{{page}}/{{pages}}" })");

    const QStringList pages = printer.Pages();
    ASSERT_GT(pages.size(), 3);
    QStringList printed;
    for (int page = 0; page < pages.size(); ++page) {
        QStringList words = pages[page].simplified().split(' ');
        // Qt also writes the line before a cut into the file, where the clip hides it.
        if (page > 0 && words.first() == printed.last())
            words.removeFirst();
        // EXPECT_EQ evaluates its arguments once, so the heading, and then the footer, is both
        // checked and taken off, which leaves the numbers alone.
        EXPECT_EQ(words.takeFirst(), "Note");
        EXPECT_EQ(words.takeLast(), QString("%1/%2").arg(page + 1).arg(pages.size()));
        printed += words;
    }
    EXPECT_EQ(printed, lines);
}

TEST_F(Reporting, CountsThePagesOfTheRowsThatItPrints)
{
    FillLog(150);
    QFile file(folder.filePath("Test.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(tables = ["Log"]
        bands = { detail = "<tr><td>{{Log.Id}}</td></tr>", page_footer = "Page {{page}} of {{pages}}" })");
    file.close();
    // The report has to be built before the next rows are added, because its start fixes which
    // rows it prints.
    Report report(db, {.folder = folder.path(), .layoutFile = "Test.rpt"});
    // Rows that another user adds once the report has started are neither printed nor counted.
    FillLog(300);
    ASSERT_TRUE(PrintPages(report));

    const QStringList pages = printer.Pages();
    // A single page would prove little: the first page has to name a total that lies beyond it.
    ASSERT_GE(pages.size(), 2);
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].simplified().endsWith(QString("Page %1 of %2").arg(page + 1).arg(pages.size())))
            << qPrintable(pages[page].simplified().right(40));
    EXPECT_FALSE(printer.Text().contains("451"));
}

TEST_F(Reporting, ThePreviewTellsThePageCountFromItsFirstPage)
{
    // A short report is counted as its first page is laid out; a long one once its first page shows, before the user
    // pages on.
    QFile file(folder.filePath("Test.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(tables = ["Log"]
        bands = { detail = "<tr><td>{{Log.Id}}</td></tr>", page_footer = "Page {{page}} of {{pages}}" })");
    file.close();
    int filled = 0;
    for (const int rows : {150, 3000}) {
        SCOPED_TRACE(rows);
        // Adds only what is lacking: 150 rows at first, then 3000 - 150 = 2850.
        FillLog(rows - std::exchange(filled, rows));
        Report report(db, {.folder = folder.path(), .layoutFile = "Test.rpt"});
        QString opened;
        QString counted;
        // ShowPreview does not return until its dialog closes, so the steps are queued beforehand
        // and run from the dialog's own event loop. Printing comes before closing, as the printed
        // pages give the count to compare with.
        QTimer::singleShot(0, [&] {
            QWidget& preview = *QApplication::activeModalWidget();
            const auto& position = *preview.findChild<QLabel*>("PageNumber");
            opened = position.text();
            QElapsedTimer waited;
            waited.start();
            // Waiting with qWait keeps events running, so that the count can go on; after 20
            // seconds the test gives up.
            while (!position.text().contains(" of ") && !waited.hasExpired(20000))
                QTest::qWait(10);
            counted = position.text();
            preview.findChild<QAbstractButton*>("Print")->click();
            preview.findChild<QAbstractButton*>("Close")->click();
        });
        ShowPreview(report);
        const QStringList pages = printer.Pages();
        ASSERT_GE(pages.size(), 2);
        if (pages.size() <= 20) {
            EXPECT_EQ(opened, QString("Page 1 of %1").arg(pages.size()));
        }
        EXPECT_EQ(counted, QString("Page 1 of %1").arg(pages.size()));
        EXPECT_TRUE(pages.back().simplified().endsWith(QString("Page %1 of %1").arg(pages.size())));
    }
}

TEST_F(Reporting, APageAfterTheFirstNamesTheReportAndTheGroupsThatRunOnToIt)
{
    FillLog(200);
    db.Execute("UPDATE Log SET Note = 'A' WHERE Id <= 100");
    db.Execute("UPDATE Log SET Note = 'B' WHERE Id > 100");
    const std::string printed = Printed(R"(tables = ["Log"]
        groups = [{ by = "Log.Note", header = "<tr><td>Group {{Log.Note}}{{#continued}} continued{{/continued}}</td></tr>" }]
        [bands]
        page_header = "{{^first_page}}Running{{/first_page}}"
        heading = "<tr><td>Id</td></tr>"
        detail = "<tr><td>{{Log.Id}}</td></tr>")");

    const QStringList pages = printer.Pages();
    ASSERT_GE(pages.size(), 3) << printed;
    EXPECT_TRUE(pages[0].simplified().startsWith("Id Group A 1 2 ")) << qPrintable(pages[0]);
    for (int page = 1; page < pages.size(); ++page) {
        const QString text = pages[page].simplified();
        // In "Running Id Group A continued 57" the first row is word 5, counted from 0. On a page
        // that opens with a new group, "Running Id Group B 101 102", word 5 is 102, which still
        // tells the group rightly.
        const QString firstRow = text.section(' ', text.startsWith("Running Id Group") ? 5 : 2, -1).section(' ', 0, 0);
        const QString group = firstRow.toInt() <= 100 ? "A" : "B";
        // The second form is for a break that falls exactly between the groups: B then starts on
        // the page and is not continued.
        EXPECT_TRUE(text.startsWith("Running Id Group " + group + " continued " + firstRow + ' ') ||
                    text.startsWith("Running Id Group B 101 "))
            << qPrintable(text);
    }
    QStringList ids;
    // The headings hold no word made of digits alone, so each such word is the Id of a row.
    for (const QString& page : pages)
        ids += page.simplified().split(' ').filter(QRegularExpression("^\\d+$"));
    EXPECT_EQ(ids.size(), 200) << "no row is lost or printed twice";
}

TEST_F(Reporting, AFooterNeverStandsAloneAtTheTopOfAPage)
{
    // As many rows as fill the first page exactly, so that the footer would open the second one by itself.
    FillLog(200);
    Printed(R"(tables = ["Log"]
        bands = { detail = "<tr><td>{{Log.Id}}</td></tr>" })");
    // Each row prints one word, so the words on page one count the rows that fit. The check below
    // makes sure that 200 rows overflowed the page; otherwise this would only count the rows.
    const qsizetype fitting = printer.Pages().value(0).simplified().split(' ').size();
    ASSERT_LT(fitting, 200);
    db.Execute("UPDATE Log SET Note = 'one group'");

    // The list's own footer, a group's, and a group's with the list's after it, where the last row and the group's
    // footer fill the first page exactly.
    const struct {
        // If 40 rows fit, a footer after row 40 would open page two alone, so row 40 moves along:
        // "40 Total". In the last case 39 rows and the subtotal fill the page, and the total takes
        // both with it: "39 Subtotal Total".
        const char* bands;
        qsizetype rows;
        QString secondPage;
    } cases[] = {
        {R"(bands = { detail = "<tr><td>{{Log.Id}}</td></tr>", footer = "<tr><td>Total</td></tr>" })", fitting,
         QString("%1 Total").arg(fitting)},
        {R"(bands = { detail = "<tr><td>{{Log.Id}}</td></tr>" }
            groups = [{ by = "Log.Note", footer = "<tr><td>Total</td></tr>" }])",
         fitting, QString("%1 Total").arg(fitting)},
        {R"(bands = { detail = "<tr><td>{{Log.Id}}</td></tr>", footer = "<tr><td>Total</td></tr>" }
            groups = [{ by = "Log.Note", footer = "<tr><td>Subtotal</td></tr>" }])",
         fitting - 1, QString("%1 Subtotal Total").arg(fitting - 1)},
    };
    for (const auto& [bands, rows, secondPage] : cases) {
        // Rows are only ever removed, so a case may not need more rows than the one before it.
        db.Execute("DELETE FROM Log WHERE Id > ?", {rows});
        Printed(QByteArray("tables = [\"Log\"]\n") + bands);
        const QStringList pages = printer.Pages();
        ASSERT_EQ(pages.size(), 2) << bands;
        EXPECT_EQ(pages[1].simplified(), secondPage) << bands;
    }
}

}
}
