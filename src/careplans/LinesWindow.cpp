/*
 * Adds a grid of numbered lines to a record window. Adding, editing and deleting go through
 * ReadyForLines, which has a new record saved first and tests the rights; the derived window's
 * AddLine and EditLine open the dialogs that write. ShowLines then reads the grid again by the
 * name in the record's first field. SaveDependents moves the lines along when that name changes.
 */
#include "careplans/LinesWindow.h"

#include "careplans/Lines.h"
#include "foundation/data/Rights.h"
#include "foundation/windows/TableGrid.h"

#include <QToolButton>

namespace vm::careplans {

LinesWindow::LinesWindow(const Setup& setup, Lines lines)
    : RecordWindow(setup), m_lines(std::move(lines)), m_grid(Named(new TableGrid, "TDBGrid1", m_lines.gridTag))
{
    m_grid->SetupGridColumns(m_lines.definitionsKey);
    m_grid->hideColumn(0);
}

Item LinesWindow::LinesGroup()
{
    QToolButton* add = ToolCommand({"SubButton_0", "Add", "&Add"}, [this] {
        if (ReadyForLines())
            AddLine(NextLineNumber(DataDb(), m_lines.table, Owner()));
        ShowLines();
    });
    QToolButton* edit = ToolCommand({"SubButton_1", "Edit", "&Edit"}, [this] { EditCurrentLine(); });
    QToolButton* remove = ToolCommand({"SubButton_2", "Delete", "&Delete"}, [this] { DeleteLine(); });
    ChangesRecord(add);
    ChangesRow(edit, *m_grid);
    // A double-click is a press of Edit: it does nothing where Edit is not offered or may not act.
    On(m_grid, &Grid::RowActivated, [edit] {
        if (edit->isEnabled())
            edit->click();
    });
    ChangesRow(remove, *m_grid);
    return Group{m_lines.groupCaption, "Group1", Column{Row{add, edit, remove, Stretch()}, Grow(m_grid)}, "Frame1"};
}

QPushButton* LinesWindow::PrintCommand(const QString& name)
{
    return Command({name, "Print", "&Print..."}, [this] {
        PrintDocument(m_lines.printout, Owner().trimmed().isEmpty() ? "" : Owner(), windowTitle());
    });
}

void LinesWindow::ShowLines()
{
    m_grid->ShowSelection(LinesSelect(DataDb(), m_lines.table), {Owner()});
}

// A new record whose saving is declined or fails stops the action before any line is touched.
bool LinesWindow::ReadyForLines()
{
    if (IsNew() && !(Confirm(m_lines.saveFirst) && SaveFormRecord()))
        return false;
    if (MayChangeRecord())
        return true;
    ShowMessage(Msg::NoRight);
    return false;
}

bool LinesWindow::MayChangeRecord() const
{
    const QString table = LocalTableName();
    return HasRight(table, Right::Edit) || ((m_createdHere || IsNew()) && HasRight(table, Right::Add));
}

void LinesWindow::EditCurrentLine()
{
    if (!ReadyForLines())
        return;
    if (const auto line = m_grid->RequireCurrentRow())
        EditLine(*line);
    ShowLines();
}

void LinesWindow::DeleteLine()
{
    if (ReadyForLines() && m_grid->DeleteCurrentRow())
        ShowLines();
}

void LinesWindow::InitRecordForm()
{
    // Reset for the record now loaded; otherwise the add right would suffice for the lines of a
    // record not added here.
    m_createdHere = false;
    ShowLines();
}

void LinesWindow::SaveDependents(Database& database)
{
    // No original key means no former name, so there are no lines to move.
    if (OriginalKey().empty())
        return;
    const QString former = OriginalKey().front().Text();
    // Letter case counts here, so a change from "Acme" to "ACME" is passed on to the lines too.
    if (former != Owner())
        MoveLines(database, m_lines.table, former, Owner());
}

void LinesWindow::Saved(EditMode former)
{
    // Later saves leave the flag set, so the add right goes on sufficing until InitRecordForm runs
    // again.
    if (former == EditMode::New)
        m_createdHere = true;
    ShowLines();
}

void LinesWindow::Closing()
{
    m_grid->SaveLayout();
}

}
