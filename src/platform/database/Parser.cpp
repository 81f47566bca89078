/*
 * Turns the text of a select, a change or a condition into a syntax tree by recursive descent.
 * Each parse function makes a Parser for one text and calls one of its Whole methods, which must
 * reach the end of that text or throw. m_token is the token looked at but not yet taken, and
 * m_lexer stands just behind it; Take moves both on. The expression rules call one another from
 * the loosest binding to the tightest, and parentheses lead back to Condition. Names are not
 * looked up here, so a tree may speak of tables that do not exist.
 */
#include "platform/database/Lexer.h"
#include "platform/database/Syntax.h"

#include <QScopedValueRollback>

namespace vm::inline database::engine {
namespace {

/// Keep a typed statement from exhausting the stack. A chain of like operations does not nest, so it has a limit of
/// its own.
constexpr int DeepestNesting = 100;
// The parser loops over a chain, but the tree gets one level deeper with each operation, and even
// destroying such a tree recurses that deep.
constexpr int LongestChain = 500;

// These words are names only in brackets. RIGHT is among them though no rule reads it: otherwise
// "a RIGHT JOIN b" would take it as the alias of a and pass for an inner join. Words such as TOP
// or NULL are not listed, and are keywords just where a rule asks for them.
bool IsReserved(const Token& token)
{
    static const QSet<QString> words{"AND",    "AS",    "ASC",    "BETWEEN", "BY",    "DESC",  "DISTINCT",
                                     "FROM",   "GROUP", "HAVING", "IN",      "INNER", "IS",    "JOIN",
                                     "LEFT",   "LIKE",  "NOT",    "ON",      "OR",    "ORDER", "RIGHT",
                                     "SELECT", "SET",   "UNION",  "WHERE"};
    return words.contains(token.text.toUpper());
}

// The operands keep the order of the arguments. C++ leaves open in which order arguments are
// evaluated, so a call must hold no more than one argument that takes tokens.
template <typename... Operands>
Expression Node(Expression::Kind kind, const QString& text, Operands... operands)
{
    Expression node{.kind = kind, .text = text};
    (node.operands.push_back(std::move(operands)), ...);
    return node;
}

class Parser {
public:
    explicit Parser(QStringView text, Precedence precedence = Precedence::AndFirst)
        : m_lexer(text), m_precedence(precedence), m_token(m_lexer.Next())
    {
    }

    SelectSyntax WholeSelect();
    ChangeSyntax WholeChange();
    ConditionSyntax WholeCondition();

private:
    using Rule = Expression (Parser::*)();

    // The next token is read at once, so text that is no token throws while the one before it is
    // being taken.
    Token Take() { return std::exchange(m_token, m_lexer.Next()); }
    bool Accept(QStringView spelling);
    /// The spelling that was taken; empty when none of them stands here.
    QString AcceptAny(std::initializer_list<QStringView> spellings);
    void Expect(QStringView spelling);
    void ExpectEnd();
    [[noreturn]] void Unexpected(QStringView wanted) const;
    void Deepen();

    bool AtName() const;
    QString Name();
    QString Alias();
    std::optional<Expression> Clause(QStringView keyword);

    SelectedColumn Column();
    TableReference Table();
    std::vector<TableReference> Tables();

    // From the loosest binding to the tightest.
    Expression Condition();
    Expression TightJunction();
    Expression Junction(const QString& word, Rule operand);
    Expression Negation();
    Expression Predicate();
    Expression Membership(Expression subject);
    Expression Concatenation() { return Chain({u"&"}, &Parser::Sum); }
    Expression Sum() { return Chain({u"+", u"-"}, &Parser::Product); }
    Expression Product() { return Chain({u"*", u"/"}, &Parser::Signed); }
    Expression Chain(std::initializer_list<QStringView> operators, Rule operand);
    Expression Signed();
    Expression Primary();
    Expression Total(const QString& function);
    Expression FieldFrom(const QString& firstName);

    // Must stay declared ahead of m_token, which is initialised with the first token read from it.
    Lexer m_lexer;
    Precedence m_precedence;
    Token m_token;
    int m_depth = 0;
    int m_parameterCount = 0;
};

bool Parser::Accept(QStringView spelling)
{
    if (!m_token.Is(spelling))
        return false;
    Take();
    return true;
}

QString Parser::AcceptAny(std::initializer_list<QStringView> spellings)
{
    // The answer has the spelling of the list, not that of the text, so callers can compare it
    // exactly. Tokens are compared whole, so "<" may stand ahead of "<=" in a list.
    for (const QStringView spelling : spellings) {
        if (Accept(spelling))
            return spelling.toString();
    }
    return {};
}

void Parser::Expect(QStringView spelling)
{
    if (!Accept(spelling))
        Unexpected(spelling);
}

void Parser::ExpectEnd()
{
    if (m_token.kind != Token::End)
        ThrowSyntax(QStringLiteral("'%1' is not expected here").arg(m_token.text));
}

void Parser::Unexpected(QStringView wanted) const
{
    ThrowSyntax(m_token.kind == Token::End ? QStringLiteral("%1 is missing at the end").arg(wanted)
                                           : QStringLiteral("%1 is expected before '%2'").arg(wanted, m_token.text));
}

void Parser::Deepen()
{
    if (++m_depth > DeepestNesting)
        ThrowSyntax(QStringLiteral("it is nested too deeply"));
}

bool Parser::AtName() const
{
    return m_token.kind == Token::BracketedName || (m_token.kind == Token::Word && !IsReserved(m_token));
}

QString Parser::Name()
{
    // Brackets with nothing between them pass AtName, but an empty text would later look like a
    // missing name.
    if (!AtName() || m_token.text.isEmpty())
        Unexpected(u"a name");
    return Take().text;
}

QString Parser::Alias()
{
    return Accept(u"AS") || AtName() ? Name() : QString();
}

std::optional<Expression> Parser::Clause(QStringView keyword)
{
    return Accept(keyword) ? std::optional(Condition()) : std::nullopt;
}

SelectSyntax Parser::WholeSelect()
{
    SelectSyntax select;
    Expect(u"SELECT");
    select.isDistinct = Accept(u"DISTINCT");
    if (Accept(u"TOP")) {
        // The token itself must be the number; neither an expression nor a "?" can stand here.
        if (!std::holds_alternative<qint64>(m_token.value.Held()))
            Unexpected(u"a whole number");
        select.top = Take().value.Integer();
    }
    do
        select.columns.push_back(Column());
    while (Accept(u","));
    Expect(u"FROM");
    select.tables = Tables();
    select.where = Clause(u"WHERE");
    if (Accept(u"GROUP")) {
        Expect(u"BY");
        do
            select.groupBy.push_back(Condition());
        while (Accept(u","));
        // HAVING is looked for only after GROUP BY; without one it is left over and ExpectEnd
        // refuses it.
        select.having = Clause(u"HAVING");
    }
    if (Accept(u"ORDER")) {
        Expect(u"BY");
        // A braced list is evaluated from left to right, so the direction is looked for after its
        // expression. The same holds where a column or table is read with its alias.
        do
            select.orderBy.push_back({Condition(), AcceptAny({u"ASC", u"DESC"}) == u"DESC"});
        while (Accept(u","));
    }
    Accept(u";");
    ExpectEnd();
    // Set last, as a "?" may stand in any of the clauses before.
    select.parameterCount = m_parameterCount;
    return select;
}

ChangeSyntax Parser::WholeChange()
{
    ChangeSyntax change;
    if (Accept(u"DELETE")) {
        Accept(u"*");
        Expect(u"FROM");
        change.table = Table();
    } else if (Accept(u"UPDATE")) {
        change.table = Table();
        Expect(u"SET");
        // The target is read as a plain field, as Condition would take the "=" for a comparison.
        // The value may be one: "SET a = b = c" gives a the result of b = c. At least one
        // assignment is read, so a change without any is a delete.
        do {
            Expression field = FieldFrom(Name());
            Expect(u"=");
            change.assignments.push_back({std::move(field), Condition()});
        } while (Accept(u","));
    } else {
        Unexpected(u"UPDATE or DELETE");
    }
    change.where = Clause(u"WHERE");
    Accept(u";");
    ExpectEnd();
    change.parameterCount = m_parameterCount;
    return change;
}

ConditionSyntax Parser::WholeCondition()
{
    Expression condition = Condition();
    ExpectEnd();
    return {std::move(condition), m_parameterCount};
}

SelectedColumn Parser::Column()
{
    if (Accept(u"*"))
        return {};
    // Telling "t.*" from "t.Field" takes two tokens more than m_token, so a copy of the lexer
    // reads ahead and the parser's own place stays untouched.
    if (Lexer ahead = m_lexer; AtName() && ahead.Next().Is(u".") && ahead.Next().Is(u"*")) {
        const QString table = Name();
        Take();
        Take();
        return {.name = table};
    }
    return {Condition(), Alias()};
}

TableReference Parser::Table()
{
    return {Name(), Alias()};
}

// Joins bind from the left, so parentheses around the earlier ones say nothing new.
std::vector<TableReference> Parser::Tables()
{
    // Counts the parentheses still open. In "((a JOIN b ON x) JOIN c ON y)" it goes to 2, falls to
    // 1 after x and to 0 after y. They can open only ahead of the first table.
    int open = 0;
    while (Accept(u"("))
        ++open;
    std::vector<TableReference> tables{Table()};
    for (;;) {
        while (open > 0 && Accept(u")"))
            --open;
        if (Accept(u",")) {
            tables.push_back(Table());
            continue;
        }
        const bool isLeft = Accept(u"LEFT");
        if (isLeft)
            Accept(u"OUTER");
        else if (!Accept(u"INNER") && !m_token.Is(u"JOIN"))
            break;
        Expect(u"JOIN");
        TableReference table = Table();
        Expect(u"ON");
        table.isLeftJoined = isLeft;
        table.joinCondition = Condition();
        tables.push_back(std::move(table));
    }
    if (open > 0)
        Unexpected(u")");
    return tables;
}

Expression Parser::Condition()
{
    // Restores the depth on return, so that m_depth counts the conditions around this place and
    // not those already finished.
    const QScopedValueRollback depth(m_depth);
    Deepen();
    // With AndFirst, "a Or b And c" is Or(a, And(b, c)); with the other precedence it is And(Or(a,
    // b), c).
    return Junction(m_precedence == Precedence::AndFirst ? QStringLiteral("Or") : QStringLiteral("And"),
                    &Parser::TightJunction);
}

Expression Parser::TightJunction()
{
    return Junction(m_precedence == Precedence::AndFirst ? QStringLiteral("And") : QStringLiteral("Or"),
                    &Parser::Negation);
}

Expression Parser::Junction(const QString& word, Rule operand)
{
    Expression first = (this->*operand)();
    if (!m_token.Is(word))
        return first;
    // Operands joined by the same word go side by side into one node, so a long junction makes the
    // tree no deeper and needs no limit like that of Chain.
    Expression junction = Node(Expression::Junction, word, std::move(first));
    while (Accept(word))
        junction.operands.push_back((this->*operand)());
    return junction;
}

Expression Parser::Negation()
{
    int negations = 0;
    while (Accept(u"NOT"))
        ++negations;
    if (negations == 0)
        return Predicate();
    // Counted besides the Condition of a parenthesis, so each level of "Not (Not (…" uses up two
    // of the allowed depth.
    const QScopedValueRollback depth(m_depth);
    Deepen();
    // Two of them make a condition of any value, as one does; more change nothing further.
    Expression negated = Node(Expression::Not, {}, Predicate());
    return negations % 2 == 1 ? negated : Node(Expression::Not, {}, std::move(negated));
}

Expression Parser::Predicate()
{
    Expression subject = Concatenation();
    if (const QString sign = AcceptAny({u"=", u"<>", u"<", u"<=", u">", u">="}); !sign.isEmpty())
        return Node(Expression::Comparison, sign, std::move(subject), Concatenation());

    const bool isNullTest = Accept(u"IS");
    // Serves "Is Not Null" as well as "Not Like", "Not Between" and "Not In". The Not node goes
    // around the finished test, so the test itself needs no negated form.
    const bool isNegated = Accept(u"NOT");
    if (isNullTest) {
        Expect(u"NULL");
        subject = Node(Expression::IsNull, {}, std::move(subject));
    } else if (isNegated || m_token.Is(u"LIKE") || m_token.Is(u"BETWEEN") || m_token.Is(u"IN")) {
        subject = Membership(std::move(subject));
    }
    return isNegated ? Node(Expression::Not, {}, std::move(subject)) : std::move(subject);
}

Expression Parser::Membership(Expression subject)
{
    if (Accept(u"LIKE"))
        return Node(Expression::Like, {}, std::move(subject), Concatenation());
    if (Accept(u"BETWEEN")) {
        // The bounds are read below the level of junctions, so the And between them is left for
        // Expect and is not taken for a condition's And.
        Expression low = Concatenation();
        Expect(u"AND");
        return Node(Expression::Between, {}, std::move(subject), std::move(low), Concatenation());
    }
    if (!Accept(u"IN"))
        Unexpected(u"Like, Between or In");
    // The subject is the first operand and the list follows it. An empty list is refused, as
    // Concatenation demands a value.
    Expression list = Node(Expression::In, {}, std::move(subject));
    Expect(u"(");
    do
        list.operands.push_back(Concatenation());
    while (Accept(u","));
    Expect(u")");
    return list;
}

Expression Parser::Chain(std::initializer_list<QStringView> operators, Rule operand)
{
    Expression chain = (this->*operand)();
    int length = 0;
    for (QString sign; !(sign = AcceptAny(operators)).isEmpty();) {
        if (++length > LongestChain)
            ThrowSyntax(QStringLiteral("it chains more than %1 operations").arg(LongestChain));
        // The chain so far becomes the left operand, so 10 - 3 - 2 is (10 - 3) - 2.
        chain = Node(Expression::Arithmetic, sign, std::move(chain), (this->*operand)());
    }
    return chain;
}

Expression Parser::Signed()
{
    int factor = 1;
    bool isSigned = false;
    for (QString sign; !(sign = AcceptAny({u"-", u"+"})).isEmpty(); isSigned = true) {
        if (sign == u"-")
            factor = -factor;
    }
    Expression operand = Primary();
    if (!isSigned)
        return operand;
    // A parameter holds its number in the value too; without the check of the kind, "-?" would
    // become a constant made from that number.
    if (const auto* whole = std::get_if<qint64>(&operand.value.Held()); whole && operand.kind == Expression::Constant)
        return {.value = *whole * factor};
    if (const auto* number = std::get_if<double>(&operand.value.Held()))
        return {.value = *number * factor};
    // What is no plain number is multiplied by the sign, so "-a" is -1 * a. A plus sign does so as
    // well, with 1.
    return Node(Expression::Arithmetic, QStringLiteral("*"), Expression{.value = factor}, std::move(operand));
}

Expression Parser::Primary()
{
    if (m_token.kind == Token::Constant)
        return {.value = Take().value};
    // Parameters are numbered from 0 in the order in which they stand in the text.
    if (Accept(u"?"))
        return {.kind = Expression::Parameter, .value = m_parameterCount++};
    if (Accept(u"(")) {
        Expression inner = Condition();
        Expect(u")");
        return inner;
    }
    if (Accept(u"NULL"))
        return {};
    // Comes ahead of the test for a name, as these words are not reserved: a field called Yes
    // needs its brackets.
    if (const QString truth = AcceptAny({u"TRUE", u"YES", u"FALSE", u"NO"}); !truth.isEmpty())
        return {.value = truth == u"TRUE" || truth == u"YES"};
    if (!AtName())
        Unexpected(u"a field or a value");
    const QString name = Name();
    return Accept(u"(") ? Total(name.toUpper()) : FieldFrom(name);
}

Expression Parser::Total(const QString& function)
{
    if (!QStringList{"COUNT", "SUM", "MIN", "MAX", "AVG"}.contains(function))
        ThrowSyntax(QStringLiteral("there is no function %1").arg(function));
    Expression total = Node(Expression::Total, function);
    // The opening parenthesis was taken by Primary. Count(*) is a total without operands, and no
    // other function takes the "*".
    if (function != u"COUNT" || !Accept(u"*"))
        total.operands.push_back(Condition());
    Expect(u")");
    return total;
}

Expression Parser::FieldFrom(const QString& firstName)
{
    if (Accept(u"."))
        return {.kind = Expression::Field, .text = Name(), .qualifier = firstName};
    return {.kind = Expression::Field, .text = firstName};
}

}

SelectSyntax ParseSource(const QString& source)
{
    if (IsSelect(source))
        return Parser(source).WholeSelect();
    // Anything else is the name of a table, taken as it is and not parsed, so it needs no brackets
    // even with a space in it. It reads as a select of all its columns.
    return {.columns = {SelectedColumn{}}, .tables = {TableReference{.name = source}}};
}

ChangeSyntax ParseChange(const QString& statement)
{
    return Parser(statement).WholeChange();
}

ConditionSyntax ParseCondition(const QString& condition, Precedence precedence)
{
    return Parser(condition, precedence).WholeCondition();
}

}
