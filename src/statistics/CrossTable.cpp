/*
 * Counts, adds up or averages the rows of a table by two fields and lays the results out with
 * totals. `CrossTabulate` finds each row's slot on both axes and collects the rows in a
 * `SlotCells`, which grows as new slots turn up. Only after the scan are the filled cells copied
 * into a `CrossTable`, at the places the labels ended up with. `ComputeTotals` runs last, because
 * it reads the finished cells. Sums travel as `Exact` from the slots to the totals, so rounding to
 * a double touches only the figure that is read out.
 */
#include "statistics/CrossTable.h"

#include "platform/database/Dialect.h"
#include "platform/values/Exact.h"

#include <cmath>

namespace vm::statistics {

// X has a heading and a TOTAL, Y only a TOTAL: two X labels and three Y labels make 4 * 4 = 16
// cells, and cell (2, 1) lies at 1 * 4 + 2 = 6. The sizes rely on `m_x`, `m_y`, `m_values` and
// `m_counts` being declared in that order.
CrossTable::CrossTable(const QStringList& xLabels, const QStringList& yLabels)
    : m_x(QStringList{QString()} + xLabels + QStringList{"TOTAL"}), m_y(yLabels + QStringList{"TOTAL"}),
      m_values(m_x.size() * m_y.size()), m_counts(m_values.size())
{
}

double CrossTable::Value(int x, qsizetype y) const
{
    return Holds(x, y) ? m_values[Cell(x, y)] : 0;
}

qint64 CrossTable::Count(int x, qsizetype y) const
{
    return Holds(x, y) ? m_counts[Cell(x, y)] : 0;
}

namespace {

/// One more row in a cell. A sum or an average is added exactly, as its figures read, into `sum`, which only they have;
/// an average is that sum divided once, when it is asked for.
void Accumulate(double& cell, Exact* sum, qint64& count, double value, Calculation calculation)
{
    ++count;
    if (calculation == Calculation::Count)
        cell = static_cast<double>(count);
    else
        *sum += Exact(value);
}

/// Cells by the slots of two axes, which grow as the slots come. A sum or an average adds its rows exactly, as their
/// figures read: as doubles while every figure and every sum is a whole number of up to fifteen digits, which a double
/// holds exactly, as most counted figures are; from the first other figure on, in `Exact`.
class SlotCells {
public:
    // At least one column, since `Rows` divides by the width.
    SlotCells(qsizetype width, Calculation calculation)
        : m_width(std::max<qsizetype>(width, 1)), m_calculation(calculation)
    {
    }

    qsizetype Width() const { return m_width; }
    qsizetype Rows() const { return std::ssize(m_counts) / m_width; }
    Exact Sum(qsizetype x, qsizetype y) const
    {
        const qsizetype cell = y * m_width + x;
        return m_sums.empty() ? Exact(m_values[cell]) : m_sums[cell];
    }
    /// The exact sum divided once by the count, as the nearest double.
    double Average(qsizetype x, qsizetype y) const
    {
        const qsizetype cell = y * m_width + x;
        // The cell must have been counted, as both ways below divide by this.
        const qint64 count = m_counts[cell];
        // The whole sum is exact, so this division is the only rounding: 7 over 2 rows gives 3.5.
        if (m_sums.empty())
            return m_values[cell] / static_cast<double>(count);
        return m_sums[cell].Over(count).Number();
    }
    // For counts. Once `m_sums` has taken over, `m_values` no longer follows the sums.
    double Value(qsizetype x, qsizetype y) const { return m_values[y * m_width + x]; }
    qint64 Count(qsizetype x, qsizetype y) const { return m_counts[y * m_width + x]; }

    void Add(qsizetype x, qsizetype y, double value)
    {
        // Widening comes before the cell is worked out, because the index depends on the width.
        // Doubling keeps these copies rare: at width 16, slot 16 asks for max(17, 32) = 32
        // columns.
        if (x >= m_width)
            Widen(std::max(x + 1, m_width * 2));
        const qsizetype cell = y * m_width + x;
        // Grows by whole rows up to `y`, so the vectors keep one length and `Rows` divides evenly.
        if (cell >= std::ssize(m_counts)) {
            m_values.resize((y + 1) * m_width);
            m_counts.resize(m_values.size());
            if (!m_sums.empty())
                m_sums.resize(m_values.size());
        }
        const qint64 count = ++m_counts[cell];
        if (m_calculation == Calculation::Count) {
            m_values[cell] = static_cast<double>(count);
            return;
        }
        if (m_sums.empty()) {
            constexpr double mostWhole = 1e15;
            // Two whole numbers below 1e15 add up to less than 2e15, which a double still holds
            // exactly, so the sum is right even when the test below turns it down.
            const double sum = m_values[cell] + value;
            if (value == std::trunc(value) && std::abs(value) < mostWhole && std::abs(sum) < mostWhole) {
                m_values[cell] = sum;
                return;
            }
            // The first figure to fail the test, such as 2.5, moves all the cells over, not just
            // its own. The sum worked out above was not stored, so the figure is added once, after
            // the move.
            m_sums.reserve(m_values.size());
            for (const double whole : m_values)
                m_sums.emplace_back(whole);
        }
        m_sums[cell] += Exact(value);
    }

private:
    template <class T>
    void Widen(std::vector<T>& cells, qsizetype width) const
    {
        // `Rows` must still answer for the old layout here, as it sets both the new size and the
        // number of rows copied.
        std::vector<T> wider(Rows() * width);
        for (qsizetype y = 0; y < Rows(); ++y)
            std::copy_n(cells.begin() + y * m_width, m_width, wider.begin() + y * width);
        cells = std::move(wider);
    }

    void Widen(qsizetype width)
    {
        if (!m_sums.empty())
            Widen(m_sums, width);
        Widen(m_values, width);
        // The counts go last and `m_width` after them, because `Rows` is worked out from these
        // two. Widened first, the counts would make the other copies read rows that do not exist.
        Widen(m_counts, width);
        m_width = width;
    }

    qsizetype m_width;
    Calculation m_calculation;
    /// Counts, or sums while they are whole.
    std::vector<double> m_values;
    // Empty until a figure or a sum fails the whole-number test in `Add`; from then on as long as
    // `m_counts`.
    std::vector<Exact> m_sums;
    std::vector<qint64> m_counts;
};

}

void CrossTable::Add(int x, qsizetype y, double value, Calculation calculation)
{
    if (!Holds(x, y))
        return;
    const qsizetype cell = Cell(x, y);
    if (calculation == Calculation::Average) {
        // Makes room at the first averaged row; on later calls the size already fits.
        m_averaged.resize(m_values.size());
        Accumulate(m_values[cell], &m_averaged[cell], m_counts[cell], value, calculation);
        // Divides the exact sum afresh after each row instead of adjusting the previous average,
        // so rounding does not build up: 1, 2 and 2 give 5 / 3.
        m_values[cell] = m_averaged[cell].Over(m_counts[cell]).Number();
        return;
    }
    if (calculation == Calculation::Sum)
        KeepExact();
    // A count can do without an exact sum, since `Accumulate` touches it only for the other
    // calculations.
    Accumulate(m_values[cell], m_exact.empty() ? nullptr : &m_exact[cell], m_counts[cell], value, calculation);
    if (calculation == Calculation::Sum)
        m_values[cell] = m_exact[cell].Number();
}

void CrossTable::KeepExact()
{
    if (!m_exact.empty())
        return;
    // Starts from the doubles, so that cells filled before the switch still take part in the
    // totals.
    m_exact.reserve(m_values.size());
    for (const double value : m_values)
        m_exact.emplace_back(value);
}

void CrossTable::Put(int x, qsizetype y, double value, qint64 count)
{
    if (Holds(x, y)) {
        m_values[Cell(x, y)] = value;
        m_counts[Cell(x, y)] = count;
    }
}

void CrossTable::Put(int x, qsizetype y, const Exact& value, qint64 count)
{
    if (!Holds(x, y))
        return;
    // The exact cells have to exist before one is set. The other `Put` then stores the rounded
    // double and the count.
    KeepExact();
    m_exact[Cell(x, y)] = value;
    Put(x, y, value.Number(), count);
}

void CrossTable::ComputeTotals()
{
    // A table of sums adds its exact cells; counts are whole numbers that a double adds exactly.
    const int total = XCount() - 1;
    const qsizetype totalRow = YCount() - 1;
    if (!m_exact.empty()) {
        const auto put = [this](int x, qsizetype y, const Exact& sum) {
            m_exact[Cell(x, y)] = sum;
            m_values[Cell(x, y)] = sum.Number();
        };
        // Columns run from 1, past the heading, and both loops stop short of TOTAL. The old totals
        // are therefore never read, and running this again replaces them.
        for (qsizetype y = 0; y < totalRow; ++y) {
            Exact sum;
            for (int x = 1; x < total; ++x)
                sum += m_exact[Cell(x, y)];
            put(total, y, sum);
        }
        Exact grand;
        for (int x = 1; x < total; ++x) {
            Exact sum;
            for (qsizetype y = 0; y < totalRow; ++y)
                sum += m_exact[Cell(x, y)];
            put(x, totalRow, sum);
            // Adds the exact column sum, not its rounded double: columns of 0.1 and 0.2 make 0.3,
            // where doubles would make 0.30000000000000004.
            grand += sum;
        }
        put(total, totalRow, grand);
        return;
    }
    for (qsizetype y = 0; y < totalRow; ++y) {
        double sum = 0;
        for (int x = 1; x < total; ++x)
            sum += m_values[Cell(x, y)];
        m_values[Cell(total, y)] = sum;
    }
    double grand = 0;
    for (int x = 1; x < total; ++x) {
        double sum = 0;
        for (qsizetype y = 0; y < totalRow; ++y)
            sum += m_values[Cell(x, y)];
        m_values[Cell(x, totalRow)] = sum;
        grand += sum;
    }
    m_values[Cell(total, totalRow)] = grand;
}

namespace {

QString FromWhere(const TableInfo& table, const CrossTableRequest& request)
{
    QString from = " FROM " + Bracketed(table.name);
    if (!request.criteria.trimmed().isEmpty())
        from += " WHERE " + CheckedCondition(table, request.criteria, Precedence::OrFirst);
    return from;
}

AxisIndex IndexOf(const Database& database, const TableInfo& table, const AxisChoice& choice, const QString& criteria,
                  bool matchesEmpty)
{
    // A gathering axis starts without labels and picks them up as `Find` meets the values; for the
    // others `AxisLabels` supplies them beforehand.
    if (GathersLabels(choice))
        return AxisIndex(choice, matchesEmpty);
    return AxisIndex(choice, AxisLabels(database, table, choice, criteria), matchesEmpty);
}

}

QString StatisticsQuery(const TableInfo& table, const CrossTableRequest& request)
{
    return "SELECT " + Bracketed(request.x.field) + ", " + Bracketed(request.y.field) + ", " +
           Bracketed(request.calculationField) + FromWhere(table, request);
}

CrossTableOutcome CrossTabulate(const Database& database, const CrossTableRequest& request,
                                const std::function<bool(qint64 read, qint64 total)>& keepGoing)
{
    const TableInfo table = database.Table(request.table);
    const bool hasCriteria = !request.criteria.trimmed().isEmpty();
    // Checked before any label or row is read, so unusable criteria throw first.
    const QString condition = hasCriteria ? CheckedCondition(table, request.criteria, Precedence::OrFirst) : QString();
    AxisIndex xIndex = IndexOf(database, table, request.x, request.criteria, false);
    AxisIndex yIndex = IndexOf(database, table, request.y, request.criteria, true);
    std::vector<qsizetype> xPlaces;
    std::vector<qsizetype> yPlaces;
    // Labels known before reading: an axis without any stops the calculation there.
    if (!GathersLabels(request.x) && xIndex.Labels(xPlaces).isEmpty())
        return {CrossTableOutcome::NoXValues, {}};
    if (!GathersLabels(request.y) && yIndex.Labels(yPlaces).isEmpty()) {
        // A gathering X axis has no labels yet, so they are looked up here. With both axes empty
        // the answer is then `NoXValues`, the same order as in the checks after the scan.
        if (GathersLabels(request.x) && AxisLabels(database, table, request.x, request.criteria).isEmpty())
            return {CrossTableOutcome::NoXValues, {}};
        return {CrossTableOutcome::NoYValues, {}};
    }

    // Labels gathered from every row while only those that meet the criteria are counted: then each row brings
    // whether it does.
    const bool readsAllRows = hasCriteria && (GathersLabels(request.x) || GathersLabels(request.y));
    // When each row brings its own verdict, a WHERE must not narrow the rows, or labels that occur
    // only in the rejected ones would be lost.
    const QString from = " FROM " + Bracketed(table.name) + (hasCriteria && !readsAllRows ? " WHERE " + condition : "");
    const QString query = "SELECT " + Bracketed(request.x.field) + ", " + Bracketed(request.y.field) + ", " +
                          Bracketed(request.calculationField) + (readsAllRows ? ", " + condition : QString()) + from;
    const RecordSet rows = database.Select(query);
    // Counted over the same FROM and WHERE as the scan, and only when someone is there to be told.
    // Rows written meanwhile can make the number read differ from it.
    const qint64 total = keepGoing ? database.SelectValue("SELECT COUNT(*)" + from).Integer() : 0;
    // The label check above has filled `xPlaces` unless X gathers; in that case 16 is only a
    // starting width.
    SlotCells cells(GathersLabels(request.x) ? 16 : std::ssize(xPlaces), request.calculation);
    // A gathering axis sees every row, for its labels.
    const bool yGathers = GathersLabels(request.y);
    qint64 read = 0;
    bool cancelled = false;
    rows.Scan([&](const Record& row) {
        const qsizetype x = xIndex.Find(row[1]);
        const qsizetype y = x < 0 && !yGathers ? -1 : yIndex.Find(row[2]);
        // The fourth column is selected only when all rows are read, so `readsAllRows` has to be
        // tested before `row[4]`.
        if (x >= 0 && y >= 0 && (!readsAllRows || row[4].Bool()))
            cells.Add(x, y, row[3].Number());
        cancelled = keepGoing && !keepGoing(++read, total);
        return !cancelled;
    });
    if (cancelled)
        return {CrossTableOutcome::Cancelled, {}};

    // Asked again because gathered labels are complete only now; this also settles the place of
    // each slot.
    const QStringList xLabels = xIndex.Labels(xPlaces);
    const QStringList yLabels = yIndex.Labels(yPlaces);
    if (xLabels.isEmpty())
        return {CrossTableOutcome::NoXValues, {}};
    if (yLabels.isEmpty())
        return {CrossTableOutcome::NoYValues, {}};
    CrossTableOutcome outcome{CrossTableOutcome::Done, CrossTable(xLabels, yLabels)};
    for (qsizetype y = 0; y < cells.Rows(); ++y) {
        // Doubling can leave more columns than labels, for instance 16 for three labels, and
        // `xPlaces` has no entry for the spare ones. Rows grow only as far as the highest slot
        // added.
        for (qsizetype x = 0; x < cells.Width() && x < std::ssize(xPlaces); ++x) {
            const qint64 count = cells.Count(x, y);
            // The new table already holds 0 here, and averaging such a cell would divide by zero.
            if (count == 0)
                continue;
            // One further along than the place, because column 0 is the heading: place 1 goes to
            // column 2. Y has no heading, so its place serves as it is.
            const int column = static_cast<int>(xPlaces[x] + 1);
            if (request.calculation == Calculation::Sum)
                outcome.table.Put(column, yPlaces[y], cells.Sum(x, y), count);
            else if (request.calculation == Calculation::Average)
                outcome.table.Put(column, yPlaces[y], cells.Average(x, y), count);
            else
                outcome.table.Put(column, yPlaces[y], cells.Value(x, y), count);
        }
    }
    outcome.table.ComputeTotals();
    return outcome;
}

}
