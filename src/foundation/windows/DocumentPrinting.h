#pragma once

#include <QString>

#include <span>
#include <vector>

// Printing one record through its layout in the data folder. A failure is reported here, and answered as false.
namespace vm::inline windows {

/// A kind of document, such as `{"Invoice.rpt", "Sales Orders Detail.OrderNo"}`.
struct DocumentLayout {
    enum KeyKind { WholeNumber, Text };

    QString file;
    QString keyField;
    KeyKind keyKind = WholeNumber;
};

/// Prints the stored record or, when the setting "Print Preview" is on, shows it under `title`.
/// An empty key prints nothing and says nothing.
bool PrintDocument(const DocumentLayout& layout, const QString& key, const QString& title);
/// Likewise, but always on the printer.
bool SendDocumentToPrinter(const DocumentLayout& layout, const QString& key);

struct PrintFailure {
    QString key;
    /// What went wrong, with its number.
    QString reason;
};
/// Prints each stored record on the printer, going on past those that fail. Those are answered, not shown, so that
/// the caller can name them once.
std::vector<PrintFailure> SendDocumentsToPrinter(const DocumentLayout& layout, std::span<const QString> keys);

/// Prints the contact's envelope on the envelope printer. Without a contact it does nothing.
bool PrintContactEnvelope(const QString& customerName, const QString& contactName);

}
