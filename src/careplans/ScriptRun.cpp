#include "careplans/ScriptRun.h"

#include "careplans/Lines.h"
#include "careplans/Lists.h"
#include "foundation/Tables.h"
#include "platform/values/Numbers.h"

namespace vm::careplans {

std::vector<RunItem> LoadRunItems(const Database& database, const QString& script)
{
    using enum ScriptsDetail::Position;
    std::vector<RunItem> items;
    for (const Record& row : database.SelectAll(LinesSelect(database, ScriptsDetail::Table), {script}))
        items.push_back({.branchId = row[ScriptBranchId].Integer(),
                         .prompt = row[Prompt].Text(),
                         .responseType = static_cast<int>(row[ResponseType].Integer()),
                         .responses = row[Responses].Text(),
                         .branches = row[Branches].Text()});
    return items;
}

ScriptRun::ScriptRun(std::vector<RunItem> items) : m_items(std::move(items))
{
    m_answers.resize(static_cast<qsizetype>(m_items.size()));
}

const RunItem* ScriptRun::Current() const
{
    return m_items.empty() ? nullptr : &m_items[m_current];
}

bool ScriptRun::AtEnd() const
{
    return m_items.empty() || m_current + 1 == m_items.size();
}

QStringList ScriptRun::Choices() const
{
    const RunItem* item = Current();
    if (!item)
        return {};
    switch (static_cast<ResponseType>(item->responseType)) {
    case ResponseType::Choice:
        return SplitEntries(item->responses);
    case ResponseType::YesNo:
        return {"Yes", "No"};
    default:
        return {};
    }
}

void ScriptRun::StoreAnswer(const QString& answer)
{
    if (!m_items.empty())
        m_answers[static_cast<qsizetype>(m_current)] = answer;
}

std::optional<size_t> ScriptRun::BranchTarget() const
{
    const RunItem& item = m_items[m_current];
    const auto type = static_cast<ResponseType>(item.responseType);
    if (item.responses.isEmpty() || (type != ResponseType::Choice && type != ResponseType::YesNo))
        return {};

    const qsizetype chosen = Choices().indexOf(m_answers[static_cast<qsizetype>(m_current)]);
    const QStringList branches = SplitEntries(item.branches);
    if (chosen < 0 || chosen >= branches.size())
        return {};
    const qint64 target = LeadingInteger(branches[chosen]);
    if (target == 0)
        return {};
    const auto found = std::ranges::find(m_items, target, &RunItem::branchId);
    if (found == m_items.end())
        return {};
    return static_cast<size_t>(found - m_items.begin());
}

void ScriptRun::Next()
{
    if (AtEnd())
        return;
    m_current = BranchTarget().value_or(m_current + 1);
}

QString NumberAnswer(const QString& typed)
{
    return QString::number(LeadingInteger(typed));
}

Moment SaveScriptHistory(Database& database, const RunHeader& header, const ScriptRun& run)
{
    Moment started = header.started;
    database.Transact([&] {
        while (database.Find(ScriptsHistory::Table, {header.account, header.script, started}, Reach::AllRows))
            started = started.AddSeconds(1);
        using enum ScriptsHistory::Position;
        database.Insert(ScriptsHistory::Table, {{CustomerName, header.account},
                                                {ScriptName, header.script},
                                                {Started, started},
                                                {Operator, header.operatorId},
                                                {ContactName, header.contact}});
        for (size_t index = 0; index < run.Items().size(); ++index) {
            database.Insert(ScriptsHistoryDetail::Table,
                            {{ScriptsHistoryDetail::CustomerName, header.account},
                             {ScriptsHistoryDetail::ScriptName, header.script},
                             {ScriptsHistoryDetail::Started, started},
                             {ScriptsHistoryDetail::BranchId, run.Items()[index].branchId},
                             {ScriptsHistoryDetail::Answer, run.Answers()[static_cast<qsizetype>(index)]}});
        }
    });
    return started;
}

}
