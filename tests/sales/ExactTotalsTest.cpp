/*
 * Two tests check the billing code with pseudo-random input against expected figures held as
 * 128-bit integers, so no expected value passes through floating point before it is compared.
 * Generator draws figures as digit counts with a decimal position; each figure goes to the code
 * under test as a double and to the reference sums as an integer. The reference sums stay
 * unrounded across a whole document, and Round or Kept is applied only where a figure is compared
 * or stored. The first test calls the line and total functions directly; the second fills database
 * tables, runs billing and reads back the invoices.
 */
#include "sales/Billing.h"
#include "sales/Totals.h"
#include "support/OfficeTest.h"

#include "platform/values/Numbers.h"

#include <random>

// Totals of generated documents and invoices against the same formulas worked in whole numbers of 10^-15, rounded
// once at the end, halves away from zero.
namespace vm::test {
namespace {

using sales::DocumentLine;

// 64 bits would not do: at 10^-15 a qint64 ends a little above 9,223 units, while a line here can
// reach 1,000 x 1,000,000,000.
__extension__ using Whole = __int128;

constexpr Whole Power(int exponent)
{
    // A negative exponent skips the loop and gives 1, not a fraction, so callers must keep scale
    // differences at zero or above.
    Whole power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

/// Every figure below is a count of 10^-15.
constexpr int Scale = 15;
// Counted in cents, unlike the 10^-15 figures, so compare it only with results of Round(..., 2).
constexpr Whole MostCents = Power(13) - 1; // 99,999,999,999.99

/// `n` of 10^-15 in whole units of 10^-`decimals`, halves away from zero.
Whole Round(Whole n, int decimals)
{
    const Whole unit = Power(Scale - decimals);
    // Works on the magnitude and restores the sign afterwards, because integer division truncates
    // towards zero. With 2 decimals the unit is 10^13, so 0.005, held as 5 x 10^12, doubles to
    // exactly one unit and becomes 1 cent; -0.005 becomes -1.
    const Whole kept = (n < 0 ? -n : n) / unit + ((n < 0 ? -n : n) % unit * 2 >= unit);
    return n < 0 ? -kept : kept;
}

/// `n` of 10^-15 in the ten-thousandths that a stored amount keeps: the nearest, unless they show other cents than `n`.
Whole Kept(Whole n)
{
    Whole kept = Round(n, 4);
    // Rounding twice can go wrong only by moving away from zero, so one step back towards zero is
    // enough. For example 0.00496 rounds to 0.0050, which would show 0.01, while the figure itself
    // shows 0.00; 0.0049 is kept instead.
    if (Round(kept * Power(Scale - 4), 2) != Round(n, 2))
        kept -= kept < 0 ? -1 : 1;
    return kept;
}

/// A number as typed: `digits` with `decimals` of them after the point.
struct Typed {
    qint64 digits = 0;
    int decimals = 0;

    // Exact as long as `scale` is not below `decimals`; 1.5 held as {15, 1} gives 1500 at scale 3.
    Whole In(int scale) const { return Whole(digits) * Power(scale - decimals); }
    double Number() const
    {
        // Padding to one digit more than the decimals leaves a digit before the point: {5, 2}
        // becomes "005" and then "0.05". Parsing that text yields the double without a division
        // here. The padding assumes digits that are not negative.
        QString text = QString::number(digits).rightJustified(decimals + 1, u'0');
        if (decimals > 0)
            text.insert(text.size() - decimals, u'.');
        return *ParseNumber(text);
    }
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    // Both ends are included. Each call advances the one shared engine, so adding, removing or
    // reordering a draw changes all the data generated after it.
    qint64 Between(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(m_random); }
    /// Up to `most` (a whole number) with up to `decimals` decimals, each count of decimals as likely.
    Typed Number(qint64 most, int decimals)
    {
        // The count is drawn first because it sets the range of the digits: up to 10 with 2
        // decimals draws from 0 to 1000, which stands for 0.00 to 10.00.
        const int count = static_cast<int>(Between(0, decimals));
        return {Between(0, most * static_cast<qint64>(Power(count))), count};
    }
    /// Most are everyday figures; some reach towards what money holds.
    qint64 Size()
    {
        static constexpr qint64 sizes[] = {10, 100, 1'000, 100'000, 10'000'000, 1'000'000'000};
        return sizes[Between(0, std::size(sizes) - 1)];
    }

private:
    std::mt19937_64 m_random;
};

// Unrounded sums in 10^-15 for one document or one customer. Rounding while adding would lose
// fractions of a cent: three lines of 0.004 must total 0.01, not 0.00.
struct Reference {
    Whole items = 0;
    Whole tax = 0;
};

TEST(ExactTotals, AgreeWithDecimalArithmeticOverGeneratedDocuments)
{
    Generator random(20260101);
    // Indexed by product code, so the range from which `product` is drawn must match the number of
    // entries. The last one covers a cost of zero.
    const Typed costs[] = {{500, 2}, {1999, 2}, {12345678, 2}, {0, 0}};
    int refused = 0;
    int compared = 0;
    for (int document = 0; document < 20'000; ++document) {
        const bool onCost = random.Between(0, 3) == 0;
        std::vector<DocumentLine> lines;
        Reference reference;
        const int count = static_cast<int>(random.Between(1, 6));
        for (int i = 0; i < count; ++i) {
            const Typed quantity = random.Number(random.Between(0, 3) == 0 ? 1'000 : 10, 3);
            const Typed price = random.Number(random.Size(), 4);
            const Typed discount = random.Between(0, 2) == 0 ? Typed{} : random.Number(100, 2);
            const Typed rate = random.Number(30, 2);
            const int product = static_cast<int>(random.Between(0, 3));
            // net = q x p - d / 100 x q x p; tax = t / 100 x net, or t / 100 x cost x q on cost.
            const Whole gross = quantity.In(3) * price.In(4);                 // 10^-7
            // The discount is a percentage in hundredths, so 100% is 10^4 and the bracket is the
            // fraction left to pay. Two at 5.00 less 10%: 2000 x 50000 x 9000 x 10^4 = 9 x 10^15,
            // which is 9.00.
            const Whole net = gross * (Power(4) - discount.In(2)) * Power(4); // 10^-15
            // Tax on cost ignores both price and discount. Otherwise the division by 10^4 is
            // exact, since net was just multiplied by it, and the rate's own four places bring the
            // scale back to 10^-15.
            const Whole tax =
                onCost ? rate.In(2) * costs[product].In(2) * quantity.In(3) * Power(6) : net / Power(4) * rate.In(2);
            reference.items += net;
            reference.tax += tax;
            DocumentLine line{.productCode = QString::number(product),
                              .quantity = quantity.Number(),
                              .unitPrice = price.Number(),
                              .discountRate = discount.Number(),
                              .taxRate = rate.Number()};
            // The line's value is rounded once, from net plus tax. The totals further down are
            // expected from the unrounded net and tax, not from this value.
            const Whole value = Round(net + tax, 2);
            line.lineValue = value <= MostCents ? double(value) / 100 : 0;
            lines.push_back(line);
            // The line dialog's value, and the stored value of a line that the program makes.
            const sales::TaxBase base{.onCost = onCost,
                                      .costPrice = [&](const QString& code) { return costs[code.toInt()].Number(); }};
            if (value <= MostCents) {
                const auto amounts = sales::AmountsOfLine(line, base);
                ASSERT_TRUE(amounts) << document;
                EXPECT_EQ(amounts->value.TenThousandths(), qint64(value * 100)) << document << " line " << i;
            }
            // LineValueOf gets only quantity and price here, so the expected amount is the bare
            // gross, kept to ten-thousandths by Kept rather than rounded to cents.
            if (Round(gross * Power(8), 2) <= MostCents) {
                const double stored = sales::LineValueOf({.quantity = line.quantity, .unitPrice = line.unitPrice});
                EXPECT_EQ(Money::FromNumber(stored)->TenThousandths(), qint64(Kept(gross * Power(8))))
                    << document << " line " << i;
            }
        }
        const Typed freight = random.Number(1000, 2);
        const sales::TaxBase base{.onCost = onCost,
                                  .costPrice = [&](const QString& code) { return costs[code.toInt()].Number(); }};
        for (const auto order : {sales::TotalOrder::PartsFirst, sales::TotalOrder::SumFirst}) {
            const Whole items = Round(reference.items, 2);
            const Whole tax = Round(reference.tax, 2);
            // The two orders can differ by a cent: items of 0.004 and tax of 0.004 give 0.00 when
            // rounded apart and 0.01 when summed first. Freight has at most two decimals, so it is
            // added exactly after the rounding.
            const Whole total =
                (order == sales::TotalOrder::PartsFirst ? items + tax : Round(reference.items + reference.tax, 2)) +
                freight.In(2);
            const auto totals = sales::TotalLines(lines, *Money::FromNumber(freight.Number()), base, order);
            // A total above the largest amount must give no result at all. The document counts as
            // refused once for each order.
            if (total > MostCents) {
                EXPECT_FALSE(totals) << document;
                ++refused;
                continue;
            }
            ASSERT_TRUE(totals) << document;
            ++compared;
            EXPECT_EQ(totals->itemTotal.TenThousandths(), qint64(items * 100)) << document;
            EXPECT_EQ(totals->salesTax.TenThousandths(), qint64(tax * 100)) << document;
            EXPECT_EQ(totals->total.TenThousandths(), qint64(total * 100)) << document;
        }
    }
    // Both kinds of document were met.
    EXPECT_GT(refused, 1'000);
    // 20,000 documents in two orders make 40,000 checks, so these bounds hold only with 1,001 to
    // 9,999 refusals. Changing the sizes or the seed can upset that balance.
    EXPECT_GT(compared, 30'000);
}

class ExactInvoices : public OfficeTest {};

TEST_F(ExactInvoices, AgreeWithDecimalArithmeticOverGeneratedBillingRuns)
{
    Generator random(20261229);
    const Moment when(QDate(2026, 3, 10), QTime(9, 0));
    // Charge rates are kept with their cents.
    std::vector<Typed> rates;
    for (int user = 0; user < 8; ++user) {
        // Users 6 and 7 get very high rates. Even four activities of ten hours at 99,999,999 stay
        // just under 4,000,000,000, far below the most an amount holds, so the run is expected to
        // have no failures.
        rates.push_back(random.Number(user < 6 ? 99 : 99'999'999, 2));
        Add(SystemUsers::Table, {{SystemUsers::UserId, "u" + QString::number(user)},
                                 {SystemUsers::ChargeRate, *Money::FromNumber(rates.back().Number())}});
    }
    std::map<QString, Reference> expected;
    // Expected line values in ten-thousandths, in the order of the invoice's lines.
    std::map<QString, std::vector<Whole>> values;
    for (int customer = 0; customer < 240; ++customer) {
        const QString name = "C" + QString::number(customer);
        Add(Customers::Table, {{Customers::CustomerName, name}});
        Reference& reference = expected[name];
        // The invoice takes the request's lines before the other work.
        std::vector<Whole> work;
        // Activities: minutes into hours of three decimals, at the user's rate.
        for (int activity = 0, count = int(random.Between(1, 4)); activity < count; ++activity) {
            const qint64 minutes = random.Between(1, 600);
            const int user = static_cast<int>(random.Between(0, 7));
            // Each activity of a customer gets its own second, rising in the order in which its
            // value is added to `work`.
            Add(Activities::Table, {{Activities::CustomerName, name},
                                    {Activities::DateTime, when.AddSeconds(activity)},
                                    {Activities::SalesRepId, "u" + QString::number(user)},
                                    {Activities::Duration, double(minutes)},
                                    {Activities::Billable, true}});
            // Hours are rounded before the rate is applied, and the result shows it: 10 minutes
            // are 0.167 hours, so at 60.00 they cost 10.02, not 10.00.
            const Whole hours = (Whole(minutes) * 1000 + 30) / 60; // 10^-3, halves up
            const Whole value = hours * rates[user].In(2) * Power(10);
            reference.items += value;
            work.push_back(Kept(value));
        }
        // A completed request with work and materials, which bring discounts and tax.
        if (customer % 2 == 0) {
            const int requestNo = 100 + customer;
            // The total charge of 1 enters no expected figure; the invoice has to come from the
            // request's activities and materials.
            Add(CompletedRequests::Table, {{CompletedRequests::RequestNo, requestNo},
                                           {CompletedRequests::CustomerName, name},
                                           {CompletedRequests::Requested, when},
                                           {CompletedRequests::TotalCharge, *Money::FromNumber(1)}});
            const Typed duration = random.Number(40, 3);
            const Typed rate = random.Number(200, 4);
            Add(RequestActivities::Table, {{RequestActivities::RequestNo, requestNo},
                                           {RequestActivities::ActivityNo, 1},
                                           {RequestActivities::DateTime, when},
                                           {RequestActivities::Duration, duration.Number()},
                                           {RequestActivities::ChargeRate, *Money::FromNumber(rate.Number())},
                                           {RequestActivities::Billable, true}});
            // This duration is already in hours, unlike the minutes of the activities above, so it
            // is multiplied without conversion.
            const Whole charged = duration.In(3) * rate.In(4) * Power(8);
            reference.items += charged;
            values[name].push_back(Kept(charged));
            for (int material = 1, count = int(random.Between(1, 3)); material <= count; ++material) {
                const Typed quantity = random.Number(50, 3);
                const Typed price = random.Number(5000, 4);
                const Typed discount = random.Number(40, 2);
                const Typed tax = random.Number(25, 2);
                const Whole net = quantity.In(3) * price.In(4) * (Power(4) - discount.In(2)) * Power(4);
                reference.items += net;
                reference.tax += net / Power(4) * tax.In(2);
                // A material is stored with tax included and rounded to cents, yet the header is
                // expected from the unrounded net and tax, so the lines need not add up to the
                // header's total.
                const Typed stored{qint64(Round(net + net / Power(4) * tax.In(2), 2)), 2};
                values[name].push_back(stored.In(4));
                Add(RequestMaterials::Table, {{RequestMaterials::RequestNo, requestNo},
                                              {RequestMaterials::LineNo, material},
                                              {RequestMaterials::Quantity, quantity.Number()},
                                              {RequestMaterials::UnitPrice, *Money::FromNumber(price.Number())},
                                              {RequestMaterials::DiscountRate, discount.Number()},
                                              {RequestMaterials::TaxRate, tax.Number()},
                                              {RequestMaterials::LineValue, *Money::FromNumber(stored.Number())}});
            }
        }
        // Customers with odd numbers have no request, so this is where their entry in `values` is
        // created.
        std::ranges::copy(work, std::back_inserter(values[name]));
    }
    sales::BillingOptions options;
    options.userId = "admin";
    options.sources[int(sales::BillingSource::Activities)] = true;
    options.sources[int(sales::BillingSource::Requests)] = true;
    const auto run = sales::RunBilling(DataDb(), options);
    EXPECT_TRUE(run.failures.empty());
    ASSERT_EQ(run.invoices.size(), expected.size());
    for (const qint64 invoice : run.invoices) {
        const Record header = Stored(SalesOrders::Table, {invoice});
        const QString name = header[SalesOrders::CustomerName].Text();
        SCOPED_TRACE(name.toStdString());
        const Reference& reference = expected.at(name);
        EXPECT_EQ(header[SalesOrders::ItemTotal].Amount()->TenThousandths(), qint64(Round(reference.items, 2) * 100));
        EXPECT_EQ(header[SalesOrders::SalesTax].Amount()->TenThousandths(), qint64(Round(reference.tax, 2) * 100));
        // Items and tax are summed before rounding, so this total may differ by a cent from the
        // two header amounts above added together.
        EXPECT_EQ(header[SalesOrders::TotalValue].Amount()->TenThousandths(),
                  qint64(Round(reference.items + reference.tax, 2) * 100));
        // Work is kept as hours times rate, to the ten-thousandth that shows its cents; a material as it was stored.
        const auto lines = DataDb().SelectAll(
            "SELECT LineValue FROM [Sales Orders Detail] WHERE OrderNo = ? ORDER BY LineNo", {invoice});
        // Must stop the test on a mismatch, because the loop indexes the expected values by the
        // number of rows read.
        ASSERT_EQ(lines.size(), values.at(name).size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i][1].Amount()->TenThousandths(), qint64(values.at(name)[i])) << "line " << i + 1;
    }
}

}
}
