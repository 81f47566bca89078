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

Record RecordOf(const SelectionItem& item)
{
    return Record({item.Category, item.Name, item.ItemNo, item.TableName, item.FieldName, item.Operator,
                   item.OptionType, item.DefaultA, item.DefaultB, item.RequiredField, item.LookupTableName,
                   item.LookupFieldName, item.LookupSelect, item.DateTimeField});
}

}

ReportDef::ReportDef()
    : RecordWindow({.table = ReportDefinitions::Table,
                    .name = "ReportDef",
                    .windowKey = "Report Definition",
                    .caption = "Report Definition",
                    .icon = "office-report",
                    .size = Twips{8475, 6210},
                    .savedStatus = Msg::ReportDefinitionSaved,
                    .keyChange = KeyChange::OffersNewRecord}),
      m_grid(Named(new TableGrid, "TDBGrid1"))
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
              Column{Grow(m_grid),
                     Row{ToolCommand({"SubButton_0", "Add", "&Add", "list-add"}, [this] { AddItem(); }),
                         ToolCommand({"SubButton_1", "Edit", "&Edit", "document-edit"}, [this] { EditItem(); }),
                         ToolCommand({"SubButton_2", "Delete", "&Delete", "list-remove"}, [this] { DeleteItem(); }),
                         Stretch()}},
              "Frame1"},
        Commands{SaveCommand("ListCommand_0"), CloseCommand("ListCommand_1")}});
    // clang-format on
    m_grid->SetupGridColumns(ReportSelection::Table);
    connect(m_grid, &Grid::RowActivated, this, [this] { Guarded([this] { EditItem(); }); });
}

void ReportDef::InitRecordForm()
{
    using enum ReportDefinitions::Position;
    m_items.clear();
    m_storedPassword.clear();
    ShowItems();
    if (!IsNew()) {
        m_storedPassword =
            DefinitionsDb().ReadSecret(ReportDefinitions::Table, OriginalKey(), Password).value_or(QString());
    }
    SetStoredText(Password, m_storedPassword.isEmpty() ? QString() : PasswordMask);
    m_items = LoadSelectionItems(DefinitionsDb(), Text(Category), Text(ReportName));
    ShowItems();
}

void ReportDef::AdjustWrite(FieldValues& fields)
{
    const auto password = fields.find(ReportDefinitions::Password);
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

void ReportDef::SaveDependents(Database& database)
{
    SaveSelectionItems(database, Text(ReportDefinitions::Category), Text(ReportDefinitions::ReportName), m_items);
}

void ReportDef::Closing()
{
    m_grid->SaveLayout();
}

void ReportDef::ShowItems(std::optional<size_t> current)
{
    std::vector<Record> rows;
    for (const SelectionItem& item : m_items)
        rows.push_back(RecordOf(item));
    m_grid->ShowRecords(std::move(rows));
    for (const int hidden : {0, 1})
        m_grid->setColumnHidden(hidden, true);
    if (current && *current < m_items.size())
        m_grid->SetCurrentRow(static_cast<qsizetype>(*current));
}

std::optional<size_t> ReportDef::CurrentItem() const
{
    const auto row = m_grid->CurrentRow();
    if (!row || *row < 0 || static_cast<size_t>(*row) >= m_items.size())
        return {};
    return static_cast<size_t>(*row);
}

void ReportDef::ChooseLayoutFile()
{
    const QString current = Text(ReportDefinitions::ReportFile);
    const QDir folder(Global.DataFolder);
    const auto chosen = Prompts().AskFile({.kind = FileQuestion::Open,
                                           .title = GetCaptionText("CommonDialog", "GetReportDef"),
                                           .start = current.isEmpty() ? folder.path() : folder.filePath(current),
                                           .filter = "Report Definitions (*.rpt);;All Files (*)",
                                           .defaultSuffix = "rpt"});
    if (!chosen)
        return;
    // Only a file that lies directly in the data folder is named by its bare name alone.
    const QFileInfo file(*chosen);
    if (file.absoluteDir().canonicalPath() != folder.canonicalPath() || file.fileName().isEmpty()) {
        ShowMessage(Msg::LayoutOutsideDataFolder);
        return;
    }
    SetText(ReportDefinitions::ReportFile, file.fileName());
}

void ReportDef::AddItem()
{
    SelectionItem item{.Name = Text(ReportDefinitions::ReportName),
                       .Category = Text(ReportDefinitions::Category),
                       .ItemNo = static_cast<int>(m_items.size()) + 1};
    if (const auto added = ReportItem::Ask({.mode = EditMode::New, .item = item})) {
        m_items.push_back(*added);
        ShowItems(m_items.size() - 1);
    }
}

void ReportDef::EditItem()
{
    const auto index = CurrentItem();
    if (!index || m_items[*index].Name.isEmpty()) {
        ShowMessage(Msg::NoRowSelected);
        return;
    }
    if (const auto edited = ReportItem::Ask({.mode = EditMode::Existing, .item = m_items[*index]})) {
        m_items[*index] = *edited;
        ShowItems(*index);
    }
}

void ReportDef::DeleteItem()
{
    const auto index = CurrentItem();
    if (!index) {
        ShowMessage(Msg::NoRowToDelete);
        return;
    }
    const SelectionItem& item = m_items[*index];
    if (!Confirm(Msg::ConfirmDelete, "\n" + item.Name + "," + QString::number(item.ItemNo)))
        return;
    SetStatusMessage(Msg::RecordDeleted);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(*index));
    for (size_t later = *index; later < m_items.size(); ++later)
        m_items[later].ItemNo = static_cast<int>(later) + 1;
    ShowItems();
}

}
