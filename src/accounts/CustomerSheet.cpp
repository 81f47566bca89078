/*
 * Prints one account as a sheet of label and value rows. The account's texts come from the
 * AccountSheet alone: labels and values are both looked up by the same field positions of
 * Customers. PrintAccountSheet sets up the page and hands a callback to PrintCountingPages; within
 * it, SheetPrinter turns positions into rows on the printer that the callback receives.
 */
#include "accounts/CustomerSheet.h"

#include "foundation/Tables.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "platform/printing/PagePrinter.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"

namespace vm::accounts {
namespace {

using enum Customers::Position;

// Both kinds of row end at the same right edge: one wide value gives 1800 + 7800 = 9600, and a
// pair gives 2 * (1800 + 3000) = 9600. Change one width and the others must follow.
constexpr int LabelWidth = 1800;
constexpr int WideValueWidth = 7800;
constexpr int ValueWidth = 3000;

class SheetPrinter {
public:
    SheetPrinter(const AccountSheet& sheet, PagePrinter& printer) : m_sheet(sheet), m_printer(printer) {}

    void Line(const QString& label = {}, const QString& value = {})
    {
        m_printer.PrintRow({{label, LabelWidth}, {value, WideValueWidth, true}});
    }
    void Line(int position) { Line(Label(position), m_sheet.values[position]); }
    /// Over the label's column and the value's, so that a long heading need not wrap.
    void Heading(const QString& text) { m_printer.PrintRow({{text.toUpper(), LabelWidth + WideValueWidth}}); }
    void Pair(int left, int right)
    {
        m_printer.PrintRow({{Label(left), LabelWidth},
                            {m_sheet.values[left], ValueWidth, true},
                            {Label(right), LabelWidth},
                            {m_sheet.values[right], ValueWidth, true}});
    }
    void EmptyPair() { m_printer.PrintRow({{{}, LabelWidth}, {{}, ValueWidth}, {{}, LabelWidth}, {{}, ValueWidth}}); }

private:
    // A position without a label prints an empty one, and its value still appears beside it.
    QString Label(int position) const
    {
        const auto label = m_sheet.labels.find(position);
        return label == m_sheet.labels.end() ? QString() : label->second;
    }

    // Held by reference, so the sheet and the printer must outlive this object.
    const AccountSheet& m_sheet;
    PagePrinter& m_printer;
};

}

void PrintAccountSheet(const AccountSheet& sheet)
{
    PageSetup setup{.title = sheet.title,
                    .margins = RunningLineMargins,
                    .header = {.left = Global.ApplicationName, .right = "Page: ", .numbered = true},
                    .footer = {.left = GeneralDate(Now()), .right = StaffName(Global.CurrentUserId)}};
    // Replaces the left margin alone; the other sides keep RunningLineMargins.
    setup.margins.setLeft(1500);
    PrintCountingPages(setup, [&](PagePrinter& printer) {
        QFont title = PageFont(16, true);
        title.setUnderline(true);
        printer.SetFont(title);
        printer.PrintParagraph(sheet.title);
        // Without this the rows would keep the title's large, underlined font.
        printer.SetFont(PageFont(10));

        SheetPrinter lines(sheet, printer);
        lines.Line();
        lines.Line();
        lines.Line(CustomerName);
        lines.EmptyPair();
        lines.Pair(TelephoneNo, ReferredBy);
        lines.Pair(FaxNo, SalesRepresentative);
        lines.Pair(Relationship, SalesTerritory);
        lines.Pair(IndustryType, Campaign);
        lines.Pair(TimeZone, AccountNo);
        lines.EmptyPair();

        lines.Heading(sheet.postalHeading);
        for (const int position : {PStreet, PCity, PState, PPCode})
            lines.Line(position);
        lines.Line();
        lines.Heading(sheet.deliveryHeading);
        for (const int position : {DStreet, DCity, DState, DPCode})
            lines.Line(position);
        lines.Line();
        for (const int position : {Country, InternetURL, EMailAddress})
            lines.Line(position);
        return true;
    });
}

}
