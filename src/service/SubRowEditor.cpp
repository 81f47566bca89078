#include "service/SubRowEditor.h"

#include "foundation/windows/TableGrid.h"

#include <QToolButton>

namespace vm::service {

SubRowEditor::SubRowEditor(Window& window, const QString& table, Dialog dialog, NewRow newRow, Describe describe)
    : m_window(window), m_table(table), m_dialog(std::move(dialog)), m_newRow(std::move(newRow)),
      m_describe(std::move(describe)), m_grid(Named(new TableGrid, "TDBGrid1", "ItemList"))
{
    m_grid->SetupGridColumns(table);
    m_grid->hideColumn(0);
    m_grid->hideColumn(1);
    window.On(m_grid, &Grid::RowActivated, [this] { Edit(); });
}

Item SubRowEditor::Editor()
{
    // clang-format off
    return Column{
        Grow(m_grid),
        Row{m_window.ToolCommand({"SubButton_0", "Add", "&Add", "list-add"}, [this] { Add(); }),
            m_window.ToolCommand({"SubButton_1", "Edit", "&Edit", "document-edit"}, [this] { Edit(); }),
            m_window.ToolCommand({"SubButton_2", "Delete", "&Delete", "list-remove"}, [this] { Delete(); }),
            Stretch()}};
    // clang-format on
}

void SubRowEditor::Load(const Database& database, const Value& owner)
{
    m_rows.clear();
    Show();
    if (!owner.Text().trimmed().isEmpty())
        m_rows = LoadSubRows(database, m_table, owner);
    Show();
}

void SubRowEditor::Save(Database& database, const Value& owner, const Key& former) const
{
    if (!former.empty() && former.front().Text() != owner.Text())
        SaveSubRows(database, m_table, former.front(), {});
    SaveSubRows(database, m_table, owner, m_rows);
}

void SubRowEditor::Show()
{
    m_grid->ShowRecords(SubRowRecords(m_rows));
}

std::optional<std::size_t> SubRowEditor::Current() const
{
    const auto row = m_grid->CurrentRow();
    if (!row || *row < 0 || *row >= std::ssize(m_rows))
        return {};
    return static_cast<std::size_t>(*row);
}

void SubRowEditor::Add()
{
    if (const auto row = m_dialog(EditMode::New, m_newRow(static_cast<int>(m_rows.size()) + 1))) {
        m_rows.push_back(*row);
        Show();
        m_grid->SetCurrentRow(std::ssize(m_rows) - 1);
    }
}

void SubRowEditor::Edit()
{
    // Any chosen row may be edited, also one added before the record had its number.
    const auto index = Current();
    if (!index) {
        ShowMessage(Msg::NoRowSelected);
        return;
    }
    if (const auto row = m_dialog(EditMode::Existing, m_rows[*index])) {
        m_rows[*index] = *row;
        Show();
        m_grid->SetCurrentRow(static_cast<qsizetype>(*index));
    }
}

void SubRowEditor::Delete()
{
    const auto index = Current();
    if (!index) {
        ShowMessage(Msg::NoRowSelected);
        return;
    }
    if (!Confirm(Msg::ConfirmDelete, m_describe(m_rows[*index])))
        return;
    SetStatusMessage(Msg::RecordDeleted);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(*index));
    Show();
}

}
