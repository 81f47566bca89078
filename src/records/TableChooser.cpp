/*
 * Shows a list of tables and hands the record behind the selected line to the derived dialog
 * through Chosen. The Edit button and a double-click both end in ChooseSelected.
 */
#include "records/TableChooser.h"

#include <QListWidget>

namespace vm::records {

TableChooser::TableChooser(const QString& name, const QString& caption, std::vector<Record> tables)
    : Window({.name = name, .caption = caption, .icon = "view-list-details", .size = Twips{5100, 6300}}),
      m_tables(std::move(tables)), m_list(Named(new QListWidget, "List1", "List"))
{
    // Lines are added in the order of m_tables, because ChooseSelected uses the line's number as
    // an index into it.
    for (const Record& table : m_tables)
        m_list->addItem(table[2].Text());
    Lay(Column{Named(Note("Double-click on table to be edited.", "Prompt"), "FieldLabel"), m_list,
               Commands{Command({.name = "Editf", .tag = "Edit", .caption = "&Edit", .isDefault = true},
                                [this] { ChooseSelected(); }),
                        CloseCommand("Closef")}});
    On(m_list, &QListWidget::doubleClicked, [this] { ChooseSelected(); });
}

void TableChooser::ChooseSelected()
{
    // Without a selection nothing happens.
    if (!m_list->selectedItems().isEmpty())
        Chosen(m_tables[m_list->currentRow()]);
}

}
