#include "careplans/ScriptItem.h"

#include "careplans/Lines.h"
#include "careplans/Lists.h"
#include "careplans/MessageNumbers.h"
#include "careplans/ScriptResponse.h"
#include "careplans/ScriptRun.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Lookups.h"
#include "platform/values/Numbers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QToolButton>
#include <QTreeWidget>

namespace vm::careplans {
namespace {

enum ResponseListColumn { ResponseColumn, BranchColumn, PromptColumn };

}

ScriptItem::ScriptItem(const FormArgs& args)
    : Window({.name = "ScriptItem",
              .windowKey = "Script Item",
              .caption = "Script Item Details",
              .table = ScriptsDetail::Table,
              .size = Twips{7200, 6000}}),
      m_mode(args.mode), m_storedNumber(LeadingInteger(args.item[ScriptsDetail::ScriptBranchId])),
      m_type(Named(new QComboBox, "ResponseType")), m_responses(Named(new QTreeWidget, "ListView1", "ResponseList"))
{
    using enum ScriptsDetail::Position;
    m_type->addItems(OptionList("Response Type"));
    const TextAccess typeAccess{
        [this] { return m_type->currentIndex() < 0 ? QString() : QString::number(m_type->currentIndex()); },
        [this](const QString& text) { m_type->setCurrentIndex(text.isEmpty() ? -1 : int(LeadingInteger(text))); }};

    m_responses->setRootIsDecorated(false);
    m_responses->setAllColumnsShowFocus(true);
    m_responses->setHeaderLabels({"Response", "Branch Id", "Branch Prompt"});
    m_responses->header()->setStretchLastSection(true);
    m_responses->setColumnWidth(ResponseColumn, 160);
    m_responses->setColumnWidth(BranchColumn, 80);
    QToolButton* add = ToolCommand({"SubButton_0", "Add", "&Add"}, [this] { EditResponse(-1); });
    QToolButton* edit = ToolCommand({"SubButton_1", "Edit", "&Edit"}, [this] {
        if (ChosenItem(*m_responses))
            EditResponse(m_responses->currentIndex().row());
    });
    // A double-click is a press of Edit.
    connect(m_responses, &QTreeWidget::itemDoubleClicked, edit, &QToolButton::click);
    QToolButton* remove = ToolCommand({"SubButton_2", "Delete", "&Delete"}, [this] {
        if (QTreeWidgetItem* row = ChosenItem(*m_responses); row && !row->text(ResponseColumn).isEmpty())
            delete row;
    });

    // clang-format off
    Lay(Column{
        Form{Field(ScriptName, {.locked = true}), Field(ScriptBranchId, {.name = "BranchId"}), Field(Prompt),
             Field(ResponseType, m_type, typeAccess)},
        Grow(Group{"Response Definitions", "ResponseGroup",
                   Column{Row{add, edit, remove, Stretch()}, Grow(m_responses)}, "Frame1"}),
        Commands{Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true},
                         [this] { Save(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
    FillFormFields(args.item);
    LoadResponseList(args.item);
}

std::optional<RecordValues> ScriptItem::Edit(const FormArgs& args)
{
    ScriptItem dialog(args);
    if (!dialog.ShowModal())
        return {};
    return dialog.Collected();
}

void ScriptItem::LoadResponseList(const RecordValues& item)
{
    const QStringList responses = SplitEntries(item[ScriptsDetail::Responses]);
    const QStringList branches = SplitEntries(item[ScriptsDetail::Branches]);
    for (qsizetype index = 0; index < std::max(responses.size(), branches.size()); ++index)
        AddResponseRow(-1, responses.value(index), branches.value(index));
}

void ScriptItem::AddResponseRow(int row, const QString& response, const QString& branch)
{
    QTreeWidgetItem* line = row < 0 ? new QTreeWidgetItem(m_responses) : m_responses->topLevelItem(row);
    line->setText(ResponseColumn, response);
    line->setText(BranchColumn, branch);
    line->setTextAlignment(BranchColumn, Qt::AlignRight | Qt::AlignVCenter);
    line->setText(PromptColumn, BranchPrompt(branch));
}

QString ScriptItem::BranchPrompt(const QString& branch) const
{
    const auto number = ParseInteger(branch.trimmed());
    if (!number)
        return {};
    return LookupValue(ScriptsDetail::Table, {Text(ScriptsDetail::ScriptName), *number}, ScriptsDetail::Prompt);
}

void ScriptItem::EditResponse(int row)
{
    QStringList offered;
    if (m_type->currentIndex() >= 0)
        offered += "All Responses";
    if (m_type->currentIndex() == static_cast<int>(ResponseType::YesNo))
        offered += {"Yes", "No"};

    Database& database = DataDb();
    const QString script = Text(ScriptsDetail::ScriptName);
    const QStringList targets =
        FillList(LinesSelect(database, ScriptsDetail::Table), ScriptsDetail::ScriptBranchId, {script});

    ScriptResponse::FormArgs args{.scriptName = script,
                                  .branchId = Text(ScriptsDetail::ScriptBranchId),
                                  .prompt = Text(ScriptsDetail::Prompt),
                                  .responseType = m_type->currentText(),
                                  .offeredResponses = offered,
                                  .offeredBranches = targets};
    if (row >= 0) {
        const QTreeWidgetItem* line = m_responses->topLevelItem(row);
        args.response = {line->text(ResponseColumn), line->text(BranchColumn)};
    }
    if (const auto response = ScriptResponse::Ask(args))
        AddResponseRow(row, response->text, response->branch);
}

RecordValues ScriptItem::Collected() const
{
    QStringList responses, branches;
    for (int row = 0; row < m_responses->topLevelItemCount(); ++row) {
        responses += m_responses->topLevelItem(row)->text(ResponseColumn);
        branches += m_responses->topLevelItem(row)->text(BranchColumn);
    }
    RecordValues item = Collect();
    item[ScriptsDetail::Responses] = JoinEntries(responses);
    item[ScriptsDetail::Branches] = JoinEntries(branches);
    return item;
}

void ScriptItem::Save()
{
    if (m_type->currentIndex() < 0) {
        ShowMessage(Msg::ChooseResponseType);
        return;
    }
    const RecordValues item = Collected();
    LineSave outcome = LineSave::Stored;
    const bool isNew = m_mode == EditMode::New;
    const bool stored = Attempt(isNew ? Msg::CannotAdd : Msg::CannotUpdate, [&] {
        outcome = SaveLine(DataDb(), ScriptsDetail::Table, item, isNew ? std::nullopt : std::optional(m_storedNumber));
    });
    if (stored && outcome == LineSave::NumberTaken) {
        ShowMessage(Msg::ItemNumberTaken, item[ScriptsDetail::ScriptBranchId].trimmed() + '.');
        return;
    }
    if (stored)
        accept();
}

}
