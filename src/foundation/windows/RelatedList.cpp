/*
 * Shows the rows of one table that belong to an owner, with commands to add, edit and delete them.
 * Show chooses the table and sets up the columns, Reopen changes only the owner, and both read the
 * rows through OpenRows, which then sets the buttons. Leave saves the layout and forgets the
 * table, after which Show is needed before rows appear again.
 */
#include "foundation/windows/RelatedList.h"

#include "foundation/data/Rights.h"
#include "platform/database/Dialect.h"

#include <QToolButton>

namespace vm::inline windows {
namespace {

/// The first field that is not the link.
QString SortField(const TableInfo& table, const QString& linkField)
{
    // With the link first of five fields, the rows sort by field 2; with the link in third place,
    // by field 1. A table that has only the link sorts by that.
    const int first = table.PositionOf(linkField) == 1 && table.FieldCount() > 1 ? 2 : 1;
    return table.Field(first).name;
}

}

RelatedList::RelatedList(Window& window, Hooks hooks) : m_hooks(std::move(hooks)), m_grid(new TableGrid)
{
    m_grid->setObjectName("TDBGrid1");
    m_add = window.ToolCommand({"SubButton_0", "Add", "&Add"}, [this] { AddRow(); });
    m_edit = window.ToolCommand({"SubButton_1", "Edit", "&Edit"}, [this] { EditRow(); });
    m_delete = window.ToolCommand({"SubButton_2", "Delete", "&Delete"}, [this] { DeleteRow(); });
    // As in every list, a double-click opens the row even where Edit is not offered.
    window.OnPress(m_grid, &Grid::RowActivated, [this] { EditRow(); });
    window.On(m_grid, &Grid::CurrentRowChanged, [this] { SetRelatedButtons(); });

    Column{Row{m_add, m_edit, m_delete, Stretch()}, Grow(m_grid)}.Fill(*this);
    layout()->setContentsMargins({});
}

void RelatedList::Show(const RelatedTable& table, const QString& owner)
{
    m_table = table;
    m_owner = owner;
    m_grid->SetupGridColumns(table.table);
    // Field positions count from 1 and grid columns from 0, so a link at position 3 hides column
    // 2.
    if (const auto link = DataDb().Table(table.table).PositionOf(table.linkField))
        m_grid->hideColumn(*link - 1);
    OpenRows();
}

void RelatedList::Reopen(const QString& owner)
{
    m_owner = owner;
    OpenRows();
}

void RelatedList::OpenRows()
{
    // Before the first Show and after Leave there is no table, so Reopen only notes the owner.
    if (m_table.table.isEmpty())
        return;
    const TableInfo info = DataDb().Table(m_table.table);
    // The owner is bound as a parameter, so quotes in it cannot break the statement; table and
    // field names cannot be bound and are bracketed instead.
    m_grid->ShowSelection("SELECT * FROM " + Bracketed(m_table.table) + " WHERE " + Bracketed(m_table.linkField) +
                              " = ? ORDER BY " + Bracketed(SortField(info, m_table.linkField)) +
                              SortDirection(m_table.table),
                          {Value(m_owner)});
    SetRelatedButtons();
}

void RelatedList::Leave()
{
    // The layout is saved while the grid still has its columns and rows.
    m_grid->SaveLayout();
    m_table = {};
    m_grid->Clear();
}

QString RelatedList::CurrentContact() const
{
    const auto row = m_grid->CurrentRecord();
    return row && m_table.contactField > 0 ? (*row)[m_table.contactField].Text() : QString();
}

void RelatedList::SetRelatedButtons()
{
    // Where access rights are known for the table they decide alone; the table's own noAdd, noEdit
    // and noDelete count only without them.
    const auto access = AccessTo(m_table.table);
    const bool opens = HasRecordWindow(m_table.table);
    const bool adds = m_table.addWindow.isEmpty() ? opens : IsWindowRegistered(m_table.addWindow);
    m_add->setEnabled(adds && (access ? access->CanAdd : !m_table.noAdd));
    // Only a row that the list shows can be edited or deleted.
    const bool hasRows = m_grid->HasRows();
    m_edit->setEnabled(hasRows && opens && (access ? access->CanEdit : !m_table.noEdit));
    m_delete->setEnabled(hasRows && (access ? access->CanDelete : !m_table.noDelete));
}

void RelatedList::AddRow()
{
    if (!Ready())
        return;
    // A table with its own add window bypasses the record window, and the rows are read again as
    // soon as OpenWindow returns.
    if (!m_table.addWindow.isEmpty()) {
        OpenWindow(m_table.addWindow, m_hooks.addressee ? m_hooks.addressee() : Addressee{});
        OpenRows();
        return;
    }
    // Without a newRow hook the record starts with one empty value for each field.
    RecordValues values(DataDb().Table(m_table.table).FieldCount());
    if (m_hooks.newRow)
        values = m_hooks.newRow(m_table);
    OpenNewRecord(m_table.table, values);
}

void RelatedList::EditRow()
{
    // The record window is tested again here, because a double-click arrives even while Edit is
    // disabled.
    if (Ready() && HasRecordWindow(m_table.table))
        m_grid->OpenCurrentRow();
}

void RelatedList::DeleteRow()
{
    if (Ready() && m_grid->DeleteCurrentRow())
        OpenRows();
}

}
