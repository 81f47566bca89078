#pragma once

#include "platform/database/Database.h"

namespace vm::records {

struct Replacement {
    QString table;
    QString field;
    /// As a whole value, the empty text matches empty fields; as a part of one, it matches nothing.
    QString oldText;
    QString newText;
    bool caseSensitive = false;
    /// Replaces the first occurrence within a value, rather than a whole value.
    bool partial = false;
};

struct ReplaceOutcome {
    qint64 changed = 0;
    /// Matching rows that could not take their new value, and why the first of them could not.
    qint64 refused = 0;
    QString firstRefusal;
};

/// Changes the field in every matching row, as one write. Values are compared in their text form.
ReplaceOutcome ReplaceInTable(Database& database, const Replacement& replacement);

}
