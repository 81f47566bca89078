/*
 * Shows the fields that stand after an entity's standard ones and lets the user add or delete
 * them. The entity's text in the first box is the table name that each step works on. Adding goes
 * through the modal CField2 and deleting through DropCustomField, and both end by reading the list
 * anew from the table's design, so the list does not rely on what the step reported.
 */
#include "records/CField.h"

#include "foundation/data/Lookups.h"
#include "foundation/windows/Workspace.h"
#include "records/CField2.h"
#include "records/MessageNumbers.h"
#include "records/TableDesign.h"

#include <QListWidget>

namespace vm::records {
namespace {

/// An open window knows its fields by position, and would save into the wrong ones once later fields have moved up.
void RequireNoOpenWindow(const QString& table)
{
    for (const Window* window : OpenWindows()) {
        // Windows of other tables count too when they share their fields with this one. The first
        // match throws, so nothing has been dropped yet.
        if (TablesSharingFields(table).contains(TagOf(*window)))
            throw DatabaseError(DatabaseError::Busy, "Close the window '" + window->windowTitle() + "' first.");
    }
}

}

CField::CField()
    : Window({.name = "CField",
              .windowKey = "Custom Fields",
              .caption = "Custom Field Maintenance",
              .icon = "configure",
              .size = Twips{7200, 6000}}),
      m_table(Named(new QComboBox, "Combo1", "Entity")), m_fields(Named(new QListWidget, "List1", "FieldList"))
{
    m_table->addItems(FillList("SELECT * FROM [Table Definitions] WHERE STDFIELDCOUNT > 0 ORDER BY TABLENAME"));
    // A combo box selects its first item when filled. Without this an entity would seem chosen
    // while its fields are not listed, since the list is filled on activation.
    m_table->setCurrentIndex(-1);
    // clang-format off
    Lay(Column{
        Form{Labelled("Data Entity", m_table, "Entity"), Labelled("Custom Fields", m_fields, "FieldList")},
        Named(Note("Note:  any fields added using this process will appear under the Custom tab of the associated data "
                   "management form (ie. Manage Requests, Manage Items, Manage Orders, Manage Requisitions)", "Notes"),
              "SSPanel1"),
        Commands{Command({"ListCommand_0", "AddField", "&Add..."}, [this] { AddCustomField(); }),
                 Command({"ListCommand_1", "DeleteField", "&Delete"}, [this] { DeleteCustomField(); }),
                 Stretch(), CloseCommand("ListCommand_2")}});
    // clang-format on
    On(m_table, &QComboBox::activated, [this] { LoadCustomFields(); });
}

void CField::Activated()
{
    ShowMessage(Msg::CustomFieldsNotice);
}

void CField::LoadCustomFields()
{
    m_fields->clear();
    const TableInfo table = DataDb().Table(m_table->currentText());
    // Positions count from 1 and custom fields follow the standard ones: with 20 standard fields
    // out of 22, positions 21 and 22 are listed.
    for (int position = StandardFieldCount(table.name) + 1; position <= table.FieldCount(); ++position)
        m_fields->addItem(table.Field(position).name);
    if (m_fields->count() == 0)
        ShowMessage(Msg::NoCustomFields);
}

void CField::AddCustomField()
{
    if (m_table->currentIndex() < 0) {
        ShowMessage(Msg::ChooseTableForField);
        return;
    }
    CField2(m_table->currentText()).ShowModal();
    LoadCustomFields();
}

void CField::DeleteCustomField()
{
    // `value(0)` gives null when nothing is selected. The list is empty until an entity is chosen,
    // so a missing entity ends here as well.
    const QListWidgetItem* field = m_fields->selectedItems().value(0);
    if (!field) {
        ShowMessage(Msg::NoCustomFieldChosen);
        Prompts().Show(
            {"Delete Custom Field",
             "Unable to delete custom field.\n\nYou must first select an existing custom field from the list."});
        return;
    }
    if (!Confirm(Msg::ConfirmDeleteField))
        return;
    Attempt(Msg::CannotDeleteField, [&] {
        const BusyPointer busy;
        // Checked inside the attempt, so that the Busy error is handled like a failure of the drop
        // itself.
        RequireNoOpenWindow(m_table->currentText());
        DropCustomField(DataDb(), DefinitionsDb(), m_table->currentText(), field->text());
    });
    // Reloading deletes the list items, `field` among them, so it has to come after the last use
    // of its text.
    LoadCustomFields();
}

}
