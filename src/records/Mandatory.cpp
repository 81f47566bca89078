/*
 * Shows the fields of one chosen table with a tick for each that must be filled in, and writes the
 * ticks back. Choosing a table fills the list through ListFields, ToggleCurrent flips the chosen
 * line, and Save gathers the lines into one map for SetMandatoryFields. The list alone holds the
 * unsaved ticks, so choosing another table drops them.
 */
#include "records/Mandatory.h"

#include "foundation/data/Lookups.h"
#include "records/MessageNumbers.h"
#include "records/TableDesign.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTreeWidget>

namespace vm::records {
namespace {

enum { NameColumn, FlagColumn };

bool IsRequired(const QTreeWidgetItem& entry)
{
    return entry.checkState(FlagColumn) == Qt::Checked;
}

void ShowFlag(QTreeWidgetItem& entry, bool required)
{
    // IsRequired reads only the check state and the text is for the eye, so the two must change
    // together.
    entry.setCheckState(FlagColumn, required ? Qt::Checked : Qt::Unchecked);
    entry.setText(FlagColumn, required ? "True" : "False");
}

}

Mandatory::Mandatory()
    : Window({.name = "Mandatory", .caption = "Mandatory Fields", .icon = "configure", .size = Twips{6900, 7500}}),
      m_table(Named(new QComboBox, "TableName", "TableName")), m_fields(Named(new QTreeWidget, "List1", "FieldList"))
{
    m_table->addItems(FillTableList());
    // Adding items selects the first one, so the choice is cleared. The signal is connected
    // further down, so ListFields does not run yet.
    m_table->setCurrentIndex(-1);
    m_fields->setHeaderLabels({"Field", "Required"});
    m_fields->setRootIsDecorated(false);
    m_fields->header()->setStretchLastSection(false);
    m_fields->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // clang-format off
    Lay(Column{
        Form{Labelled("Table Name", m_table, "TableName")},
        m_fields,
        Named(Note("WARNING:  You should ensure that all users are logged out and that you have a current database "
                   "backup before running this function.", "Warning"), "Label2"),
        Commands{Command({"Savef", "Save", "&Save"}, [this] { Save(); }), CloseCommand("Cancelf")}});
    // clang-format on

    On(m_table, &QComboBox::currentIndexChanged, [this] { ListFields(); });
    On(m_fields, &QTreeWidget::clicked, [this] { ToggleCurrent(); });
    On(new QShortcut(Qt::Key_Space, m_fields, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
       [this] { ToggleCurrent(); });
}

void Mandatory::ListFields()
{
    m_fields->clear();
    // Save sets the index to -1 once it succeeds, which leads here and leaves the list empty.
    if (m_table->currentIndex() < 0)
        return;
    const TableInfo table = DataDb().Table(m_table->currentText());
    // Positions count from 1 and the key fields come first: with a keyFieldCount of 2, positions 1
    // and 2 show as required whatever their own flag says.
    for (int position = 1; position <= table.FieldCount(); ++position) {
        auto* entry = new QTreeWidgetItem(m_fields, {table.Field(position).name});
        // A click anywhere on the line toggles it, so the box itself must not.
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ShowFlag(*entry, table.Field(position).required || position <= table.keyFieldCount);
    }
}

void Mandatory::ToggleCurrent()
{
    if (QTreeWidgetItem* entry = ChosenItem(*m_fields))
        ShowFlag(*entry, !IsRequired(*entry));
}

void Mandatory::Save()
{
    if (m_fields->topLevelItemCount() == 0) {
        m_table->setFocus();
        ShowMessage(Msg::ChooseTableForFlags);
        return;
    }
    std::map<QString, bool> required;
    for (int row = 0; row < m_fields->topLevelItemCount(); ++row)
        required[m_fields->topLevelItem(row)->text(NameColumn)] = IsRequired(*m_fields->topLevelItem(row));

    ClearStatusMessage();
    // After a failure the table and its ticks stay as they are, so the user can try again.
    if (Attempt(Msg::CannotSetFlags, [&] { SetMandatoryFields(DataDb(), m_table->currentText(), required); })) {
        SetStatusMessage(Msg::FlagsSaved);
        m_table->setCurrentIndex(-1);
        m_table->setFocus();
    }
}

}
