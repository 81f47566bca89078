#include "statistics/Axes.h"

#include "platform/database/Dialect.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"

#include <QCollator>

namespace vm::statistics {
namespace {

/// Week 1 holds the first of January, and weeks begin on Sunday.
int WeekOfYear(QDate date)
{
    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7;
    return (date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

QStringList Numbered(int first, int last, int digits = 1)
{
    QStringList labels;
    for (int number = first; number <= last; ++number)
        labels += QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
    return labels;
}

QString MonthName(int month)
{
    return FormatMoment(Moment(QDate(1999, month, 1)), u"mmm");
}

QStringList GroupingLabels(DateGrouping grouping)
{
    switch (grouping) {
    case DateGrouping::HourOfDay:
        return Numbered(0, 23, 2);
    case DateGrouping::DayOfWeek: {
        QStringList days;
        for (int day = 0; day < 7; ++day)
            days += FormatMoment(Moment(QDate(1899, 12, 31).addDays(day)), u"ddd");
        return days;
    }
    case DateGrouping::DayOfMonth:
        return Numbered(1, 31);
    case DateGrouping::DayOfYear:
        return Numbered(1, 366);
    case DateGrouping::WeekOfMonth:
        return Numbered(1, 5);
    case DateGrouping::WeekOfYear:
        return Numbered(1, 54);
    default:
        return {};
    }
}

void SortAsText(QStringList& labels)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Keys are made once each, for an axis may have a label for every account.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(labels.size());
    for (qsizetype index = 0; index < labels.size(); ++index)
        keys.emplace_back(collator.sortKey(labels[index]), index);
    std::ranges::stable_sort(keys, [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(labels.size());
    for (const auto& key : keys)
        sorted += labels[key.second];
    labels = std::move(sorted);
}

QStringList DistinctLabels(const Database& database, const TableInfo& table, const AxisChoice& choice)
{
    const QString field = Bracketed(choice.field);
    const QString distinct = "SELECT DISTINCT " + field + " FROM " + Bracketed(table.name) + " ORDER BY " + field;
    QStringList labels;
    if (choice.grouping == DateGrouping::Date) {
        // Moments may differ in every row though days repeat: these are read a batch at a time.
        std::vector<QDate> days;
        for (const Record& row : database.Select(distinct)) {
            if (const auto moment = row[1].When(); moment && (days.empty() || days.back() != moment->Date()))
                days.push_back(moment->Date());
        }
        std::ranges::sort(days);
        days.erase(std::ranges::unique(days).begin(), days.end());
        for (const QDate day : days)
            labels += ShortDate(day);
        return labels;
    }
    // Each value becomes a label, which keeps its text anyway, so they are read at once.
    const std::vector<Record> rows = database.SelectAll(distinct);
    labels.reserve(std::ssize(rows));
    QSet<QString> seen;
    seen.reserve(std::ssize(rows));
    for (const Record& row : rows) {
        const QString text = GeneralText(row[1]);
        if (const QString folded = text.toCaseFolded(); !seen.contains(folded)) {
            seen.insert(folded);
            labels += text;
        }
    }
    SortAsText(labels);
    return labels;
}

}

QStringList DateGroupingNames()
{
    return {"Date",        "Hour of Day",   "Day of Week",  "Day of Month",
            "Day of Year", "Week of Month", "Week of Year", "Month of Year"};
}

std::optional<QString> CodeTableOf(const QString& fieldName)
{
    static const QHash<QString, QString> tables{
        {"Activity Type", "Activity Types"},
        {"Campaign", "Sales Campaigns"},
        {"Sales Campaign", "Sales Campaigns"},
        {"Industry Type", "Industry Codes"},
        {"Priority", "Priority Codes"},
        {"Product", "Products"},
        {"ProductCode", "Products"},
        {"Product Code", "Products"},
        {"Product Type", "Product Types"},
        {"Letter Id", "Form Letters"},
        {"Relationship", "Relationship Codes"},
        {"Request Type", "Request Types"},
        {"ResolutionCode", "Resolution Codes"},
        {"Result", "Call Result Codes"},
        {"RMA Type", "RMA Types"},
        {"Sales Plan", "Customer Care Plans"},
        {"Care Plan", "Customer Care Plans"},
        {"Sales Rep Id", "System Users"},
        {"Sales Representative", "System Users"},
        {"Personnel", "System Users"},
        {"ReceivedBy", "System Users"},
        {"CompletedBy", "System Users"},
        {"ProvidedBy", "System Users"},
        {"Shipped By", "System Users"},
        {"Sales Territory", "Sales Territories"},
        {"Status", "Status Codes"},
        {"Current Status", "Status Codes"},
        {"SupportArea", "Support Areas"},
        {"Time Zone", "Time Zones"},
    };
    const auto found = tables.constFind(fieldName);
    return found == tables.cend() ? std::nullopt : std::optional(*found);
}

QString GeneralText(const Value& value)
{
    const Value::Data& held = value.Held();
    if (const auto* truth = std::get_if<bool>(&held))
        return *truth ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* amount = std::get_if<Money>(&held))
        return NumberText(amount->Number());
    return value.Text();
}

std::vector<int> MonthWindow(std::optional<QDate> lowest, std::optional<QDate> highest)
{
    int first = 1;
    int count = 12;
    if (lowest && highest) {
        const int span = (highest->year() - lowest->year()) * 12 + highest->month() - lowest->month() + 1;
        first = lowest->month();
        count = span >= 1 && span < 12 ? span : 12;
    } else if (lowest) {
        first = lowest->month();
    } else if (highest) {
        first = highest->month() % 12 + 1;
    }
    std::vector<int> months;
    for (int step = 0; step < count; ++step)
        months.push_back((first - 1 + step) % 12 + 1);
    return months;
}

QStringList AxisLabels(const Database& database, const TableInfo& table, const AxisChoice& choice,
                       const QString& criteria)
{
    if (choice.codes)
        return *choice.codes;
    if (!choice.grouping || choice.grouping == DateGrouping::Date)
        return DistinctLabels(database, table, choice);
    if (choice.grouping != DateGrouping::MonthOfYear)
        return GroupingLabels(*choice.grouping);

    const DateBounds bounds = BoundsOf(criteria, choice.field, Precedence::OrFirst);
    const auto day = [](const std::optional<Moment>& moment) {
        return moment ? std::optional(moment->Date()) : std::nullopt;
    };
    QStringList labels;
    for (const int month : MonthWindow(day(bounds.lowest), day(bounds.highest)))
        labels += MonthName(month);
    return labels;
}

AxisIndex::AxisIndex(const AxisChoice& choice, const QStringList& labels, bool matchesEmpty)
    : m_grouping(choice.codes ? std::nullopt : choice.grouping), m_matchesEmpty(matchesEmpty)
{
    m_months.fill(-1);
    if (!m_grouping) {
        m_exact.reserve(labels.size());
        m_folded.reserve(labels.size());
    }
    for (qsizetype index = labels.size() - 1; index >= 0; --index) {
        const QString& label = labels[index];
        if (m_grouping == DateGrouping::Date) {
            if (const auto moment = ParseMoment(label))
                m_days.insert(moment->Date().toJulianDay(), index);
        } else if (m_grouping == DateGrouping::MonthOfYear) {
            for (int month = 1; month <= 12; ++month) {
                if (MonthName(month) == label)
                    m_months[month] = index;
            }
        } else {
            m_exact.insert(label, index);
            m_folded.insert(label.toCaseFolded(), index);
        }
    }
}

qsizetype AxisIndex::Find(const Value& value)
{
    constexpr qsizetype MostTextsKept = 1 << 20;
    if (!m_grouping) {
        const auto* held = std::get_if<QString>(&value.Held());
        QString general;
        const QString& text = held ? *held : (general = GeneralText(value));
        if (text.isEmpty())
            return m_matchesEmpty ? m_exact.value(text, -1) : -1;
        Recent& recent = m_recent[(text.size() * 31 + text.front().unicode() + text.back().unicode() * 7) % 64];
        // Rows read together share the texts that they repeat.
        if ((recent.text.constData() == text.constData() && recent.text.size() == text.size()) || recent.text == text)
            return recent.index;
        qsizetype index = -1;
        if (const auto exact = m_exact.constFind(text); exact != m_exact.cend()) {
            index = *exact;
        } else {
            index = m_folded.value(text.toCaseFolded(), -1);
            if (m_exact.size() < MostTextsKept)
                m_exact.insert(text, index);
        }
        recent = {text, index};
        return index;
    }
    const auto moment = value.When();
    if (!moment)
        return -1;
    const QDate date = moment->Date();
    switch (*m_grouping) {
    case DateGrouping::Date:
        return m_days.value(date.toJulianDay(), -1);
    case DateGrouping::HourOfDay:
        return moment->Time().hour();
    case DateGrouping::DayOfWeek:
        return date.dayOfWeek() % 7;
    case DateGrouping::DayOfMonth:
        return date.day() - 1;
    case DateGrouping::DayOfYear:
        return date.dayOfYear() - 1;
    case DateGrouping::WeekOfMonth:
        return (date.day() - 1) / 7;
    case DateGrouping::WeekOfYear:
        return WeekOfYear(date) - 1;
    case DateGrouping::MonthOfYear:
        return m_months[date.month()];
    }
    return -1;
}

}
