#pragma once

#include "platform/database/Database.h"

// The labels along each side of a cross-table, and the label that a row's value falls under.
namespace vm::statistics {

enum class DateGrouping { Date, HourOfDay, DayOfWeek, DayOfMonth, DayOfYear, WeekOfMonth, WeekOfYear, MonthOfYear };

/// The groupings as a date axis offers them, in the order of the enum.
QStringList DateGroupingNames();

/// The table whose first field lists the values of a field of that name, for the fields that hold codes.
std::optional<QString> CodeTableOf(const QString& fieldName);

struct AxisChoice {
    QString field;
    /// For a date field: how its values are grouped.
    std::optional<DateGrouping> grouping;
    /// For a coded field: the codes chosen, in the order of their table.
    std::optional<QStringList> codes;
};

/// The text of a value as a label shows it: a number in its plain form, yes/no as True or False, Null as empty.
QString GeneralText(const Value& value);

/// A value's place among the labels of one axis.
class AxisIndex {
public:
    /// `labels` are the axis's labels alone, without heading or TOTAL. An empty label is matched only if
    /// `matchesEmpty`.
    AxisIndex(const AxisChoice& choice, const QStringList& labels, bool matchesEmpty);

    /// The 0-based label, or -1 when the value falls under none. Texts match ignoring case.
    qsizetype Find(const Value& value);

private:
    /// Texts met lately, by a cheap mark of their own, to spare most rows the hash.
    struct Recent {
        QString text;
        qsizetype index = -1;
    };
    std::array<Recent, 64> m_recent;

    std::optional<DateGrouping> m_grouping;
    /// The labels, and the texts met so far with where they fall, so that each text is folded once.
    QHash<QString, qsizetype> m_exact;
    QHash<QString, qsizetype> m_folded;
    QHash<qint64, qsizetype> m_days;
    /// For months: the label of each month, 1 to 12, or -1.
    std::array<qsizetype, 13> m_months{};
    bool m_matchesEmpty;
};

/// The labels of an axis over `table`, in order. Distinct values are those of the whole table, as far as the user
/// may see it; a month axis keeps within the bounds that `criteria` sets on its field.
QStringList AxisLabels(const Database& database, const TableInfo& table, const AxisChoice& choice,
                       const QString& criteria);

/// The months from `lowest` to `highest`, as numbers 1 to 12; twelve when either is missing or they are a year apart.
std::vector<int> MonthWindow(std::optional<QDate> lowest, std::optional<QDate> highest);

}
