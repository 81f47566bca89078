/*
 * Edits a report definition together with its selection items, which live as rows in memory until
 * the record is saved. InitRecordForm loads the record's password and rows, AdjustWrite settles
 * what is written for the password, and SaveDependents writes the rows. The password box shows a
 * mask in place of a stored password, so loading and writing must agree on PasswordMask and
 * m_storedPassword.
 */
#include "reports/ReportDef.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/TableGrid.h"
#include "platform/system/Passwords.h"
#include "reports/MessageNumbers.h"
#include "reports/ReportItem.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

namespace vm::reports {
namespace {

// Values are matched to the grid's columns by position, so this order must be that of the fields
// of ReportSelection::Table. It differs from the order in SelectionItem, where Name comes before
// Category.
Record RecordOf(const SelectionItem& item)
{
    return Record({item.Category, item.Name, item.ItemNo, item.TableName, item.FieldName, item.Operator,
                   item.OptionType, item.DefaultA, item.DefaultB, item.RequiredField, item.LookupTableName,
                   item.LookupFieldName, item.LookupSelect, item.DateTimeField});
}

}

// The row editor is given the grid when it is constructed, so m_grid must stay declared before
// m_items.
ReportDef::ReportDef()
    : RecordWindow({.table = ReportDefinitions::Table,
                    .name = "ReportDef",
                    .windowKey = "Report Definition",
                    .caption = "Report Definition",
                    .icon = "office-report",
                    .size = Twips{8475, 6210},
                    .savedStatus = Msg::ReportDefinitionSaved,
                    .keyChange = KeyChange::OffersNewRecord}),
      m_grid(Named(new TableGrid, "TDBGrid1")),
      m_items(
          *this, m_grid,
          {.columns = ReportSelection::Table,
           .dialog = [](EditMode mode, const SelectionItem& item) -> std::optional<SelectionItem> {
               // An existing row without a report name stands for no row at all, so there is
               // nothing to open.
               if (mode == EditMode::Existing && item.Name.isEmpty()) {
                   ShowMessage(Msg::NoRowSelected);
                   return {};
               }
               return ReportItem::Ask({.mode = mode, .item = item});
           },
           .newRow =
               [this](int number) {
                   // A new row takes its report name and category from the boxes as they stand at
                   // that moment, saved or not.
                   return SelectionItem{.Name = Text(ReportDefinitions::ReportName),
                                        .Category = Text(ReportDefinitions::Category),
                                        .ItemNo = number};
               },
           .shown = RecordOf,
           .describe = [](const SelectionItem& item) { return "\n" + item.Name + "," + QString::number(item.ItemNo); },
           .noRowToDelete = Msg::NoRowToDelete,
           .renumber = [](SelectionItem& item, int number) { item.ItemNo = number; }})
{
    using enum ReportDefinitions::Position;
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    QToolButton* browse =
        SmallCommand({.name = "Browsef", .tag = "Browse", .caption = "&Browse...", .icon = "document-open"},
                     [this] { ChooseLayoutFile(); });
    m_grid->setMinimumHeight(150);

    // clang-format off
    Lay(Column{
        Row{Form{Choice(Category, [] { return FillList("SELECT DISTINCT CATEGORY FROM [Report Definitions]"); },
                        {.name = "Category"}),
                 Field(ReportName),
                 Field(Description),
                 Field(ReportFile, {.beside = browse})},
            Form{Choice(DefaultDestination, [] { return OptionList("Report Output"); }, {.name = "Destination"}),
                 Choice(FileFormat, [] { return OptionList("Report File Format"); }),
                 Field(Password, password),
                 Field(LastSelected, {.locked = true}),
                 Field(LastSelectedBy, {.locked = true})}},
        Group{"Selection Items", "Items",
              m_items.Editor(), "Frame1"},
        Commands{SaveCommand("ListCommand_0"), CloseCommand("ListCommand_1")}});
    // clang-format on
}

// Fills in what the record's own fields do not cover: the password's mask and the selection items.
void ReportDef::InitRecordForm()
{
    using enum ReportDefinitions::Position;
    // Both are emptied before the reads, so that a read that throws leaves nothing of the record
    // shown before.
    m_items.Replace({});
    m_storedPassword.clear();
    if (!IsNew()) {
        m_storedPassword =
            DefinitionsDb().ReadSecret(ReportDefinitions::Table, OriginalKey(), Password).value_or(QString());
    }
    // The mask appears only if a password is stored, so an empty box means that the report has
    // none.
    SetStoredText(Password, m_storedPassword.isEmpty() ? QString() : PasswordMask);
    m_items.Replace(LoadSelectionItems(DefinitionsDb(), Text(Category), Text(ReportName)));
}

// Decides by what the box holds: the untouched mask writes the stored form back unchanged, an
// emptied box removes the password, and any other text is hashed as a new one. Hashing the mask
// would replace the password with that of the mask itself.
void ReportDef::AdjustWrite(FieldValues& fields)
{
    const auto password = fields.find(ReportDefinitions::Password);
    // A write that does not include the password is left as it is.
    if (password == fields.end())
        return;
    const QString typed = password->second.Text();
    if (typed == PasswordMask)
        password->second = m_storedPassword;
    else if (typed.isEmpty())
        password->second = Value();
    else
        password->second = HashPassword(typed);
}

// Writes through the database it is handed, so that the rows belong to the same write as the
// record. They go under the category and name now in the boxes, which may differ from the key the
// record was loaded with.
void ReportDef::SaveDependents(Database& database)
{
    SaveSelectionItems(database, Text(ReportDefinitions::Category), Text(ReportDefinitions::ReportName),
                       m_items.Rows());
}

void ReportDef::Closing()
{
    m_grid->SaveLayout();
}

void ReportDef::ChooseLayoutFile()
{
    const QString current = Text(ReportDefinitions::ReportFile);
    const QDir folder(Global.DataFolder);
    // The dialog opens at the current layout file, or at the data folder when none is set.
    const auto chosen = Prompts().AskFile({.kind = FileQuestion::Open,
                                           .title = GetCaptionText("CommonDialog", "GetReportDef"),
                                           .start = current.isEmpty() ? folder.path() : folder.filePath(current),
                                           .filter = "Report Definitions (*.rpt);;All Files (*)",
                                           .defaultSuffix = "rpt"});
    if (!chosen)
        return;
    // Only a file that lies directly in the data folder is named by its bare name alone.
    const QFileInfo file(*chosen);
    // Canonical paths resolve links and "..", so the data folder is recognised by whichever way it
    // was reached. With the folder /data, /data/a.rpt is stored as "a.rpt", while /data/old/a.rpt
    // is refused, as its bare name would point to another place.
    if (file.absoluteDir().canonicalPath() != folder.canonicalPath() || file.fileName().isEmpty()) {
        ShowMessage(Msg::LayoutOutsideDataFolder);
        return;
    }
    SetText(ReportDefinitions::ReportFile, file.fileName());
}

}
