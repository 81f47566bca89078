#pragma once

#include "foundation/windows/Navigation.h"
#include "foundation/windows/TableGrid.h"

class QToolButton;

namespace vm::inline windows {

/// A table whose rows belong to the record that a window holds, through a field that holds the record's key.
struct RelatedTable {
    QString table;
    /// The field that names the owner.
    QString linkField;
    /// The position of the field that names the row's contact; 0 for none.
    int contactField = 0;
    /// The window that makes the table's new rows, where no record window does.
    QString addWindow;
    /// What the user may not do here unless an access record of the table allows it.
    bool noAdd = false;
    bool noEdit = false;
    bool noDelete = false;
};

/// The rows of one related table, sorted by its first field that is not the link, with Add, Edit and Delete above
/// them. The window that holds it says which table and which owner, and what a new row starts with.
class RelatedList : public QWidget {
public:
    struct Hooks {
        /// Before every command; false stops it. The window tells the user why.
        std::function<bool()> ready;
        /// The values that a new row of the table starts with, before the table's own defaults.
        std::function<RecordValues(const RelatedTable&)> newRow;
        /// Whom the window of `addWindow` is opened for.
        std::function<Addressee()> addressee;
    };

    /// The buttons take their texts from Form Captions by the Tags "Add", "Edit" and "Delete".
    RelatedList(Window& window, Hooks hooks);

    /// Builds the columns for the table, restores their layout and shows the owner's rows.
    void Show(const RelatedTable& table, const QString& owner);
    /// Reads the rows afresh, from the first one on, for that owner; the columns stay as the user left them.
    void Reopen(const QString& owner);
    /// Keeps the columns' layout; the list then shows nothing until the next `Show`.
    void Leave();

    const RelatedTable& Table() const { return m_table; }
    TableGrid& Grid() { return *m_grid; }
    /// The current row's value of the table's contact field; empty without one.
    QString CurrentContact() const;

private:
    void OpenRows();
    void SetRelatedButtons();
    void AddRow();
    void EditRow();
    void DeleteRow();
    bool Ready() const { return !m_hooks.ready || m_hooks.ready(); }

    Hooks m_hooks;
    RelatedTable m_table;
    QString m_owner;
    TableGrid* m_grid;
    QToolButton* m_add;
    QToolButton* m_edit;
    QToolButton* m_delete;
};

}
