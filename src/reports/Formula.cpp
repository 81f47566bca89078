#include "reports/Formula.h"

#include "foundation/data/Documents.h"
#include "platform/database/Dialect.h"
#include "platform/reporting/Selection.h"
#include "platform/values/Dates.h"

namespace vm::reports {
namespace {

/// One bound as the row holds it, read for its field.
struct Bound {
    enum Kind { None, Day, Instant, Literal, Text } kind = None;
    QString text;
    QDate day;
    Moment moment;
};

QString MomentText(const Moment& moment)
{
    return moment.Date().toString("yyyy/MM/dd ") + moment.Time().toString("H:mm:ss");
}

/// A day or a moment that the text spells, as a formula or in the general form.
Bound ReadWhen(const QString& text)
{
    if (const auto literal = ParseLiteral(text); literal && literal->isDay)
        return {.kind = Bound::Day, .day = literal->value.When()->Date()};
    if (const auto moment = ParseMoment(text)) {
        if (moment->Time() == QTime(0, 0))
            return {.kind = Bound::Day, .day = moment->Date()};
        return {.kind = Bound::Instant, .moment = *moment};
    }
    static const QRegularExpression stamp(R"(^\d{4}/\d\d/\d\d \d\d?:\d\d:\d\d(\.0+)?$)");
    if (stamp.match(text).hasMatch())
        return {.kind = Bound::Literal, .text = QuotedLiteral(text)};
    return {.kind = Bound::Text, .text = text};
}

Bound Read(const QString& text, const std::optional<QDate>& day, bool isDateBox)
{
    if (isDateBox)
        return day && day->isValid() ? Bound{.kind = Bound::Day, .day = *day} : Bound{};
    if (text.isEmpty())
        return {};
    return {.kind = Bound::Text, .text = text};
}

/// A number, True or False, spelt as the formula reads it.
std::optional<QString> PlainLiteral(const QString& text)
{
    const QString trimmed = text.trimmed();
    const auto literal = ParseLiteral(trimmed);
    if (!literal || literal->isDay || std::holds_alternative<QString>(literal->value.Held()))
        return {};
    return trimmed;
}

class TermWriter {
public:
    TermWriter(const PromptRow& row, std::optional<FieldType> type) : m_row(row), m_type(type) {}

    Term Write()
    {
        const bool isDateBox = m_row.kind == PromptKind::Date;
        const bool isPair = m_row.op == "Between";
        Bound a = Read(m_row.a, m_row.dayA, isDateBox);
        Bound b = isPair ? Read(m_row.b, m_row.dayB, isDateBox) : Bound{};
        if (a.kind == Bound::None && b.kind == Bound::None)
            return {};
        if (m_type && (*m_type == FieldType::Binary || *m_type == FieldType::LongBinary))
            return {};

        const QString subject =
            m_row.table.isEmpty() ? "{@" + m_row.field + "} " : '{' + m_row.table + '.' + m_row.field + "} ";
        std::optional<QString> first = a.kind == Bound::None ? QString() : Literal(a, Role::Lower);
        std::optional<QString> last = b.kind == Bound::None ? QString() : Literal(b, Role::Upper);
        if (!first || !last)
            return {.refused = true};
        if (!isPair)
            return {subject + m_row.op + ' ' + *first};
        if (first->isEmpty())
            return {subject + "<= " + *last};
        if (last->isEmpty()) {
            // A lower bound alone asks for that value, and a day on a field with times is the whole day.
            if (a.kind == Bound::Day && IsDateField())
                return {subject + "in " + DayLiteral(a.day)};
            return {subject + "in " + *first};
        }
        return {subject + "in " + *first + " to " + *last};
    }

private:
    enum class Role { Lower, Upper };

    bool IsDateField() const { return m_type == FieldType::Date; }
    bool IsText() const { return m_type && IsTextual(*m_type); }
    bool IsNumber() const { return m_type && (*m_type == FieldType::Boolean || IsNumeric(*m_type)); }

    /// These comparisons take a day on a field with times as the whole of it.
    bool TakesWholeDay() const { return QStringList{"=", "<>", "<=", ">"}.contains(m_row.op); }

    std::optional<QString> Literal(Bound bound, Role role) const
    {
        if (IsText())
            return QuotedLiteral(bound.kind == Bound::Day ? DayText(bound.day, role) : bound.text);
        if (IsNumber())
            return bound.kind == Bound::Text ? PlainLiteral(bound.text) : std::nullopt;
        if (IsDateField()) {
            if (bound.kind == Bound::Text)
                bound = ReadWhen(bound.text);
            switch (bound.kind) {
            case Bound::Day:
                if (!m_row.dateTime || (m_row.op != "Between" && TakesWholeDay()))
                    return DayLiteral(bound.day);
                return QuotedLiteral(DayText(bound.day, role));
            case Bound::Instant:
                return QuotedLiteral(MomentText(bound.moment));
            case Bound::Literal:
                return bound.text;
            default:
                return std::nullopt;
            }
        }
        // A formula field, or a field that the database does not know: literals pass, the rest is quoted.
        if (bound.kind == Bound::Day)
            return m_row.dateTime ? QuotedLiteral(DayText(bound.day, role)) : DayLiteral(bound.day);
        if (const auto plain = PlainLiteral(bound.text))
            return plain;
        if (const auto literal = ParseLiteral(bound.text.trimmed()); literal && literal->isDay)
            return bound.text.trimmed();
        return QuotedLiteral(bound.text);
    }

    QString DayText(QDate day, Role role) const
    {
        if (!m_row.dateTime)
            return day.toString("yyyy/MM/dd");
        return day.toString("yyyy/MM/dd") + (role == Role::Lower ? " 0:00:00.00" : " 23:59:59");
    }

    const PromptRow& m_row;
    std::optional<FieldType> m_type;
};

}

Term TermOf(const PromptRow& row, const FieldTypes& types)
{
    if (!row.kind)
        return {};
    return TermWriter(row, row.table.isEmpty() ? std::nullopt : types(row.table, row.field)).Write();
}

Selection BuildSelection(const std::vector<PromptRow>& rows, const FieldTypes& types)
{
    QStringList terms;
    for (size_t index = 0; index < rows.size(); ++index) {
        const Term term = TermOf(rows[index], types);
        if (term.refused || (rows[index].required && term.text.isEmpty()))
            return {.refusedRow = index};
        if (!term.text.isEmpty())
            terms << term.text;
    }
    return {.formula = terms.join(" And ")};
}

QString CriteriaFormula(const QString& selection)
{
    return "criteria='" + RemoveQuoteChars(selection) + '\'';
}

bool IsReadOnlySelect(const QString& statement)
{
    return IsSelect(statement);
}

}
