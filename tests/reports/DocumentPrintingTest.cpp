/*
 * Prints documents and envelopes into a PDF printer held by the fixture and reads the pages back
 * as text. The fixture writes two small layouts into the data folder, adds customers and contacts
 * whose names hold quotes and an ampersand, and logs in. The first and last tests use those small
 * layouts to follow settings, messages and the preview; the tests between them print the job sheet
 * and quotation layouts and check that figures and codes come out whole and rightly rounded.
 */
#include "foundation/windows/DocumentPrinting.h"
#include "platform/system/Settings.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

namespace vm::test {

using testing::HasSubstr;
using testing::Not;

class DocumentPrinting : public OfficeTest {
protected:
    DocumentPrinting()
    {
        for (const char* layout : {"Sheet.rpt", "Envelope.rpt"}) {
            QFile file(QDir(Global.DataFolder).filePath(layout));
            file.open(QIODevice::WriteOnly);
            file.write(
                layout == QString("Sheet.rpt")
                    ? "tables = ['Customers']\nbands.detail = '{{Customers.Customer Name}} of {{Customers.PCity}}'"
                    : "tables = ['Contacts']\nbands.detail = 'To {{Contacts.Contact Name}}'");
        }
        // The apostrophe and ampersand, and the double quotes in the contact below, have to
        // survive both the selection of the record and the printed text.
        for (const char* name : {"O'Neill & Sons", "Brightwell"})
            Add(Customers::Table, {{Customers::CustomerName, name}, {Customers::PCity, "Leeds"}});
        for (const char* contact : {R"(Jo "JJ" Smith)", "Jo Smith"})
            Add(Contacts::Table, {{Contacts::CustomerName, "Brightwell"}, {Contacts::ContactName, contact}});
        LogIn();
    }

    // The key is marked as text, so a name can select the record. The layout used further down
    // without that mark takes numbers only.
    const DocumentLayout sheet{"Sheet.rpt", "Customers.Customer Name", DocumentLayout::Text};
    PdfPrinter printer;
};

TEST_F(DocumentPrinting, PrintsTheRecordOrShowsItByTheSetting)
{
    // An empty key prints nothing and returns false, with no message expected.
    EXPECT_FALSE(PrintDocument(sheet, "", "Account"));
    EXPECT_EQ(printer.Jobs(), 0);

    EXPECT_TRUE(PrintDocument(sheet, "O'Neill & Sons", "Account"));
    EXPECT_EQ(printer.Text(), "O'Neill & Sons of Leeds");
    EXPECT_EQ(Status(), MessageText(Msg::DocumentPrinted));

    // The setting is read when printing starts, so the same kind of call that printed directly
    // above now opens the preview.
    SaveSetting("Options", "Print Preview", "1");
    User.ExpectDialog("PrintPreview", [this](QWidget& preview) {
        EXPECT_EQ(preview.windowTitle(), "Account Sheet");
        // Print pressed again while the pages print, and Close too, are passed over; a press after it prints again.
        ClickMeanwhile(preview, "Print");
        ClickMeanwhile(preview, "Close");
        Click(preview, "Print");
        Settle();
        EXPECT_TRUE(preview.isVisible());
        // One job came from the direct print above and one from the preview: the second press of
        // Print added none.
        EXPECT_EQ(printer.Jobs(), 2);
        Click(preview, "Print");
        EXPECT_EQ(printer.Jobs(), 3);
        Click(preview, "Close");
    });
    EXPECT_TRUE(PrintDocument(sheet, "Brightwell", "Account Sheet"));
    // Closing the preview adds no job, and the call still counts as a success.
    EXPECT_EQ(printer.Jobs(), 3);

    User.Expect(Msg::NotADocumentNumber);
    // A key that is not marked as text must be a plain number, so this one is refused before it
    // can widen the selection to two records.
    EXPECT_FALSE(PrintDocument({"Sheet.rpt", "Customers.PaymentDays"}, "12 Or 1", "Account"));
    User.Expect(Msg::CannotPrintDocument);
    EXPECT_FALSE(SendDocumentToPrinter(sheet, "Nobody"));
    EXPECT_THAT(User.LastText().toStdString(), HasSubstr("no such record"));
}

/// A job sheet's figures, its work, its materials and its total charge, print whole however wide they are.
TEST_F(DocumentPrinting, AJobSheetPrintsItsWidestFiguresWhole)
{
    const Moment day(QDate(2026, 3, 2), QTime(9, 0));
    Add(CurrentRequests::Table, {{CurrentRequests::RequestNo, 5},
                                 {CurrentRequests::CustomerName, "Brightwell"},
                                 {CurrentRequests::Requested, day},
                                 {CurrentRequests::HoursWorked, 12345.5},
                                 {CurrentRequests::TotalCharge, *Money::FromNumber(99999999999.99)}});
    // Duration times rate gives the wide labour figure looked for below: 12345.5 x 8,100,000 =
    // 99,998,550,000.00.
    Add(RequestActivities::Table, {{RequestActivities::RequestNo, 5},
                                   {RequestActivities::ActivityNo, 1},
                                   {RequestActivities::DateTime, day},
                                   {RequestActivities::Description, "Replaced the seal"},
                                   {RequestActivities::Duration, 12345.5},
                                   {RequestActivities::ChargeRate, *Money::FromNumber(8100000)}});
    // The line value is stored, not reckoned from quantity and price, which would come to
    // 99,995,512,500.00.
    Add(RequestMaterials::Table, {{RequestMaterials::RequestNo, 5},
                                  {RequestMaterials::LineNo, 1},
                                  {RequestMaterials::ProductCode, "P1"},
                                  {RequestMaterials::Description, "Seal"},
                                  {RequestMaterials::Quantity, 12345.125},
                                  {RequestMaterials::UnitPrice, *Money::FromNumber(8100000)},
                                  {RequestMaterials::LineValue, *Money::FromNumber(99999999999.99)}});
    ASSERT_TRUE(PrintDocument({"Jobsheet.rpt", "Current Requests.RequestNo"}, "5", "Request"));
    ScreenshotPdf(printer.File(), "JobSheetWideFigures");
    // value(0) gives an empty string when there is no page, so the checks below fail instead of
    // reading past the end.
    const std::string page = printer.Pages().value(0).toStdString();
    for (const char* figure : {"12345.50", "99,998,550,000.00", "12345.125", "99,999,999,999.99"})
        EXPECT_THAT(page, HasSubstr(figure));
}

/// Each activity's charge is worked exactly and rounded once where it prints, as the request's totals are: three times
/// 0.333 hours at 45.15 charge 15.03495 each, which print as 15.03 above a labour of 45.10.
TEST_F(DocumentPrinting, AJobSheetPrintsEachChargeRoundedOnceAboveItsTotal)
{
    const Moment day(QDate(2026, 3, 2), QTime(9, 0));
    // Current and completed requests print through different layouts but must give the same
    // figures.
    const struct {
        const char* layout;
        QString table;
        int number;
    } sheets[] = {{"Jobsheet.rpt", CurrentRequests::Table, 5}, {"Jobsht2.rpt", CompletedRequests::Table, 6}};
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.layout);
        // The field constants of CurrentRequests serve both tables, so this relies on the two
        // agreeing in these fields.
        Add(sheet.table, {{CurrentRequests::RequestNo, sheet.number},
                          {CurrentRequests::CustomerName, "Brightwell"},
                          {CurrentRequests::Requested, day},
                          {CurrentRequests::HoursWorked, 0.999},
                          {CurrentRequests::TotalCharge, *Money::FromNumber(45.1)}});
        // Adding the printed charges would give 3 x 15.03 = 45.09. The exact sum is 3 x 15.03495 =
        // 45.10485, which rounds to 45.10, so the expected figures tell the two ways apart.
        for (int activity = 1; activity <= 3; ++activity)
            Add(RequestActivities::Table, {{RequestActivities::RequestNo, sheet.number},
                                           {RequestActivities::ActivityNo, activity},
                                           {RequestActivities::DateTime, day.AddSeconds(activity)},
                                           {RequestActivities::Description, "Replaced the seal"},
                                           {RequestActivities::Duration, 0.333},
                                           {RequestActivities::ChargeRate, *Money::FromNumber(45.15)}});
        ASSERT_TRUE(
            PrintDocument({sheet.layout, sheet.table + ".RequestNo"}, QString::number(sheet.number), "Request"));
        ScreenshotPdf(printer.File(), QString("RoundedOnce") + sheet.layout);
        QStringList charges;
        // Keeps the last word of each activity, labour and total line. simplified() first reduces
        // runs of spaces to one, so that section(' ', -1) finds the figure. The list keeps page
        // order: three charges, then labour, then the total.
        for (const QString& line : printer.Pages().join('\n').split('\n')) {
            if (line.contains("Replaced the seal") || line.contains("Labour") || line.contains("Total charge"))
                charges << line.simplified().section(' ', -1);
        }
        EXPECT_EQ(charges, QStringList({"15.03", "15.03", "15.03", "45.10", "45.10"}));
    }
}

/// A code stands whole on its line, taking its room from the description beside it, which wraps anyway.
TEST_F(DocumentPrinting, AQuotationPrintsItsProductCodesWhole)
{
    Add(Quotations::Table, {{Quotations::QuoteNo, 1001},
                            {Quotations::CustomerName, "Brightwell"},
                            {Quotations::DocumentDate, Moment(QDate(2026, 3, 2))}});
    for (int line = 1; line <= 3; ++line)
        Add(QuotationsDetail::Table,
            {{QuotationsDetail::QuoteNo, 1001},
             {QuotationsDetail::LineNo, line},
             {QuotationsDetail::ProductCode, QString("LONG-CODE-%1").arg(line, 4, 10, QChar('0'))},
             {QuotationsDetail::Description, "Conference telephone of the 1010 series, with its wall mount and cables"},
             {QuotationsDetail::Quantity, 1},
             {QuotationsDetail::UnitPrice, *Money::FromNumber(378.95)}});
    ASSERT_TRUE(PrintDocument({"Quote.rpt", "Quotations.QuoteNo"}, "1001", "Quotation"));
    ScreenshotPdf(printer.File(), "QuotationLongCodes");
    const std::string page = printer.Pages().value(0).toStdString();
    // A code broken across two lines would no longer be found as one piece of text. The page is
    // added to the failure message to show where it broke.
    for (const char* code : {"LONG-CODE-0001", "LONG-CODE-0002", "LONG-CODE-0003"})
        EXPECT_THAT(page, HasSubstr(code)) << page;
}

TEST_F(DocumentPrinting, PrintsAnEnvelopeForTheContact)
{
    // Without a contact the call returns false quietly; the message is expected only for the next
    // call, where a contact is given but no envelope options are set.
    EXPECT_FALSE(PrintContactEnvelope("Brightwell", ""));
    User.Expect(Msg::NoEnvelopePrinter);
    EXPECT_FALSE(PrintContactEnvelope("Brightwell", "Jo Smith"));

    // With both options filled in the envelope prints, and its job still reaches the fixture's
    // printer whatever the name says.
    SaveSetting("Options", "Envelope Printer", "No Such Printer");
    SaveSetting("Options", "Envelope Definition", "Envelope.rpt");
    EXPECT_TRUE(PrintContactEnvelope("Brightwell", R"(Jo "JJ" Smith)"));
    // The double quotes come out as they were stored, so they neither end the selection early nor
    // reach the page in an escaped form.
    EXPECT_EQ(printer.Text(), R"(To Jo "JJ" Smith)");
    EXPECT_EQ(Status(), MessageText(Msg::ReportFinished));
}

}
