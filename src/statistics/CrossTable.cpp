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

void CrossTable::Add(int x, qsizetype y, double value, Calculation calculation)
{
    if (!Holds(x, y))
        return;
    const qsizetype cell = Cell(x, y);
    const qint64 count = ++m_counts[cell];
    switch (calculation) {
    case Calculation::Count:
        m_values[cell] = static_cast<double>(count);
        break;
    case Calculation::Sum:
        m_values[cell] += value;
        break;
    case Calculation::Average:
        m_values[cell] += (value - m_values[cell]) / static_cast<double>(count);
        break;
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
    const QString query = StatisticsQuery(table, request);
    const QStringList xLabels = AxisLabels(database, table, request.x, request.criteria);
    const QStringList yLabels = AxisLabels(database, table, request.y, request.criteria);
    if (xLabels.isEmpty())
        return {CrossTableOutcome::NoXValues, {}};
    if (yLabels.isEmpty())
        return {CrossTableOutcome::NoYValues, {}};

    CrossTableOutcome outcome{CrossTableOutcome::Done, CrossTable(xLabels, yLabels)};
    AxisIndex xIndex(request.x, xLabels, false);
    AxisIndex yIndex(request.y, yLabels, true);
    const RecordSet rows = database.Select(query);
    const qint64 total = keepGoing ? database.SelectValue("SELECT COUNT(*)" + FromWhere(table, request)).Integer() : 0;
    qint64 read = 0;
    bool cancelled = false;
    rows.Scan([&](const Record& row) {
        const qsizetype x = xIndex.Find(row[1]);
        const qsizetype y = x < 0 ? -1 : yIndex.Find(row[2]);
        if (y >= 0)
            outcome.table.Add(static_cast<int>(x + 1), y, row[3].Number(), request.calculation);
        cancelled = keepGoing && !keepGoing(++read, total);
        return !cancelled;
    });
    if (cancelled)
        return {CrossTableOutcome::Cancelled, {}};
    outcome.table.ComputeTotals();
    return outcome;
}

}
