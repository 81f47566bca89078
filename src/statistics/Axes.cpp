/*
 * Builds the labels for one side of a cross-table and finds the slot that a row's value falls
 * under. AxisLabels returns a full list up front: the chosen codes, a fixed series such as the
 * hours, the months within the criteria, or the distinct values of the table. AxisIndex maps
 * values to slots, either over such a list or, where GathersLabels holds, by adding labels as
 * values arrive; its Labels method then sorts them and tells where each slot went. Both ways share
 * ShortDate and TextOrder, so that they agree on spelling and order.
 */
#include "statistics/Axes.h"

#include "platform/database/Dialect.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"

#include <QCollator>

#include <algorithm>

namespace vm::statistics {
namespace {

/// Week 1 holds the first of January, and weeks begin on Sunday.
int WeekOfYear(QDate date)
{
    // dayOfWeek() counts Monday as 1 and Sunday as 7, so % 7 makes Sunday 0. In 2000 the first of
    // January is a Saturday, 6: that day gives (0 + 6) / 7 + 1 = 1, the second (1 + 6) / 7 + 1 =
    // 2, and 31 December (365 + 6) / 7 + 1 = 54, the highest week there can be.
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

// AxisIndex compares month labels with this text, so the labels have to come from here as well.
// The year has no effect on the name.
QString MonthName(int month)
{
    return FormatMoment(Moment(QDate(1999, month, 1)), u"mmm");
}

// Label i has to be the one for which AxisIndex::Find returns i. Date and MonthOfYear give an
// empty list here, as AxisLabels handles them itself.
QStringList GroupingLabels(DateGrouping grouping)
{
    switch (grouping) {
    case DateGrouping::HourOfDay:
        return Numbered(0, 23, 2);
    case DateGrouping::DayOfWeek: {
        QStringList days;
        // 31 December 1899 is a Sunday, so day 0 is Sunday, as in dayOfWeek() % 7.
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

/// Before the locale's order, texts are in the order of the files, which ignores the case of A to Z only.
bool FileOrderLess(const QString& one, const QString& other)
{
    const auto folded = [](const QString& text) {
        // Code points rather than UTF-16 units, since surrogates would sort characters beyond
        // U+FFFF before those from U+E000 to U+FFFF.
        QList<uint> points = text.toUcs4();
        for (uint& point : points) {
            if (point >= 'A' && point <= 'Z')
                point += 'a' - 'A';
        }
        return points;
    };
    return folded(one) < folded(other);
}

/// The places of the labels in ascending text order, ignoring case.
std::vector<qsizetype> TextOrder(const QStringList& labels)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Keys are made once each, for an axis may have a label for every account.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(labels.size());
    for (qsizetype index = 0; index < labels.size(); ++index)
        keys.emplace_back(collator.sortKey(labels[index]), index);
    // Texts that the collator holds equal still need a fixed order, as std::ranges::sort does not
    // keep that of equal elements.
    std::ranges::sort(keys, [&](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : FileOrderLess(labels[a.second], labels[b.second]);
    });
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const auto& key : keys)
        order.push_back(key.second);
    return order;
}

void SortAsText(QStringList& labels)
{
    QStringList sorted;
    sorted.reserve(labels.size());
    for (const qsizetype index : TextOrder(labels))
        sorted += labels[index];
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
            // With the query ordered, comparing with the last day drops repeats as they are read,
            // which keeps the list short. Values without a moment get no label.
            if (const auto moment = row[1].When(); moment && (days.empty() || days.back() != moment->Date()))
                days.push_back(moment->Date());
        }
        std::ranges::sort(days);
        days.erase(std::unique(days.begin(), days.end()), days.end());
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
        // Of spellings that differ in case, the first in the query's order becomes the label.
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
    // The position in this list is the value of the enum, from Date at 0 to MonthOfYear at 7, so
    // both have to change together.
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
        // Both end months count: November 1999 to February 2000 is 12 + 2 - 11 + 1 = 4, giving 11,
        // 12, 1, 2. A span below 1 or from 12 up becomes all twelve months, starting at the lowest
        // one.
        const int span = (highest->year() - lowest->year()) * 12 + highest->month() - lowest->month() + 1;
        first = lowest->month();
        count = span >= 1 && span < 12 ? span : 12;
    } else if (lowest) {
        first = lowest->month();
    } else if (highest) {
        // With an upper bound alone the twelve months end in its month: March starts them at 3 %
        // 12 + 1 = 4, December at 1.
        first = highest->month() % 12 + 1;
    }
    std::vector<int> months;
    months.reserve(count);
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

    // Months are the only grouping that the criteria narrow; a missing bound goes to MonthWindow
    // as nullopt.
    const DateBounds bounds = BoundsOf(criteria, choice.field, Precedence::OrFirst);
    const auto day = [](const std::optional<Moment>& moment) {
        return moment ? std::optional(moment->Date()) : std::nullopt;
    };
    QStringList labels;
    for (const int month : MonthWindow(day(bounds.lowest), day(bounds.highest)))
        labels += MonthName(month);
    return labels;
}

bool GathersLabels(const AxisChoice& choice)
{
    // This has to stay the same test as the one by which AxisLabels turns to DistinctLabels.
    return !choice.codes && (!choice.grouping || choice.grouping == DateGrouping::Date);
}

// Texts that Find's comparison holds equal must get the same hash, so case is folded here too, one
// code point at a time.
size_t AxisIndex::FoldedIndex::Hash(QStringView text)
{
    // FNV-1a over the folded code points.
    size_t hash = 14'695'981'039'346'656'037ULL;
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t point = text[at].unicode();
        if (point < 0x80) {
            if (point >= 'A' && point <= 'Z')
                point += 'a' - 'A';
        } else {
            // A surrogate pair is folded as one character; a lone surrogate is hashed as it
            // stands.
            if (QChar::isHighSurrogate(point) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
                point = QChar::surrogateToUcs4(text[at], text[at + 1]);
                ++at;
            }
            point = QChar::toCaseFolded(point);
        }
        hash = (hash ^ point) * 1'099'511'628'211ULL;
    }
    return hash;
}

qsizetype AxisIndex::FoldedIndex::Find(QStringView text, const QStringList& labels) const
{
    const size_t hash = Hash(text);
    const size_t mask = m_entries.size() - 1;
    // Probing ends at the first free entry, which exists because Insert keeps at least half of
    // them free. Entries are not removed, so a gap proves that the text is absent.
    for (size_t place = hash & mask; m_entries[place].slot >= 0; place = (place + 1) & mask) {
        const Entry& entry = m_entries[place];
        if (entry.hash == hash && QStringView(labels[entry.slot]).compare(text, Qt::CaseInsensitive) == 0)
            return entry.slot;
    }
    return -1;
}

// Adds without looking for an equal label, so callers ask Find first.
void AxisIndex::FoldedIndex::Insert(QStringView text, qsizetype slot)
{
    // With 64 entries the 33rd label gives 2 * 33 = 66 and doubles the table to 128. The entries
    // are placed anew by their kept hash, since the mask has changed; no label text is needed for
    // that.
    if (2 * (m_count + 1) > std::ssize(m_entries)) {
        std::vector<Entry> entries(m_entries.size() * 2);
        for (const Entry& entry : m_entries) {
            size_t place = entry.hash & (entries.size() - 1);
            for (; entry.slot >= 0 && entries[place].slot >= 0; place = (place + 1) & (entries.size() - 1)) {
            }
            if (entry.slot >= 0)
                entries[place] = entry;
        }
        m_entries = std::move(entries);
    }
    const size_t hash = Hash(text);
    size_t place = hash & (m_entries.size() - 1);
    while (m_entries[place].slot >= 0)
        place = (place + 1) & (m_entries.size() - 1);
    m_entries[place] = {hash, slot};
    ++m_count;
}

AxisIndex::AxisIndex(const AxisChoice& choice, const QStringList& labels, bool matchesEmpty)
    : m_grouping(choice.codes ? std::nullopt : choice.grouping), m_labels(labels), m_matchesEmpty(matchesEmpty)
{
    // Slot 0 is a valid answer, so months without a label need -1.
    m_months.fill(-1);
    // Backwards, so that of equal labels the lowest index is written last and stays. A label that
    // does not parse as a date is left out.
    for (qsizetype index = labels.size() - 1; index >= 0; --index) {
        const QString& label = labels[index];
        if (m_grouping == DateGrouping::Date) {
            if (const auto moment = ParseMoment(label))
                m_days.insert_or_assign(moment->Date().toJulianDay(), index);
        } else if (m_grouping == DateGrouping::MonthOfYear) {
            for (int month = 1; month <= 12; ++month) {
                if (MonthName(month) == label)
                    m_months[month] = index;
            }
        }
    }
    // The first of labels that are equal is found.
    for (qsizetype index = 0; !m_grouping && index < labels.size(); ++index) {
        if (m_texts.Find(labels[index], m_labels) < 0)
            m_texts.Insert(labels[index], index);
    }
}

AxisIndex::AxisIndex(const AxisChoice& choice, bool matchesEmpty)
    : m_grouping(choice.grouping), m_gathers(true), m_matchesEmpty(matchesEmpty)
{
    m_months.fill(-1);
}

qsizetype AxisIndex::TextSlot(const QString& text)
{
    qsizetype slot = m_texts.Find(text, m_labels);
    if (slot < 0 && m_gathers) {
        // The new slot is the size before the label is added, which keeps the slot equal to the
        // index in m_labels.
        slot = m_labels.size();
        m_labels += text;
        m_texts.Insert(text, slot);
    }
    return slot;
}

qsizetype AxisIndex::DaySlot(QDate date)
{
    const qint64 day = date.toJulianDay();
    if (const auto found = m_days.find(day); found != m_days.end())
        return found->second;
    if (!m_gathers)
        return -1;
    // m_slotDays and m_days are two directions of one mapping: Labels goes from slot to day, this
    // method from day to slot.
    m_slotDays.push_back(day);
    return m_days.emplace(day, std::ssize(m_slotDays) - 1).first->second;
}

qsizetype AxisIndex::Find(const Value& value)
{
    if (!m_grouping) {
        const auto* held = std::get_if<QString>(&value.Held());
        QString general;
        const QString& text = held ? *held : (general = GeneralText(value));
        // TextSlot runs even where empty is not matched, so that a gathering axis still gets the
        // empty label.
        if (text.isEmpty()) {
            const qsizetype slot = TextSlot(text);
            return m_matchesEmpty ? slot : -1;
        }
        // The mark is made of the length and the first and last unit, so the text must not be
        // empty here. A clash overwrites the older entry, which costs a hash later but gives no
        // wrong answer.
        Recent& recent = m_recent[(text.size() * 31 + text.front().unicode() + text.back().unicode() * 7) % 64];
        // Rows read together share the texts that they repeat.
        if ((recent.text.constData() == text.constData() && recent.text.size() == text.size()) || recent.text == text)
            return recent.index;
        const qsizetype slot = TextSlot(text);
        // A remembered -1 stays right: it arises only on an axis with given labels, and those do
        // not change.
        recent = {text, slot};
        return slot;
    }
    const auto moment = value.When();
    if (!moment)
        return -1;
    const QDate date = moment->Date();
    // The fixed groupings compute the slot directly, in step with GroupingLabels: the 29th gives
    // (29 - 1) / 7 = 4, the label 5.
    switch (*m_grouping) {
    case DateGrouping::Date:
        return DaySlot(date);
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

QStringList AxisIndex::Labels(std::vector<qsizetype>& places) const
{
    std::vector<qsizetype> order;
    QStringList labels;
    if (!m_gathers) {
        labels = m_labels;
        for (qsizetype index = 0; index < labels.size(); ++index)
            order.push_back(index);
    } else if (m_grouping == DateGrouping::Date) {
        for (qsizetype slot = 0; slot < std::ssize(m_slotDays); ++slot)
            order.push_back(slot);
        std::ranges::sort(order, {}, [&](qsizetype slot) { return m_slotDays[slot]; });
        for (const qsizetype slot : order)
            labels += ShortDate(QDate::fromJulianDay(m_slotDays[slot]));
    } else {
        order = TextOrder(m_labels);
        for (const qsizetype slot : order)
            labels += m_labels[slot];
    }
    // places is the inverse of order. Gathered pear, apple, fig in slots 0, 1, 2 sort to the order
    // 1, 2, 0, so places becomes 2, 0, 1.
    places.assign(order.size(), -1);
    for (qsizetype place = 0; place < std::ssize(order); ++place)
        places[order[place]] = place;
    return labels;
}

}
