/*
 * Fills two lists, one with the Outlook fields of an item type and one with the fields of a table,
 * and returns the chosen pair. Ask builds the dialog, runs it modally and reads the lists once
 * Save has accepted; cancelling gives no pair.
 */
#include "outlook/olImpFld.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "outlook/MessageNumbers.h"
#include "platform/widgets/Layouts.h"

#include <QComboBox>

namespace vm::outlook {

olImpFld::olImpFld(const FormArgs& args)
    : Window({.name = "olImpFld",
              .windowKey = args.windowKey,
              .caption = "Import/Export Field Specifications",
              .size = Twips{6900, 1500}}),
      m_outlookField(Named(new QComboBox, "SourceField", "SourceField")),
      m_tableField(Named(new QComboBox, "DestField", "DestField"))
{
    LoadOutlookFields(args.itemType);
    LoadVelmoraFields(args.table);
    // Filling an empty combo box selects its first entry, so the selection is cleared after
    // loading. Save then finds empty text until the user has picked from both lists.
    for (QComboBox* list : {m_outlookField, m_tableField}) {
        list->setCurrentIndex(-1);
        list->setMaxVisibleItems(20);
    }
    Lay(Column{
        Form{Labelled("MS Outlook Field Name", m_outlookField, "SourceField"),
             Labelled("Velmora Field Name", m_tableField, "DestField")},
        Commands{Command({.name = "Savef", .tag = "Save", .caption = "&Save", .isDefault = true}, [this] { Save(); }),
                 CloseCommand("Cancelf")}});
}

std::optional<FieldPair> olImpFld::Ask(const FormArgs& args)
{
    olImpFld dialog(args);
    if (!dialog.ShowModal())
        return {};
    return FieldPair{dialog.m_outlookField->currentText(), dialog.m_tableField->currentText()};
}

// The item type's number is the index into the array, so a new type needs its name at the same
// position.
void olImpFld::LoadOutlookFields(ItemType itemType)
{
    // In the order of `ItemType`.
    constexpr const char* lists[]{"MailItem",    "AppointmentItem", "ContactItem", "TaskItem",
                                  "JournalItem", "NoteItem",        "PostItem"};
    m_outlookField->addItems(OptionList(lists[static_cast<size_t>(itemType)]));
}

void olImpFld::LoadVelmoraFields(const QString& table)
{
    // An unknown table leaves the list empty, and Save can then never accept.
    if (!DataDb().HasTable(table))
        return;
    const TableInfo info = DataDb().Table(table);
    for (const FieldInfo& field : info.fields)
        m_tableField->addItem(field.name);
}

void olImpFld::Save()
{
    if (m_outlookField->currentText().isEmpty() || m_tableField->currentText().isEmpty())
        ShowMessage(Msg::ChooseBothFields, "0");
    else
        accept();
}

}
