/*
 * Turns the answers to a report's prompts into a selection formula, and turns such a formula back
 * into a sentence for the printed report. On the way in, BuildSelection asks TermOf for one term
 * per row; TermWriter reads the row's bounds and spells them to suit the field's type. On the way
 * out, CriteriaWords parses the formula and CriterionWords phrases each criterion. The two halves
 * share the stamp form of dates with times: what DayText writes, StampOf must be able to read.
 * Field types and captions come from the caller's functions.
 */
#include "reports/Formula.h"

#include "foundation/data/Documents.h"
#include "platform/database/Dialect.h"
#include "platform/reporting/Band.h"
#include "platform/reporting/Selection.h"
#include "platform/values/Dates.h"

namespace vm::reports {
namespace {

/// One bound as the row holds it, read for its field.
struct Bound {
    // The kind tells which member counts: day for Day, moment for Instant, text for the last two.
    // Literal text is already quoted and goes into the formula as it is, while Text is still raw.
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
        // Midnight counts as the day itself, so that it gets the whole-day treatment in
        // TermWriter.
        if (moment->Time() == QTime(0, 0))
            return {.kind = Bound::Day, .day = moment->Date()};
        return {.kind = Bound::Instant, .moment = *moment};
    }
    // A stamp with a zero fraction, such as 2024/03/05 9:07:00.00, passes in the user's own
    // spelling. Text that fits none of the forms is returned raw, and Literal then refuses it for
    // a date field.
    static const QRegularExpression stamp(R"(^\d{4}/\d\d/\d\d \d\d?:\d\d:\d\d(\.0+)?$)");
    if (stamp.match(text).hasMatch())
        return {.kind = Bound::Literal, .text = QuotedLiteral(text)};
    return {.kind = Bound::Text, .text = text};
}

Bound Read(const QString& text, const std::optional<QDate>& day, bool isDateBox)
{
    // A date box counts by its day alone and any other box by its text alone; the unused one is
    // ignored. An unset or invalid day means no bound.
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
    // Days and quoted texts are turned away too, so the callers can treat them separately.
    if (!literal || literal->isDay || std::holds_alternative<QString>(literal->value.Held()))
        return {};
    return trimmed;
}

// Writes the term of one row. It keeps a reference to the row, so it must not outlive it; TermOf
// uses it as a temporary.
class TermWriter {
public:
    TermWriter(const PromptRow& row, std::optional<FieldType> type) : m_row(row), m_type(type) {}

    // There are three outcomes: a term, an empty term when the row sets no condition, and a
    // refusal when a bound does not suit the field.
    Term Write()
    {
        const bool isDateBox = m_row.kind == PromptKind::Date;
        const bool isPair = m_row.op == "Between";
        Bound a = Read(m_row.a, m_row.dayA, isDateBox);
        Bound b = isPair ? Read(m_row.b, m_row.dayB, isDateBox) : Bound{};
        if (a.kind == Bound::None && b.kind == Bound::None)
            return {};
        // Binary fields cannot be compared, so they give an empty term, not a refusal. If the row
        // is required, BuildSelection still refuses it for being empty.
        if (m_type && (*m_type == FieldType::Binary || *m_type == FieldType::LongBinary))
            return {};

        // A row without a table names a formula field: {@Total} as against {Orders.Total}.
        const QString subject =
            m_row.table.isEmpty() ? "{@" + m_row.field + "} " : '{' + m_row.table + '.' + m_row.field + "} ";
        // An empty text means that the bound was not given, and nullopt that it cannot be spelt.
        // The two must stay apart, because the first leaves the range open and the second refuses
        // the row.
        std::optional<QString> first = a.kind == Bound::None ? QString() : Literal(a, Role::Lower);
        std::optional<QString> last = b.kind == Bound::None ? QString() : Literal(b, Role::Upper);
        if (!first || !last)
            return {.refused = true};
        if (!isPair)
            return {subject + m_row.op + ' ' + *first};
        // An upper bound alone becomes an open range: "{Orders.Total} <= 100".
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
    // Yes/no fields count as numbers here, since PlainLiteral also passes True and False.
    bool IsNumber() const { return m_type && (*m_type == FieldType::Boolean || IsNumeric(*m_type)); }

    /// These comparisons take a day on a field with times as the whole of it.
    bool TakesWholeDay() const { return QStringList{"=", "<>", "<=", ">"}.contains(m_row.op); }

    std::optional<QString> Literal(Bound bound, Role role) const
    {
        // Text comes first so that digits stay text: 007 is quoted and keeps its zeros.
        if (IsText())
            return QuotedLiteral(bound.kind == Bound::Day ? DayText(bound.day, role) : bound.text);
        // "abc" for a number gives nullopt, which refuses the row. So does a day from a date box.
        if (IsNumber())
            return bound.kind == Bound::Text ? PlainLiteral(bound.text) : std::nullopt;
        if (IsDateField()) {
            if (bound.kind == Bound::Text)
                bound = ReadWhen(bound.text);
            switch (bound.kind) {
            case Bound::Day:
                // On a field with times, "=" with 5 March 2024 passes the bare day. "<" and ">="
                // need an exact moment and get 2024/03/05 0:00:00.00, and the upper end of Between
                // gets 2024/03/05 23:59:59.
                if (!m_row.dateTime || (m_row.op != "Between" && TakesWholeDay()))
                    return DayLiteral(bound.day);
                return QuotedLiteral(DayText(bound.day, role));
            case Bound::Instant:
                return QuotedLiteral(MomentText(bound.moment));
            case Bound::Literal:
                return bound.text;
            // Text that ReadWhen could not read ends here. None does not arrive, as Write handles
            // it first.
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
        // Between 5 March and 5 March thus covers that whole day. IsDayBound knows both times, so
        // a change here must be matched there.
        return day.toString("yyyy/MM/dd") + (role == Role::Lower ? " 0:00:00.00" : " 23:59:59");
    }

    const PromptRow& m_row;
    std::optional<FieldType> m_type;
};

}

Term TermOf(const PromptRow& row, const FieldTypes& types)
{
    // A row without a kind of prompt sets no condition.
    if (!row.kind)
        return {};
    return TermWriter(row, row.table.isEmpty() ? std::nullopt : types(row.table, row.field)).Write();
}

// Stops at the first row that cannot be used and returns its 0-based index without a formula, so
// the caller can point at that row. If no row sets a condition, the formula is empty.
Selection BuildSelection(const std::vector<PromptRow>& rows, const FieldTypes& types)
{
    QStringList terms;
    for (size_t index = 0; index < rows.size(); ++index) {
        const Term term = TermOf(rows[index], types);
        // Say row 0 is filled, row 1 is optional and empty, and row 2 is required and empty: row 1
        // is skipped and row 2 is refused.
        if (term.refused || (rows[index].required && term.text.isEmpty()))
            return {.refusedRow = index};
        if (!term.text.isEmpty())
            terms << term.text;
    }
    return {.formula = terms.join(" And ")};
}

namespace {

/// A stamp of a field with times, as a formula writes the bounds of a day.
std::optional<Moment> StampOf(const Value& value)
{
    // Takes any fraction of a second and drops it, so 0:00:00.00 reads as midnight.
    static const QRegularExpression stamp(R"(^(\d{4})/(\d\d)/(\d\d) (\d\d?):(\d\d):(\d\d)(\.\d+)?$)");
    const auto* text = std::get_if<QString>(&value.Held());
    const auto match = text ? stamp.match(*text) : QRegularExpressionMatch();
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern lets a month 13 through, but the date is then invalid and the value is treated
    // as ordinary text.
    return day.isValid() && time.isValid() ? std::optional(Moment(day, time)) : std::nullopt;
}

/// How the supplied report layouts print a day.
constexpr auto ReportDateForm = u"dd mmm yyyy";

/// A day, or a moment, as the reports print them.
QString DayWords(const Moment& moment, bool isDay)
{
    const QString day = Value(moment).Format(ReportDateForm);
    return isDay ? day : day + ' ' + FormatMoment(moment, u"Short Time");
}

/// The first or last moment of a day stands for the day.
bool IsDayBound(const Moment& moment)
{
    return moment.Time() == QTime(0, 0) || moment.Time() == QTime(23, 59, 59);
}

// The constructor turns the operands into printed values and notes whether they are dates or
// texts; Words then builds the sentence from these. It refers to the criterion and the captions
// without copying them.
class CriterionWords {
public:
    CriterionWords(const Criterion& criterion, const FieldCaptions& captions)
        : m_criterion(criterion), m_captions(captions)
    {
        for (const Criterion::Operand& operand : criterion.operands) {
            const auto* moment = std::get_if<Moment>(&operand.value.Held());
            const auto stamp = moment ? std::optional(*moment) : StampOf(operand.value);
            m_isDate |= stamp.has_value();
            m_isText |= !stamp && std::holds_alternative<QString>(operand.value.Held());
            // A stamp at either end of a day prints without its time, so a range written by
            // DayText reads as plain days.
            m_values << (stamp ? DayWords(*stamp, operand.isDay || IsDayBound(*stamp)) : PrintedText(operand.value));
        }
    }

    QString Words() const
    {
        const QString subject = Subject();
        const QString& comparison = m_criterion.comparison;
        // Comes before Shown is used, because LikeWords must see the bare pattern to find its
        // wildcards and does its own quoting.
        if (comparison == u"Like")
            return subject + ' ' + LikeWords(m_values.value(0));
        const QString first = Shown(m_values.value(0));
        // Compares the printed values. A range from 0:00:00.00 to 23:59:59 of one day prints the
        // same day twice, so it falls through to "is on" that day instead of "is between".
        if (comparison == u"in" && m_values.size() > 1 && m_values.front() != m_values.back())
            return QString("%1 is between %2 and %3").arg(subject, first, Shown(m_values.back()));
        // The first wording is for plain values, the second for dates. A comparison that is not
        // listed is printed as it stands.
        static const QHash<QString, std::pair<QString, QString>> words{
            {"=", {"is", "is on"}},
            {"in", {"is", "is on"}},
            {"<>", {"is not", "is not on"}},
            {"<", {"is less than", "is before"}},
            {"<=", {"is at most", "is on or before"}},
            {">", {"is more than", "is after"}},
            {">=", {"is at least", "is on or after"}},
        };
        const auto [plain, ofDates] = words.value(comparison, {comparison, comparison});
        return subject + ' ' + (m_isDate ? ofDates : plain) + ' ' + first;
    }

private:
    QString Subject() const
    {
        const QString& field = m_criterion.field;
        if (field.startsWith(u'@'))
            return field.mid(1);
        // The table is what stands before the first dot, and the field is all that follows it.
        // Without a caption the field's own name is printed.
        const QString caption = m_captions(field.section('.', 0, 0), field.section('.', 1));
        return caption.isEmpty() ? field.section('.', 1) : caption;
    }

    /// A text is quoted, so that a value such as "and" cannot read as a word of the sentence.
    static QString Quoted(QStringView text) { return u'\u201C' + text.toString() + u'\u201D'; }
    QString Shown(const QString& value) const { return m_isText ? Quoted(value) : value; }

    static QString LikeWords(const QString& pattern)
    {
        // Wildcards inside the remaining text rule out the simple wordings: "Sm*" begins with Sm
        // and "*son" ends with son, but "S*th*" is printed as "is like".
        const auto isPlain = [](QStringView text) {
            return !text.isEmpty() && !text.contains(u'*') && !text.contains(u'?');
        };
        // Must be tested before the two cases below. The length check keeps "**", which has
        // nothing between its stars, out of this wording.
        if (pattern.size() > 2 && pattern.startsWith(u'*') && pattern.endsWith(u'*') &&
            isPlain(QStringView(pattern).sliced(1, pattern.size() - 2)))
            return "contains " + Quoted(QStringView(pattern).sliced(1, pattern.size() - 2));
        if (pattern.size() > 1 && pattern.endsWith(u'*') && isPlain(QStringView(pattern).chopped(1)))
            return "begins with " + Quoted(QStringView(pattern).chopped(1));
        if (pattern.size() > 1 && pattern.startsWith(u'*') && isPlain(QStringView(pattern).sliced(1)))
            return "ends with " + Quoted(QStringView(pattern).sliced(1));
        return (isPlain(pattern) ? "is " : "is like ") + Quoted(pattern);
    }

    const Criterion& m_criterion;
    const FieldCaptions& m_captions;
    QStringList m_values;
    bool m_isDate = false;
    bool m_isText = false;
};

}

QString CriteriaWords(const QString& selection, const FieldCaptions& captions)
{
    std::vector<Criterion> criteria;
    try {
        criteria = ParseSelection(selection);
    } catch (const DatabaseError&) {
        // A formula beyond the parser's reach is still printed, as its own text without the quote
        // characters, so the report does not fail over its heading.
        return RemoveQuoteChars(selection);
    }
    QStringList words;
    for (const Criterion& criterion : criteria)
        words << CriterionWords(criterion, captions).Words();
    return words.join(" and ");
}

QString CriteriaFormula(const QString& selection, const FieldCaptions& captions)
{
    // Apostrophes are doubled because the sentence stands between single quotes. A value such as
    // O'Neil would otherwise end the literal early; it is written O''Neil.
    return "criteria='" + CriteriaWords(selection, captions).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The answer is IsSelect's alone, so a change to that test also changes what is accepted here.
bool IsReadOnlySelect(const QString& statement)
{
    return IsSelect(statement);
}

}
