#pragma once

#include "foundation/windows/RowEditor.h"
#include "service/SubRows.h"

namespace vm::service {

/// The sub-rows of a record, edited in memory and stored with it: the parts of an inventory item, the items of a
/// return. The window loads them when a record is opened and saves them in its write.
class SubRowEditor : public RowEditor<RecordValues> {
public:
    /// Shows a row in the dialog and answers it as edited, or none.
    using Dialog = std::function<std::optional<RecordValues>(EditMode, const RecordValues&)>;
    /// Makes a new row: the owner's key and the number offered.
    using NewRow = std::function<RecordValues(int number)>;
    /// The extra text of the question before a row is deleted.
    using Describe = std::function<QString(const RecordValues&)>;

    SubRowEditor(RecordWindow& window, const QString& table, Dialog dialog, NewRow newRow, Describe describe);

    void Load(const Database& database, const Value& owner);
    /// Stores the rows under `owner`; a renamed record's rows leave its former key.
    void Save(Database& database, const Value& owner, const Key& former) const;

private:
    QString m_table;
};

}
