/*
 * Holds a record's sub-rows in the grid while they are edited, and passes them as whole sets
 * between memory and the sub-table through LoadSubRows and SaveSubRows.
 */
#include "service/SubRowEditor.h"

namespace vm::service {

SubRowEditor::SubRowEditor(RecordWindow& window, const QString& table, Dialog dialog, NewRow newRow, Describe describe)
    : RowEditor(window, Named(new TableGrid, "TDBGrid1", "ItemList"),
                {.columns = table,
                 .dialog = std::move(dialog),
                 .newRow = std::move(newRow),
                 .shown =
                     [](const RecordValues& row) {
                         std::vector<Value> values;
                         for (const QString& text : row.Texts())
                             values.emplace_back(text);
                         return Record(std::move(values));
                     },
                 .describe = std::move(describe)}),
      m_table(table)
{
}

void SubRowEditor::Load(const Database& database, const Value& owner)
{
    // The former record's rows go first, also when this one's cannot be read.
    Replace({});
    // A record that has no key yet has no rows to read, so the grid stays empty.
    if (!owner.Text().trimmed().isEmpty())
        Replace(LoadSubRows(database, m_table, owner));
}

void SubRowEditor::Save(Database& database, const Value& owner, const Key& former) const
{
    // When a key changes from A to B, the empty list deletes the rows under A before they are
    // written under B. An empty `former` has nothing to clear.
    if (!former.empty() && former.front().Text() != owner.Text())
        SaveSubRows(database, m_table, former.front(), {});
    SaveSubRows(database, m_table, owner, Rows());
}

}
