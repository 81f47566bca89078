/*
 * Builds query text from names, values and typed conditions, and reads table names, dates and date
 * bounds back out of such text. Names and literals are quoted to suit the Lexer's reading rules,
 * so the two must change together. CheckedCondition and BoundsOf both start from ParseCondition:
 * the first has the Translator check the parsed tree and writes it out again through Written, the
 * second walks the tree with Narrow.
 */
#include "platform/database/Dialect.h"

#include "platform/database/Conversion.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Lexer.h"
#include "platform/database/Translator.h"

#include <QLocale>

namespace vm::inline database {
namespace {

using engine::Expression;
using engine::Token;

/// Which chain of like operations an expression is a step of; 0 for none.
int ChainOf(const Expression& expression)
{
    if (expression.kind != Expression::Arithmetic)
        return 0;
    return expression.text == u"&" ? 1 : expression.text == u"+" || expression.text == u"-" ? 2 : 3;
}

/// A checked condition as text again, with parentheses around everything but its fields and values. A chain of like
/// operations reads from the left, so it is bracketed whole, and is no deeper than it was typed.
QString Written(const Expression& expression)
{
    QStringList operands;
    for (const Expression& operand : expression.operands)
        operands << Written(operand);
    // The left operand arrives with its own parentheses, which are dropped when it belongs to the
    // same chain: a - b - c becomes ([a] - [b] - [c]). The right operand must keep them, since a -
    // (b - c) has another value.
    if (ChainOf(expression) != 0 && ChainOf(expression.operands[0]) == ChainOf(expression))
        operands[0] = operands[0].sliced(1, operands[0].size() - 2);
    switch (expression.kind) {
    case Expression::Constant:
        return Literal(expression.value);
    case Expression::Field:
        return (expression.qualifier.isEmpty() ? QString() : Bracketed(expression.qualifier) + '.') +
               Bracketed(expression.text);
    case Expression::Not:
        return "(Not " + operands[0] + ')';
    case Expression::Between:
        return '(' + operands[0] + " Between " + operands[1] + " And " + operands[2] + ')';
    case Expression::In:
        return '(' + operands[0] + " In (" + operands.sliced(1).join(", ") + "))";
    case Expression::IsNull:
        return '(' + operands[0] + " Is Null)";
    case Expression::Like:
        return '(' + operands.join(" Like ") + ')';
    default:
        return '(' + operands.join(' ' + expression.text + ' ') + ')';
    }
}

}

// The keyword must end where a word ends, so a table named Selections is a name, while
// SELECT[Name] starts a statement.
bool IsSelect(QStringView source)
{
    constexpr QStringView keyword = u"SELECT";
    source = source.trimmed();
    return source.startsWith(keyword, Qt::CaseInsensitive) &&
           (source.size() == keyword.size() || !engine::IsWordCharacter(source[keyword.size()]));
}

QString TableNameFromSQL(const QString& source)
{
    if (!IsSelect(source))
        return source;
    engine::Lexer lexer(source);
    Token token;
    do
        token = lexer.Next();
    while (token.kind != Token::End && !token.Is(u"FROM"));
    // Skips the parentheses that nested joins put before their first table, as in FROM ((a INNER
    // JOIN b. If the text ran out before FROM, the token here is End again and the check below
    // throws.
    do
        token = lexer.Next();
    while (token.Is(u"("));
    if (token.kind != Token::Word && token.kind != Token::BracketedName)
        engine::ThrowSyntax(QStringLiteral("it names no table"));
    return token.text;
}

QString Bracketed(const QString& name)
{
    // The Lexer ends a bracketed name at the first "]" and knows no escape for it, so such a name
    // would be cut short and its remainder read as query text.
    if (name.isEmpty() || name.contains(']'))
        throw DatabaseError(DatabaseError::Syntax, QStringLiteral("'%1' cannot be used as a name.").arg(name));
    return '[' + name + ']';
}

QString Literal(const Value& value)
{
    const Value::Data& held = value.Held();
    if (value.IsNull())
        return QStringLiteral("Null");
    if (const auto* truth = std::get_if<bool>(&held))
        return *truth ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* number = std::get_if<double>(&held)) {
        // A whole one keeps its point, so that it reads back as a double rather than a whole number.
        const QString text = QString::number(*number, 'g', QLocale::FloatingPointShortest);
        // 2 gains a point and becomes 2.0, while 0.5 and 1e+20 stay as they are. The "n" matches
        // inf and nan.
        static const QRegularExpression notWhole("[.eEn]");
        return text.contains(notWhole) ? text : text + ".0";
    }
    if (const auto* moment = std::get_if<Moment>(&held))
        return '#' + QString::fromLatin1(engine::StoredForm(*moment)) + '#';
    // Lexer::TakeText folds a doubled quote back into one, so O'Brien is written as 'O''Brien'.
    if (std::holds_alternative<QString>(held))
        return '\'' + value.Text().replace('\'', QStringLiteral("''")) + '\'';
    return value.Text();
}

bool DateLiteral::IsMonthFirst() const
{
    return engine::IsMonthFirstDate(text);
}

// The text is copied in pieces, and `copied` marks how far the result has got. A rewritten date
// adds everything through its opening mark, then the new text, and leaves `copied` on the closing
// mark, which goes out with the next piece. Quoted texts and bracketed names are jumped over
// whole, so a "#" inside them starts no date. A mark without a partner ends the scan, and the
// remainder is kept unchanged.
QString WithDatesWritten(const QString& text, const std::function<QString(const DateLiteral&)>& write)
{
    QString written;
    qsizetype copied = 0;
    for (qsizetype place = 0; place < text.size(); ++place) {
        const QChar mark = text[place];
        const QChar close = mark == u'[' ? u']' : mark;
        if (!QStringView(u"['\"#").contains(mark))
            continue;
        const qsizetype end = text.indexOf(close, place + 1);
        if (end < 0)
            break;
        // A quote doubled inside a text is part of it; reading on from the second finds the end all the same.
        if (mark == u'#') {
            const QString literal = text.sliced(place + 1, end - place - 1).trimmed();
            if (const auto moment = engine::ReadDateLiteral(literal)) {
                written += text.sliced(copied, place + 1 - copied) + write({literal, *moment});
                copied = end;
            }
        }
        place = end;
    }
    return written + text.sliced(copied);
}

QString WithLocaleFreeDates(const QString& text)
{
    return WithDatesWritten(text, [](const DateLiteral& date) {
        if (date.IsMonthFirst())
            return date.text;
        const QString stored = QString::fromLatin1(engine::StoredForm(date.moment));
        return date.moment.Time() == QTime(0, 0) ? stored.left(10) : stored;
    });
}

QString EscapeLike(const QString& text)
{
    QString pattern;
    for (const QChar character : text) {
        // Brackets make a set of one character, so 50* becomes 50[*]. A closing bracket is left
        // bare, as it has a meaning only after an opening one.
        if (QStringView(u"*?#[").contains(character))
            pattern.append('[').append(character).append(']');
        else
            pattern.append(character);
    }
    return pattern;
}

QString HasNoValue(const QString& field)
{
    return "(" + field + " Is Null OR " + field + " = '')";
}

// For a Null field HasNoValue is true although its comparison with '' is unknown, so NOT gives a
// plain false here.
QString HasValue(const QString& field)
{
    return "(NOT " + HasNoValue(field) + ")";
}

QString HasNoValueOrZero(const QString& field)
{
    // A text constant compares with a number field as the number that it reads as.
    return "(" + HasNoValue(field) + " OR " + field + " = '0')";
}

// The SQL from ConditionSql is discarded; the call is there for the errors it throws when the
// condition does not fit the table. The answer is written from the parsed tree, so the grouping no
// longer depends on the precedence: under OrFirst, a And b Or c comes back as ([a] And ([b] Or
// [c])).
QString CheckedCondition(const TableInfo& table, const QString& criteria, Precedence precedence)
{
    const engine::ConditionSyntax syntax = engine::ParseCondition(criteria, precedence);
    const Parameters none;
    engine::Translator translator(none, syntax.parameterCount);
    translator.AddTable(table, {});
    translator.ConditionSql(syntax.expression);
    const QString written = Written(syntax.expression);
    // Written puts no parentheses around a lone field or constant, so they are added here: Active
    // becomes ([Active]).
    return syntax.expression.operands.empty() ? '(' + written + ')' : written;
}

namespace {

bool IsField(const Expression& expression, const QString& field)
{
    return expression.kind == Expression::Field && expression.text.compare(field, Qt::CaseInsensitive) == 0;
}

// Anything but a date constant gives none, which `raise` and `lower` ignore.
std::optional<Moment> DateOf(const Expression& expression)
{
    return expression.kind == Expression::Constant ? expression.value.When() : std::nullopt;
}

// Descends into And, whose operands must all hold, but not into Or. Bounds only move inwards:
// after a lowest date of 2027-01-01, a lower limit of 2027-03-01 replaces it, and an earlier one
// changes nothing. "Greater" and "greater or equal" give the same bound, so a bound can be a date
// that the condition itself excludes.
void Narrow(const Expression& expression, const QString& field, DateBounds& bounds)
{
    const auto raise = [&](std::optional<Moment> date) {
        if (date && (!bounds.lowest || *date > *bounds.lowest))
            bounds.lowest = date;
    };
    const auto lower = [&](std::optional<Moment> date) {
        if (date && (!bounds.highest || *date < *bounds.highest))
            bounds.highest = date;
    };
    if (expression.kind == Expression::Junction && expression.text == u"And") {
        for (const Expression& operand : expression.operands)
            Narrow(operand, field, bounds);
    } else if (expression.kind == Expression::Between && IsField(expression.operands[0], field)) {
        raise(DateOf(expression.operands[1]));
        lower(DateOf(expression.operands[2]));
    } else if (expression.kind == Expression::Comparison) {
        // Serves comparisons with the field on the right: #2027-03-01# <= [Day] is handled as
        // [Day] >= #2027-03-01#.
        static const QHash<QString, QString> mirrored{{"<", ">"}, {"<=", ">="}, {">", "<"}, {">=", "<="}, {"=", "="}};
        QString sign = expression.text;
        const Expression* date = &expression.operands[1];
        if (!IsField(expression.operands[0], field)) {
            if (!IsField(expression.operands[1], field) || !mirrored.contains(sign))
                return;
            sign = mirrored[sign];
            date = &expression.operands[0];
        }
        if (sign.startsWith('>') || sign == u"=")
            raise(DateOf(*date));
        if (sign.startsWith('<') || sign == u"=")
            lower(DateOf(*date));
    }
}

}

// Blank criteria are not parsed and leave both bounds unset. Contradictory limits can leave
// `lowest` above `highest`.
DateBounds BoundsOf(const QString& criteria, const QString& field, Precedence precedence)
{
    DateBounds bounds;
    if (!criteria.trimmed().isEmpty())
        Narrow(engine::ParseCondition(criteria, precedence).expression, field, bounds);
    return bounds;
}

}
