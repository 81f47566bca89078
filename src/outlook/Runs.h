#pragma once

#include "outlook/Specification.h"
#include "platform/mailstore/Folder.h"

// Carrying rows into items and items into rows.
namespace vm::outlook {

/// Neither is called inside a transaction.
struct RunListener {
    /// Told the percentage done.
    std::function<void(int)> progress = [](int) {};
    /// Told why a row or item failed; false ends the run. Without it, failures are passed over.
    std::function<bool(const QString&)> failed;
};

struct RunOutcome {
    qsizetype found = 0;
    qsizetype added = 0;
    /// What the user is to know beside the counts, a line each: a value cut to its field's size, a file that holds
    /// nothing to import.
    QStringList notes;
};

bool MayExport(const QString& table);
bool MayImport(const QString& table, bool overwrite);

/// Makes a new item of each row. A row that fails leaves no item, and its failure names it by its place and its first
/// field; a value that the item refuses is left out.
RunOutcome RunExport(const RecordSet& rows, std::span<const FieldPair> pairs, const Folder& folder,
                     const RunListener& listener = {});

/// Adds a row for each item or, when overwriting, writes the paired fields of the row that has its key. A failure
/// that the listener hears of names the item: its file, its place in the file, and its name.
RunOutcome RunImport(const Items& items, const Specification& specification, Database& database,
                     const RunListener& listener = {});

}
