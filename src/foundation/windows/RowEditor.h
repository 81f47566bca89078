#pragma once

#include "foundation/windows/RecordWindow.h"
#include "foundation/windows/TableGrid.h"

#include <QToolButton>

namespace vm::inline windows {

/// The rows that a record window holds in memory and stores in its own write, such as the lines of a document or the
/// parts of an item: a grid with Add, Edit and Delete, each row edited through the row's dialog. The window hands the
/// rows over when a record is opened. The grid hides its first two columns, the record's key and the row's number.
template <class Entry>
class RowEditor {
public:
    struct Setup {
        /// The table whose grid layout the rows are shown in.
        QString columns;
        /// Shows a row in the dialog and answers it as edited, or none.
        std::function<std::optional<Entry>(EditMode, const Entry&)> dialog;
        /// The row that Add offers, numbered after the last.
        std::function<Entry(int number)> newRow;
        /// The row as the grid shows it.
        std::function<Record(const Entry&)> shown;
        /// The extra text of the question before a row is deleted.
        std::function<QString(const Entry&)> describe;
        /// Whether the rows as a change would leave them may be kept; it tells the user why not.
        std::function<bool(const std::vector<Entry>&)> accepts = [](const std::vector<Entry>&) { return true; };
        /// Called after each Add and Edit, whatever the dialog answered, and after a deletion, so that what is worked
        /// out from the rows is worked out afresh.
        std::function<void()> changed = [] {};
        /// What Delete without a chosen row shows; with none it does nothing.
        std::optional<MessageNumber> noRowToDelete = Msg::NoRowSelected;
        /// Numbers the rows 1 to n again after a deletion, where the grid shows their numbers.
        std::function<void(Entry&, int number)> renumber;
    };

    /// The editor shows its rows in `grid`, which goes into the window's layout with `Editor`.
    RowEditor(RecordWindow& window, TableGrid* grid, Setup setup)
        : m_window(window), m_grid(grid), m_setup(std::move(setup))
    {
        m_grid->SetupGridColumns(m_setup.columns);
        m_grid->hideColumn(0);
        m_grid->hideColumn(1);
        window.On(m_grid, &Grid::RowActivated, [this] {
            // A double-click is a press of Edit: it does nothing where Edit is not offered or may not act.
            if (m_edit && m_edit->isEnabled())
                m_edit->click();
        });
    }
    RowEditor(const RowEditor&) = delete;
    RowEditor& operator=(const RowEditor&) = delete;

    /// The grid with its buttons, and `beside` the buttons. They are offered while the record can be saved, and Edit
    /// and Delete while there is a row.
    Item Editor(Item beside = Stretch())
    {
        QToolButton* add = m_window.ToolCommand({"SubButton_0", "Add", "&Add", "list-add"}, [this] { Add(); });
        m_edit = m_window.ToolCommand({"SubButton_1", "Edit", "&Edit", "document-edit"}, [this] { Edit(); });
        QToolButton* remove =
            m_window.ToolCommand({"SubButton_2", "Delete", "&Delete", "list-remove"}, [this] { Delete(); });
        m_window.ChangesRecord(add);
        m_window.ChangesRow(m_edit, *m_grid);
        m_window.ChangesRow(remove, *m_grid);
        return Column{Grow(m_grid), Row{add, m_edit, remove, std::move(beside)}};
    }

    TableGrid& Grid() { return *m_grid; }
    const std::vector<Entry>& Rows() const { return m_rows; }
    /// Whether the rows could be kept with `row` in place of the one that the dialog edits, or added as the new one.
    /// A dialog asks before it closes, so that a row that would be refused stays in it as typed.
    bool WouldTake(const Entry& row) const
    {
        std::vector<Entry> rows = m_rows;
        if (m_editing && *m_editing < rows.size())
            rows[*m_editing] = row;
        else
            rows.push_back(row);
        return m_setup.accepts(rows);
    }
    /// Shows these rows in place of the former ones.
    void Replace(std::vector<Entry> rows)
    {
        m_rows = std::move(rows);
        Show();
    }

private:
    void Show()
    {
        std::vector<Record> records;
        records.reserve(m_rows.size());
        for (const Entry& row : m_rows)
            records.push_back(m_setup.shown(row));
        m_grid->ShowRecords(std::move(records));
    }

    std::optional<std::size_t> Current(std::optional<MessageNumber> noRow) const
    {
        const auto row = m_grid->CurrentRow();
        if (!row || *row < 0 || *row >= std::ssize(m_rows)) {
            if (noRow)
                ShowMessage(*noRow);
            return {};
        }
        return static_cast<std::size_t>(*row);
    }

    /// Takes the rows when the window may keep them.
    bool Take(std::vector<Entry> rows)
    {
        if (!m_setup.accepts(rows))
            return false;
        m_rows = std::move(rows);
        return true;
    }

    void Add()
    {
        m_editing.reset();
        if (auto row = m_setup.dialog(EditMode::New, m_setup.newRow(static_cast<int>(m_rows.size()) + 1))) {
            std::vector<Entry> rows = m_rows;
            rows.push_back(std::move(*row));
            if (Take(std::move(rows))) {
                Show();
                m_grid->SetCurrentRow(std::ssize(m_rows) - 1);
            }
        }
        m_setup.changed();
    }

    void Edit()
    {
        const auto index = Current(Msg::NoRowSelected);
        if (!index)
            return;
        m_editing = *index;
        if (auto row = m_setup.dialog(EditMode::Existing, m_rows[*index])) {
            std::vector<Entry> rows = m_rows;
            rows[*index] = std::move(*row);
            if (Take(std::move(rows))) {
                Show();
                m_grid->SetCurrentRow(static_cast<qsizetype>(*index));
            }
        }
        m_setup.changed();
    }

    void Delete()
    {
        const auto index = Current(m_setup.noRowToDelete);
        if (!index || !Confirm(Msg::ConfirmDelete, m_setup.describe(m_rows[*index])))
            return;
        std::vector<Entry> rows = m_rows;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*index));
        if (m_setup.renumber) {
            for (std::size_t later = *index; later < rows.size(); ++later)
                m_setup.renumber(rows[later], static_cast<int>(later) + 1);
        }
        if (!Take(std::move(rows)))
            return;
        SetStatusMessage(Msg::RecordDeleted);
        Show();
        m_setup.changed();
    }

    RecordWindow& m_window;
    TableGrid* m_grid;
    QToolButton* m_edit = nullptr;
    Setup m_setup;
    std::vector<Entry> m_rows;
    /// The row that the dialog edits; none while it adds one.
    std::optional<std::size_t> m_editing;
};

}
