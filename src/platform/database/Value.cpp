/*
 * Converts a held value to text, formatted text, a truth, a number, an amount or a moment. `Text`
 * and `Number` visit whichever type is held; `Bool`, `Integer` and `Amount` pick out the types
 * they treat specially and leave the rest to `Number`. Amounts worked exactly go through `Exact`,
 * so that their digits survive until they are formatted or rounded. A record hands out its values
 * by positions that start at 1.
 */
#include "platform/database/Value.h"

#include "platform/values/Dates.h"
#include "platform/values/Exact.h"
#include "platform/values/Numbers.h"

#include <cmath>

namespace vm::inline database {
namespace {

// Joins lambdas into one visitor for `std::visit`. A type added to `Value::Data` that no lambda
// accepts stops the build rather than being passed over.
template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

/// Every digit, and at least two decimals, as an amount's text has them.
QString AmountText(const ExactAmount& amount)
{
    // "12" becomes "12.00" and "12.5" becomes "12.50", while "12.345" stays as it is.
    const qsizetype point = amount.digits.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : amount.digits.size() - point - 1;
    return decimals >= 2 ? amount.digits : amount.digits + (point < 0 ? "." : "") + QString(2 - decimals, u'0');
}

}

QString Value::Text() const
{
    return std::visit(
        Overloaded{[](std::monostate) { return QString(); },
                   [](bool truth) { return truth ? QStringLiteral("-1") : QStringLiteral("0"); },
                   [](qint64 number) { return QString::number(number); },
                   [](double number) { return NumberText(number); }, [](Money amount) { return amount.Text(); },
                   [](Moment moment) { return GeneralDate(moment); }, [](const QString& text) { return text; },
                   [](const ExactAmount& amount) { return AmountText(amount); }},
        m_data);
}

namespace {

// Digits that `Exact` cannot read are taken as the nearest double instead, so there is a result in
// either case.
Exact ExactOf(const ExactAmount& amount)
{
    return Exact::FromText(amount.digits.toStdString()).value_or(Exact(LeadingNumber(amount.digits)));
}

}

QString Value::Format(QStringView pattern) const
{
    if (pattern.isEmpty() || IsNull() || std::holds_alternative<QString>(m_data))
        return Text();
    if (const auto* moment = std::get_if<Moment>(&m_data))
        return FormatMoment(*moment, pattern);
    if (const auto* amount = std::get_if<Money>(&m_data))
        return FormatAmount(*amount, pattern);
    if (const auto* amount = std::get_if<ExactAmount>(&m_data))
        return FormatExact(ExactOf(*amount), pattern);
    // Yes/no, whole numbers and doubles are left by now; yes is formatted as -1.
    return FormatNumber(Number(), pattern);
}

bool Value::Bool() const
{
    // A text is judged by `IsTrue`, not by the number it begins with. A moment counts as 0 and so
    // is false.
    const auto* text = std::get_if<QString>(&m_data);
    return text ? IsTrue(*text) : Number() != 0;
}

qint64 Value::Integer() const
{
    // Returned without passing through a double, which would lose digits beyond 2^53.
    if (const auto* whole = std::get_if<qint64>(&m_data))
        return *whole;
    if (const auto* text = std::get_if<QString>(&m_data))
        return LeadingInteger(*text);
    const double number = Number();
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The bound keeps `llround` within
    // 64 bits, and NaN fails the comparison and gives 0.
    return std::abs(number) < 9e18 ? std::llround(number) : 0;
}

double Value::Number() const
{
    return std::visit(Overloaded{[](std::monostate) { return 0.0; }, [](bool truth) { return truth ? -1.0 : 0.0; },
                                 [](qint64 number) { return static_cast<double>(number); },
                                 [](double number) { return number; }, [](Money amount) { return amount.Number(); },
                                 [](Moment) { return 0.0; }, [](const QString& text) { return LeadingNumber(text); },
                                 [](const ExactAmount& amount) { return LeadingNumber(amount.digits); }},
                      m_data);
}

std::optional<Money> Value::Amount() const
{
    if (const auto* amount = std::get_if<Money>(&m_data))
        return *amount;
    // Rounded from the exact digits, not from their nearest double.
    if (const auto* amount = std::get_if<ExactAmount>(&m_data))
        return ExactOf(*amount).ToMoney();
    return Money::FromNumber(Number());
}

std::optional<Moment> Value::When() const
{
    if (const auto* moment = std::get_if<Moment>(&m_data))
        return *moment;
    if (const auto* text = std::get_if<QString>(&m_data))
        return ParseMoment(*text);
    // A number is not read as a date.
    return {};
}

const Value& Record::operator[](int position) const
{
    // Static, because the caller gets a reference, which must stay valid after the call.
    static const Value null;
    return position >= 1 && position <= Count() ? m_values[position - 1] : null;
}

RecordValues Record::Texts() const
{
    RecordValues texts(Count());
    for (int position = 1; position <= Count(); ++position)
        texts[position] = m_values[position - 1].Text();
    return texts;
}

}
