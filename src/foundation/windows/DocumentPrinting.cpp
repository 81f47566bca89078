#include "foundation/windows/DocumentPrinting.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/data/Messages.h"
#include "platform/printing/Printer.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/Selection.h"
#include "platform/system/Settings.h"
#include "platform/widgets/Look.h"

namespace vm::inline windows {
namespace {

struct DocumentRun {
    QString file;
    QString selection;
    Destination destination = Destination::Printer;
    QString title;
    MessageNumber before = Msg::PrintingDocument;
    MessageNumber after = Msg::DocumentPrinted;
};

bool Run(const DocumentRun& run)
{
    SetStatusMessage(run.before);
    bool isPrinted = false;
    Attempt(Msg::CannotPrintDocument, [&] {
        // The preview is a dialog to work in, so it keeps the normal pointer.
        std::optional<BusyPointer> busy;
        if (run.destination != Destination::Window)
            busy.emplace();
        const ReportRequest request{.folder = Global.DataFolder,
                                    .layoutFile = run.file,
                                    .selection = run.selection,
                                    .user = Global.CurrentUserId,
                                    .isDocument = true};
        isPrinted = RunReportTo(run.destination, DataDb(), request, run.title);
    });
    if (isPrinted)
        SetStatusMessage(run.after);
    else
        ClearStatusMessage();
    return isPrinted;
}

bool PrintByKey(const DocumentLayout& layout, const QString& key, Destination destination, const QString& title)
{
    static const QRegularExpression wholeNumber(R"(^\s*-?\d{1,15}\s*$)");
    if (key.isEmpty())
        return false;
    if (layout.keyKind == DocumentLayout::WholeNumber && !wholeNumber.match(key).hasMatch()) {
        ShowMessage(Msg::NotADocumentNumber, key);
        return false;
    }
    const QString literal = layout.keyKind == DocumentLayout::Text ? QuotedLiteral(key, u'\'') : key;
    return Run({layout.file, '{' + layout.keyField + "} = " + literal, destination, title});
}

}

bool PrintDocument(const DocumentLayout& layout, const QString& key, const QString& title)
{
    if (GetSwitchSetting("Options", "Print Preview"))
        return PrintByKey(layout, key, Destination::Window, title);
    return SendDocumentToPrinter(layout, key);
}

bool SendDocumentToPrinter(const DocumentLayout& layout, const QString& key)
{
    return PrintByKey(layout, key, Destination::Printer, {});
}

bool PrintContactEnvelope(const QString& customerName, const QString& contactName)
{
    if (contactName.isEmpty())
        return false;
    const QString printerName = GetSetting("Options", "Envelope Printer");
    if (printerName.isEmpty()) {
        ShowMessage(Msg::NoEnvelopePrinter);
        return false;
    }
    const QString file = GetSetting("Options", "Envelope Definition");
    const TemporaryPrinter printer(printerName, QPageSize(QPageSize::EnvelopeDL));
    return Run({.file = file.isEmpty() ? "envelope.rpt" : file,
                .selection = "{Contacts.Contact Name} = " + QuotedLiteral(contactName) +
                             " And {Contacts.Customer Name} = " + QuotedLiteral(customerName),
                .before = Msg::PrintingEnvelope,
                .after = Msg::ReportFinished});
}

}
