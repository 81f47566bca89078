/*
 * Prints a document for one key or for a series of keys, and envelopes for contacts, by turning
 * the key into a selection formula and handing it to the report engine. Single prints go through
 * `Run`, which reports an error under one general message. The series calls `Produce` itself and
 * collects its failures for the caller, so that one bad key does not stop the rest. Both show
 * their progress in the status bar.
 */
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

/// Throws when the document cannot be made; false when the user cancelled it.
bool Produce(const DocumentRun& run)
{
    // The preview is a dialog to work in, so it keeps the normal pointer.
    std::optional<BusyPointer> busy;
    // The pointer is held in an optional outside the condition, so that it lasts until the report
    // has run.
    if (run.destination != Destination::Window)
        busy.emplace();
    const ReportRequest request{.folder = Global.DataFolder,
                                .layoutFile = run.file,
                                .selection = run.selection,
                                .user = Global.CurrentUserId,
                                .isDocument = true};
    return RunReportTo(run.destination, DataDb(), request, run.title);
}

void ShowOutcome(const DocumentRun& run, bool isPrinted)
{
    if (isPrinted)
        SetStatusMessage(run.after);
    else
        ClearStatusMessage();
}

bool Run(const DocumentRun& run)
{
    SetStatusMessage(run.before);
    // Remains false when `Produce` throws, since the assignment is then never reached; an error
    // and a cancelled print thus both clear the status bar.
    bool isPrinted = false;
    Attempt(Msg::CannotPrintDocument, [&] { isPrinted = Produce(run); });
    ShowOutcome(run, isPrinted);
    return isPrinted;
}

bool IsWholeNumber(const QString& key)
{
    // Blanks around the number and a minus sign are accepted: " -12 " passes, while "12.5", an
    // empty key and a number of 16 digits do not.
    static const QRegularExpression wholeNumber(R"(^\s*-?\d{1,15}\s*$)");
    return wholeNumber.match(key).hasMatch();
}

QString SelectionOf(const DocumentLayout& layout, const QString& key)
{
    // Only a text key is quoted. Any other goes into the formula as it stands, so 1042 gives
    // `{field} = 1042`; a whole number must therefore be checked before this is called.
    const QString literal = layout.keyKind == DocumentLayout::Text ? QuotedLiteral(key, u'\'') : key;
    return '{' + layout.keyField + "} = " + literal;
}

bool PrintByKey(const DocumentLayout& layout, const QString& key, Destination destination, const QString& title)
{
    // Without a key nothing is printed and no message is shown.
    if (key.isEmpty())
        return false;
    if (layout.keyKind == DocumentLayout::WholeNumber && !IsWholeNumber(key)) {
        ShowMessage(Msg::NotADocumentNumber, key);
        return false;
    }
    return Run({layout.file, SelectionOf(layout, key), destination, title});
}

}

bool PrintDocument(const DocumentLayout& layout, const QString& key, const QString& title)
{
    // The preview setting counts only here; the other ways to print go straight to the printer.
    if (GetSwitchSetting("Options", "Print Preview"))
        return PrintByKey(layout, key, Destination::Window, title);
    return SendDocumentToPrinter(layout, key);
}

bool SendDocumentToPrinter(const DocumentLayout& layout, const QString& key)
{
    return PrintByKey(layout, key, Destination::Printer, {});
}

std::vector<PrintFailure> SendDocumentsToPrinter(const DocumentLayout& layout, std::span<const QString> keys)
{
    std::vector<PrintFailure> failures;
    for (const QString& key : keys) {
        if (layout.keyKind == DocumentLayout::WholeNumber && !IsWholeNumber(key)) {
            failures.push_back({key, MessageText(Msg::NotADocumentNumber)});
            continue;
        }
        // The destination and the title keep their defaults: the printer, and no title.
        const DocumentRun run{layout.file, SelectionOf(layout, key)};
        SetStatusMessage(run.before);
        bool isPrinted = false;
        try {
            // A document whose print ended with a repair has been reported there.
            if (RepairingDamage([&] { isPrinted = Produce(run); }) && !isPrinted)
                failures.push_back({key, MessageText(Msg::CannotPrintDocument)});
        } catch (const DatabaseError& error) {
            failures.push_back({key, error.Description()});
        }
        ShowOutcome(run, isPrinted);
    }
    return failures;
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
    // Named, so that it lives until `Run` has returned; an unnamed object would be gone before
    // printing began.
    const TemporaryPrinter printer(printerName, QPageSize(QPageSize::EnvelopeDL));
    return Run({.file = file.isEmpty() ? "envelope.rpt" : file,
                .selection = "{Contacts.Contact Name} = " + QuotedLiteral(contactName) +
                             " And {Contacts.Customer Name} = " + QuotedLiteral(customerName),
                .before = Msg::PrintingEnvelope,
                .after = Msg::ReportFinished});
}

}
