/*
 * Parses a report's selection formula into criteria and turns a criterion into a query condition
 * with parameters. FormulaReader works through one view of the formula from left to right: a token
 * that is accepted is cut off the front, and a syntax error throws with the place where reading
 * stopped. ConditionOf writes values as question marks and appends them to the caller's parameters
 * in the same order. QuotedLiteral and DayLiteral write literals in the reader's own syntax, and
 * ParseLiteral reads a single one.
 */
#include "platform/reporting/Selection.h"

#include "platform/database/Dialect.h"
#include "platform/reporting/ReportError.h"
#include "platform/values/Numbers.h"

#include <QRegularExpression>

namespace vm::inline reporting {
namespace {

using Operand = Criterion::Operand;

class FormulaReader {
public:
    // The reader keeps a view, not a copy, so the formula must outlive it.
    explicit FormulaReader(const QString& formula) : m_rest(QStringView(formula).trimmed()) {}

    bool AtEnd() const { return m_rest.isEmpty(); }

    std::vector<Criterion> Criteria()
    {
        std::vector<Criterion> criteria;
        while (!AtEnd()) {
            // The first comparison needs no And before it. A formula that ends in And is refused
            // too, since Comparison then finds no field.
            if (!criteria.empty() && !Accept(u"And"))
                Expected("And");
            criteria.push_back(Comparison());
        }
        return criteria;
    }

    // A failed attempt may have consumed part of the text, so a caller must rewind, as
    // RequiredLiteral does, or give up the reader, as ParseLiteral does.
    std::optional<Operand> Literal()
    {
        if (m_rest.startsWith(u'"') || m_rest.startsWith(u'\''))
            return Text();
        if (Accept(u"True"))
            return Operand{true};
        if (Accept(u"False"))
            return Operand{false};
        if (Accept(u"Date"))
            return Day();
        return Number();
    }

private:
    Criterion Comparison()
    {
        // A braced list is evaluated in the order written, so field, sign and value are read in
        // the order of the formula.
        Criterion criterion{.field = Field(), .comparison = Sign(), .operands = {RequiredLiteral()}};
        if (criterion.comparison == "in") {
            if (Accept(u"to"))
                criterion.operands.push_back(RequiredLiteral());
            else
                criterion.comparison = "=";
        }
        return criterion;
    }

    QString Field()
    {
        const qsizetype end = m_rest.indexOf(u'}');
        // The closing brace must stand at index 2 or later. That refuses {} and also a missing
        // brace, for which indexOf gives -1.
        if (!m_rest.startsWith(u'{') || end < 2)
            Expected("a field in braces");
        return Take(end + 1).sliced(1, end - 1).trimmed().toString();
    }

    QString Sign()
    {
        // Longer signs come before their own beginnings: were < tried first, <= would leave a
        // stray = behind. The listed spelling is returned, so LIKE becomes the Like that
        // ConditionOf compares with.
        for (const QStringView sign : {u"<>", u"<=", u">=", u"=", u"<", u">", u"Like", u"in"}) {
            if (Accept(sign))
                return sign.toString();
        }
        Expected("a comparison");
    }

    Operand RequiredLiteral()
    {
        const QStringView start = m_rest;
        if (const auto literal = Literal())
            return *literal;
        m_rest = start;
        Expected("a value");
    }

    std::optional<Operand> Text()
    {
        const QChar quote = m_rest.front();
        QString text;
        for (qsizetype at = 1; at < m_rest.size(); ++at) {
            // Two quotes in a row stand for one: the increment has moved on to the second, which
            // is then appended. Otherwise the text ends here, and the position counts both outer
            // quotes.
            if (m_rest[at] == quote && !m_rest.sliced(++at).startsWith(quote)) {
                Take(at);
                return Operand{text};
            }
            text += m_rest[at];
        }
        return {};
    }

    std::optional<Operand> Day()
    {
        int parts[3] = {};
        for (int& part : parts) {
            const auto number = Accept(&part == parts ? u"(" : u",") ? Number() : std::nullopt;
            // A part outside 1 to 9999 differs from its clamped value and is refused before it is
            // narrowed to int.
            if (!number || number->value != Value(std::clamp<qint64>(number->value.Integer(), 1, 9999)))
                return {};
            part = static_cast<int>(number->value.Integer());
        }
        const QDate day(parts[0], parts[1], parts[2]);
        return Accept(u")") && day.isValid() ? std::optional(Operand{day, true}) : std::nullopt;
    }

    std::optional<Operand> Number()
    {
        qsizetype length = m_rest.startsWith(u'-') || m_rest.startsWith(u'+');
        while (length < m_rest.size() && (m_rest[length].isDigit() || m_rest[length] == u'.'))
            ++length;
        const QStringView digits = Take(length);
        if (const auto whole = digits.contains(u'.') ? std::nullopt : ParseInteger(digits))
            return Operand{*whole};
        const auto number = ParseNumber(digits);
        return number ? std::optional(Operand{*number}) : std::nullopt;
    }

    /// Takes a sign, or a whole word in any letter case.
    bool Accept(QStringView token)
    {
        if (!m_rest.startsWith(token, Qt::CaseInsensitive))
            return false;
        // A word must not run on, so "in" is not taken from the front of "into". Signs such as <
        // may touch what follows.
        if (token.back().isLetter() && m_rest.size() > token.size() && m_rest[token.size()].isLetterOrNumber())
            return false;
        Take(token.size());
        return true;
    }

    QStringView Take(qsizetype length)
    {
        const QStringView taken = m_rest.first(length);
        // Trimming here and in the constructor lets the next token be looked for at the very
        // front.
        m_rest = m_rest.sliced(length).trimmed();
        return taken;
    }

    [[noreturn]] void Expected(const QString& what) const
    {
        const QString place = AtEnd() ? QString("its end") : '\'' + m_rest.left(30).toString() + '\'';
        throw DatabaseError(SelectionMalformed, QString("The selection formula needs %1 at %2.").arg(what, place));
    }

    QStringView m_rest;
};

/// Against a date, a text such as "2026/12/31 23:59:59" is that moment in every locale.
Value ValueFor(FieldType type, const Value& value)
{
    static const QRegularExpression form(R"(^(\d{4})/(\d\d)/(\d\d) (\d\d?):(\d\d):(\d\d)(\.0+)?$)");
    const auto match = form.match(type == FieldType::Date ? value.Text() : QString());
    const auto part = [&](int number) { return match.captured(number).toInt(); };
    const QDate day(part(1), part(2), part(3));
    const QTime time(part(4), part(5), part(6));
    // A text with an impossible date, such as 2026/02/30 10:00:00, comes back unchanged, as does
    // the value for a field of another type.
    return day.isValid() && time.isValid() ? Moment(day, time) : value;
}

/// Only * and ? are wild here; the dialect knows more.
QString PatternOf(QString text)
{
    // The bracket must be escaped first, or the brackets added around # would be escaped in turn.
    // So a#[ becomes a[#][[].
    return text.replace('[', "[[]").replace('#', "[#]");
}

}

std::vector<Criterion> ParseSelection(const QString& formula)
{
    return FormulaReader(formula).Criteria();
}

QString ConditionOf(const Criterion& criterion, const QString& subject, FieldType type, Parameters& parameters)
{
    const QString& sign = criterion.comparison;
    // There must be at least one operand. With just one, both references name it, and a single day
    // can then serve as a range.
    const Operand& lower = criterion.operands.front();
    const Operand& upper = criterion.operands.back();
    if (sign == "Like") {
        parameters.push_back(PatternOf(lower.value.Text()));
        return subject + " Like ?";
    }

    const bool asksEquality = sign == "=" || sign == "<>";
    if (asksEquality && lower.value == Value(""))
        return sign == "=" ? HasNoValue(subject) : HasValue(subject);

    const Value first = ValueFor(type, lower.value);
    // A day as upper end reaches to its last second: = Date(2026,3,5) becomes Between 2026-03-05
    // 00:00:00 And 2026-03-05 23:59:59.
    const Value last = upper.isDay ? Moment(upper.value.When()->Date(), {23, 59, 59}) : ValueFor(type, upper.value);
    if (sign == "in" || (asksEquality && lower.isDay)) {
        parameters.insert(parameters.end(), {first, last});
        return subject + (sign == "<>" ? " Not Between ? And ?" : " Between ? And ?");
    }
    // For a day, <= and > compare with its last second, < and >= with its first. For other values
    // the two are equal.
    parameters.push_back(sign == "<=" || sign == ">" ? last : first);
    return subject + ' ' + sign + " ?";
}

QString QuotedLiteral(QString text, QChar quote)
{
    // Doubling the quote is what FormulaReader::Text undoes: a"b is written as "a""b".
    return quote + text.replace(quote, QString(2, quote)) + quote;
}

QString DayLiteral(QDate day)
{
    return "Date(" + day.toString("yyyy,MM,dd") + ')';
}

std::optional<Operand> ParseLiteral(const QString& text)
{
    FormulaReader reader(text);
    const auto literal = reader.Literal();
    // Anything left after the literal refuses the whole text, as in 12 abc.
    return reader.AtEnd() ? literal : std::nullopt;
}

}
