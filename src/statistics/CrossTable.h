#pragma once

#include "platform/values/Exact.h"
#include "statistics/Axes.h"

// Counting, adding up or averaging the rows of a table by two of its fields.
namespace vm::statistics {

enum class Calculation { Count, Sum, Average };

struct CrossTableRequest {
    QString table;
    /// The columns.
    AxisChoice x;
    /// The rows.
    AxisChoice y;
    Calculation calculation = Calculation::Count;
    QString calculationField;
    /// One condition, in which Or binds more tightly than And; blank for all rows.
    QString criteria;
};

/// The labels and cells of a calculation. X entry 0 is the empty heading over the row labels, and the last entry of
/// each axis is its TOTAL. Reading outside the table answers 0.
class CrossTable {
public:
    CrossTable() = default;
    /// `xLabels` and `yLabels` are the axes' own labels, without heading or TOTAL.
    CrossTable(const QStringList& xLabels, const QStringList& yLabels);

    const QStringList& XValues() const { return m_x; }
    const QStringList& YValues() const { return m_y; }
    int XCount() const { return static_cast<int>(m_x.size()); }
    qsizetype YCount() const { return m_y.size(); }
    bool IsEmpty() const { return m_x.isEmpty(); }

    double Value(int x, qsizetype y) const;
    qint64 Count(int x, qsizetype y) const;

    /// A row of label `x` and `y`: `x` counts the heading, `y` starts at 0.
    void Add(int x, qsizetype y, double value, Calculation calculation);
    /// A cell as the rows that `count` counts would have left it.
    void Put(int x, qsizetype y, double value, qint64 count);
    /// A cell of sums, which the totals then add exactly.
    void Put(int x, qsizetype y, const Exact& value, qint64 count);
    /// The TOTAL column, the TOTAL row and the grand total: plain sums, also of averages.
    void ComputeTotals();

private:
    qsizetype Cell(int x, qsizetype y) const { return y * m_x.size() + x; }
    /// From now on the cells are kept exactly too, from what they hold.
    void KeepExact();
    bool Holds(int x, qsizetype y) const { return x >= 0 && x < m_x.size() && y >= 0 && y < m_y.size(); }

    QStringList m_x;
    QStringList m_y;
    std::vector<double> m_values;
    /// The cells of a table of sums as exact numbers, which its totals add; empty for counts and averages.
    std::vector<Exact> m_exact;
    /// The exact sums of the rows of averaged cells, each of which is its sum divided once by its count.
    std::vector<Exact> m_averaged;
    std::vector<qint64> m_counts;
};

/// The rows that a calculation reads: the three fields of the rows that meet the criteria. Throws when the criteria
/// are not one condition over the table's fields.
QString StatisticsQuery(const TableInfo& table, const CrossTableRequest& request);

struct CrossTableOutcome {
    enum Result { Done, NoXValues, NoYValues, Cancelled };
    Result result = Done;
    CrossTable table;
};

/// Reads the rows once, in batches between which other workstations may write, and calls `keepGoing` after each
/// row with the number read of `total`; false stops the calculation. An axis of distinct values gathers its labels in
/// the same pass, from every row whatever the criteria, so then all rows are read and the criteria decide which are
/// counted. Throws a `DatabaseError`.
CrossTableOutcome CrossTabulate(const Database& database, const CrossTableRequest& request,
                                const std::function<bool(qint64 read, qint64 total)>& keepGoing = {});

}
