/*
 * Turns the parsed query tree into SQLite expressions and the values bound to them. Translate
 * picks a method by the kind of expression and returns a Term, which pairs SQL or a constant with
 * its type and notes whether it is a condition or exact text. Constants stay values until ValueSql
 * writes them, because Reconcile may first change them to the type of what they meet. Runs of one
 * operator are carried along in Term::chain and written flat, so that brackets do not pile up.
 * Tables must be added before their fields are translated, and AllowTotals called before a total
 * is.
 */
#include "platform/database/Translator.h"

#include "platform/database/Conversion.h"
#include "platform/database/Lexer.h"
#include "platform/database/LikePattern.h"
#include "platform/database/Schema.h"

#include <QScopedValueRollback>

namespace vm::inline database::engine {
namespace {

/// The kinds of value that compare with each other.
enum class Family { Number, Date, Text };

Family FamilyOf(FieldType type)
{
    return type <= FieldType::Double ? Family::Number : type == FieldType::Date ? Family::Date : Family::Text;
}

bool Is(const Term& term, Family family)
{
    return term.type && FamilyOf(*term.type) == family;
}

Term ConstantTerm(const Value& value, bool isParameter = false)
{
    // Indexed by the alternative that the Value holds, so the entries must stay in the order of
    // Value::Data and match it in number. The first, for Null, has no type.
    static constexpr std::optional<FieldType> typeByAlternative[] = {
        std::nullopt,        FieldType::Boolean, FieldType::Long, FieldType::Double,
        FieldType::Currency, FieldType::Date,    FieldType::Text, FieldType::Currency};
    return {.type = typeByAlternative[value.Held().index()], .constant = value, .isParameter = isParameter};
}

Term ConditionTerm(const QString& sql)
{
    return {.sql = '(' + sql + ')', .type = FieldType::Boolean, .isCondition = true};
}

Term ComputedTerm(const QString& sql, FieldType type)
{
    // A computed text loses the collation of the columns in it and is given NOCASE, so that it
    // compares without regard to ASCII case. Money is rounded to four decimals.
    if (FamilyOf(type) == Family::Text)
        return {.sql = '(' + sql + ") COLLATE NOCASE", .type = type};
    return {.sql = type == FieldType::Currency ? "round(" + sql + ", 4)" : '(' + sql + ')', .type = type};
}

QString Described(const Term& term)
{
    if (term.field)
        return QStringLiteral("the field '%1'").arg(term.field->name);
    const QString family = Is(term, Family::Text) ? "text" : Is(term, Family::Date) ? "date" : "number";
    return term.constant ? QStringLiteral("the %1 '%2'").arg(family, term.constant->Text().left(60)) : "a " + family;
}

[[noreturn]] void ThrowMismatch(const QString& problem)
{
    throw DatabaseError(DatabaseError::TypeMismatch, QStringLiteral("Type mismatch in the query: %1.").arg(problem));
}

[[noreturn]] void ThrowMismatch(const Term& one, const Term& other)
{
    ThrowMismatch(QStringLiteral("%1 does not go with %2").arg(Described(one), Described(other)));
}

/// A parameter takes the type of what it meets; so does a quoted text that spells a value of that type.
void Adapt(Term& term, const Term& other)
{
    if (!term.constant || !term.type || !other.type)
        return;
    // A quoted text adapts to a field or a computed value but not to another constant: '5' = 5 is
    // a mismatch, while '5' beside a Long field is compared as a number.
    if (term.isParameter || (Is(term, Family::Text) && !other.constant)) {
        const auto adapted = ComparableWith(*other.type, *term.constant);
        if (!adapted || (adapted->IsNull() && !term.isParameter))
            ThrowMismatch(term, other);
        // The result no longer counts as a parameter, so the first typed operand settles it: in `?
        // IN (1, 'a')` a number given for the mark stays a number, and 'a' is then refused.
        term = ConstantTerm(*adapted);
    }
}

void Reconcile(Term& subject, Term& operand)
{
    Adapt(operand, subject);
    Adapt(subject, operand);
    if (subject.type && operand.type && FamilyOf(*subject.type) != FamilyOf(*operand.type))
        ThrowMismatch(operand, subject);
}

FieldType ArithmeticType(FieldType left, const QString& sign, FieldType right)
{
    const bool isDivision = sign == u"/";
    // An amount divided by a plain number stays an amount, but divided by an amount it is a ratio
    // and so a Double. In the other operations one amount makes the result an amount. Whole
    // numbers stay Long except in division, where 7 / 2 has to be 3.5.
    if (isDivision ? left == FieldType::Currency && right != left
                   : left == FieldType::Currency || right == FieldType::Currency)
        return FieldType::Currency;
    return !isDivision && left <= FieldType::Long && right <= FieldType::Long ? FieldType::Long : FieldType::Double;
}

QString CodeOf(FieldType type)
{
    return QString::number(static_cast<int>(type));
}

/// The most arguments that SQLite passes to a function.
constexpr qsizetype MostArguments = 127;

bool Continues(const Term& term, Term::Chain::Kind kind)
{
    return term.chain && term.chain->kind == kind;
}

/// A step of a chain whose SQL is infix, as `ComputedTerm` makes it.
Term Chained(Term::Chain::Kind kind, const QString& bare, FieldType type)
{
    Term term = ComputedTerm(bare, type);
    // The chain keeps the SQL without its outer brackets for the next step to append to. A long a
    // + b + c + d thus stays one bracketed row, where a new pair around each step would use up
    // SQLite's parser stack.
    term.chain = {kind, {bare}};
    return term;
}

}

Translator::Translator(const Parameters& parameters, int markCount) : m_parameters(parameters)
{
    if (std::ssize(parameters) != markCount)
        ThrowSyntax(QStringLiteral("it has %1 ? marks, but %2 values for them").arg(markCount).arg(parameters.size()));
}

// The alias, if given, replaces the table's own name: TableCalled then finds it by the alias
// alone. The address of `table` is kept, so it has to outlive the translator's use of it.
QString Translator::AddTable(const TableInfo& table, const QString& alias)
{
    const QString name = alias.isEmpty() ? table.name : alias;
    for (const KnownTable& known : m_tables) {
        if (known.name.compare(name, Qt::CaseInsensitive) == 0)
            ThrowSyntax(QStringLiteral("two of its tables are called '%1'").arg(name));
    }
    m_tables.push_back({&table, name});
    return SqlAlias(static_cast<int>(m_tables.size()) - 1);
}

int Translator::TableCalled(const QString& name) const
{
    for (int table = 0; table < std::ssize(m_tables); ++table) {
        if (m_tables[table].name.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    throw DatabaseError(DatabaseError::UnknownField, QStringLiteral("The query has no table '%1'.").arg(name));
}

Term Translator::Translate(const Expression& expression)
{
    switch (expression.kind) {
    case Expression::Constant:
        return ConstantTerm(expression.value);
    case Expression::Parameter:
        return ConstantTerm(m_parameters[expression.value.Integer()], true);
    case Expression::Field:
        return Field(expression);
    case Expression::Junction:
        return Junction(expression);
    case Expression::Not:
        return ConditionTerm("NOT " + ConditionSql(expression.operands[0]));
    case Expression::Comparison:
    case Expression::Between:
    case Expression::In:
        return Compared(expression);
    case Expression::IsNull:
        return ConditionTerm(ValueSql(Translate(expression.operands[0])) + " IS NULL");
    case Expression::Like:
        return Like(expression);
    case Expression::Arithmetic:
        return Arithmetic(expression);
    case Expression::Total:
        return Total(expression);
    }
    Q_UNREACHABLE();
}

Term Translator::FieldOf(int table, int position)
{
    const FieldInfo& field = m_tables[table].info->Field(position);
    Term term{.sql = VisibleSql(SqlAlias(table), field), .type = field.type, .field = &field, .table = table};
    // Notes the fields that stand outside any total. Total switches the flag off for its operand,
    // so SUM(a) + b notes b alone.
    if (m_allowsTotals)
        m_fieldsOutsideTotals.push_back(term);
    return term;
}

// An exact term is text, as vm_reckon or vm_sum returns it, and is cast so that SQLite compares it
// as a number. A condition is 1 in SQLite when true and is negated, so that it has the value -1 or
// 0.
QString Translator::ValueSql(const Term& term)
{
    if (term.constant)
        return BoundSql(*term.constant) + (Is(term, Family::Text) ? " COLLATE NOCASE" : "");
    if (term.isExact)
        return "CAST(" + term.sql + " AS REAL)";
    return term.isCondition ? "(-" + term.sql + ')' : term.sql;
}

QString Translator::ExactSql(const Term& term)
{
    // Leaves the digits uncast for vm_reckon, vm_sum and vm_average; a cast would round them to a
    // double first.
    return term.isExact && !term.constant ? term.sql : ValueSql(term);
}

QString Translator::ConditionSql(const Expression& expression)
{
    const Term term = Translate(expression);
    if (Is(term, Family::Text) || Is(term, Family::Date))
        ThrowMismatch(QStringLiteral("%1 is not a condition").arg(Described(term)));
    return term.isCondition ? term.sql : ValueSql(term);
}

QString Translator::StoredSql(const FieldInfo& field, const Expression& expression)
{
    const Term term = Translate(expression);
    const QString column = "t0." + Quoted(field.name);
    // A constant is converted here, before the statement runs; a computed value is known only row
    // by row and goes through vm_store. If the constant is merely the field's mask, the column is
    // set to itself and what is stored stays.
    if (term.constant)
        return IsMaskFor(field, *term.constant) ? column : BoundSql(StorableIn(field, *term.constant));
    if (field.secrecy != Secrecy::None)
        ThrowMismatch(QStringLiteral("the field '%1' is secret and cannot be computed").arg(field.name));
    return QStringLiteral("vm_store(%1, %2, %3, %4, %5, %6)")
        .arg(ValueSql(term), CodeOf(term.type.value_or(FieldType::Text)), BoundSql(field.name), CodeOf(field.type),
             QString::number(field.size), QString::number(field.required));
}

qsizetype Translator::Bind(const Value& value)
{
    m_bindings.push_back(value);
    // The size after the addition is the value's number counted from 1, as SQLite numbers its
    // parameters: the first value gets 1.
    return std::ssize(m_bindings);
}

void Translator::AllowTotals()
{
    m_allowsTotals = true;
}

Term Translator::Field(const Expression& expression)
{
    if (!expression.qualifier.isEmpty()) {
        const int table = TableCalled(expression.qualifier);
        return FieldOf(table, PositionIn(*m_tables[table].info, expression.text));
    }
    // The search goes on after a hit, because a second table with the same field makes the name
    // ambiguous.
    std::optional<Term> found;
    for (int table = 0; table < std::ssize(m_tables); ++table) {
        if (const auto position = m_tables[table].info->PositionOf(expression.text)) {
            if (found)
                ThrowSyntax(QStringLiteral("more than one of its tables has a field '%1'").arg(expression.text));
            found = FieldOf(table, *position);
        }
    }
    if (!found)
        throw DatabaseError(DatabaseError::UnknownField,
                            QStringLiteral("There is no field '%1'.").arg(expression.text));
    return *found;
}

Term Translator::Junction(const Expression& expression)
{
    QStringList conditions;
    for (const Expression& operand : expression.operands)
        conditions << ConditionSql(operand);
    return ConditionTerm(conditions.join(' ' + expression.text + ' '));
}

Term Translator::Compared(const Expression& expression)
{
    Term subject = Translate(expression.operands[0]);
    // Other programs leave an empty text in a field of any type where we store Null: a field may be compared with
    // it, whatever its type, and then it is its stored text that is compared.
    if (expression.kind == Expression::Comparison && (expression.text == u"=" || expression.text == u"<>") &&
        subject.field && subject.type && !Is(subject, Family::Text) && expression.operands.size() == 2) {
        if (const Term other = Translate(expression.operands[1]);
            other.constant && !other.isParameter && other.constant->Text().isEmpty() &&
            std::holds_alternative<QString>(other.constant->Held()))
            return ConditionTerm(subject.sql + ' ' + expression.text + " ''");
    }
    QStringList others;
    // An operand is written as soon as it is reconciled, but the subject only after the last one,
    // since each operand may still change it.
    for (const Expression& operand : std::span(expression.operands).subspan(1)) {
        Term other = Translate(operand);
        Reconcile(subject, other);
        others << ValueSql(other);
    }
    const QString sql = ValueSql(subject);
    if (expression.kind == Expression::In)
        return ConditionTerm(sql + " IN (" + others.join(',') + ')');
    if (Is(subject, Family::Date) && !subject.constant)
        return ConditionTerm(ToTheSecond(sql, expression, others));
    if (expression.kind == Expression::Between)
        return ConditionTerm(sql + " BETWEEN " + others[0] + " AND " + others[1]);
    return ConditionTerm(sql + ' ' + expression.text + ' ' + others[0]);
}

// A moment that another program stored with a fraction of a second lies within the second that it shows.
QString Translator::ToTheSecond(const QString& subject, const Expression& expression, const QStringList& others)
{
    // Take a stored 10:00:00.5, shown as 10:00:00. Compared with 10:00:00, > becomes >= 10:00:01
    // and leaves it out, while <= becomes < 10:00:01 and takes it in. BETWEEN treats its upper
    // bound like <=. The signs < and >= need no change for a bound on a whole second.
    const QString& sign = expression.text;
    if (expression.kind == Expression::Between)
        return QStringLiteral("%1 >= %2 AND %1 < %3").arg(subject, others[0], NextSecondSql(others[1]));
    if (sign == u"=")
        return SameSecondSql(subject, others[0]);
    if (sign == u"<>")
        return "NOT " + SameSecondSql(subject, others[0]);
    if (sign == u">")
        return subject + " >= " + NextSecondSql(others[0]);
    if (sign == u"<=")
        return subject + " < " + NextSecondSql(others[0]);
    return subject + ' ' + sign + ' ' + others[0];
}

Term Translator::Like(const Expression& expression)
{
    const Term subject = Translate(expression.operands[0]);
    const Term pattern = Translate(expression.operands[1]);
    const QString match = "vm_like(" + TextSql(subject) + ", " + TextSql(pattern) + ')';
    const QString prefix = pattern.constant ? LikePattern(pattern.constant->Text()).AsciiPrefix() : QString();
    if (prefix.isEmpty() || !subject.field || !IsTextual(subject.field->type))
        return ConditionTerm(match);

    // The range says nothing that the pattern does not, but an index can answer it.
    const QString beyond = prefix + QStringLiteral("\U0010FFFF\U0010FFFF");
    // With the prefix 'ab' the range runs from 'ab' up to 'ab' followed by two of the highest code
    // point, which sorts behind ordinary texts that begin with it. The match still decides; the
    // range only narrows the rows that it is asked about.
    return ConditionTerm(
        QStringLiteral("%1 >= %2 AND %1 < %3 AND %4").arg(subject.sql, BoundSql(prefix), BoundSql(beyond), match));
}

Term Translator::Arithmetic(const Expression& expression)
{
    Term left = Translate(expression.operands[0]);
    Term right = Translate(expression.operands[1]);
    const QString& sign = expression.text;
    // Comes before the type checks, since & joins values of any type. Null counts as empty text
    // here, while + on texts gives Null if either side is Null. The two therefore have separate
    // chains: in (a + b) & c the whole of a + b needs its own ifnull.
    if (sign == u"&") {
        const QString head =
            Continues(left, Term::Chain::Concatenated) ? left.chain->parts[0] : "ifnull(" + TextSql(left) + ", '')";
        return Chained(Term::Chain::Concatenated, head + " || ifnull(" + TextSql(right) + ", '')", FieldType::Text);
    }
    // Has to come before Reconcile, which refuses a date beside a number.
    if (Is(left, Family::Date) || Is(right, Family::Date))
        return DateArithmetic(left, sign, right);

    Reconcile(left, right);
    if (Is(left, Family::Text) || Is(right, Family::Text)) {
        if (sign != u"+")
            ThrowMismatch(QStringLiteral("%1 cannot be reckoned with").arg(Described(left.type ? left : right)));
        const QString head = Continues(left, Term::Chain::Joined) ? left.chain->parts[0] : ValueSql(left);
        return Chained(Term::Chain::Joined, head + " || " + ValueSql(right), FieldType::Text);
    }
    const FieldType type =
        ArithmeticType(left.type.value_or(FieldType::Long), sign, right.type.value_or(FieldType::Long));
    // Whole numbers SQLite adds and multiplies exactly; all else is worked exactly and rounded only where it is shown
    // or stored, as money and quantities are everywhere.
    if (type != FieldType::Long)
        return ExactArithmetic(left, sign, right, type);
    // Division does not get here, as its type is never Long. Sums and products are separate
    // chains, because in (a + b) * c the left side must keep its brackets.
    const Term::Chain::Kind kind = sign == u"*" ? Term::Chain::Product : Term::Chain::Sum;
    const QString head = Continues(left, kind) ? left.chain->parts[0] : ValueSql(left);
    return Chained(kind, head + ' ' + sign + ' ' + ValueSql(right), type);
}

Term Translator::ExactArithmetic(const Term& left, const QString& sign, const Term& right, FieldType type)
{
    QStringList arguments = Continues(left, Term::Chain::Reckoned) && left.chain->parts.size() < MostArguments - 1
                                ? left.chain->parts
                                : QStringList{ExactSql(left)};
    arguments << QString::number(QStringView(u"+-*/").indexOf(sign)) << ExactSql(right);
    return {.sql = "vm_reckon(" + arguments.join(", ") + ')',
            .type = type,
            .isExact = true,
            .chain = Term::Chain{Term::Chain::Reckoned, arguments}};
}

// Dates are reckoned in days.
Term Translator::DateArithmetic(const Term& left, const QString& sign, const Term& right)
{
    if (sign == u"+" && !Is(left, Family::Date))
        return DateArithmetic(right, sign, left);
    if (sign == u"-" && Is(left, Family::Date) && Is(right, Family::Date)) {
        // The .0 makes this a real division: noon less the midnight before it gives 0.5, where
        // 43200 / 86400 in whole numbers would give 0.
        return ComputedTerm(
            QStringLiteral("(unixepoch(%1) - unixepoch(%2)) / 86400.0").arg(ValueSql(left), ValueSql(right)),
            FieldType::Double);
    }
    if ((sign != u"+" && sign != u"-") || !Is(left, Family::Date) || !Is(right, Family::Number))
        ThrowMismatch(right, left);
    // Each is bound once, where it is a constant.
    const QString count = ValueSql(right);
    // In the chain a subtraction becomes the addition of a negative count, so vm_dated needs no
    // signs.
    const QString days = sign == u"+" ? count : "-(" + count + ')';
    if (!Continues(left, Term::Chain::Dated)) {
        const QString start = ValueSql(left);
        Term term = ComputedTerm(
            QStringLiteral("datetime(unixepoch(%1) %2 round(%3 * 86400), 'unixepoch')").arg(start, sign, count),
            FieldType::Date);
        term.chain = {Term::Chain::Dated, {"unixepoch(" + start + ')', days}};
        return term;
    }
    // A further day count goes into `vm_dated`, which reckons each in turn as the step above does.
    QStringList arguments =
        left.chain->parts.size() < MostArguments ? left.chain->parts : QStringList{"unixepoch(" + ValueSql(left) + ')'};
    arguments << days;
    // Built from the chain, not from the SQL of the left term: d + 1 - 2 becomes
    // vm_dated(unixepoch(d), 1, -(2)), with bound values in place of the numbers.
    Term term = ComputedTerm("datetime(vm_dated(" + arguments.join(", ") + "), 'unixepoch')", FieldType::Date);
    term.chain = {Term::Chain::Dated, arguments};
    return term;
}

Term Translator::Total(const Expression& expression)
{
    const QString& function = expression.text;
    if (!m_allowsTotals)
        ThrowSyntax(QStringLiteral("%1 cannot be used here").arg(function));
    m_hasTotals = true;
    if (expression.operands.empty())
        return ComputedTerm(QStringLiteral("COUNT(*)"), FieldType::Long);

    // Refuses a total inside a total and keeps FieldOf from noting the operand's fields. The guard
    // restores the flag when the method ends, also by an exception.
    const QScopedValueRollback inside(m_allowsTotals, false);
    const Term operand = Translate(expression.operands[0]);
    const FieldType type = operand.type.value_or(FieldType::Long);
    // These take dates and texts too, so they come before the check for numbers. MIN and MAX keep
    // the operand's type.
    if (function == u"COUNT" || function == u"MIN" || function == u"MAX") {
        const QString sql = function + '(' + ValueSql(operand) + ')';
        return ComputedTerm(sql, function == u"COUNT" ? FieldType::Long : type);
    }
    if (FamilyOf(type) != Family::Number)
        ThrowMismatch(QStringLiteral("%1 cannot be added up").arg(Described(operand)));
    // The Long stands for the count of rows: an average of amounts is an amount, one of whole
    // numbers a Double, and a sum of whole numbers stays Long.
    const FieldType totalType = ArithmeticType(type, function == u"AVG" ? "/" : "+", FieldType::Long);
    // Whole numbers the engine adds exactly; anything else is added exactly as it reads, and an average is that sum
    // divided once: added as doubles, the cents of a large sum drift, and rounded row by row, products are rounded
    // twice.
    if (totalType == FieldType::Long)
        return ComputedTerm("SUM(" + ValueSql(operand) + ')', totalType);
    return {.sql = (function == u"AVG" ? "vm_average(" : "vm_sum(") + ExactSql(operand) + ')',
            .type = totalType,
            .isExact = true};
}

QString Translator::TextSql(const Term& term)
{
    // Anything but text is passed with its type, since SQLite's own storage does not tell a
    // Boolean from a whole number, or a date from a text.
    if (!term.type || Is(term, Family::Text))
        return ValueSql(term);
    return "vm_text(" + ValueSql(term) + ", " + CodeOf(*term.type) + ')';
}

}
