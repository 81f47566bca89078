/*
 * Stores quotations, sales orders and purchase orders straight in the database, prints them from
 * their windows and checks the text of the printed pages. A Document value maps one kind of
 * document to its tables, window and header columns, so that one test body can serve all three.
 * AddDocument writes document 7 with its lines and totals; Print opens that record, prints it and
 * hands back the text of its pages. Print finds the record by that fixed number, so AddDocument
 * must have run before it for the same kind of document.
 */
#include "foundation/windows/Navigation.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QRegularExpression>

namespace vm::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The fields of a document's header that these tests fill, by position: the three documents differ in them.
struct Document {
    QString table;
    QString detailTable;
    QString window;
    // The int fields hold column positions in the header table, not values; AddDocument uses them
    // as the keys of the record it stores.
    int date = 0;
    int rep = 0;
    int items = 0;
    int tax = 0;
    int total = 0;
};

const Document Quotation{Quotations::Table,        QuotationsDetail::Table, "Quote",
                         Quotations::DocumentDate, Quotations::SalesRep,    Quotations::ItemTotal,
                         Quotations::SalesTax,     Quotations::TotalValue};
const Document SalesOrder{SalesOrders::Table,     SalesOrdersDetail::Table, "Order",
                          SalesOrders::OrderDate, SalesOrders::SalesRep,    SalesOrders::ItemTotal,
                          SalesOrders::SalesTax,  SalesOrders::TotalValue};
const Document PurchaseOrder{PurchaseOrders::Table,     PurchaseOrdersDetail::Table, "POrder",
                             PurchaseOrders::OrderDate, PurchaseOrders::SalesRep,    PurchaseOrders::ItemTotal,
                             PurchaseOrders::SalesTax,  PurchaseOrders::TotalValue};

class Printout : public OfficeTest {
protected:
    // Acme is stored both as a customer and as a supplier, so that one name serves the sales
    // documents and the purchase order.
    Printout()
    {
        AddUser("ann", {{SystemUsers::UserName, "Ann Archer"}});
        Add(Customers::Table, {{Customers::CustomerName, "Acme"}});
        Add(Suppliers::Table, {{Suppliers::SupplierName, "Acme"}});
    }

    /// Stores document 7 of Acme, written by ann, with the lines given as (quantity, unit price, discount); each line
    /// is taxed at 20 percent and stores its value with that tax, as the line dialog does.
    static void AddDocument(const Document& document, const std::vector<std::array<double, 3>>& lines)
    {
        // The net values are summed unrounded. Rounding each line first would change the stored
        // totals: 15.03495 + 10.004995 + 15.03495 gives 40.07, but the rounded lines give 40.06.
        double items = 0;
        for (size_t index = 0; index < lines.size(); ++index) {
            const auto [quantity, price, discount] = lines[index];
            const double net = quantity * price * (100 - discount) / 100;
            items += net;
            // The three tables of lines share the positions 1 to 9, so plain numbers serve for
            // each of them; position 2 is the line number and counts from 1.
            Add(document.detailTable, {{1, 7},
                                       {2, static_cast<int>(index) + 1},
                                       {3, QString("P%1").arg(index + 1)},
                                       {4, QString("Part number %1").arg(index + 1)},
                                       {5, quantity},
                                       {6, *Money::FromNumber(price)},
                                       {7, discount},
                                       {8, 20},
                                       {9, net * 1.2}});
        }
        const Money itemTotal = *Money::FromNumber(std::round(items * 100) / 100);
        // The tax of 20 percent comes from the unrounded sum and is rounded in cents: 147.9 * 20
        // is 2958, hence 29.58, and the total is 177.48.
        const Money tax = *Money::FromNumber(std::round(items * 20) / 100);
        // The name's position is taken from Quotations for each table, which relies on it being
        // the same in all three.
        Add(document.table, {{1, 7},
                             {document.date, Moment(QDate(2026, 3, 2))},
                             {Quotations::CustomerName, "Acme"},
                             {document.rep, "ann"},
                             {document.items, itemTotal},
                             {document.tax, tax},
                             {document.total, itemTotal + tax}});
    }

    /// Prints document 7 from its window, and answers the text of each page.
    QStringList Print(const Document& document, const QString& picture, bool everyPage = false)
    {
        Window& window = *OpenStoredRecord(document.table, {7});
        EXPECT_EQ(window.objectName(), document.window);
        // The printer has to exist before the click, as the file and the page texts are read back
        // from it afterwards.
        PdfPrinter printer;
        Click(window, "ListCommand_0");
        ScreenshotPdf(printer.File(), picture, everyPage);
        return printer.Pages();
    }
};

TEST_F(Printout, EveryDocumentShowsLinesThatAddUpToItsItemsAndItsStaffByName)
{
    LogIn();
    for (const Document& document : {Quotation, SalesOrder, PurchaseOrder}) {
        SCOPED_TRACE(document.table.toStdString());
        AddDocument(document, {{{1, 120, 0}}, {{2, 15.5, 10}}});
        const QString text = Print(document, document.window + "Lines").join(' ').simplified();
        // The net values 120.00 and 27.90 make the items, 147.90; the tax is added once, under them.
        for (const char* shown : {"120.00", "27.90", "147.90", "29.58", "177.48"})
            EXPECT_THAT(text.toStdString(), HasSubstr(shown));
        // These are the line values as stored, 120 * 1.2 and 27.90 * 1.2; one of them in print
        // would mean that the tax is in the lines and again below them.
        for (const char* withTax : {"144.00", "33.48"})
            EXPECT_THAT(text.toStdString(), Not(HasSubstr(withTax)));
        if (document.table != SalesOrders::Table) {
            EXPECT_THAT(text.toStdString(), HasSubstr("Ann Archer"));
            // The match minds case and whole words, so Ann Archer passes and only the bare user id
            // fails.
            EXPECT_FALSE(text.contains(QRegularExpression(R"(\bann\b)")));
        }
    }
}

TEST_F(Printout, EveryPageOfALongDocumentNamesItAndCountsThePages)
{
    std::vector<std::array<double, 3>> lines(45, {1, 10, 0});
    AddDocument(Quotation, lines);
    LogIn();
    const QStringList pages = Print(Quotation, "QuoteOf45Lines", true);
    // On a single page the check of the later pages below would never run, so the test stops here.
    ASSERT_GE(pages.size(), 2);
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const std::string text = pages[page].simplified().toStdString();
        EXPECT_THAT(text, HasSubstr(QString("Page %1 of %2").arg(page + 1).arg(pages.size()).toStdString()));
        EXPECT_THAT(text, HasSubstr("Quotation"));
        EXPECT_THAT(text, HasSubstr("Acme"));
        if (page > 0) {
            EXPECT_THAT(text, HasSubstr("Quotation No. 7"));
        }
    }
    EXPECT_THAT(pages.back().toStdString(), HasSubstr("450.00"));
}

/// A figure too wide for its column's share takes the room it needs from the description, rather than break.
TEST_F(Printout, EveryDocumentPrintsItsWidestFiguresWhole)
{
    LogIn();
    for (const Document& document : {Quotation, SalesOrder, PurchaseOrder}) {
        SCOPED_TRACE(document.table.toStdString());
        // 3 * 45678912.5 is 137036737.50, and with 921632115.35 the items come to 1058668852.85.
        AddDocument(document, {{{1, 921632115.35, 0}}, {{3, 45678912.5, 0}}});
        const QStringList pages = Print(document, document.window + "WideFigures");
        ASSERT_EQ(pages.size(), 1);
        for (const char* figure : {"921,632,115.35", "45,678,912.50", "137,036,737.50", "1,058,668,852.85"})
            EXPECT_THAT(pages.front().toStdString(), HasSubstr(figure));
        EXPECT_THAT(pages.front().toStdString(), HasSubstr("Part number 1"));
    }
}

/// A line's net value is worked exactly and rounded once, where it prints, as the document's window shows it: 0.333 x
/// 45.15 is 15.03495, and 1 x 10.01 less 0.05 % is 10.004995.
TEST_F(Printout, EveryDocumentPrintsItsLinesRoundedOnceAsItsWindowShowsThem)
{
    LogIn();
    for (const Document& document : {Quotation, SalesOrder, PurchaseOrder}) {
        SCOPED_TRACE(document.table.toStdString());
        // Rounding in two steps would show: 15.03495 taken to four places is 15.0350 and then
        // 15.04, and 10.004995 would end as 10.01.
        AddDocument(document, {{{0.333, 45.15, 0}}, {{1, 10.01, 0.05}}, {{0.333, 45.15, 0}}});
        const QStringList lines = Print(document, document.window + "RoundedOnce").join('\n').split('\n');
        QStringList nets;
        for (const QString& line : lines) {
            // A document line is known by its description, and its net value is the last word of
            // that line of text.
            if (line.contains("Part number"))
                nets << line.simplified().section(' ', -1);
        }
        EXPECT_EQ(nets, QStringList({"15.03", "10.00", "15.03"}));
        EXPECT_THAT(lines.join(' ').simplified().toStdString(), HasSubstr("40.07"));
    }
}

/// A user id that no user has prints as it stands.
TEST_F(Printout, AFormerUserPrintsByTheStoredId)
{
    AddDocument(Quotation, {{{1, 10, 0}}});
    // Document 8 is opened directly, because Print is tied to document 7.
    Add(Quotations::Table, {{1, 8}, {Quotations::CustomerName, "Acme"}, {Quotations::SalesRep, "gone"}});
    LogIn();
    Window& window = *OpenStoredRecord(Quotations::Table, {8});
    PdfPrinter printer;
    Click(window, "ListCommand_0");
    EXPECT_THAT(printer.Text().toStdString(), HasSubstr("Your contact gone"));
}

}
}
