#include "platform/reporting/BandFlow.h"

#include "platform/database/Dialect.h"
#include "platform/reporting/ListQuery.h"
#include "platform/system/Clock.h"
#include "platform/values/Exact.h"

#include <QRegularExpression>

namespace vm::inline reporting {
namespace {

/// The names that only the page header and footer know.
const QStringList PageNames = {"page", "pages", "first_page"};
/// Set while a group's header is repeated at the top of a page that the group runs on to.
const QString Continued = "continued";

/// A total so far. Amounts and numbers are added exactly, and rounded once, to what the total shows.
class Tally {
public:
    void Add(const Value& value)
    {
        m_count += !value.IsNull();
        if (const auto* amount = std::get_if<Money>(&value.Held())) {
            m_amount = m_amount.value_or(Money()) + *amount;
        } else if (const auto* exact = std::get_if<ExactAmount>(&value.Held())) {
            m_exact += Exact::FromText(exact->digits.toStdString()).value_or(Exact(value.Number()));
            m_rough += value.Number();
            m_hasExact = true;
        } else if (!value.IsNull()) {
            m_number += Exact(value.Number());
            m_rough += value.Number();
            m_plain = true;
        }
    }

    Value Result(TotalField::Kind kind, FieldType type) const
    {
        if (kind == TotalField::Count)
            return m_count;
        if (kind == TotalField::Average && m_count == 0)
            return {};
        const qint64 count = kind == TotalField::Average ? m_count : 1;
        const Money sum = m_amount.value_or(Money());
        // One that another program stored beyond what money holds makes an amount's result a plain number.
        if (type != FieldType::Currency || m_plain) {
            const Exact total = Exact(sum) + m_exact + m_number;
            const Exact exact = count == 1 ? total : total.Over(count);
            // Past what 38 digits hold, the sum is the double's.
            return exact.IsBeyond() ? (sum.Number() + m_rough) / static_cast<double>(count) : exact.Number();
        }
        // Amounts worked exactly, such as a layout's products, give their exact sum or average, rounded once where
        // it prints.
        if (m_hasExact) {
            const Exact total = Exact(sum) + m_exact;
            const Exact exact = count == 1 ? total : total.Over(count);
            if (exact.IsBeyond())
                return (sum.Number() + m_rough) / static_cast<double>(count);
            return ExactAmount{QString::fromStdString(exact.Text())};
        }
        if (kind == TotalField::Sum)
            return sum;
        // An average shows the cents of the exact quotient, rounded once.
        const auto average = Exact(sum).Over(count).ToMoneyShowingItsCents();
        return average ? Value(*average) : Value(sum.Number() / static_cast<double>(count));
    }

private:
    qint64 m_count = 0;
    std::optional<Money> m_amount;
    Exact m_exact;
    bool m_hasExact = false;
    Exact m_number;
    double m_rough = 0;
    bool m_plain = false;
};

/// The names of the tags that print in a cell of one column of the band, where a figure must fit its column.
QSet<QString> TagsInOneColumnCells(const Band& band)
{
    constexpr char16_t FirstMarker = 0xE000;
    QStringList names;
    const QString html = band.Html(
        [&](const Band::Tag& tag) {
            qsizetype index = names.indexOf(tag.name);
            if (index < 0) {
                index = names.size();
                names << tag.name;
            }
            return Value(QString(QChar(static_cast<char16_t>(FirstMarker + std::min<qsizetype>(index, 0x1000)))));
        },
        {});
    static const QRegularExpression cell(R"(<t[dh]\b([^>]*)>(.*?)</t[dh]\s*>)",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression span(R"(colspan\s*=\s*["']?\s*(\d+))", QRegularExpression::CaseInsensitiveOption);
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : cell.globalMatch(html)) {
        const QRegularExpressionMatch spanned = span.match(match.capturedView(1));
        if (spanned.hasMatch() && spanned.capturedView(1).toInt() > 1)
            continue;
        for (const QChar c : match.capturedView(2)) {
            const qsizetype index = c.unicode() - FirstMarker;
            if (index >= 0 && index < names.size())
                found.insert(names[index]);
        }
    }
    return found;
}

/// A rough measure of how wide a figure prints: a digit is about twice as wide as a sign or a separator.
int WeightOf(const QString& figure)
{
    int weight = 0;
    for (const QChar c : figure)
        weight += c.isDigit() ? 2 : 1;
    return weight;
}

}

/// The walk over one list's rows. Level 0 is the whole list, level n its n-th group.
class BandFlow::List {
public:
    List(BandFlow& flow, const RowList& list, ListQuery query, Reach reach)
        : m_flow(flow), m_list(list), m_records(Bind(query).Open(reach)), m_next(m_records.begin()),
          m_levels(list.groups.size() + 1, NewLevel())
    {
        if (HasMore())
            m_row = std::make_shared<const Record>(*m_next);
    }

    /// Walks the rows of `list` again from the start, `rows` being a copy of its list.
    List(BandFlow& flow, const RowList& rows, const List& list)
        : m_flow(flow), m_list(rows), m_slots(list.m_slots), m_grouped(list.m_grouped), m_totalled(list.m_totalled),
          m_records(list.m_records), m_next(m_records.begin()), m_levels(rows.groups.size() + 1, NewLevel()),
          m_columns(list.m_columns), m_shares(list.Shares())
    {
        if (HasMore())
            m_row = std::make_shared<const Record>(*m_next);
    }

    /// Shared by the bands of the row.
    const std::shared_ptr<const Record>& Row() const { return m_row; }

    /// Queues the bands of the next row. After the last one it closes the groups and answers false.
    bool PrintRow()
    {
        const bool isFirst = m_levels.front().rows == 0;
        if (isFirst && (HasMore() || IsMain() || !Html(m_list.empty, 0).isEmpty()))
            PrintOpening();
        if (!HasMore()) {
            CloseGroups(isFirst ? m_levels.size() : 1);
            return false;
        }

        Record row = *m_next;
        ++m_next;
        const size_t changed = isFirst ? 1 : FirstChangedLevel(row);
        CloseGroups(isFirst ? m_levels.size() : changed);
        m_row = std::make_shared<const Record>(std::move(row));
        OpenGroups(changed, isFirst);
        AddToTotals();
        Queue(m_list.detail, 0, {.heading = m_heading, .continued = m_continuedAll});
        return true;
    }

    void PrintFooter()
    {
        if (IsMain() || m_levels.front().rows > 0)
            Queue(m_list.footer, 0, {.isFooter = true});
    }

    Value ValueOf(const QString& name, const Record& row, size_t level) const
    {
        const Slot slot = m_slots.value(name);
        switch (slot.kind) {
        case Slot::Field:
            return row[slot.index];
        case Slot::Presence:
            return !row[slot.index].IsNull();
        case Slot::Total:
            return m_levels[level].tallies[slot.index].Result(m_list.totals[slot.index].kind,
                                                              m_records.Fields()[m_totalled[slot.index] - 1].type);
        case Slot::Count:
            return m_levels[level].rows;
        case Slot::Constant:
            return m_flow.m_constants.value(name.toCaseFolded());
        }
        Q_UNREACHABLE();
    }

private:
    /// Where the value of a tag comes from.
    struct Slot {
        enum Kind { Constant, Field, Presence, Total, Count } kind = Constant;
        int index = 0;
    };

    struct Level {
        qint64 rows = 0;
        std::vector<Tally> tallies;
    };

    bool IsMain() const { return &m_list == &m_flow.m_layout.main; }

    bool HasMore() const { return m_next != std::default_sentinel; }
    Level NewLevel() const { return {.tallies = std::vector<Tally>(m_list.totals.size())}; }

    ListQuery& Bind(ListQuery& query)
    {
        std::vector bands = {&m_list.header, &m_list.heading, &m_list.detail, &m_list.empty, &m_list.footer};
        for (const RowGroup& group : m_list.groups) {
            m_grouped << query.Select(group.by.field.text, group.by.field.origin);
            bands.insert(bands.end(), {&group.header, &group.footer});
        }
        for (const TotalField& total : m_list.totals)
            m_totalled << query.Select(total.field.text, total.field.origin);
        for (const Band* band : bands) {
            for (const Band::Tag& tag : band->Tags())
                m_slots[tag.name] = SlotOf(tag, query);
        }
        if (IsMain()) {
            BindPageBand(m_flow.m_layout.pageHeader, query);
            BindPageBand(m_flow.m_layout.pageFooter, query);
        }
        return query;
    }

    void BindPageBand(const Band& band, ListQuery& query)
    {
        for (const Band::Tag& tag : band.Tags()) {
            if (PageNames.contains(tag.name))
                continue;
            const Slot slot = m_slots[tag.name] = SlotOf(tag, query);
            if (slot.kind == Slot::Total || slot.kind == Slot::Count)
                tag.origin.Refuse("a page header or footer cannot show a total.");
        }
    }

    Slot SlotOf(const Band::Tag& tag, ListQuery& query) const
    {
        const auto total = std::ranges::find(m_list.totals, tag.name, &TotalField::name);
        if (total != m_list.totals.end())
            return {Slot::Total, static_cast<int>(total - m_list.totals.begin())};
        if (tag.name == "count")
            return {Slot::Count};
        if (!query.Knows(tag.name) && m_flow.m_constants.contains(tag.name.toCaseFolded()))
            return {Slot::Constant};
        const bool namesTable = !tag.name.contains('.') && !tag.name.startsWith('@');
        if (!query.Knows(tag.name))
            tag.origin.Refuse(QString("'%1' is no field, formula field or total that is known here.").arg(tag.name));
        return {namesTable ? Slot::Presence : Slot::Field, query.Select(tag.name, tag.origin)};
    }

    void PrintOpening()
    {
        Queue(m_list.header, 0, {.keepsWithNext = !IsMain()});
        if (HasMore()) {
            m_heading = Html(m_list.heading, 0);
            Queue(m_list.heading, 0, {.keepsWithNext = true});
        } else {
            Queue(m_list.empty, 0, {});
        }
    }

    /// The outermost group that `row` does not share with `former`; beyond the last when it shares all.
    size_t FirstChangedLevel(const Record& row, const Record& former) const
    {
        for (size_t level = 1; level < m_levels.size(); ++level) {
            const QString& format = m_list.groups[level - 1].format;
            const int position = m_grouped[level - 1];
            if (row[position].Format(format).compare(former[position].Format(format), Qt::CaseInsensitive) != 0)
                return level;
        }
        return m_levels.size();
    }
    size_t FirstChangedLevel(const Record& row) const { return FirstChangedLevel(row, *m_row); }

    void CloseGroups(size_t outermost)
    {
        for (size_t level = m_levels.size() - 1; level >= outermost; --level)
            Queue(m_list.groups[level - 1].footer, level,
                  {.isFooter = true, .heading = m_heading, .continued = ContinuedTo(level)});
    }

    void OpenGroups(size_t outermost, bool isFirst)
    {
        for (size_t level = outermost; level < m_levels.size(); ++level) {
            const RowGroup& group = m_list.groups[level - 1];
            m_levels[level] = NewLevel();
            m_breakIsDue |= group.startsPage && !isFirst;
        }
        for (size_t level = outermost; level < m_levels.size(); ++level)
            Queue(m_list.groups[level - 1].header, level,
                  {.keepsWithNext = true, .heading = m_heading, .continued = ContinuedTo(level - 1)});

        // What the open groups repeat when they run on to a new page.
        m_continued.resize(m_levels.size() - 1);
        m_flow.m_constants[Continued] = true;
        for (size_t level = outermost; level < m_levels.size(); ++level)
            m_continued[level - 1] = Html(m_list.groups[level - 1].header, level);
        m_flow.m_constants[Continued] = false;
        m_continuedAll = ContinuedTo(m_levels.size() - 1);
    }

    /// The repeated headers of the groups down to `level`, outermost first.
    QStringList ContinuedTo(size_t level) const
    {
        QStringList headers;
        for (size_t inner = 0; inner < std::min(level, m_continued.size()); ++inner) {
            if (!m_continued[inner].isEmpty())
                headers << m_continued[inner];
        }
        return headers;
    }

    void AddToTotals()
    {
        for (Level& level : m_levels) {
            ++level.rows;
            for (size_t total = 0; total < level.tallies.size(); ++total)
                level.tallies[total].Add((*m_row)[m_totalled[total]]);
        }
    }

    QString Html(const Band& band, size_t level) const
    {
        return band.Html(
            [&](const Band::Tag& tag) {
                return tag.format == Band::ColumnFormat ? Column(tag.name)
                                                        : m_flow.Named(tag, ValueOf(tag.name, *m_row, level));
            },
            m_flow.m_folder);
    }

    /// Every value of a field in the list's rows, each ending with a Tab; read once.
    Value Column(const QString& name) const
    {
        auto column = m_columns.constFind(name);
        if (column == m_columns.cend()) {
            QString entries;
            for (const Record& row : m_records)
                entries += PrintedText(ValueOf(name, row, 0)) + '\t';
            column = m_columns.insert(name, entries);
        }
        return *column;
    }

    /// The shares of the list's columns, its columns of figures widened to their widest figures; worked out once, for
    /// a walk again over its rows as well.
    const QList<double>& Shares() const
    {
        if (!m_shares)
            m_shares = m_list.columns.isEmpty() || !m_flow.m_fit ? m_list.columns : FittedShares();
        return *m_shares;
    }

    QList<double> FittedShares() const
    {
        // A figure of a row or a total, as the band prints it in a cell of one column.
        struct Figure {
            Band::Tag tag;
            Slot slot;
            /// The widest by weight and, for a moment or a code, whose letters differ in width, those close to it.
            QStringList widest;
            int weight = -1;
            bool isFigure = true;

            void Widen(const QString& text)
            {
                constexpr int Close = 4;
                constexpr qsizetype MostClose = 8;
                const int measure = WeightOf(text);
                if (measure > weight) {
                    weight = measure;
                    widest.removeIf([&](const QString& kept) { return !isFigure && WeightOf(kept) < weight - Close; });
                    if (isFigure)
                        widest.clear();
                    widest.prepend(text);
                } else if (!isFigure && measure >= weight - Close && widest.size() < MostClose &&
                           !widest.contains(text)) {
                    widest << text;
                }
            }
        };
        std::vector<const Band*> bands{&m_list.detail, &m_list.footer};
        for (const RowGroup& group : m_list.groups)
            bands.push_back(&group.footer);
        std::vector<Figure> figures;
        std::vector<const Band*> banded;
        for (const Band* band : bands) {
            const QSet<QString> names = TagsInOneColumnCells(*band);
            bool holds = false;
            for (const Band::Tag& tag : band->Tags()) {
                const Slot slot = m_slots.value(tag.name);
                // A code or a moment, as a figure, stands whole on its line.
                const auto kind =
                    slot.kind == Slot::Field ? KindOf(m_records.Fields()[slot.index - 1]) : ValueKind::Text;
                const bool isFigure = slot.kind == Slot::Total || slot.kind == Slot::Count || kind != ValueKind::Text;
                if (!isFigure || !names.contains(tag.name))
                    continue;
                holds = true;
                if (std::ranges::none_of(figures, [&](const Figure& figure) {
                        return figure.tag.name == tag.name && figure.tag.format == tag.format;
                    }))
                    figures.push_back(
                        {.tag = tag, .slot = slot, .isFigure = kind == ValueKind::Text || kind == ValueKind::Figure});
            }
            if (holds)
                banded.push_back(band);
        }
        if (figures.empty())
            return m_list.columns;

        // One pass over the rows finds the widest figure of each field, and the totals of every group as it closes
        // and of the whole list: a group's total may be wider than the grand total, where the groups net out.
        std::vector<Level> levels(m_levels.size(), NewLevel());
        const auto close = [&](const Level& level) {
            for (Figure& figure : figures) {
                if (figure.slot.kind == Slot::Count)
                    figure.Widen(PrintedText(level.rows, figure.tag.format));
                if (figure.slot.kind == Slot::Total) {
                    const Value total = level.tallies[figure.slot.index].Result(
                        m_list.totals[figure.slot.index].kind,
                        m_records.Fields()[m_totalled[figure.slot.index] - 1].type);
                    figure.Widen(PrintedText(total, figure.tag.format));
                }
            }
        };
        std::optional<Record> former;
        for (const Record& row : m_records) {
            const size_t changed = former ? FirstChangedLevel(row, *former) : levels.size();
            for (size_t level = levels.size() - 1; level >= changed; --level)
                close(std::exchange(levels[level], NewLevel()));
            for (Level& level : levels) {
                ++level.rows;
                for (size_t total = 0; total < level.tallies.size(); ++total)
                    level.tallies[total].Add(row[m_totalled[total]]);
            }
            for (Figure& figure : figures) {
                if (figure.slot.kind == Slot::Field)
                    figure.Widen(PrintedText(m_flow.Named(figure.tag, row[figure.slot.index]), figure.tag.format));
            }
            if (levels.size() > 1)
                former = row;
        }
        for (const Level& level : levels)
            close(level);

        // Each band that holds a figure, with every figure at its widest and no other text of a row; once for each of
        // the values close to the widest where a column has several.
        qsizetype takes = 1;
        for (const Figure& figure : figures)
            takes = std::max(takes, figure.widest.size());
        QStringList samples;
        for (const Band* band : banded) {
            for (qsizetype take = 0; take < takes; ++take) {
                const QString html = band->Html(
                    [&](const Band::Tag& tag) {
                        // A section on a figure's field is shown, as it is for the row of that figure.
                        const Figure* named = nullptr;
                        for (const Figure& figure : figures) {
                            if (figure.tag.name == tag.name && (!named || figure.tag.format == tag.format))
                                named = &figure;
                        }
                        if (named && !named->widest.isEmpty())
                            return Value(named->widest.value(take, named->widest.front()));
                        if (named)
                            return Value();
                        return m_slots.value(tag.name).kind == Slot::Presence ? ValueOf(tag.name, *m_row, 0) : Value();
                    },
                    m_flow.m_folder);
                samples << html;
            }
        }
        return m_flow.m_fit(samples, m_list.columns);
    }

    void Queue(const Band& band, size_t level, FilledBand filled)
    {
        filled.html = Html(band, level);
        if (filled.html.isEmpty())
            return;
        filled.columns = Shares();
        filled.startsPage = std::exchange(m_breakIsDue, false);
        filled.mainRow = m_flow.m_lists.front()->Row();
        m_flow.m_queue.push_back(std::move(filled));
    }

    BandFlow& m_flow;
    const RowList& m_list;
    QHash<QString, Slot> m_slots;
    /// The positions of the fields that the groups and the totals go by.
    QList<int> m_grouped;
    QList<int> m_totalled;
    RecordSet m_records;
    RecordSet::Iterator m_next;
    std::shared_ptr<const Record> m_row = std::make_shared<const Record>();
    std::vector<Level> m_levels;
    QString m_heading;
    /// By level from 1, the header of each open group as it is repeated.
    std::vector<QString> m_continued;
    QStringList m_continuedAll;
    bool m_breakIsDue = false;
    mutable QHash<QString, Value> m_columns;
    mutable std::optional<QList<double>> m_shares;
};

BandFlow::BandFlow(const Database& database, const ReportLayout& layout, const ReportRequest& request, FitFigures fit)
    : m_layout(layout), m_folder(request.folder), m_fit(std::move(fit))
{
    const std::vector<Criterion> criteria = ParseSelection(request.selection);
    const auto queryOf = [&](const RowList& list) {
        ListQuery query(database, layout, list);
        for (const Criterion& criterion : criteria)
            query.Restrict(criterion);
        return query;
    };
    if (request.isDocument && queryOf(layout.main).Open(Reach::OwnRows).IsEmpty())
        throw DatabaseError(NothingToPrint, "There is no such record to print. It may not have been saved yet.");

    ReadConstants(database, request);
    const Reach reach = request.isDocument ? Reach::AllRows : Reach::OwnRows;
    m_lists.push_back(std::make_unique<List>(*this, layout.main, queryOf(layout.main), reach));
    for (const RowList& section : layout.sections)
        m_lists.push_back(std::make_unique<List>(*this, section, queryOf(section), reach));
}

BandFlow::BandFlow(const BandFlow& flow, const ReportLayout& layout)
    : m_layout(layout), m_folder(flow.m_folder), m_fit(flow.m_fit), m_constants(flow.m_constants), m_names(flow.m_names)
{
    // The rows' ids are known once, so that the walk neither sorts the rows again nor finds others.
    m_lists.push_back(std::make_unique<List>(*this, layout.main, *flow.m_lists.front()));
    for (size_t section = 0; section < layout.sections.size(); ++section)
        m_lists.push_back(std::make_unique<List>(*this, layout.sections[section], *flow.m_lists[section + 1]));
}

BandFlow::~BandFlow() = default;

void BandFlow::ReadConstants(const Database& database, const ReportRequest& request)
{
    m_constants = {{"title", m_layout.title}, {"today", Today()}, {"now", Now()},
                   {"user", request.user},    {"@criteria", {}},  {Continued, false}};
    for (const QString& formula : request.formulas) {
        const auto literal = ParseLiteral(formula.section('=', 1));
        if (!literal)
            throw DatabaseError(SelectionMalformed, QString("The formula \"%1\" is malformed.").arg(formula));
        m_constants['@' + formula.section('=', 0, 0).trimmed().toCaseFolded()] = literal->value;
    }
    for (const auto& [listName, list] : m_layout.names.asKeyValueRange()) {
        if (!database.HasTable(list.table.text))
            list.table.origin.Refuse(QString("there is no table '%1'.").arg(list.table.text));
        const TableInfo table = database.Table(list.table.text);
        for (const QString& field : {list.key, list.name}) {
            if (!table.PositionOf(field))
                list.table.origin.Refuse(QString("the table '%1' has no field '%2'.").arg(table.name, field));
        }
        QHash<QString, QString>& names = m_names[listName];
        for (const Record& row : database.SelectAll(
                 QString("SELECT %1, %2 FROM %3").arg(Bracketed(list.key), Bracketed(list.name), Bracketed(table.name)),
                 {}, Reach::AllRows))
            names.insert(row[1].Text().toCaseFolded(), PrintedText(row[2]));
    }
    for (const LayoutText& name : m_layout.singleRows) {
        if (!database.HasTable(name.text))
            name.origin.Refuse(QString("there is no table '%1'.").arg(name.text));
        const TableInfo table = database.Table(name.text);
        const Record row = database.SelectFirst("SELECT * FROM " + Bracketed(table.name)).value_or(Record());
        for (int position = 1; position <= table.FieldCount(); ++position)
            m_constants[(table.name + '.' + table.Field(position).name).toCaseFolded()] = row[position];
    }
}

Value BandFlow::Named(const Band::Tag& tag, const Value& value) const
{
    if (tag.format.isEmpty() || value.IsNull())
        return value;
    const auto list = m_names.constFind(tag.format.toCaseFolded());
    if (list == m_names.cend())
        return value;
    const QString name = list->value(value.Text().toCaseFolded());
    return name.isEmpty() ? value : Value(name);
}

bool BandFlow::Advance()
{
    if (m_current == m_lists.size())
        return false;
    List& list = *m_lists[m_current];
    if (list.PrintRow())
        return true;
    if (m_current > 0)
        list.PrintFooter();
    if (++m_current == m_lists.size())
        m_lists.front()->PrintFooter();
    return true;
}

std::optional<FilledBand> BandFlow::Next()
{
    while (m_queue.empty()) {
        if (!Advance())
            return {};
    }
    FilledBand band = std::move(m_queue.front());
    m_queue.pop_front();
    return band;
}

QString BandFlow::PageBand(const Band& band, const Record& mainRow, int page, std::optional<int> pageCount) const
{
    const Value ofPage[] = {page, pageCount ? Value(*pageCount) : Value(), page == 1};
    const auto values = [&](const Band::Tag& tag) {
        const qsizetype index = PageNames.indexOf(tag.name);
        return index >= 0 ? ofPage[index] : Named(tag, m_lists.front()->ValueOf(tag.name, mainRow, 0));
    };
    return band.Html(values, m_folder);
}

}
