/*
 * Edits one user's rights to add, edit, delete and view, table by table. ShowFor puts the user id
 * in its box before showing the window, because the first activation loads the rights for the id
 * it finds there. From then on m_levels is the working copy, one element per list row: choosing a
 * row shows its rights in the four boxes, a click stores the box back, and Save writes the whole
 * set at once.
 */
#include "shell/Security.h"

#include "foundation/data/Databases.h"
#include "shell/MessageNumbers.h"
#include "shell/UserAccess.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace vm::shell {
namespace {

// In the order of the boxes: add, edit, delete, view.
bool TableAccess::*const RightOfBox[] = {&TableAccess::CanAdd, &TableAccess::CanEdit, &TableAccess::CanDelete,
                                         &TableAccess::CanView};

}

void Security::ShowFor(const QString& userId)
{
    Security window;
    window.m_userId->setText(userId);
    window.ShowModal();
}

Security::Security()
    : Window({.name = "Security", .caption = "User's Security", .icon = "security-medium", .size = Twips{6600, 5400}}),
      m_userId(Named(new QLineEdit, "UserId", "UserId")), m_tables(Named(new QListWidget, "List1", "FormName"))
{
    const std::array<std::pair<const char*, const char*>, 4> captions{{{"Add New Records", "Add"},
                                                                       {"Edit Existing Records", "Edit"},
                                                                       {"Delete Records", "Delete"},
                                                                       {"View Records", "View"}}};
    for (int index = 0; index < 4; ++index) {
        m_rights[index] =
            Named(new QCheckBox(captions[index].first), QString("AccessLevel_%1").arg(index), captions[index].second);
        On(m_rights[index], &QCheckBox::clicked, [this, index] { StoreRight(index); });
    }
    m_userId->setReadOnly(true);
    TintLocked(*m_userId);
    for (const Record& table : DefinitionsDb().SelectAll(TableDefinitions::Table)) {
        // The row shows the display name but carries the table name, which LoadUserLevels needs.
        auto* entry = new QListWidgetItem(table[TableDefinitions::DisplayName].Text(), m_tables);
        entry->setData(Qt::UserRole, table[TableDefinitions::TableName].Text());
    }
    m_save = Command({"SaveDetails", "Save", "&Save", {}, true}, [this] { Save(); });

    // clang-format off
    Lay(Column{
        Form{Labelled("User ID:", m_userId, "UserId")},
        Row{Grow(Column{Labelled("Form Name:", m_tables, "FormName")}, 3),
            Group{"User Access Levels:", "Levels", Column{m_rights[0], m_rights[1], m_rights[2], m_rights[3]}}},
        Commands{m_save, CloseCommand("Cancelf", "Cancel", "&Cancel")}});
    // clang-format on
    On(m_tables, &QListWidget::currentRowChanged, [this] { ShowRights(); });
}

void Security::Activated()
{
    if (std::exchange(m_loaded, true))
        return;
    // Save stays disabled when loading fails, so rights that were not read cannot be written back.
    // Loading comes before the first row is chosen, as that choice runs ShowRights, which reads
    // m_levels.
    m_save->setEnabled(Attempt(Msg::CannotOpenRecords, [this] { LoadUserLevels(); }));
    if (m_tables->count() > 0)
        m_tables->setCurrentRow(0);
    m_tables->setFocus();
}

void Security::LoadUserLevels()
{
    QStringList tables;
    for (int row = 0; row < m_tables->count(); ++row)
        tables += m_tables->item(row)->data(Qt::UserRole).toString();
    // The names go out in row order and the result is read by row number, so the two must agree.
    // The shell:: is needed because the member function hides the free one of the same name.
    m_levels = shell::LoadUserLevels(m_userId->text(), tables);
}

void Security::ShowRights()
{
    const int row = m_tables->currentRow();
    // After a failed load m_levels is empty, so the boxes are cleared and disabled for whichever
    // row is chosen.
    const bool known = row >= 0 && row < static_cast<int>(m_levels.size());
    for (int index = 0; index < 4; ++index) {
        m_rights[index]->setEnabled(known);
        m_rights[index]->setChecked(known && m_levels[row].*RightOfBox[index]);
    }
}

void Security::StoreRight(int index)
{
    const int row = m_tables->currentRow();
    if (row >= 0 && row < static_cast<int>(m_levels.size()))
        m_levels[row].*RightOfBox[index] = m_rights[index]->isChecked();
}

// On failure the window stays open and the edits remain in m_levels for another try.
void Security::Save()
{
    if (!Attempt(Msg::CannotUpdate, [this] { SaveUserLevels(m_userId->text(), m_levels); }))
        return;
    SetStatusMessage(Msg::AccessLevelsSaved);
    accept();
}

}
