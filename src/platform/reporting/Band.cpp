#include "platform/reporting/Band.h"

#include "platform/richtext/Rtf.h"
#include "platform/system/Paths.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

#include <kainjow/mustache.hpp>

namespace vm::inline reporting {
namespace {

namespace mustache = kainjow::mustache;
using Component = mustache::component<std::string>;

// These bound the work and the recursion that a layout can cause.
constexpr qsizetype MostTags = 1000;
constexpr size_t MostPieces = 10'000;
constexpr int MostPartials = 100;

/// The line of the source on which the byte at `offset` of its UTF-8 form stands.
Origin OriginAt(const LayoutText& source, size_t offset)
{
    return {source.origin.file, source.origin.line + static_cast<int>(source.text.toUtf8().left(offset).count('\n'))};
}

Component Parsed(const LayoutText& source)
{
    if (source.text.count("{{") > MostTags || source.text.contains("{{="))
        source.origin.Refuse("a band may not have so many tags, or change their braces.");

    mustache::context<std::string> context;
    mustache::context_internal<std::string> state(context);
    Component root;
    std::string error;
    mustache::parser<std::string>(source.text.toStdString(), state, root, error);
    if (!error.empty()) {
        // The parser's messages end in " at " and a byte offset.
        const QString message = QString::fromStdString(error);
        OriginAt(source, message.section(" at ", -1).toUInt()).Refuse(message.section(" at ", 0, -2) + '.');
    }
    return root;
}

bool IsSet(const Value& value)
{
    if (std::holds_alternative<QString>(value.Held()))
        return !PrintedText(value).isEmpty();
    return std::holds_alternative<Moment>(value.Held()) || value.Bool();
}

/// The picture, as large as fits the `format`'s box; nothing when the file holds none.
QString PictureHtml(const QString& name, const QString& format, const QString& folder)
{
    static const QRegularExpression box(R"((\d{1,4}) *x *(\d{1,4}))");
    const QString path = ResolveStoredName(folder, name);
    const QSize size = name.isEmpty() ? QSize() : QImageReader(path).size();
    if (size.isEmpty())
        return {};
    const auto match = box.match(format);
    const QSize fitted = match.hasMatch()
                             ? size.scaled(match.captured(1).toInt(), match.captured(2).toInt(), Qt::KeepAspectRatio)
                             : size;
    return QString(R"(<img width="%1" height="%2" src="%3">)")
        .arg(QString::number(fitted.width()), QString::number(fitted.height()),
             QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped());
}

QString Escaped(const QString& text)
{
    // Most values of a long report hold nothing to escape, and are then passed on without a copy.
    const bool plain = std::ranges::none_of(text, [](QChar c) {
        return c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || c == u'\r' || c == u'\n';
    });
    if (plain)
        return text;
    return text.toHtmlEscaped().replace('\'', "&#39;").remove('\r').replace('\n', "<br>");
}

/// The entries of a list in which each ends with a Tab; what follows the last Tab is no entry.
QStringList EntriesOf(const Value& list)
{
    QStringList entries = list.Text().split('\t');
    entries.removeLast();
    return entries;
}

/// Where a partner's entry leads: to the item whose number it begins with. Where the items are known, an entry that
/// names none of them (empty, 0 or a number that no item has) goes on to the item after `own`, or ends after the last.
QString LeadsTo(const QString& entry, const std::optional<QStringList>& items, const QString& own)
{
    const qint64 target = LeadingInteger(entry);
    if (!items)
        return target == 0 ? QString() : QStringLiteral(u"\u2192 ") + QString::number(target);
    if (target != 0 && items->contains(QString::number(target)))
        return QStringLiteral(u"\u2192 ") + QString::number(target);
    const QString onward = items->isEmpty() || items->last() == own ? "end" : "next item";
    return QStringLiteral(u"\u2192 ") + onward + (target == 0 ? QString() : QString(" (no item %1)").arg(target));
}

/// A list one entry a line or, with a partner, a table of each entry beside the partner's entry in its place, as
/// a script's responses beside an arrow to the items that they lead to (`LeadsTo`).
QString ListHtml(const Value& list, const std::optional<Value>& partner, const std::optional<QStringList>& items,
                 const QString& own)
{
    const QStringList entries = EntriesOf(list);
    QStringList lines;
    for (const QString& entry : entries)
        lines << Escaped(entry.trimmed());
    if (!partner)
        return lines.join("<br>");
    if (lines.isEmpty())
        return {};
    const QStringList beside = EntriesOf(*partner);
    QString html = R"(<table width="100%" cellspacing="0" style="border-collapse: collapse">)";
    for (qsizetype index = 0; index < lines.size(); ++index) {
        html +=
            QString(
                R"(<tr><td width="50%" style="padding: 0 8px 2px 0">%1</td><td width="50%" style="padding: 0 0 2px 0">%2</td></tr>)")
                .arg(lines[index], Escaped(LeadsTo(beside.value(index), items, own)));
    }
    return html + "</table>";
}

QString HtmlOf(const Value& value, const QString& format, const QString& folder)
{
    if (format.startsWith(u"picture"))
        return PictureHtml(value.Text(), format, folder);
    return Escaped(PrintedText(value, format));
}

}

/// Flattens a template and its partials into pieces.
class Band::Reader {
public:
    Reader(std::vector<Piece>& pieces, const Partials& partials) : m_pieces(pieces), m_partials(partials) {}

    void Read(const LayoutText& source) { ReadChildren(Parsed(source), source); }

private:
    void ReadChildren(const Component& parent, const LayoutText& source)
    {
        using enum mustache::tag_type;
        QString markup;
        for (const Component& child : parent.children) {
            if (child.is_text()) {
                markup += QString::fromStdString(child.text);
                continue;
            }
            m_pieces.push_back({.markup = std::exchange(markup, {})});
            const Tag tag = TagOf(child, source);
            if (m_pieces.size() > MostPieces || m_depth > MostPartials)
                tag.origin.Refuse("the band is too large, or its sections are nested too deeply.");

            if (child.tag.type == variable || child.tag.type == unescaped_variable)
                m_pieces.push_back({.kind = Piece::Shown,
                                    .tag = tag,
                                    .isList = tag.format.section(' ', 0, 0) == u"list",
                                    .partner = PartnerOf(tag),
                                    .among = AmongOf(tag)});
            else if (child.tag.is_section_begin())
                ReadSection(child, tag, source);
            else if (child.tag.type == partial)
                ReadPartial(tag);
        }
        m_pieces.push_back({.markup = markup});
    }

    void ReadSection(const Component& section, const Tag& tag, const LayoutText& source)
    {
        const size_t start = m_pieces.size();
        const bool isInverted = section.tag.type == mustache::tag_type::section_begin_inverted;
        m_pieces.push_back({.kind = isInverted ? Piece::IfUnset : Piece::IfSet, .tag = tag});
        ++m_depth;
        ReadChildren(section, source);
        --m_depth;
        m_pieces[start].end = m_pieces.size();
    }

    void ReadPartial(const Tag& tag)
    {
        if (!m_partials.contains(tag.name))
            tag.origin.Refuse(QString("there is no partial '%1'.").arg(tag.name));
        if (++m_partialsRead > MostPartials)
            tag.origin.Refuse(QString("the partial '%1' includes itself, or too many others.").arg(tag.name));
        Read(m_partials[tag.name]);
    }

    /// `{{List | list Other}}` prints the list beside the other; `{{List | list Other among Field}}` reads the
    /// other's entries as numbers of items, the values of the field in the list's rows.
    static std::optional<Tag> PartnerOf(const Tag& tag)
    {
        if (tag.format.section(' ', 0, 0) != u"list" || !tag.format.contains(' '))
            return std::nullopt;
        return Tag{tag.format.section(' ', 1).section(Among, 0, 0).trimmed(), {}, tag.origin};
    }

    static std::optional<Tag> AmongOf(const Tag& tag)
    {
        if (!PartnerOf(tag) || !tag.format.contains(Among))
            return std::nullopt;
        const QString field = tag.format.section(Among, 1).trimmed();
        if (field.isEmpty())
            tag.origin.Refuse("'among' needs the field that numbers the items.");
        return Tag{field, {}, tag.origin};
    }

    inline static const QString Among = " among ";

    static Tag TagOf(const Component& component, const LayoutText& source)
    {
        const QString text = QString::fromStdString(component.tag.name);
        return {text.section('|', 0, 0).trimmed(), text.section('|', 1).trimmed(),
                OriginAt(source, component.position)};
    }

    std::vector<Piece>& m_pieces;
    const Partials& m_partials;
    int m_partialsRead = 0;
    int m_depth = 0;
};

Band::Band(const LayoutText& source, const Partials& partials)
{
    Reader(m_pieces, partials).Read(source);
}

std::vector<Band::Tag> Band::Tags() const
{
    std::vector<Tag> tags;
    for (const Piece& piece : m_pieces) {
        if (piece.kind != Piece::Markup)
            tags.push_back(piece.tag);
        if (piece.partner)
            tags.push_back(*piece.partner);
        if (piece.among)
            tags.push_back(*piece.among);
    }
    return tags;
}

QString Band::Html(const Values& values, const QString& folder) const
{
    QString html;
    for (size_t next = 0; next < m_pieces.size();) {
        const Piece& piece = m_pieces[next++];
        if (piece.kind == Piece::Markup)
            html += piece.markup;
        else if (piece.kind == Piece::Shown && piece.isList)
            html += ListHtml(values(piece.tag), piece.partner ? std::optional(values(*piece.partner)) : std::nullopt,
                             piece.among ? std::optional(EntriesOf(values(
                                               {piece.among->name, ColumnFormat.toString(), piece.among->origin})))
                                         : std::nullopt,
                             piece.among ? values(*piece.among).Text() : QString());
        else if (piece.kind == Piece::Shown)
            html += HtmlOf(values(piece.tag), piece.tag.format, folder);
        else if (IsSet(values(piece.tag)) != (piece.kind == Piece::IfSet))
            next = piece.end;
    }
    return html.trimmed();
}

QString PrintedText(const Value& value, const QString& pattern)
{
    const Value::Data& held = value.Held();
    if (const auto* text = std::get_if<QString>(&held))
        return PlainTextOf(*text).trimmed();
    if (!pattern.isEmpty())
        return value.Format(pattern);
    if (const auto* moment = std::get_if<Moment>(&held)) {
        const QString day = ShortDate(moment->Date());
        return moment->Time() == QTime(0, 0) ? day : day + ' ' + FormatMoment(*moment, u"Short Time");
    }
    if (std::holds_alternative<Money>(held) || std::holds_alternative<ExactAmount>(held))
        return value.Format(u"#,##0.00");
    return std::holds_alternative<bool>(held) ? value.Format(u"Yes/No") : value.Text();
}

}
