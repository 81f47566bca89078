#pragma once

#include "platform/database/Database.h"

#include <unordered_map>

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

/// Whether an axis has its labels from the values that it is shown rather than from the start.
bool GathersLabels(const AxisChoice& choice);

/// A value's place on one axis: the slot of its label. Texts match ignoring case.
class AxisIndex {
public:
    /// `labels` are the axis's labels alone, without heading or TOTAL, and slot `i` is label `i`. An empty label is
    /// matched only if `matchesEmpty`.
    AxisIndex(const AxisChoice& choice, const QStringList& labels, bool matchesEmpty);
    /// An axis of distinct values, which gathers its labels: a value that none has yet gets the next slot, with the
    /// text of the row in which it is met first. An empty value gets its label but is matched only if `matchesEmpty`.
    AxisIndex(const AxisChoice& choice, bool matchesEmpty);

    /// The slot, or -1 when the value falls under none.
    qsizetype Find(const Value& value);

    /// The labels in axis order: texts in the locale's order ignoring case, dates by time. `places` gets the place
    /// among them of each slot's label.
    QStringList Labels(std::vector<qsizetype>& places) const;

private:
    /// The slots of the labels by their text ignoring case, found without folding or copying a text. Qt's own hash is
    /// not used: it slows the plain SSE code that runs after it (see `Statement::Step`).
    class FoldedIndex {
    public:
        /// The slot of the label in `labels` that equals `text`, or -1.
        qsizetype Find(QStringView text, const QStringList& labels) const;
        void Insert(QStringView text, qsizetype slot);

    private:
        static size_t Hash(QStringView text);

        struct Entry {
            size_t hash = 0;
            qsizetype slot = -1;
        };
        /// Open addressing; a power of two entries, at most half of them used.
        std::vector<Entry> m_entries = std::vector<Entry>(64);
        qsizetype m_count = 0;
    };

    qsizetype TextSlot(const QString& text);
    qsizetype DaySlot(QDate date);

    /// Texts met lately, by a cheap mark of their own, to spare most rows the hash.
    struct Recent {
        QString text;
        qsizetype index = -1;
    };
    std::array<Recent, 64> m_recent;

    std::optional<DateGrouping> m_grouping;
    bool m_gathers = false;
    QStringList m_labels;
    /// For gathered dates: the day of each slot.
    std::vector<qint64> m_slotDays;
    FoldedIndex m_texts;
    std::unordered_map<qint64, qsizetype> m_days;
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
