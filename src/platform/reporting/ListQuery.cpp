/*
 * Joins the tables of one list of a layout into a single SELECT. The constructor builds the FROM
 * clause and the conditions that the layout itself sets; `Select` and `Restrict` then add columns
 * and conditions, and `Open` runs what has been gathered. Names in braces become SQL through
 * `NameSql` and `ExpressionSql`, which call each other for formula fields within formula fields.
 * Joins, conditions and formulas are tried on the database as they are added, so that an error can
 * be tied to its place in the layout.
 */
#include "platform/reporting/ListQuery.h"

#include "platform/database/Dialect.h"

#include <QRegularExpression>

namespace vm::inline reporting {
namespace {

constexpr int DeepestFormula = 8;
// A formula that names another twice doubles the text at each level, so the depth limit alone
// would not bound it.
constexpr qsizetype LongestExpression = 20'000;

bool SameName(const QString& one, const QString& other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

QString TablePart(const QString& name)
{
    return name.section('.', 0, 0);
}

/// Runs `work`, and gives an error of the database the place in the layout that caused it.
template <class Work>
auto At(const Origin& origin, const Work& work)
{
    try {
        return work();
    } catch (const DatabaseError& error) {
        using enum DatabaseError::Code;
        // Only these codes point to the layout's wording; other errors pass on unchanged.
        if (QList<int>{UnknownTable, UnknownField, Syntax, TypeMismatch}.contains(error.Number()))
            origin.Refuse(error.Text());
        throw;
    }
}

}

ListQuery::ListQuery(const Database& database, const ReportLayout& layout, const RowList& list)
    : m_database(database), m_layout(layout), m_list(list)
{
    // The main tables come first, because a section's tables link to them.
    for (const LinkedTable& table : layout.main.tables)
        AddTable(table);
    // Compared by address: `list` must be the layout's own object, not a copy, or the main tables
    // would be added twice.
    if (&list != &layout.main) {
        for (const LinkedTable& table : list.tables)
            AddTable(table);
    }
    // A section obeys the main condition as well as its own. For the main list the second entry is
    // empty, so its condition is not added twice.
    for (const LayoutText& where : {layout.main.where, &list == &layout.main ? LayoutText() : list.where}) {
        if (!where.text.isEmpty()) {
            m_conditions << ExpressionSql(where);
            TypeOf("Not " + m_conditions.back(), where.origin);
        }
    }
}

void ListQuery::AddTable(const LinkedTable& table)
{
    // Refuses both a first table with links and a later one without.
    if (m_sources.empty() != table.links.empty())
        table.origin.Refuse("every table but the layout's first needs a link to an earlier one.");

    At(table.origin, [&] {
        QStringList links;
        for (const auto& [field, partner] : table.links)
            links << Bracketed(table.alias) + '.' + Bracketed(field) + " = " + FieldSql(partner, table.origin);
        const QString named = Bracketed(table.name) + " AS " + Bracketed(table.alias);
        m_from += links.isEmpty()
                      ? " FROM " + named
                      : (table.isRequired ? " JOIN " : " LEFT JOIN ") + named + " ON " + links.join(" And ");
        m_sources.push_back({&table, m_database.Table(table.name)});
    });
    // Tries the join as it stands so far, so that a wrong link is blamed on the table just added.
    TypeOf("1", table.origin);
}

const ListQuery::Source* ListQuery::SourceCalled(const QString& alias) const
{
    const auto found = std::ranges::find_if(m_sources, [&](const Source& s) { return SameName(s.link->alias, alias); });
    return found == m_sources.end() ? nullptr : &*found;
}

// Of a field only the table is checked: "Orders.Nothing" passes here if Orders is linked, and
// `FieldSql` refuses it.
bool ListQuery::Knows(const QString& name) const
{
    return name.startsWith('@') ? m_layout.formulas.contains(name.mid(1).toCaseFolded())
                                : SourceCalled(TablePart(name)) != nullptr;
}

QString ListQuery::FieldSql(const QString& name, const Origin& origin) const
{
    const Source* source = SourceCalled(TablePart(name));
    if (!source)
        origin.Refuse(QString("'%1' names none of the tables that are linked here.").arg(name));
    // Everything after the first dot is the field, so "Orders.Net.Total" looks for "Net.Total" in
    // Orders.
    const auto position = name.contains('.') ? source->info.PositionOf(name.section('.', 1)) : 1;
    if (!position)
        origin.Refuse(QString("there is no field '%1'.").arg(name));
    return Bracketed(source->link->alias) + '.' + Bracketed(source->info.Field(*position).name);
}

QString ListQuery::NameSql(const QString& name, const Origin& origin, int depth) const
{
    if (!name.startsWith('@'))
        return FieldSql(name, origin);
    if (!Knows(name))
        origin.Refuse(QString("there is no formula field '%1'.").arg(name));
    // No list of visited formulas is kept; a circle ends here. Nine nested formula fields, at
    // depths 0 to 8, pass, and a tenth is refused.
    if (depth > DeepestFormula)
        origin.Refuse(QString("the formula field '%1' depends on itself.").arg(name));

    const LayoutText formula = m_layout.formulas[name.mid(1).toCaseFolded()];
    const QString sql = ExpressionSql(formula, depth + 1);
    // Tried on its own, so that an error is reported at this formula and not at the one that uses
    // it.
    TypeOf(sql, formula.origin);
    return sql;
}

QString ListQuery::ExpressionSql(const LayoutText& expression, int depth) const
{
    // Quoted texts are matched too, so that braces in them are passed over.
    static const QRegularExpression reference(R"("[^"]*"|'[^']*'|\{([^{}]*)\})");
    QString sql;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : reference.globalMatch(expression.text)) {
        // `done` stays put, so the quoted text is copied with the next stretch.
        if (!match.hasCaptured(1))
            continue;
        sql += expression.text.sliced(done, match.capturedStart() - done);
        sql += NameSql(match.captured(1), expression.origin, depth);
        done = match.capturedEnd();
        if (sql.size() > LongestExpression)
            expression.origin.Refuse("the formula is too long.");
    }
    // The parentheses keep a formula whole where it is inserted: with @Gross as `a + b`, `{@Gross}
    // * 2` becomes `((a + b) * 2)`.
    return '(' + sql + expression.text.sliced(done) + ')';
}

FieldType ListQuery::TypeOf(const QString& sql, const Origin& origin) const
{
    return At(origin, [&] {
        // TOP 0 fetches no rows, yet the result still tells the type of its field.
        const RecordSet none = m_database.Select("SELECT TOP 0 " + sql + m_from + " WHERE " + sql + " Is Null");
        return none.Fields().front().type;
    });
}

int ListQuery::Select(const QString& name, const Origin& origin)
{
    const QString sql = NameSql(name, origin);
    if (!m_columns.contains(sql))
        m_columns << sql;
    // Positions count from 1, and the constant "1" holds the first, so the first name selected
    // gets 2. Names with the same SQL share a column.
    return static_cast<int>(m_columns.indexOf(sql)) + 1;
}

/// The field of the main tables to which a section's first table links `field`; else `field` itself.
QString ListQuery::PartnerOf(const QString& field) const
{
    for (const RowList& section : m_layout.sections) {
        const LinkedTable& table = section.tables.front();
        for (const auto& [own, partner] : table.links) {
            if (SameName(field, table.alias + '.' + own))
                return partner;
        }
    }
    return field;
}

void ListQuery::Restrict(const Criterion& criterion)
{
    const QString field = PartnerOf(criterion.field);
    const Source* source = SourceCalled(TablePart(field));
    // `Knows` would let a missing field of a linked table pass, so its position is looked up here.
    if (source ? !source->info.PositionOf(field.section('.', 1)) : !Knows(field)) {
        throw DatabaseError(SelectionMalformed, QString("The selection names {%1}, which the layout %2 does not have.")
                                                    .arg(criterion.field, m_list.tables.front().origin.file));
    }
    const QString subject = NameSql(field, {});
    m_conditions << ConditionOf(criterion, subject, TypeOf(subject, {}), m_parameters);
}

QString ListQuery::OrderBy() const
{
    QStringList terms;
    const auto add = [&](const SortField& sort) {
        terms << NameSql(sort.field.text, sort.field.origin) + (sort.isDescending ? " DESC" : "");
    };
    // Groups sort before the other fields: a group ends where its field changes, so its rows must
    // be adjacent.
    for (const RowGroup& group : m_list.groups)
        add(group.by);
    std::ranges::for_each(m_list.sort, add);
    return terms.isEmpty() ? QString() : " ORDER BY " + terms.join(", ");
}

RecordSet ListQuery::Open(Reach reach) const
{
    // The initial "1" and "True" keep both lists from being empty, so a query without columns or
    // conditions is still valid.
    return m_database.Select("SELECT " + m_columns.join(", ") + m_from + " WHERE " + m_conditions.join(" And ") +
                                 OrderBy(),
                             m_parameters, reach);
}

}
