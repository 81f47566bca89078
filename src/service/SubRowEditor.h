#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"
#include "service/SubRows.h"

namespace vm::inline windows {
class TableGrid;
}

namespace vm::service {

/// The grid of a record's sub-rows with its Add, Edit and Delete, edited in memory through a dialog. The window
/// loads the rows when a record is opened and stores them with it.
class SubRowEditor {
public:
    /// Shows a row in the dialog and answers it as edited, or none.
    using Dialog = std::function<std::optional<RecordValues>(EditMode, const RecordValues&)>;
    /// Makes a new row: the owner's key and the number offered.
    using NewRow = std::function<RecordValues(int number)>;
    /// The extra text of the question before a row is deleted.
    using Describe = std::function<QString(const RecordValues&)>;

    SubRowEditor(Window& window, const QString& table, Dialog dialog, NewRow newRow, Describe describe);

    /// The grid with its buttons.
    Item Editor();
    TableGrid& Grid() { return *m_grid; }
    const std::vector<RecordValues>& Rows() const { return m_rows; }

    void Load(const Database& database, const Value& owner);
    /// Stores the rows under `owner`; a renamed record's rows leave its former key.
    void Save(Database& database, const Value& owner, const Key& former) const;

private:
    void Show();
    std::optional<std::size_t> Current() const;
    void Add();
    void Edit();
    void Delete();

    Window& m_window;
    QString m_table;
    Dialog m_dialog;
    NewRow m_newRow;
    Describe m_describe;
    TableGrid* m_grid;
    std::vector<RecordValues> m_rows;
};

}
