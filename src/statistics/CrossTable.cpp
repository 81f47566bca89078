#include "statistics/CrossTable.h"

#include "platform/database/Dialect.h"

namespace vm::statistics {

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

/// One more row in a cell.
void Accumulate(double& cell, qint64& count, double value, Calculation calculation)
{
    ++count;
    switch (calculation) {
    case Calculation::Count:
        cell = static_cast<double>(count);
        break;
    case Calculation::Sum:
        cell += value;
        break;
    case Calculation::Average:
        cell += (value - cell) / static_cast<double>(count);
        break;
    }
}

/// Cells by the slots of two axes, which grow as the slots come.
class SlotCells {
public:
    explicit SlotCells(qsizetype width) : m_width(std::max<qsizetype>(width, 1)) {}

    qsizetype Width() const { return m_width; }
    qsizetype Rows() const { return std::ssize(m_counts) / m_width; }
    double Value(qsizetype x, qsizetype y) const { return m_values[y * m_width + x]; }
    qint64 Count(qsizetype x, qsizetype y) const { return m_counts[y * m_width + x]; }

    void Add(qsizetype x, qsizetype y, double value, Calculation calculation)
    {
        if (x >= m_width)
            Widen(std::max(x + 1, m_width * 2));
        const qsizetype cell = y * m_width + x;
        if (cell >= std::ssize(m_counts)) {
            m_values.resize((y + 1) * m_width);
            m_counts.resize(m_values.size());
        }
        Accumulate(m_values[cell], m_counts[cell], value, calculation);
    }

private:
    void Widen(qsizetype width)
    {
        std::vector<double> values(Rows() * width);
        std::vector<qint64> counts(values.size());
        for (qsizetype y = 0; y < Rows(); ++y) {
            std::copy_n(m_values.begin() + y * m_width, m_width, values.begin() + y * width);
            std::copy_n(m_counts.begin() + y * m_width, m_width, counts.begin() + y * width);
        }
        m_values = std::move(values);
        m_counts = std::move(counts);
        m_width = width;
    }

    qsizetype m_width;
    std::vector<double> m_values;
    std::vector<qint64> m_counts;
};

}

void CrossTable::Add(int x, qsizetype y, double value, Calculation calculation)
{
    if (Holds(x, y))
        Accumulate(m_values[Cell(x, y)], m_counts[Cell(x, y)], value, calculation);
}

void CrossTable::Put(int x, qsizetype y, double value, qint64 count)
{
    if (Holds(x, y)) {
        m_values[Cell(x, y)] = value;
        m_counts[Cell(x, y)] = count;
    }
}

void CrossTable::ComputeTotals()
{
    const int total = XCount() - 1;
    const qsizetype totalRow = YCount() - 1;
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
    const QString condition = hasCriteria ? CheckedCondition(table, request.criteria, Precedence::OrFirst) : QString();
    AxisIndex xIndex = IndexOf(database, table, request.x, request.criteria, false);
    AxisIndex yIndex = IndexOf(database, table, request.y, request.criteria, true);
    std::vector<qsizetype> xPlaces;
    std::vector<qsizetype> yPlaces;
    // Labels known before reading: an axis without any stops the calculation there.
    if (!GathersLabels(request.x) && xIndex.Labels(xPlaces).isEmpty())
        return {CrossTableOutcome::NoXValues, {}};
    if (!GathersLabels(request.y) && yIndex.Labels(yPlaces).isEmpty()) {
        if (GathersLabels(request.x) && AxisLabels(database, table, request.x, request.criteria).isEmpty())
            return {CrossTableOutcome::NoXValues, {}};
        return {CrossTableOutcome::NoYValues, {}};
    }

    // Labels gathered from every row while only those that meet the criteria are counted: then each row brings
    // whether it does.
    const bool readsAllRows = hasCriteria && (GathersLabels(request.x) || GathersLabels(request.y));
    const QString from = " FROM " + Bracketed(table.name) + (hasCriteria && !readsAllRows ? " WHERE " + condition : "");
    const QString query = "SELECT " + Bracketed(request.x.field) + ", " + Bracketed(request.y.field) + ", " +
                          Bracketed(request.calculationField) + (readsAllRows ? ", " + condition : QString()) + from;
    const RecordSet rows = database.Select(query);
    const qint64 total = keepGoing ? database.SelectValue("SELECT COUNT(*)" + from).Integer() : 0;
    SlotCells cells(GathersLabels(request.x) ? 16 : std::ssize(xPlaces));
    // Money is added in ten-thousandths, whole numbers that a double adds exactly, so that a sum keeps its cents.
    const auto measured = table.PositionOf(request.calculationField);
    const bool inUnits =
        request.calculation == Calculation::Sum && measured && table.Field(*measured).type == FieldType::Currency;
    const auto measure = [inUnits](const Value& value) {
        if (!inUnits)
            return value.Number();
        const auto amount = value.Amount();
        return amount ? static_cast<double>(amount->TenThousandths()) : value.Number() * 10'000;
    };
    // A gathering axis sees every row, for its labels.
    const bool yGathers = GathersLabels(request.y);
    qint64 read = 0;
    bool cancelled = false;
    rows.Scan([&](const Record& row) {
        const qsizetype x = xIndex.Find(row[1]);
        const qsizetype y = x < 0 && !yGathers ? -1 : yIndex.Find(row[2]);
        if (x >= 0 && y >= 0 && (!readsAllRows || row[4].Bool()))
            cells.Add(x, y, measure(row[3]), request.calculation);
        cancelled = keepGoing && !keepGoing(++read, total);
        return !cancelled;
    });
    if (cancelled)
        return {CrossTableOutcome::Cancelled, {}};

    const QStringList xLabels = xIndex.Labels(xPlaces);
    const QStringList yLabels = yIndex.Labels(yPlaces);
    if (xLabels.isEmpty())
        return {CrossTableOutcome::NoXValues, {}};
    if (yLabels.isEmpty())
        return {CrossTableOutcome::NoYValues, {}};
    CrossTableOutcome outcome{CrossTableOutcome::Done, CrossTable(xLabels, yLabels)};
    for (qsizetype y = 0; y < cells.Rows(); ++y) {
        for (qsizetype x = 0; x < cells.Width() && x < std::ssize(xPlaces); ++x) {
            if (const qint64 count = cells.Count(x, y); count > 0)
                outcome.table.Put(static_cast<int>(xPlaces[x] + 1), yPlaces[y],
                                  inUnits ? cells.Value(x, y) / 10'000 : cells.Value(x, y), count);
        }
    }
    outcome.table.ComputeTotals();
    return outcome;
}

}
