/*
 * Recalculates layout formulas independently of the program and compares the results with what its
 * queries and printed totals show. Generator fills the tables from a fixed seed, Reckoner parses a
 * formula's text and works it in Decimal, and Written turns the result into the text a reader
 * would see. For each formula the test finds the list that can supply its fields, compares every
 * row in two formats, then adds the rows itself and compares the sums with the total rows of the
 * printed HTML.
 */
#include "foundation/data/Databases.h"
#include "platform/reporting/BandFlow.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/ListQuery.h"
#include "support/OfficeTest.h"

#include <QRegularExpression>

#include <random>

// Every formula of every installed layout, over generated documents, requests, opportunities and contracts, against the
// same formula worked in exact decimals in the test and rounded once, halves away from zero.
namespace vm::test {
namespace {

// 64 bits are too few for scaled products and for the 20 decimals of a quotient; this type holds
// up to about 1.7 x 10^38. The __extension__ keeps pedantic compilers from warning about it.
__extension__ using Whole = __int128;

// Gives 1 for zero and for any negative exponent. Powers above 38 do not fit in a Whole.
Whole Power(int exponent)
{
    Whole power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

/// `units` of 10^-`decimals`.
struct Decimal {
    // The value is units / 10^decimals, so 45.15 is held as 4515 with 2 decimals.
    Whole units = 0;
    int decimals = 0;

    static Decimal Read(const QString& text)
    {
        // Dropping the point leaves the units, and the digits after it give the decimals: "-0.333"
        // becomes -333 with 3. The digits must fit in 64 bits; text that toLongLong cannot read
        // counts as 0.
        const QString digits = QString(text).remove(u'.');
        return {Whole(digits.toLongLong()), text.contains(u'.') ? int(text.size() - text.indexOf(u'.') - 1) : 0};
    }
    // The scale must not be below the number's own decimals, since digits are only ever added
    // here. Rounded takes them away.
    Whole In(int scale) const { return units * Power(scale - decimals); }
    /// In whole units of 10^-`places`, halves away from zero.
    Whole Rounded(int places) const
    {
        if (places >= decimals)
            return In(places);
        // For 15.03495 to 2 places the unit is 1000: 1503495 leaves 1503 and a remainder of 495,
        // and 990 is under 1000, so 15.03 stays. For 0.125 the remainder 5 of 10 is exactly half
        // and gives 0.13.
        const Whole unit = Power(decimals - places);
        // Rounding works on the magnitude and puts the sign back afterwards, so that -0.125
        // becomes -0.13, the mirror image of 0.125.
        const Whole magnitude = units < 0 ? -units : units;
        const Whole kept = magnitude / unit + (magnitude % unit * 2 >= unit);
        return units < 0 ? -kept : kept;
    }
    Decimal operator+(const Decimal& other) const
    {
        // Both numbers are brought to the finer scale before adding, so no digit is lost.
        const int scale = std::max(decimals, other.decimals);
        return {In(scale) + other.In(scale), scale};
    }
    Decimal operator-(const Decimal& other) const { return *this + Decimal{-other.units, other.decimals}; }
    // Decimals add up and are never trimmed, so each further factor lengthens the units; a whole
    // formula has to stay within 128 bits.
    Decimal operator*(const Decimal& other) const { return {units * other.units, decimals + other.decimals}; }
    /// To 20 decimals, which is exact for the divisors that layouts take (100).
    Decimal operator/(const Decimal& other) const { return {In(20 + other.decimals) / other.units, 20}; }
};

/// "#,##0.00" or "0.0000" as a reader writes it.
QString Written(const Decimal& number, int places, bool grouped)
{
    // Rounding comes first; the digits are then peeled off from the right, fraction before whole
    // part.
    const Whole rounded = number.Rounded(places);
    Whole magnitude = rounded < 0 ? -rounded : rounded;
    QString fraction;
    for (int place = 0; place < places; ++place, magnitude /= 10)
        fraction.prepend(QChar(u'0' + int(magnitude % 10)));
    QString whole;
    // The first pass always runs, so a number below one still gets its zero: 0.05 is written
    // "0.05", not ".05".
    for (int digit = 0; digit == 0 || magnitude > 0; ++digit, magnitude /= 10) {
        // A comma goes in after each three digits, but only when another digit follows: 999 has
        // none and 1000 becomes 1,000.
        if (grouped && digit > 0 && digit % 3 == 0)
            whole.prepend(u',');
        whole.prepend(QChar(u'0' + int(magnitude % 10)));
    }
    // The sign is taken from the rounded number, so -0.001 to 2 places is written "0.00" without a
    // minus.
    return (rounded < 0 ? "-" : "") + whole + '.' + fraction;
}

/// Works a formula of sums, differences, products and quotients of fields and numbers, as the layouts write it.
class Reckoner {
public:
    // The callback is asked for the value of each {name} as the parser meets it, so one formula
    // can be worked for row after row with a new Reckoner.
    Reckoner(const QString& formula, const std::function<Decimal(const QString& field)>& field)
        : m_text(formula), m_field(field)
    {
    }

    // Call once per object, as the position is not reset. Text left over after the sum means the
    // formula holds something this parser does not know, and fails the test.
    Decimal Result()
    {
        const Decimal result = Sum();
        EXPECT_EQ(m_at, m_text.size()) << m_text.toStdString();
        return result;
    }

private:
    // Skips spaces and looks at the next character without taking it. At the end it gives a null
    // character, which matches no operator and so ends the loops below.
    QChar Next()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
        return m_at < m_text.size() ? m_text[m_at] : QChar();
    }
    // Sum calls Product and Product calls Factor, which makes * and / bind tighter than + and -.
    // The loops work from left to right, so 10 - 4 - 3 is 3.
    Decimal Sum()
    {
        Decimal sum = Product();
        for (QChar sign = Next(); sign == u'+' || sign == u'-'; sign = Next()) {
            ++m_at;
            sum = sign == u'+' ? sum + Product() : sum - Product();
        }
        return sum;
    }
    Decimal Product()
    {
        Decimal product = Factor();
        for (QChar sign = Next(); sign == u'*' || sign == u'/'; sign = Next()) {
            ++m_at;
            product = sign == u'*' ? product * Factor() : product / Factor();
        }
        return product;
    }
    Decimal Factor()
    {
        const QChar c = Next();
        if (c == u'(') {
            ++m_at;
            // A bracket starts again at Sum, so any formula may stand inside it, to any depth.
            const Decimal inner = Sum();
            EXPECT_EQ(Next(), u')');
            ++m_at;
            return inner;
        }
        if (c == u'{') {
            // The name runs to the closing brace, so it may contain spaces and points, as in
            // {Customers.Customer Name}.
            const qsizetype end = m_text.indexOf(u'}', m_at);
            const QString field = m_text.mid(m_at + 1, end - m_at - 1);
            m_at = end + 1;
            return m_field(field);
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.'))
            ++m_at;
        return Decimal::Read(m_text.mid(start, m_at - start));
    }

    QString m_text;
    std::function<Decimal(const QString&)> m_field;
    qsizetype m_at = 0;
};

class Generator {
public:
    // The same seed gives the same sequence of draws, so a failing row comes back on the next run.
    // Adding or moving a draw changes all the values after it.
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    // Both ends are included.
    qint64 Between(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(m_random); }
    /// Up to `most` with up to `decimals` decimals, each count of decimals as likely.
    double Number(qint64 most, int decimals)
    {
        // Draws a whole number and divides once by the scale, such as 7345 / 1000 for 7.345, so
        // the double is the nearest one to a short decimal rather than a random fraction.
        const int count = static_cast<int>(Between(0, decimals));
        const qint64 scale = static_cast<qint64>(Power(count));
        return static_cast<double>(Between(0, most * scale)) / static_cast<double>(scale);
    }
    /// Mostly everyday figures; some reach towards what money holds.
    qint64 Size()
    {
        static constexpr qint64 sizes[] = {10, 100, 1'000, 100'000, 10'000'000, 1'000'000'000};
        return sizes[Between(0, std::size(sizes) - 1)];
    }
    // The result is dereferenced unchecked, so the amount must be one that Money can hold.
    Money Amount(qint64 most, int decimals) { return *Money::FromNumber(Number(most, decimals)); }

private:
    std::mt19937_64 m_random;
};

class ExactLayouts : public OfficeTest {
protected:
    /// Documents of every kind, requests of both kinds, opportunities, invoices with payments and contracts.
    static void Generate(Generator& random)
    {
        DataDb().Transact([&] {
            Database& db = DataDb();
            db.Insert(Customers::Table, {{Customers::CustomerName, "Acme"}});
            const std::pair<QString, QString> documents[] = {{Quotations::Table, QuotationsDetail::Table},
                                                             {SalesOrders::Table, SalesOrdersDetail::Table},
                                                             {PurchaseOrders::Table, PurchaseOrdersDetail::Table}};
            for (const auto& [header, detail] : documents) {
                for (int number = 1; number <= 400; ++number) {
                    // The three kinds of document are filled by one loop, so the number and the
                    // detail fields are given by position, which relies on the tables agreeing
                    // there.
                    FieldValues values{{1, number}, {Quotations::CustomerName, "Acme"}};
                    if (header == SalesOrders::Table) {
                        // Total and paid are drawn separately, so what is left to pay can also be
                        // negative.
                        values[SalesOrders::TotalValue] = random.Amount(random.Size(), 2);
                        values[SalesOrders::AmountPaid] = random.Amount(random.Size(), 4);
                    }
                    db.Insert(header, values);
                    // The number of lines is drawn once, in the loop's first part; in the
                    // condition it would be drawn anew on each pass.
                    for (int line = 1, lines = int(random.Between(1, 5)); line <= lines; ++line)
                        db.Insert(detail, {{1, number},
                                           {2, line},
                                           {5, random.Number(random.Between(0, 3) == 0 ? 1'000 : 10, 3)},
                                           {6, random.Amount(random.Size(), 4)},
                                           {7, random.Between(0, 2) == 0 ? 0.0 : random.Number(100, 2)},
                                           {8, random.Number(30, 2)}});
                }
            }
            for (int number = 1; number <= 600; ++number) {
                // Odd numbers become current requests and even ones completed, so no number is in
                // both tables and each activity belongs to one request.
                const QString& table = number % 2 ? CurrentRequests::Table : CompletedRequests::Table;
                db.Insert(table, {{CurrentRequests::RequestNo, number}, {CurrentRequests::CustomerName, "Acme"}});
                // The rate takes a tenth of the drawn size because it is multiplied by up to 1,000
                // hours: at most 1,000 x 100,000,000 for one activity.
                for (int activity = 1, count = int(random.Between(1, 4)); activity <= count; ++activity)
                    db.Insert(RequestActivities::Table,
                              {{RequestActivities::RequestNo, number},
                               {RequestActivities::ActivityNo, activity},
                               {RequestActivities::Duration, random.Number(random.Between(0, 3) == 0 ? 1'000 : 10, 3)},
                               {RequestActivities::ChargeRate, random.Amount(random.Size() / 10, 2)}});
            }
            for (int number = 1; number <= 600; ++number) {
                // The months take turns from row to row: number 1 gives Feb, 2 Mar and 3 Jan. Rows
                // of one month are therefore never stored side by side, and a total by month has
                // to gather them.
                db.Insert(SalesOpportunities::Table,
                          {{SalesOpportunities::CustomerName, "Acme"},
                           {SalesOpportunities::Identified, Moment(QDate(2026, 1, 1)).AddSeconds(number)},
                           {SalesOpportunities::SalesValue, random.Amount(random.Size(), 4)},
                           {SalesOpportunities::SaleMonth, QString("JanFebMar").mid(number % 3 * 3, 3)},
                           {SalesOpportunities::Probability, random.Number(100, random.Between(0, 1))}});
                // Hours used may exceed hours purchased, which gives negative differences to
                // round.
                db.Insert(ServiceContracts::Table, {{ServiceContracts::ContractId, "C" + QString::number(number)},
                                                    {ServiceContracts::CustomerName, "Acme"},
                                                    {ServiceContracts::ExpiryDate, Moment(QDate(2026, 6, 1))},
                                                    {ServiceContracts::HoursPurchased, random.Number(1'000, 2)},
                                                    {ServiceContracts::HoursUsed, random.Number(1'000, 3)}});
            }
        });
    }
};

/// The last figure of each total and subtotal row that the layout prints over all rows, in order.
QStringList PrintedTotals(const QString& file, const ReportLayout& layout, const QString& selection = {})
{
    // The pattern stops at the first closing row tag, so it takes one row at a time, and the
    // option lets a row run over several lines of HTML.
    static const QRegularExpression totalRow(R"re(<tr class="(sub)?total">(.*?)</tr>)re",
                                             QRegularExpression::DotMatchesEverythingOption);
    // Anchored at the end of the row, so only the last cell counts; a row whose last cell is not a
    // plain figure adds nothing.
    static const QRegularExpression lastCell(R"re(<td[^>]*>\s*([-\d,.]+)\s*</td>\s*$)re");
    BandFlow flow(DataDb(), layout,
                  {.folder = Global.DataFolder, .layoutFile = file, .selection = selection, .isDocument = true});
    QStringList totals;
    while (const auto band = flow.Next()) {
        for (const auto& row : totalRow.globalMatch(band->html)) {
            if (const auto cell = lastCell.match(row.captured(2)); cell.hasMatch())
                totals << cell.captured(1);
        }
    }
    return totals;
}

TEST_F(ExactLayouts, EveryFormulaOfEveryLayoutIsWorkedExactlyAndRoundedOnce)
{
    Generator random(20261230);
    Generate(random);
    // Accepts text without quotes or comparison signs, which is what Reckoner can work; {A.B} * 2
    // passes, {A.B} > 2 is set aside in notReckoned.
    static const QRegularExpression reckoned(R"(^[\s\d.+\-*/(){}]*$|^[^'"=<>]*$)");
    int formulas = 0;
    qint64 compared = 0;
    qsizetype totalled = 0;
    QStringList notReckoned;
    const QStringList layouts = QDir(Global.DataFolder).entryList({"*.rpt"}, QDir::Files, QDir::Name);
    ASSERT_GE(layouts.size(), 15);
    for (const QString& file : layouts) {
        const ReportLayout layout = ReadLayout(file, FilesIn(Global.DataFolder));
        for (auto formula = layout.formulas.begin(); formula != layout.formulas.end(); ++formula) {
            const QString& text = formula->text;
            if (!reckoned.match(text).hasMatch()) {
                notReckoned << file + ' ' + formula.key();
                continue;
            }
            SCOPED_TRACE((file + ": " + text).toStdString());
            ++formulas;
            // The list whose tables the formula names: the layout's own, or one of its sections.
            std::vector<const RowList*> lists{&layout.main};
            for (const RowList& section : layout.sections)
                lists.push_back(&section);
            bool found = false;
            for (const RowList* list : lists) {
                // A new query is made for each list, so columns selected for a list that did not
                // fit are not carried over.
                ListQuery query(DataDb(), layout, *list);
                int shown = 0;
                std::map<QString, int> fields;
                try {
                    shown = query.Select('@' + formula.key(), formula->origin);
                    static const QRegularExpression field(R"(\{([^{}]+)\})");
                    for (const auto& match : field.globalMatch(text))
                        fields[match.captured(1)] = query.Select(match.captured(1), formula->origin);
                } catch (const DatabaseError&) {
                    // Select throws when this list cannot supply a field, so the next one is
                    // tried.
                    continue;
                }
                found = true;
                // A total of the formula adds its rows exactly: a section's for each record of the main table, a
                // list's for each group and then for all.
                const auto total = std::ranges::find(list->totals, '@' + formula.key(),
                                                     [](const TotalField& t) { return t.field.text.toCaseFolded(); });
                const QString mainTable = layout.main.tables.front().name;
                // Joined below with a bare key to select one main record, which needs a key that
                // is written without quotes.
                const QString keyField = '{' + mainTable + '.' + DataDb().Table(mainTable).Field(1).name + '}';
                const bool isSection = list != &layout.main;
                // The column whose text tells the sums apart: for a section one that gives the
                // main record's key, for a grouped list its first group, and 0 when there is
                // nothing to separate.
                const int group = isSection              ? query.Select(mainTable, formula->origin)
                                  : list->groups.empty() ? 0
                                                         : query.Select(list->groups[0].by.field.text, formula->origin);
                std::vector<std::pair<QString, Decimal>> sums;
                Decimal sum;
                int rows = 0;
                // All columns are selected before the query is opened, since the rows are read by
                // the positions those calls returned.
                const RecordSet records = query.Open(Reach::AllRows);
                for (const Record& row : records) {
                    // Fields are read from their text, not as doubles, so the exact working starts
                    // from the decimal digits.
                    const Decimal exact = Reckoner(text, [&](const QString& name) {
                                              return Decimal::Read(row[fields.at(name)].Text());
                                          }).Result();
                    sum = sum + exact;
                    const QString by = group > 0 ? row[group].Text() : QString();
                    // A new sum starts whenever the value differs from the row before, so this
                    // counts on the rows of one group coming together. Without a group there is a
                    // single sum under an empty name.
                    if (sums.empty() || sums.back().first != by)
                        sums.emplace_back(by, Decimal{});
                    sums.back().second = sums.back().second + exact;
                    EXPECT_EQ(row[shown].Format(u"#,##0.00"), Written(exact, 2, true))
                        << row[shown].Text().toStdString();
                    // Four places show differences that two would hide, and both must be rounded
                    // from the exact value: 0.00495 is 0.0050 and 0.00, while rounding 0.0050
                    // again would give 0.01.
                    EXPECT_EQ(row[shown].Format(u"0.0000"), Written(exact, 4, false))
                        << row[shown].Text().toStdString();
                    ++rows;
                }
                // Guards against a comparison that passes because the query gave few rows or none.
                EXPECT_GE(rows, 100);
                compared += rows;
                if (total != list->totals.end() && isSection) {
                    // The layout is run once per main record, and each run must print exactly one
                    // total.
                    for (const auto& [record, each] : sums) {
                        EXPECT_EQ(PrintedTotals(file, layout, keyField + " = " + record),
                                  QStringList{Written(each, 2, true)})
                            << record.toStdString();
                    }
                    totalled += std::ssize(sums);
                } else if (total != list->totals.end()) {
                    QStringList expected;
                    for (const auto& [by, each] : sums)
                        expected << Written(each, 2, true);
                    // Without groups the single sum equals the grand total, which is printed once,
                    // so it is dropped before that total is added.
                    if (group == 0)
                        expected.clear();
                    expected << Written(sum, 2, true);
                    EXPECT_EQ(PrintedTotals(file, layout), expected);
                    totalled += expected.size();
                }
                // The first list that fits settles the formula; later ones are not tried.
                break;
            }
            // Fails for a formula that no list could supply, which would otherwise go by
            // uncompared.
            EXPECT_TRUE(found);
        }
    }
    // The formulas of a script's layout are conditions and a text, which are no figures.
    EXPECT_EQ(notReckoned.size(), 5) << notReckoned.join(", ").toStdString();
    // The counts are fixed, so a layout that gains or loses a formula, or one that slips into
    // notReckoned, shows up here and needs these numbers changed.
    EXPECT_EQ(formulas, 9);
    EXPECT_GT(compared, 6'000);
    // The labour of each request on its job sheet, the opportunities' expected value by month and in all, and what is
    // owed.
    EXPECT_GT(totalled, 500);
}

}
}
