#pragma once

#include <QStringList>

#include <vector>

// Filling a letter's merge tokens: "[Table:Caption]" for a field of one of the merge tables, where the caption is the
// field's in Field Definitions, and the fixed tokens such as "[Current Date Long]". A token that cannot be filled
// stays as typed.
namespace vm::messaging {

struct MergeContext {
    QString customerName;
    QString contactName;
    QString userId;
};

/// The letter with every token replaced, each by the value as plain text in the token's own formatting. The letter is
/// read once from start to end, so a value is never searched for tokens itself. Only the tables that the letter's
/// tokens name are read.
QString MergeLetterFields(const QString& letter, const MergeContext& context);

/// The field tokens of one merge table that a merged letter still holds, each once, in their order.
struct UnfilledTable {
    /// As the merge tables are named, however the letter spells it.
    QString table;
    QStringList tokens;
};

/// The fields of the tables that had no row, such as a contact's when no contact was chosen, by table in the order in
/// which the letter first names each.
std::vector<UnfilledTable> UnfilledFields(const QString& letter);

}
