/*
 * Lets the user choose a lookup table and then add, edit, delete and print its codes.
 * ShowLookupTables asks for the table with the modal TableList and then shows a LookupTable window
 * for it. Each line of that window is a code, and its text is what EditCode and DeleteSelected
 * pass on. FillCodes reads all lines anew after an edit or a deletion.
 */
#include "records/LookupTable.h"

#include "foundation/data/Deleting.h"
#include "foundation/windows/Workspace.h"
#include "platform/printing/PrintJob.h"
#include "records/CodePrinting.h"
#include "records/TableChooser.h"

#include <QListWidget>
#include <QToolButton>

namespace vm::records {
namespace {

class TableList : public TableChooser {
public:
    TableList() : TableChooser("TableList", "Lookup Tables Listing", DefinitionsDb().SelectAll(LookupTables::Table)) {}

    // Chosen fills m_chosen while ShowModal is running. When the user closes the window without
    // choosing, it stays empty and ShowLookupTables opens nothing.
    std::optional<CodeTable> Ask()
    {
        ShowModal();
        return m_chosen;
    }

private:
    void Chosen(const Record& table) override
    {
        m_chosen = {table[LookupTables::TableName].Text(), table[LookupTables::DisplayName].Text(),
                    table[LookupTables::ColourSupport].Bool(), table[LookupTables::PictureSupport].Bool()};
        accept();
    }

    std::optional<CodeTable> m_chosen;
};

}

LookupTable::LookupTable(CodeTable table)
    : Window({.name = "LookupTable", .icon = "view-list-text", .place = {"Lookup Table"}, .size = Twips{4170, 3840}}),
      m_table(std::move(table)), m_list(Named(new QListWidget, "List1", "List"))
{
    SetTag(*this, m_table.name);
    const auto command = [this](int index, const QString& caption, Handler handler) {
        return ToolCommand({QString("ListCommand_%1").arg(index), caption, caption}, std::move(handler));
    };
    // clang-format off
    Lay(Column{Row{command(0, "Add", [this] { EditCode({}); }),
                   command(1, "Edit", [this] { EditSelected(); }),
                   command(2, "Delete", [this] { DeleteSelected(); }),
                   command(3, "Print", [this] { PrintLookupTable(); }),
                   Stretch(),
                   command(4, "Close", [this] { Close(); })},
               m_list});
    // clang-format on
    setWindowTitle(m_table.displayName);
    OnPress(m_list, &QListWidget::doubleClicked, [this] { EditSelected(); });
    m_list->setFocus();
    FillCodes();
}

void LookupTable::FillCodes()
{
    m_list->clear();
    m_list->addItems(FillList(m_table.name));
}

std::optional<QString> LookupTable::SelectedCode() const
{
    // value(0) gives a null pointer when nothing is selected, where indexing the empty list would
    // be invalid.
    const QListWidgetItem* line = m_list->selectedItems().value(0);
    return line ? std::optional(line->text()) : std::nullopt;
}

// Without a code the form starts a new one, as the Add button asks. The list is refilled whatever
// the form's outcome, which also drops the selection.
void LookupTable::EditCode(const std::optional<QString>& code)
{
    CodeForm(m_table, code).ShowModal();
    FillCodes();
}

void LookupTable::EditSelected()
{
    if (const auto code = SelectedCode())
        EditCode(code);
}

void LookupTable::DeleteSelected()
{
    // The code alone is the key of its row. With no line selected, DeleteRecord is not called at
    // all.
    if (const auto code = SelectedCode(); code && DeleteRecord(m_table.name, {*code}))
        FillCodes();
}

void LookupTable::PrintLookupTable()
{
    const BusyPointer busy;
    // The status line reports success only; the busy pointer stays until the method returns.
    if (TryPrinting([this] { PrintCodeTable(m_table.name, m_table.displayName); }))
        SetStatusMessage(Msg::DocumentPrinted);
}

void ShowLookupTables()
{
    const auto table = TableList().Ask();
    // A window already open for this table is brought forward instead of opening a second one.
    if (table && !ActivateOpenForm<LookupTable>(table->name))
        ShowChild<LookupTable>(*table);
}

}
