/*
 * Turns parsed statements into SQL for SQLite together with the values to bind. SelectTranslation
 * fills a Query with parts from which several statements are put together: the rows in their
 * order, the same rows looked up again by their row ids, and a scan in batches. Parameters are
 * numbered, and the ids come after the statement's own bindings, so the translation must be
 * finished before those numbers are given out. The own-row condition of a table goes into selects,
 * row tests and changes alike.
 */
#include "platform/database/Query.h"

#include "platform/database/Lexer.h"
#include "platform/database/Translator.h"

namespace vm::inline database::engine {
namespace {

// Gives an empty text for no parts, so callers can append the result without asking first.
QString Clause(const char* keyword, const QStringList& parts, const char* separator)
{
    return parts.isEmpty() ? QString() : keyword + parts.join(QLatin1String(separator));
}

/// The own-row condition of a table, if it has one.
QStringList OwnRows(const Connection& connection, Translator& translator, const TableInfo& table, int number,
                    Reach reach)
{
    const auto restriction = connection.RestrictionOf(table, reach);
    if (!restriction)
        return {};
    // The number must be the table's place in the order of AddTable, as the alias is made from it.
    return {restriction->Sql(Translator::SqlAlias(number), translator.Bind(restriction->owner))};
}

/// `column1` is a row's place in `ids`, and its ids follow.
QString FromIds(size_t bindingCount, int width)
{
    // With 2 bindings and a width of 2 the rows are (0,?3,?4),(1,?5,?6) and so on. Their count is
    // fixed, so one prepared statement serves any smaller number of ids; BindIds fills the rest.
    QStringList rows;
    for (int place = 0; place < RowsAtATime; ++place) {
        QString row = QString::number(place);
        for (int column = 0; column < width; ++column)
            row += ",?" + QString::number(++bindingCount);
        rows << row;
    }
    return " FROM (VALUES (" + rows.join("),(") + ")) ids";
}

class SelectTranslation {
public:
    SelectTranslation(Connection& connection, const SelectSyntax& syntax, const Parameters& parameters, Reach reach)
        : m_connection(connection), m_syntax(syntax), m_translator(parameters, syntax.parameterCount)
    {
        m_query.reach = reach;
    }

    Query Run();

private:
    struct Source {
        std::shared_ptr<const StoredTable> table;
        bool isLeftJoined;
        QStringList ownRows;
    };

    QString FromAndWhere();
    QString GroupBy();
    void AddColumns(const SelectedColumn& column);
    void AddColumn(const Term& term, const QString& alias);
    QString OrderBy();
    QString OrderTerm(const Expression& expression);
    QStringList TieBreakers(const QStringList& terms) const;
    QString JoinsByIds() const;
    void CheckGrouping() const;
    bool IsGrouped() const { return !m_groups.isEmpty() || m_translator.HasTotals(); }
    // Such a row stands for no single row of a table, so it has no ids. The answer is final only
    // when all parts that can hold a total are translated.
    bool IsDerived() const { return m_syntax.isDistinct || IsGrouped(); }

    Connection& m_connection;
    // Only referred to, so the syntax must outlive this object.
    const SelectSyntax& m_syntax;
    Translator m_translator;
    std::vector<Source> m_sources;
    /// The columns as ORDER BY and DISTINCT take them, and as the statement selects them.
    QStringList m_columns;
    QStringList m_shown;
    QStringList m_aliases;
    QStringList m_groups;
    QString m_from;
    QStringList m_where;
    Query m_query;
};

Query SelectTranslation::Run()
{
    // The order of these calls matters. The tables must be known before any field is translated,
    // joins, WHERE and GROUP BY come before totals are allowed, and ORDER BY needs the finished
    // columns for its numbers and aliases.
    m_query.bodySql = FromAndWhere();
    m_query.bodySql += GroupBy();
    m_translator.AllowTotals();
    for (const SelectedColumn& column : m_syntax.columns)
        AddColumns(column);
    if (m_syntax.having)
        m_query.bodySql += " HAVING " + m_translator.ConditionSql(*m_syntax.having);
    m_query.bodySql += OrderBy();
    // Comes after all translating, so that fields used only in HAVING or ORDER BY are checked too.
    CheckGrouping();

    m_query.tableName = m_sources.front().table->name;
    m_query.tableAlias = m_syntax.tables.front().alias;
    m_query.top = m_syntax.top;
    m_query.columnsSql = (m_syntax.isDistinct ? "DISTINCT " : "") + m_shown.join(',');
    m_query.bindings = m_translator.Bindings();
    // One id for each table, in the order of the statement; idCount stays 0 for derived rows.
    if (!IsDerived()) {
        QStringList ids;
        for (; m_query.idCount < std::ssize(m_sources); ++m_query.idCount)
            ids << Translator::SqlAlias(m_query.idCount) + "._rowid_";
        m_query.idsSql = ids.join(',');
        m_query.joinsByIdsSql = JoinsByIds();
    }
    // A scan goes on from the last row id seen instead of skipping rows, and gives them in row id
    // order, not in the statement's. That needs a single table, and no TOP, which would pick its
    // rows by the statement's order. With 2 bindings the last id is ?3.
    if (!IsDerived() && m_sources.size() == 1 && !m_syntax.top) {
        const QString rowId = Translator::SqlAlias(0) + "._rowid_";
        const QString after = rowId + " > ?" + QString::number(m_query.bindings.size() + 1);
        m_query.scanSql = "SELECT " + m_query.columnsSql + ',' + rowId + m_from +
                          Clause(" WHERE ", m_where + QStringList{after}, " AND ") + " ORDER BY " + rowId + " LIMIT " +
                          QString::number(ScanBatch);
    }
    // Moves the result out of the member, so Run is good for one call.
    return std::move(m_query);
}

QString SelectTranslation::FromAndWhere()
{
    QString from;
    QStringList where;
    for (const TableReference& reference : m_syntax.tables) {
        const int number = static_cast<int>(m_sources.size());
        const auto table = m_connection.Table(reference.name);
        const char* keyword = number == 0 ? " FROM " : reference.isLeftJoined ? " LEFT JOIN " : " JOIN ";
        const QString joinSql = keyword + table->sqlName + ' ' + m_translator.AddTable(*table, reference.alias);
        m_sources.push_back(
            {table, reference.isLeftJoined, OwnRows(m_connection, m_translator, *table, number, m_query.reach)});

        // In ON, the restriction makes another's row a missing one; in WHERE it would drop the left row with it.
        QStringList on;
        (reference.isLeftJoined ? on : where) << m_sources.back().ownRows;
        // Translated when the tables up to this one have been added and the later ones have not.
        if (reference.joinCondition)
            on << m_translator.ConditionSql(*reference.joinCondition);
        from += joinSql + Clause(" ON ", on, " AND ");
    }
    if (m_syntax.where)
        where << m_translator.ConditionSql(*m_syntax.where);
    // Kept apart from the joined text, as the scan adds a condition of its own and leaves out
    // ORDER BY.
    m_from = from;
    m_where = where;
    return from + Clause(" WHERE ", where, " AND ");
}

QString SelectTranslation::GroupBy()
{
    for (const Expression& expression : m_syntax.groupBy)
        m_groups << m_translator.ValueSql(m_translator.Translate(expression));
    return Clause(" GROUP BY ", m_groups, ",");
}

void SelectTranslation::AddColumns(const SelectedColumn& column)
{
    if (column.expression)
        return AddColumn(m_translator.Translate(*column.expression), column.name);
    for (int table = 0; table < std::ssize(m_sources); ++table) {
        // An empty name is a plain "*" and takes the fields of all tables; otherwise just the
        // named table's are added.
        if (!column.name.isEmpty() && m_translator.TableCalled(column.name) != table)
            continue;
        for (int position = 1; position <= m_sources[table].table->FieldCount(); ++position)
            AddColumn(m_translator.FieldOf(table, position), {});
    }
}

void SelectTranslation::AddColumn(const Term& term, const QString& alias)
{
    // This method adds one entry to each of the column lists, so a position means the same column
    // in all of them. The size is already raised when the name is made: the third column, if it is
    // no field, is called Expr3.
    m_columns << m_translator.ValueSql(term);
    // An amount worked exactly comes with every digit, to be rounded once where it is shown.
    const bool isExact = term.isExact && term.type == FieldType::Currency;
    m_shown << (isExact ? m_translator.ExactSql(term) : m_columns.back());
    m_aliases << alias;
    FieldInfo field = term.field ? *term.field
                                 : FieldInfo{.name = "Expr" + QString::number(m_columns.size()),
                                             .type = term.type.value_or(FieldType::Text),
                                             .isExactAmount = isExact};
    // Taken before an alias replaces the name, and left empty for expressions and for fields of
    // joined tables.
    m_query.storedNames << (term.field && term.table == 0 ? field.name : QString());
    if (!alias.isEmpty())
        field.name = alias;
    m_query.fields.push_back(std::move(field));
}

QString SelectTranslation::OrderBy()
{
    QStringList terms;
    QStringList directed;
    QString direction;
    for (const Ordering& ordering : m_syntax.orderBy) {
        terms << OrderTerm(ordering.expression);
        direction = ordering.isDescending ? QStringLiteral(" DESC") : QString();
        directed << terms.back() + direction;
    }
    // The added terms take the direction of the last one given, so that an index can be read in
    // one go: "a, b DESC" goes on with "t0._rowid_ DESC". A term already there is not repeated.
    for (const QString& term : TieBreakers(terms)) {
        if (!terms.contains(term))
            directed << term + direction;
    }
    return Clause(" ORDER BY ", directed, ",");
}

QString SelectTranslation::OrderTerm(const Expression& expression)
{
    if (expression.kind == Expression::Constant) {
        // A whole number is the place of a column, counted from 1; other constants and places out
        // of range are refused.
        const auto* number = std::get_if<qint64>(&expression.value.Held());
        if (!number || *number < 1 || *number > m_columns.size())
            ThrowSyntax(QStringLiteral("there is no column %1 to order by").arg(expression.value.Text()));
        return m_columns[*number - 1];
    }
    if (expression.kind == Expression::Field && expression.qualifier.isEmpty()) {
        // An alias wins over a field of the same name, unless the field is written with its table.
        // Columns without an alias never match, as the parser refuses empty names.
        for (qsizetype column = 0; column < m_aliases.size(); ++column) {
            if (m_aliases[column].compare(expression.text, Qt::CaseInsensitive) == 0)
                return m_columns[column];
        }
    }
    return m_translator.ValueSql(m_translator.Translate(expression));
}

/// Makes the order total, in a way that an index on the ordered fields already gives: the key's index goes on with
/// the rest of the key, any other with the row id.
QStringList SelectTranslation::TieBreakers(const QStringList& terms) const
{
    // Rows of a DISTINCT differ in some column and groups in some grouped expression, so these
    // suffice. Totals without GROUP BY give one row and need no order.
    if (IsDerived())
        return m_syntax.isDistinct ? m_columns : m_groups;

    QStringList tieBreakers;
    for (int number = 0; number < std::ssize(m_sources); ++number) {
        const StoredTable& table = *m_sources[number].table;
        const QString alias = Translator::SqlAlias(number);
        // With a key of a and b, ordering by a goes on with b, while ordering by c goes on with
        // the row id. The terms are compared as SQL text, so both sides must write a field alike.
        const bool followsKey = number > 0 || terms.isEmpty() || terms.front() == VisibleSql(alias, table.Field(1));
        if (table.keyFieldCount == 0 || !followsKey) {
            tieBreakers << alias + "._rowid_";
            continue;
        }
        for (int position = 1; position <= table.keyFieldCount; ++position)
            tieBreakers << VisibleSql(alias, table.Field(position));
    }
    return tieBreakers;
}

/// Leaves out the statement's own conditions, so that a row stays in its set when it is edited.
QString SelectTranslation::JoinsByIds() const
{
    QString joins;
    for (int number = 0; number < std::ssize(m_sources); ++number) {
        const Source& source = m_sources[number];
        const QString alias = Translator::SqlAlias(number);
        // SQLite names the columns of VALUES column1, column2 and so on; the first is the place,
        // so table 0 has its id in column2. A Null id equals nothing: it drops the row, or leaves
        // a left-joined table's fields Null.
        const QString hasId = alias + "._rowid_ = ids.column" + QString::number(number + 2);
        joins += (source.isLeftJoined ? " LEFT JOIN " : " CROSS JOIN ") + source.table->sqlName + ' ' + alias +
                 " NOT INDEXED" + Clause(" ON ", QStringList{hasId} + source.ownRows, " AND ");
    }
    return joins;
}

void SelectTranslation::CheckGrouping() const
{
    if (!IsGrouped())
        return;
    for (const Term& term : m_translator.FieldsOutsideTotals()) {
        if (std::ranges::none_of(m_groups, [&](const QString& group) { return group.contains(term.sql); }))
            ThrowSyntax(QStringLiteral("the field '%1' is neither grouped nor totalled").arg(term.field->name));
    }
}

}

void BindIds(Statement& statement, size_t bindingCount, std::span<const qint64> ids, int width)
{
    statement.Rewind();
    // Ids lie row after row, `width` to each. With 2 bindings the first goes to ?3. Places without
    // an id get an empty value, which also clears what an earlier, fuller call left there.
    for (qsizetype index = 0; index < RowsAtATime * width; ++index)
        statement.Bind(static_cast<int>(bindingCount + index) + 1, index < std::ssize(ids) ? ids[index] : Value());
}

QString Query::SqlByIds() const
{
    return "SELECT " + columnsSql + ",ids.column1" + FromIds(bindings.size(), idCount) + joinsByIdsSql;
}

QString Query::Sql(const QString& what, std::optional<qint64> limit) const
{
    // The smaller one counts: a TOP of 10 with a limit of 50 gives 10. Without either there is no
    // LIMIT.
    if (top)
        limit = std::min(*top, limit.value_or(*top));
    return "SELECT " + what + bodySql + (limit ? " LIMIT " + QString::number(*limit) : QString());
}

Query TranslateSelect(Connection& connection, const QString& source, const Parameters& parameters, Reach reach)
{
    // Must stay one expression: the parsed syntax is a temporary that the translation only refers
    // to, and it lives until Run has returned.
    return SelectTranslation(connection, ParseSource(source), parameters, reach).Run();
}

BoundSql TranslateRowTest(Connection& connection, const Query& query, const QString& condition,
                          const Parameters& parameters)
{
    const ConditionSyntax syntax = ParseCondition(condition);
    const auto table = connection.Table(query.tableName);
    Translator translator(parameters, syntax.parameterCount);
    translator.AddTable(*table, query.tableAlias);
    // Conditions are translated ahead of the text below, because the ids are numbered after their
    // bindings. The result holds the places of those ids whose rows meet the condition.
    QStringList where = OwnRows(connection, translator, *table, 0, query.reach);
    where << translator.ConditionSql(syntax.expression);
    where << QStringLiteral("t0._rowid_ = ids.column2");
    return {"SELECT ids.column1" + FromIds(translator.Bindings().size(), 1) + " CROSS JOIN " + table->sqlName +
                " t0 NOT INDEXED" + Clause(" WHERE ", where, " AND "),
            translator.Bindings()};
}

qint64 RunChange(Connection& connection, const QString& statement, const Parameters& parameters, Reach reach)
{
    const ChangeSyntax syntax = ParseChange(statement);
    const auto table = connection.Table(syntax.table.name);
    Translator translator(parameters, syntax.parameterCount);
    const QString target = table->sqlName + " AS " + translator.AddTable(*table, syntax.table.alias);

    QStringList assignments;
    for (const Assignment& assignment : syntax.assignments) {
        // The parser makes nothing but fields of the targets, so there is a field to refer to.
        const FieldInfo& field = *translator.Translate(assignment.field).field;
        // The name stands without the alias, as SQLite allows none on the left side of SET.
        assignments << Quoted(field.name) + " = " + translator.StoredSql(field, assignment.value);
    }
    // Keeps the change to the rows within reach, whatever the statement's own condition says.
    QStringList where = OwnRows(connection, translator, *table, 0, reach);
    if (syntax.where)
        where << translator.ConditionSql(*syntax.where);

    // No assignments means a delete. This runs ahead of the delete itself, before it is known
    // whether any row matches.
    if (assignments.isEmpty())
        connection.Catalogue().RetireRowIds(connection.Sql(), *table);
    const QString action =
        assignments.isEmpty() ? "DELETE FROM " + target : "UPDATE " + target + Clause(" SET ", assignments, ",");
    return connection.Sql().Run(action + Clause(" WHERE ", where, " AND "), translator.Bindings());
}

}
