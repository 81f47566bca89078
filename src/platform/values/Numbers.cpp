/*
 * Reads numbers, integers and truth values from text, and rounds and writes doubles by their
 * fifteen decimal digits. One reader takes the number at the start of a text and reports its
 * length. The lenient functions ignore what follows and give 0 when there is no number, while the
 * strict ones want the whole text to match and otherwise give none.
 */
#include "platform/values/Numbers.h"

#include "platform/values/Decimal.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vm::inline values {

namespace {

/// Just below the largest 64-bit integer.
constexpr double LargestWhole = 9.2e18;

struct NumberAtStart {
    double number = 0;
    qsizetype length = 0;
};

NumberAtStart ReadNumberAtStart(QStringView text)
{
    QVarLengthArray<char, 40> spelling;
    for (const QChar c : text) {
        if ((c < u'0' || c > u'9') && !QStringView(u"+-.eE").contains(c))
            break;
        spelling.append(c.toLatin1());
    }
    // `from_chars` takes no leading plus, so it is stepped over, yet still counted in the length.
    // "+-5" keeps its plus and so fails, rather than reading as -5.
    const bool plus = text.startsWith(u'+') && !text.startsWith(u"+-");
    double number = 0;
    const auto [end, error] = std::from_chars(spelling.cbegin() + plus, spelling.cend(), number);
    return error == std::errc() ? NumberAtStart{number, end - spelling.cbegin()} : NumberAtStart{};
}

}

double LeadingNumber(QStringView text)
{
    return ReadNumberAtStart(text.trimmed()).number;
}

qint64 LeadingInteger(QStringView text)
{
    // Tried first because a double would lose digits past 2^53, such as the last one of
    // 9007199254740993.
    if (const auto whole = ParseInteger(text))
        return *whole;
    // The clamp keeps `llround` within 64 bits: "1e30" gives 9.2e18. Halves go away from zero, so
    // "2.5 kg" gives 3.
    return std::llround(std::clamp(LeadingNumber(text), -LargestWhole, LargestWhole));
}

std::optional<double> ParseNumber(QStringView text)
{
    text = text.trimmed();
    const auto [number, length] = ReadNumberAtStart(text);
    return length > 0 && length == text.size() ? std::optional(number) : std::nullopt;
}

std::optional<qint64> ParseInteger(QStringView text)
{
    bool isWhole = false;
    if (const qint64 whole = text.toLongLong(&isWhole); isWhole)
        return whole;
    const auto number = ParseNumber(text);
    // Spellings such as "1e3" and "12.0" pass as whole; the size is checked because the cast below
    // is undefined outside 64 bits.
    if (!number || *number != std::trunc(*number) || std::abs(*number) > LargestWhole)
        return {};
    return static_cast<qint64>(*number);
}

std::optional<bool> ParseBoolean(QStringView text)
{
    const auto is = [word = text.trimmed()](QStringView other) { return !word.compare(other, Qt::CaseInsensitive); };
    if (is(u"Yes"))
        return true;
    if (is(u"No"))
        return false;
    return ParseTrueOrFalse(text);
}

std::optional<bool> ParseTrueOrFalse(QStringView text)
{
    const auto is = [word = text.trimmed()](QStringView other) { return !word.compare(other, Qt::CaseInsensitive); };
    if (is(u"True"))
        return true;
    if (is(u"False"))
        return false;
    const auto number = ParseNumber(text);
    return number ? std::optional(*number != 0) : std::nullopt;
}

bool IsTrue(QStringView text)
{
    return ParseBoolean(text).value_or(false);
}

double RoundTo(double number, int decimals)
{
    // 1.005 is stored slightly below itself, but its fifteen digits read 1.005, so two decimals
    // give 1.01.
    Decimal decimal(number);
    decimal.Round(decimals);
    return decimal.Number();
}

QString NumberText(double number)
{
    // Not-a-number and infinity fail this test, so they never reach the cast; `Decimal` counts
    // them as 0.
    if (std::abs(number) < 1e15 && number == std::trunc(number))
        return QString::number(static_cast<qint64>(number));

    const Decimal decimal(number);
    QString text = decimal.Whole().rightJustified(1, u'0');
    if (const QString fraction = decimal.Fraction(); !fraction.isEmpty())
        text.append(u'.').append(fraction);
    return decimal.IsNegative() ? u'-' + text : text;
}

}
