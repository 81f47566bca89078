/*
 * Finds, inserts, changes and deletes single rows of one table. Lookups by key and by row id meet
 * in SelectWhere, which adds the connection's restriction, so a row outside it counts as absent.
 * Update and Delete look the row up that way first and then write by row id alone, so both steps
 * belong in one write scope of the connection, such as ChangeRow opens.
 */
#include "platform/database/Rows.h"

#include "platform/database/Conversion.h"

namespace vm::inline database::engine {

Rows::Rows(Connection& connection, const QString& table, Reach reach)
    : m_connection(connection), m_table(connection.Table(table)), m_reach(reach)
{
}

std::optional<Record> Rows::Find(const Key& key) const
{
    const auto row = SelectByKey(m_table->columnsSql, key);
    return row ? std::optional(row->Row(m_table->fields)) : std::nullopt;
}

std::optional<QString> Rows::ReadSecret(const Key& key, int position) const
{
    // The column is named directly instead of through `columnsSql`, so the answer is the text as
    // stored.
    const auto row = SelectByKey(Quoted(m_table->Field(position).name), key);
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

std::optional<qint64> Rows::RowIdOf(const Key& key) const
{
    const auto row = SelectByKey(QStringLiteral("_rowid_"), key);
    return row ? std::optional(row->Integer(0)) : std::nullopt;
}

qint64 Rows::Insert(const FieldValues& values)
{
    if (!values.empty()) {
        // Positions are sorted, so checking the lowest and the highest covers those between.
        // Without this, a position of 0 would hold `given` in place below, and all values would be
        // passed over in silence.
        m_table->Field(values.begin()->first);
        m_table->Field(values.rbegin()->first);
    }
    Statement insertion = m_connection.Sql().Prepare(m_table->insertSql);
    Key key;
    auto given = values.begin();
    for (int position = 1; position <= m_table->FieldCount(); ++position) {
        const FieldInfo& field = m_table->fields[position - 1];
        const Value* value = &m_table->defaults[position - 1];
        if (given != values.end() && given->first == position) {
            // A mask is not stored: the default stays in force, yet `given` still moves on.
            if (!IsMaskFor(field, given->second))
                value = &given->second;
            ++given;
        }
        // What is left unbound is Null, which an auto-number replaces.
        const Value stored = field.autoNumber ? ConvertFor(field, *value) : Storable(position, *value);
        if (position <= m_table->keyFieldCount)
            key.push_back(stored);
        if (!stored.IsNull())
            insertion.Bind(position, stored);
    }
    CheckKeyUnshared(key);
    insertion.Run();
    return m_table->autoNumberPosition != 0 ? m_connection.Sql().LastRowId() : 0;
}

bool Rows::Update(qint64 rowId, const FieldValues& values)
{
    FieldValues written;
    for (const auto& [position, value] : values) {
        // A mask that comes back unchanged leaves the stored value alone.
        if (!IsMaskFor(m_table->Field(position), value))
            written.emplace(position, Storable(position, value));
    }
    // This also tells whether the row exists, so it comes before the test for an empty change.
    if (!CheckRestOfRow(rowId, written))
        return false;
    if (written.empty())
        return true;
    // Key fields come first in the table, so the lowest written position tells whether the key
    // changes.
    if (written.begin()->first <= m_table->keyFieldCount) {
        QStringList columns;
        for (int position = 1; position <= m_table->keyFieldCount; ++position)
            columns << Quoted(m_table->Field(position).name);
        const auto stored = SelectByRowId(columns.join(','), rowId);
        Key key;
        for (int position = 1; stored && position <= m_table->keyFieldCount; ++position) {
            // The new key is put together from changed and stored parts. If only the second of two
            // key fields is written, the first is read from the row.
            const auto change = written.find(position);
            key.push_back(change != written.end() ? change->second
                                                  : stored->Column(position - 1, m_table->Field(position).type));
        }
        CheckKeyUnshared(key);
    }

    QStringList assignments;
    Parameters bound;
    for (auto& [position, value] : written) {
        assignments << Quoted(m_table->Field(position).name) + " = ?";
        // The values are moved out of `written`, so the key has to be checked before this.
        bound.push_back(std::move(value));
    }
    bound.emplace_back(rowId);
    m_connection.Sql().Run("UPDATE " + m_table->sqlName + " SET " + assignments.join(',') + " WHERE _rowid_ = ?",
                           bound);
    return true;
}

bool Rows::Delete(qint64 rowId)
{
    if (!SelectByRowId(QStringLiteral("1"), rowId))
        return false;
    // Row ids are retired before the row goes. Cursors know rows by these ids, and one handed out
    // again would make an old index mean another row.
    m_connection.Catalogue().RetireRowIds(m_connection.Sql(), *m_table);
    m_connection.Sql().Run("DELETE FROM " + m_table->sqlName + " WHERE _rowid_ = ?", {rowId});
    return true;
}

std::optional<Statement> Rows::SelectByKey(const QString& columns, const Key& key) const
{
    // Keys travel as a fixed number of texts, of which the spare ones are empty.
    const auto isSpare = [](const Value& value) { return value.Text().isEmpty(); };
    const int count = m_table->keyFieldCount;
    // For a key of two fields, five texts of which the last three are empty will do; one text, or
    // a filled third, will not. The length is tested first, as `begin() + count` needs that many
    // elements.
    if (count == 0 || std::ssize(key) < count || !std::all_of(key.begin() + count, key.end(), isSpare)) {
        throw DatabaseError(DatabaseError::Failed,
                            QStringLiteral("The key of the table '%1' has %2 fields, not %3.")
                                .arg(m_table->name, QString::number(count), QString::number(key.size())));
    }
    Parameters values;
    for (int position = 1; position <= count; ++position) {
        auto value = ComparableWith(m_table->Field(position).type, key[position - 1]);
        // A value that cannot be compared with the field's type matches no row, so the answer is
        // none and not an error.
        if (!value)
            return {};
        values.push_back(std::move(*value));
    }
    return SelectWhere(columns, m_table->keySql, std::move(values));
}

std::optional<Statement> Rows::SelectByRowId(const QString& columns, qint64 rowId) const
{
    return SelectWhere(columns, QStringLiteral("_rowid_ = ?1"), {rowId});
}

std::optional<Statement> Rows::SelectWhere(const QString& columns, QString condition, Parameters values) const
{
    if (const auto restriction = m_connection.RestrictionOf(*m_table, m_reach)) {
        // The owner is added first, so that the new size is its parameter number: after two key
        // values it is the third.
        values.emplace_back(restriction->owner);
        condition += " AND " + restriction->Sql(QStringLiteral("t0"), std::ssize(values));
    }
    Statement row = m_connection.Sql().Prepare(
        "SELECT " + columns + " FROM " + m_table->sqlName + " t0 WHERE " + condition, values);
    // The statement is returned standing on its row, so callers read columns without another step.
    if (!row.Step())
        return {};
    return row;
}

Value Rows::Storable(int position, const Value& value) const
{
    const FieldInfo& field = m_table->Field(position);
    Value stored = StorableIn(field, value);
    // The converted value is tested, not the given one. Key fields and auto-numbers refuse Null
    // whatever `required` says.
    if (stored.IsNull() && (position <= m_table->keyFieldCount || field.autoNumber))
        ThrowRequired(field);
    return stored;
}

void Rows::CheckKeyUnshared(const Key& key) const
{
    // A key with a Null in it, such as an auto-number not yet given, has nothing to compare. An
    // empty key comes from a table without key fields.
    if (key.empty() || std::ranges::any_of(key, &Value::IsNull))
        return;
    if (const auto holder = m_connection.PartnerHolding(m_table->name, key)) {
        throw DatabaseError(DatabaseError::DuplicateKey,
                            QStringLiteral("A record with the same key is stored in '%1'.").arg(*holder));
    }
}

bool Rows::CheckRestOfRow(qint64 rowId, const FieldValues& written) const
{
    // CASE needs at least one WHEN, and this one never applies. Positions start at 1, which leaves
    // 0 to mean that nothing is missing. If required fields 3 and 5 are not written and only 5 is
    // Null, the answer is 5.
    QString firstEmpty = QStringLiteral("CASE WHEN 0 THEN 0");
    for (int position = m_table->keyFieldCount + 1; position <= m_table->FieldCount(); ++position) {
        const FieldInfo& field = m_table->Field(position);
        if (field.required && !written.contains(position))
            firstEmpty += " WHEN " + Quoted(field.name) + " IS NULL THEN " + QString::number(position);
    }
    const auto row = SelectByRowId(firstEmpty + " ELSE 0 END", rowId);
    if (row && row->Integer(0) != 0)
        ThrowRequired(m_table->Field(static_cast<int>(row->Integer(0))));
    return row.has_value();
}

}
