/*
 * Turns a report's TOML description, with at most one included file, into a `ReportLayout`.
 * Control runs from `ReadLayout` through one `LayoutReader`, which parses the layout, reads the
 * included file's shared settings first and the layout's own over them, and then builds the main
 * list and the sections. The small readers before it turn single TOML nodes into texts, numbers,
 * paper, tables and totals. A wrong node ends the reading through `Refuse`, which passes on the
 * file and line that the node came from. Texts keep such an `Origin` too, so that they can still
 * be traced once the parsed file is gone.
 */
#include "platform/reporting/Layout.h"

#include "platform/system/Paths.h"

#include <QFile>

#include <toml++/toml.h>

namespace vm::inline reporting {
namespace {

using Keys = std::initializer_list<std::string_view>;

QString ToText(std::string_view text)
{
    return QString::fromUtf8(text.data(), std::ssize(text));
}

Origin OriginOf(const toml::source_region& source)
{
    return {source.path ? ToText(*source.path) : QString(), std::max<int>(source.begin.line, 1)};
}

[[noreturn]] void Refuse(const toml::node& node, const QString& problem)
{
    OriginOf(node.source()).Refuse(problem);
}

LayoutText TextOf(const toml::node& node)
{
    if (!node.is_string())
        Refuse(node, "a text in quotes belongs here.");
    const QString text = ToText(node.as_string()->get());
    // A text of several lines drops the line break after its opening quotes, so its lines are counted from its end.
    Origin origin = OriginOf(node.source());
    origin.line = std::max<int>(origin.line, node.source().end.line - text.count('\n'));
    return {text, origin};
}

double NumberOf(const toml::node& node)
{
    const auto number = node.value<double>();
    // The range is tested in the positive and then negated because TOML allows `nan`: its
    // comparisons are all false, so it is refused too. Whole numbers are read as well as
    // fractions.
    if (!number || !(*number >= 0 && *number <= 2000))
        Refuse(node, "a number from 0 to 2000 belongs here.");
    return *number;
}

/// A TOML table whose keys may all be absent.
class Entries {
public:
    /// Without `allowed` keys, any key is allowed.
    explicit Entries(const toml::node* node, Keys allowed = {})
    {
        // An absent table reads as an empty one, so callers may pass on the result of a lookup
        // unchecked, as in `Entries(file["page"])["size"]`.
        if (!node)
            return;
        if (!node->is_table())
            Refuse(*node, "a table of keys belongs here.");
        m_table = node->as_table();
        for (const auto& [key, value] : *m_table) {
            // The value is refused, not the table, so that the message points at the line of the
            // unknown key's value.
            if (allowed.size() > 0 && std::ranges::find(allowed, key.str()) == allowed.end())
                Refuse(value, QString("the key '%1' has no meaning here.").arg(ToText(key.str())));
        }
    }

    const toml::node* operator[](std::string_view key) const { return m_table->get(key); }
    const toml::table& All() const { return *m_table; }

    LayoutText Text(std::string_view key) const { return (*this)[key] ? TextOf(*(*this)[key]) : LayoutText(); }

    // Only an absent key is refused here; an empty text in quotes passes.
    LayoutText RequiredText(std::string_view key) const
    {
        if (!(*this)[key])
            Refuse(*m_table, QString("the key '%1' is missing.").arg(ToText(key)));
        return Text(key);
    }

    bool Flag(std::string_view key) const
    {
        const toml::node* node = (*this)[key];
        if (node && !node->is_boolean())
            Refuse(*node, "true or false belongs here.");
        return node && node->as_boolean()->get();
    }

    const toml::array& List(std::string_view key) const
    {
        // Static, because the method returns a reference that must stay valid after the call.
        static const toml::array none;
        const toml::node* node = (*this)[key];
        if (node && !node->is_array())
            Refuse(*node, "a list in brackets belongs here.");
        return node ? *node->as_array() : none;
    }

    QList<double> Numbers(std::string_view key) const
    {
        QList<double> numbers;
        for (const toml::node& node : List(key))
            numbers << NumberOf(node);
        return numbers;
    }

private:
    static inline const toml::table s_none;
    const toml::table* m_table = &s_none;
};

toml::table Parsed(const QString& name, const QByteArray& contents)
{
    try {
        // The name given to the parser becomes the source path of the nodes, from which `OriginOf`
        // later tells the layout's nodes from those of the included file.
        return toml::parse(std::string_view(contents.data(), contents.size()), name.toStdString());
    } catch (const toml::parse_error& error) {
        Origin{name, OriginOf(error.source()).line}.Refuse(ToText(error.description()) + '.');
    }
}

QPageSize PaperOf(const Entries& page)
{
    static const QHash<QString, QPageSize::PageSizeId> named = {
        {"A3", QPageSize::A3},         {"A4", QPageSize::A4},
        {"A5", QPageSize::A5},         {"Letter", QPageSize::Letter},
        {"Legal", QPageSize::Legal},   {"DL", QPageSize::EnvelopeDL},
        {"C5", QPageSize::EnvelopeC5}, {"Envelope 10", QPageSize::Envelope10}};
    const LayoutText size = page.Text("size");
    if (!named.contains(size.text))
        size.origin.Refuse(QString("there is no paper size '%1'.").arg(size.text));
    return QPageSize(named[size.text]);
}

// A key that is absent keeps its value from `former`: where the included file sets A5 and the
// layout gives only margins, the page stays A5.
QPageLayout ChangedPage(const QPageLayout& former, const toml::node& node)
{
    constexpr int LeastMillimetres = 30;
    const Entries page(&node, {"size", "landscape", "margins"});
    QMarginsF margins = former.margins();
    if (page["margins"]) {
        const QList<double> sides = page.Numbers("margins");
        if (sides.size() != 4)
            Refuse(*page["margins"], "the margins are four numbers: left, top, right and bottom.");
        margins = {sides[0], sides[1], sides[2], sides[3]};
    }
    // The key is looked up first because `Flag` answers false for an absent key as well, which
    // would turn an included landscape page upright.
    const bool isLandscape =
        page["landscape"] ? page.Flag("landscape") : former.orientation() == QPageLayout::Landscape;
    const QPageLayout changed(page["size"] ? PaperOf(page) : former.pageSize(),
                              isLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                              QPageLayout::Millimeter);
    // Measured in millimetres and after turning the page. An upright A5 page is 148 wide, so
    // margins of 60 left and right leave 28, less than 30, and are refused.
    const QRectF room = changed.fullRect().marginsRemoved(margins);
    if (std::min(room.width(), room.height()) < LeastMillimetres)
        Refuse(node, "the margins leave no room on the page.");
    return changed;
}

LinkedTable TableOf(const toml::node& node)
{
    // The short form: a bare text is both the table's name and its alias, without links.
    if (node.is_string())
        return {.name = TextOf(node).text, .alias = TextOf(node).text, .origin = OriginOf(node.source())};

    const Entries entry(&node, {"name", "as", "link", "required"});
    LinkedTable table{.name = entry.RequiredText("name").text,
                      .alias = entry.Text(entry["as"] ? "as" : "name").text,
                      .isRequired = entry.Flag("required"),
                      .origin = OriginOf(node.source())};
    // A TOML table is walked in the order of its keys, not of the file, so the links come sorted
    // by field name.
    for (const Entries links(entry["link"]); const auto& [field, partner] : links.All())
        table.links.emplace_back(ToText(field.str()), TextOf(partner).text);
    return table;
}

SortField SortFieldOf(LayoutText field)
{
    const bool isDescending = field.text.endsWith(" desc", Qt::CaseInsensitive);
    // The five characters are the blank and `desc`: "Date desc" becomes "Date", descending. The
    // field keeps its origin.
    field.text.chop(isDescending ? 5 : 0);
    return {field, isDescending};
}

TotalField TotalOf(const QString& name, const toml::node& node)
{
    const Entries entry(&node, {"sum", "count", "average"});
    // With exactly one entry, and its key among the three allowed, the first entry below is the
    // total's field.
    if (entry.All().size() != 1)
        Refuse(node, "a total is one sum, count or average.");
    return {.name = name,
            .kind = entry["sum"]     ? TotalField::Sum
                    : entry["count"] ? TotalField::Count
                                     : TotalField::Average,
            .field = TextOf(entry.All().begin()->second)};
}

// Gathers one layout in its members and gives it away at the end, so a reader serves for a single
// `Read`.
class LayoutReader {
public:
    ReportLayout Read(const QString& name, const LayoutFiles& files)
    {
        const auto contents = files(name);
        // No line of a file asked for the layout itself, so this is thrown without an origin,
        // whereas a missing included file is refused at the line that names it.
        if (!contents)
            throw DatabaseError(LayoutMissing, QString("The layout file '%1' is missing or cannot be read.").arg(name));
        const toml::table file = Parsed(name, *contents);
        const Entries top(&file, {"include", "title", "page", "style", "single_rows", "formulas", "names", "partials",
                                  "tables", "where", "sort", "groups", "totals", "columns", "bands", "sections"});
        // The included file must come first: what is read later replaces or follows what is there.
        if (top["include"])
            ReadIncluded(top.Text("include"), files);
        ReadShared(top, {"page_header", "page_footer", "header", "heading", "detail", "empty", "footer"});

        m_layout.title = top.Text("title").text;
        // Bands are made only now, when the partials of both files are known, so an included page
        // header gets the layout's own version of a partial.
        m_layout.pageHeader = Band(m_pageHeader, m_partials);
        m_layout.pageFooter = Band(m_pageFooter, m_partials);
        m_layout.main = ListOf(top, {name, 1});
        for (const toml::node& node : top.List("sections")) {
            const Entries section(&node, {"tables", "where", "sort", "groups", "totals", "columns", "bands"});
            // Made only for its check of the keys, since `ListOf` accepts any; the main list's
            // bands were checked in `ReadShared`.
            Entries(section["bands"], {"header", "heading", "detail", "empty", "footer"});
            m_layout.sections.push_back(ListOf(section, OriginOf(node.source())));
            // There is a first table, as `ListOf` refuses a list without one. It becomes required
            // whatever its own `required` key says.
            m_layout.sections.back().tables.front().isRequired = true;
        }
        return std::move(m_layout);
    }

private:
    void ReadIncluded(const LayoutText& name, const LayoutFiles& files)
    {
        const auto contents = files(name.text);
        if (!contents)
            name.origin.Refuse(QString("the included file '%1' is missing or cannot be read.").arg(name.text));
        const toml::table file = Parsed(name.text, *contents);
        // Neither `include` nor the keys of a list are allowed here, so an included file cannot
        // include another.
        ReadShared(Entries(&file, {"page", "style", "single_rows", "formulas", "names", "partials", "bands"}),
                   {"page_header", "page_footer"});
    }

    /// What an included file may give as well; the layout's own adds to it or replaces it.
    void ReadShared(const Entries& file, Keys bandKeys)
    {
        if (file["page"])
            m_layout.page = ChangedPage(m_layout.page, *file["page"]);
        // A size in either file counts, and a later page without one does not undo it.
        m_layout.hasOwnPaper |= Entries(file["page"])["size"] != nullptr;
        // The layout's own rules come after the included ones; the line break keeps the two texts
        // apart.
        m_layout.style += file.Text("style").text + '\n';
        for (const toml::node& table : file.List("single_rows"))
            m_layout.singleRows.push_back(TextOf(table));
        // Names are case-folded, so "TOTAL" in the layout replaces an included "Total". The names
        // of partials below keep their case.
        for (const Entries formulas(file["formulas"]); const auto& [name, formula] : formulas.All())
            m_layout.formulas[ToText(name.str()).toCaseFolded()] = TextOf(formula);
        for (const Entries names(file["names"]); const auto& [name, list] : names.All()) {
            const Entries entry(&list, {"table", "key", "name"});
            m_layout.names[ToText(name.str()).toCaseFolded()] = {
                entry.RequiredText("table"), entry.RequiredText("key").text, entry.RequiredText("name").text};
        }
        for (const Entries partials(file["partials"]); const auto& [name, partial] : partials.All())
            m_partials[ToText(name.str())] = TextOf(partial);

        const Entries bands(file["bands"], bandKeys);
        // The key's presence decides, not its text: an empty text in the layout still replaces the
        // included header, while an absent key leaves it.
        if (bands["page_header"])
            m_pageHeader = bands.Text("page_header");
        if (bands["page_footer"])
            m_pageFooter = bands.Text("page_footer");
    }

    RowList ListOf(const Entries& entry, const Origin& origin) const
    {
        const Entries bands(entry["bands"]);
        RowList list{.where = entry.Text("where"),
                     .columns = entry.Numbers("columns"),
                     .header = BandOf(bands, "header"),
                     .heading = BandOf(bands, "heading"),
                     .detail = BandOf(bands, "detail"),
                     .empty = BandOf(bands, "empty"),
                     .footer = BandOf(bands, "footer")};
        for (const toml::node& table : entry.List("tables"))
            list.tables.push_back(TableOf(table));
        if (list.tables.empty())
            origin.Refuse("'tables' must name at least one table.");
        for (const toml::node& field : entry.List("sort"))
            list.sort.push_back(SortFieldOf(TextOf(field)));
        for (const toml::node& group : entry.List("groups"))
            list.groups.push_back(GroupOf(group));
        // Totals, too, come in the order of their names, not as the file lists them.
        for (const Entries totals(entry["totals"]); const auto& [name, total] : totals.All())
            list.totals.push_back(TotalOf(ToText(name.str()), total));
        return list;
    }

    RowGroup GroupOf(const toml::node& node) const
    {
        const Entries entry(&node, {"by", "format", "new_page", "header", "footer"});
        return {.by = SortFieldOf(entry.RequiredText("by")),
                .format = entry.Text("format").text,
                .startsPage = entry.Flag("new_page"),
                .header = BandOf(entry, "header"),
                .footer = BandOf(entry, "footer")};
    }

    Band BandOf(const Entries& entry, std::string_view key) const { return {entry.Text(key), m_partials}; }

    ReportLayout m_layout;
    Partials m_partials;
    LayoutText m_pageHeader;
    LayoutText m_pageFooter;
};

}

LayoutFiles FilesIn(const QString& folder)
{
    // The folder is captured by value, as the function outlives this call. An empty file answers
    // empty contents, not none, so it counts as found.
    return [folder](const QString& name) -> std::optional<QByteArray> {
        QFile file(PathIn(folder, name));
        return file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt;
    };
}

ReportLayout ReadLayout(const QString& name, const LayoutFiles& files)
{
    return LayoutReader().Read(name, files);
}

}
