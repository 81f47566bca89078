/*
 * Writes a text document, or plain text, as RTF. The body is produced block by block, and on the
 * way each font, colour and list gets a number in a table when it is first used. The tables are
 * therefore written out last but placed ahead of the body in the result. Helpers turn lengths,
 * tabs and characters into control words, and leave out values that equal what \pard or \plain
 * sets.
 */
#include "platform/richtext/Rtf.h"
#include "platform/richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace vm::inline richtext {

namespace {

constexpr QStringView Opening = u"{\\rtf1\\ansi\\ansicpg1252\\uc1";
constexpr int TwipsForMarker = 360;

// Nothing ends the word here, so what follows must not start with a digit, or a space must be put
// between.
QString Word(const char* word, qsizetype number)
{
    return u'\\' + QString::fromLatin1(word) + QString::number(number);
}

/// Nothing for a length of 0, which is what a paragraph starts with.
QString Length(const char* word, double pixels)
{
    // 24 pixels become 360 twips. Rounding comes before the test, so a tiny length that rounds to
    // 0 is left out too.
    const int twips = qRound(pixels * TwipsInPixel);
    return twips != 0 ? Word(word, twips) : QString();
}

QString Escaped(QStringView text)
{
    QString rtf;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            rtf.append(u'\\').append(c);
        else if (c == u'\t')
            rtf += "\\tab ";
        else if (c == u'\n' || c == u'\r')
            rtf += "\\par\n";
        else if (c == QChar::LineSeparator)
            rtf += "\\line ";
        else if (c >= u' ' && c <= u'~')
            rtf += c;
        else if (c > u'~' && c != QChar::ObjectReplacementCharacter)
            rtf += Word("u", static_cast<qint16>(c.unicode())) + u'?';
    }
    return rtf;
}

/// The 0-based place of `entry` in a table, to which it is added when new.
template <typename Entry>
qsizetype PlaceIn(QList<Entry>& table, const Entry& entry)
{
    // Entries are appended and not moved, so a number already written into the body stays right.
    if (!table.contains(entry))
        table += entry;
    return table.indexOf(entry);
}

bool IsBulleted(const QTextList& list)
{
    // Qt's styles are negative and count down from disc at -1 to square at -3; the numbered ones
    // start at -4. An undefined style, 0, counts as bulleted.
    return list.format().style() >= QTextListFormat::ListSquare;
}

QString ListLevel(const QTextList& list)
{
    if (IsBulleted(list))
        return R"({\listlevel\levelnfc23\levelfollow0{\leveltext\'01\u8226 ?;}{\levelnumbers;}})";
    // The position in this list is the number that \levelnfc expects: 0 for decimal up to 4 for
    // lower-case letters, so the order matters.
    static const QList kinds{QTextListFormat::ListDecimal, QTextListFormat::ListUpperRoman,
                             QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperAlpha,
                             QTextListFormat::ListLowerAlpha};
    // The level text starts with its length, 2: the place of the number, \'00, and a full stop.
    // \levelnumbers says that the number stands at position 1.
    return QString(R"({\listlevel\levelnfc%1\levelstartat1\levelfollow0{\leveltext\'02\'00.;}{\levelnumbers\'01;}})")
        .arg(kinds.indexOf(list.format().style()));
}

QString TabStops(const QTextBlockFormat& format)
{
    // Indexed by QTextOption::TabType: left, right, centre, delimiter. The kind must come before
    // the \tx it applies to.
    static constexpr const char* kinds[] = {"", "\\tqr", "\\tqc", "\\tqdec"};
    QString words;
    for (const QTextOption::Tab& tab : format.tabPositions())
        words += kinds[tab.type] + Word("tx", qRound(tab.position * TwipsInPixel));
    return words;
}

// Left gives nothing, as \pard has already set it.
const char* AlignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    return alignment & Qt::AlignJustify ? "\\qj" : "";
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {}

    QString Write()
    {
        // Must be complete before the tables below are written, because writing the paragraphs
        // fills them.
        QString body;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            body += Paragraph(block);
        return Opening.toString() + "\\deff0" + FontTable() + ColourTable() + ListTables() + u'\n' + body + u'}';
    }

private:
    /// The paragraph takes the format of its first characters, and each run that differs is a group. Raised text
    /// always is one, as LibreOffice loses it otherwise.
    QString Paragraph(const QTextBlock& block)
    {
        const QString text = block.text();
        const QList<QTextLayout::FormatRange> runs = block.textFormats();
        QTextCharFormat first = runs.isEmpty() ? block.charFormat() : runs.front().format;
        // With the raising removed, a raised first run no longer matches the usual words and so
        // becomes a group.
        first.setVerticalAlignment(QTextCharFormat::AlignNormal);
        const QString usualWords = CharacterWords(first);

        QString rtf = "\\pard" + ParagraphWords(block) + usualWords;
        for (const QTextLayout::FormatRange& run : runs) {
            const QString words = CharacterWords(run.format);
            const QString escaped = Escaped(QStringView(text).mid(run.start, run.length));
            // Comparing the words instead of the formats keeps runs together that differ in
            // nothing written here.
            rtf += words == usualWords ? escaped : u'{' + words + escaped + u'}';
        }
        return rtf + "\\par\n";
    }

    QString ParagraphWords(const QTextBlock& block)
    {
        const QTextBlockFormat format = block.blockFormat();
        const QTextList* list = block.textList();
        // Both indents count: a list at level 1 with an indent width of 40 pixels gives 600 twips,
        // \li600.
        const int levels = format.indent() + (list ? list->format().indent() : 0);
        QString words = AlignmentWord(format.alignment()) +
                        Length("li", format.leftMargin() + levels * m_document.indentWidth()) +
                        Length("ri", format.rightMargin()) + Length("sb", format.topMargin()) +
                        Length("sa", format.bottomMargin()) + TabStops(format);
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            words += "\\pagebb";
        if (!list)
            return words + Length("fi", format.textIndent());
        // The drawn marker serves readers that do not follow list tables. The space before a
        // number such as "1." ends \listtext; the backslash of \bullet does so by itself.
        const QString marker = IsBulleted(*list) ? "\\bullet" : u' ' + Escaped(list->itemText(block));
        // Places count from 0 and \ls from 1, matching the ids in ListTables. The negative first
        // line lets the marker hang to the left of the text.
        return words + Word("fi", -TwipsForMarker) + Word("ls", PlaceIn(m_lists, list) + 1) + "{\\listtext" + marker +
               "\\tab}";
    }

    QString CharacterWords(const QTextCharFormat& format)
    {
        const QFont font = format.font().resolve(m_document.defaultFont());
        // A font set in pixels has no point size: 16 pixels are 240 twips or 12 points, written as
        // \fs24.
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * TwipsInPixel / 20.0;
        QString words = "\\plain" + Word("f", PlaceIn(m_fonts, font.family())) + Word("fs", qRound(points * 2));
        const std::pair<bool, const char*> styles[] = {
            {font.bold(), "\\b"},
            {font.italic(), "\\i"},
            {font.underline(), "\\ul"},
            {font.strikeOut(), "\\strike"},
            {format.verticalAlignment() == QTextCharFormat::AlignSuperScript, "\\super"},
            {format.verticalAlignment() == QTextCharFormat::AlignSubScript, "\\sub"},
        };
        for (const auto& [on, word] : styles)
            words += on ? word : "";
        // The final space keeps text that starts with a digit or letter from joining the last
        // word.
        return words + Colour("cf", format.foreground()) + Colour("chcbpat", format.background()) + u' ';
    }

    QString Colour(const char* word, const QBrush& brush)
    {
        const bool automatic = brush.style() == Qt::NoBrush || brush.color().alpha() == 0;
        // One is added because entry 0 of the colour table is the automatic colour. rgb() drops
        // the transparency, so colours that differ only in that share an entry.
        return automatic ? QString() : Word(word, PlaceIn(m_colours, brush.color().rgb()) + 1);
    }

    QString FontTable() const
    {
        QString table = "{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            table += u'{' + Word("f", i) + "\\fnil " + Escaped(m_fonts[i]) + ";}";
        return table + u'}';
    }

    QString ColourTable() const
    {
        QString entries;
        for (const QRgb colour : m_colours)
            entries += Word("red", qRed(colour)) + Word("green", qGreen(colour)) + Word("blue", qBlue(colour)) + u';';
        // The semicolon straight after \colortbl makes the empty entry 0.
        return entries.isEmpty() ? QString() : "{\\colortbl;" + entries + u'}';
    }

    QString ListTables() const
    {
        QString lists;
        QString overrides;
        for (qsizetype id = 1; id <= m_lists.size(); ++id) {
            lists += "{\\list\\listsimple1" + ListLevel(*m_lists[id - 1]) + Word("listid", id) + u'}';
            overrides += "{\\listoverride" + Word("listid", id) + "\\listoverridecount0" + Word("ls", id) + u'}';
        }
        return lists.isEmpty() ? QString() : "{\\*\\listtable" + lists + "}{\\*\\listoverridetable" + overrides + u'}';
    }

    const QTextDocument& m_document;
    QList<QString> m_fonts;
    QList<QRgb> m_colours;
    // Lists are told apart by their address, so the document must not change while it is written.
    QList<const QTextList*> m_lists;
};

}

QString ToRtf(const QTextDocument& document)
{
    return Writer(document).Write();
}

QString RtfFromPlainText(const QString& text)
{
    // Escaped turns both \r and \n into \par, so a Windows line end would otherwise give two
    // paragraphs.
    return Opening.toString() + u' ' + Escaped(QString(text).replace("\r\n", "\n")) + "\\par}";
}

}
