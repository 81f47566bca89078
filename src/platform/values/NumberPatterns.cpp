/*
 * Writes doubles, money and exact decimals as text by a pattern such as "0.00;(0.00)". A name is
 * first turned into its pattern, which is then split at semicolons into sections. The number picks
 * the second section when negative, the third when zero and the first otherwise, or when the
 * picked one is missing or empty. Digits come from a double or, to keep them all, from a whole
 * count of units.
 */
#include "platform/values/Decimal.h"
#include "platform/values/Exact.h"
#include "platform/values/Money.h"
#include "platform/values/Numbers.h"
#include "platform/values/Pattern.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm::inline values {

namespace {

/// One of a pattern's parts for positive, negative and zero numbers.
struct Section {
    /// The literal text before each digit place, and after the last.
    QStringList literals{QString()};
    int wholePlaces = 0;
    // Every place from the first 0 on counts, so "#,##0" gives 1 and "0##" gives 3.
    int leastWhole = 0;
    int fractionPlaces = 0;
    // Reaches to the last 0: "0.0#" gives 1 and "0.0#0" gives 3.
    int leastFraction = 0;
    bool hasPoint = false;
    bool grouped = false;
    double scale = 1;

    int Places() const { return wholePlaces + fractionPlaces; }
    bool IsEmpty() const { return Places() == 0 && literals.first().isEmpty(); }

    void AddPlace(bool forced)
    {
        literals.emplace_back();
        if (hasPoint) {
            ++fractionPlaces;
            leastFraction = forced ? fractionPlaces : leastFraction;
        } else {
            ++wholePlaces;
            leastWhole += forced || leastWhole > 0;
        }
    }
};

std::vector<Section> ReadSections(QStringView pattern)
{
    std::vector<Section> sections(1);
    while (!pattern.isEmpty()) {
        Section& section = sections.back();
        if (const auto literal = TakePatternLiteral(pattern)) {
            section.literals.last() += *literal;
            continue;
        }
        const QChar c = pattern.front();
        pattern = pattern.mid(1);
        // A point or comma has a meaning only directly before a place; the point in "0." is plain
        // text.
        const bool placeFollows = pattern.startsWith(u'0') || pattern.startsWith(u'#');
        if (c == u';') {
            sections.emplace_back();
        } else if (c == u'0' || c == u'#') {
            section.AddPlace(c == u'0');
        } else if (c == u'.' && placeFollows && !section.hasPoint) {
            section.hasPoint = true;
        } else if (c == u',' && placeFollows && section.wholePlaces > 0) {
            section.grouped = true;
        } else {
            section.scale *= c == u'%' ? 100 : 1;
            section.literals.last() += c;
        }
    }
    return sections;
}

/// Fills the places from the right; digits beyond them stand with the first place.
void WriteWhole(QString& text, const Section& section, const QString& digits)
{
    const qsizetype count = digits.size();
    for (qsizetype left = std::max<qsizetype>(count, section.wholePlaces); left > 0; --left) {
        // `left` counts from the right, and the caller has already written the literal before the
        // first place. A place without a digit still writes its literal. Under "000-0000", 5551234
        // gives 555-1234.
        if (left < section.wholePlaces)
            text += section.literals[section.wholePlaces - left];
        if (left > count)
            continue;
        text += digits[count - left];
        if (section.grouped && left > 1 && left % 3 == 1)
            text += u',';
    }
}

QString Write(const Section& section, Decimal decimal)
{
    QString text = section.literals.first();
    // Without places, as in "Yes;Yes;No", the text stands alone, with neither digits nor a minus.
    if (section.Places() == 0)
        return text;

    // Must come before the digits are taken, since a carry can lengthen the whole part: 9.995 to
    // two places is 10.00.
    decimal.Round(section.fractionPlaces);
    WriteWhole(text, section, decimal.Whole().rightJustified(section.leastWhole, u'0'));
    // Only forced places bring trailing zeros back: 2.5 gives 2.50 under "0.00" but 2.5 under
    // "0.##", where a plain 2 gets no point either.
    if (const QString fraction = decimal.Fraction().leftJustified(section.leastFraction, u'0'); !fraction.isEmpty())
        text.append(u'.').append(fraction);
    text += section.literals.last();
    return decimal.IsNegative() ? u'-' + text : text;
}

QString PatternForName(QStringView name)
{
    static constexpr std::pair<QStringView, QStringView> named[] = {
        {u"Fixed", u"0.00"},        {u"Standard", u"#,##0.00"},          {u"Percent", u"0.00%"},
        {u"Yes/No", u"Yes;Yes;No"}, {u"True/False", u"True;True;False"}, {u"On/Off", u"On;On;Off"},
    };
    if (IsPatternNamed(name, u"Currency"))
        return QString(R"("%1"#,##0.00)").arg(QLocale().currencySymbol());
    const auto found =
        std::ranges::find_if(named, [&](const auto& entry) { return IsPatternNamed(name, entry.first); });
    return (found == std::end(named) ? name : found->second).toString();
}

}

QString FormatNumber(double number, QStringView pattern)
{
    if (pattern.isEmpty() || IsPatternNamed(pattern, u"General Number"))
        return NumberText(number);

    const std::vector<Section> sections = ReadSections(PatternForName(pattern));
    const size_t own = number < 0 ? 1 : number == 0 ? 2 : 0;
    // A section for negatives shows the sign in its own text, so it gets the bare number: -12.5
    // under "0.00;(0.00)" gives (12.50). The first section gets the sign, and `Write` puts a minus
    // before everything.
    if (own < sections.size() && !sections[own].IsEmpty())
        return Write(sections[own], Decimal(std::abs(number) * sections[own].scale));
    // Scaling can leave binary noise, which the fifteen digits of `Decimal` shed: 0.07 * 100 is
    // 7.000000000000001 and reads as 7.
    return Write(sections.front(), Decimal(number * sections.front().scale));
}

QString FormatAmount(Money amount, QStringView pattern)
{
    const std::vector<Section> sections = ReadSections(PatternForName(pattern));
    const qint64 units = amount.TenThousandths();
    const size_t own = units < 0 ? 1 : units == 0 ? 2 : 0;
    const Section& section = own < sections.size() && !sections[own].IsEmpty() ? sections[own] : sections.front();
    // A share (a percentage) is no amount; anything else shows every digit of it.
    if (pattern.isEmpty() || IsPatternNamed(pattern, u"General Number") || section.scale != 1)
        return FormatNumber(amount.Number(), pattern);
    return Write(section, Decimal::Exact(&section == &sections.front() ? units : std::abs(units), 4));
}

QString FormatExact(const Exact& number, QStringView pattern)
{
    const std::vector<Section> sections = ReadSections(PatternForName(pattern));
    const size_t own = number.IsNegative() ? 1 : number.Number() == 0 ? 2 : 0;
    const Section& section = own < sections.size() && !sections[own].IsEmpty() ? sections[own] : sections.front();
    const int places = std::min(section.fractionPlaces, 18);
    // Rounds once, to the places shown. At 18 decimals a 64-bit count reaches only about 9.2; a
    // larger number, or one that is beyond, has no count and goes through a double below.
    const auto units = number.InUnitsOf(places);
    if (pattern.isEmpty() || IsPatternNamed(pattern, u"General Number") || section.scale != 1 || !units)
        return FormatNumber(number.Number(), pattern);
    return Write(section, Decimal::Exact(&section == &sections.front() ? *units : std::abs(*units), places));
}

}
