/*
 * Turns stored RTF or plain text into a document, or into bare text without building one. ReadRtf
 * drives a sink in both cases: DocumentSink writes text and formats through a cursor, and
 * PlainSink merely gathers the characters. Text arrives before the end of its paragraph, which
 * brings the paragraph's format and list marker, so DocumentSink formats a block when it is
 * finished and opens the next one when more content comes.
 */
#include "platform/colours/Colours.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <map>
#include <utility>

namespace vm::inline richtext {

namespace {

double Pixels(int twips)
{
    return static_cast<double>(twips) / TwipsInPixel;
}

QTextCharFormat FormatOf(const RtfCharacters& characters)
{
    QTextCharFormat format;
    if (!characters.font.isEmpty())
        format.setFontFamilies({characters.font});
    // RTF counts in half points, so 21 is 10.5 points.
    if (characters.halfPoints > 0)
        format.setFontPointSize(characters.halfPoints / 2.0);
    format.setFontWeight(characters.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(characters.italic);
    format.setFontUnderline(characters.underline);
    format.setFontStrikeOut(characters.strike);
    if (characters.raised != 0)
        format.setVerticalAlignment(characters.raised > 0 ? format.AlignSuperScript : format.AlignSubScript);

    // Word processors write ordinary text as black on white; as automatic text it stays readable in a dark theme.
    const bool highlighted = characters.highlight.isValid() && characters.highlight != Qt::white;
    if (highlighted)
        format.setBackground(characters.highlight);
    if (characters.colour.isValid() && characters.colour != Qt::black)
        format.setForeground(characters.colour);
    else if (highlighted)
        format.setForeground(TextColourOn(characters.highlight));
    return format;
}

QTextBlockFormat FormatOf(const RtfParagraph& paragraph)
{
    const bool isItem = !paragraph.marker.isEmpty();
    // A list indents its items by level, as JoinList sets it, so that part is taken off the margin
    // here; otherwise it would count twice.
    const int left = std::max(0, paragraph.left - (isItem ? (paragraph.listLevel + 1) * TwipsInListLevel : 0));
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    format.setLeftMargin(Pixels(left));
    format.setRightMargin(Pixels(std::max(0, paragraph.right)));
    // A hanging first line may reach back as far as the margin and no further: with left 300, -500
    // becomes -300.
    format.setTextIndent(isItem ? 0 : Pixels(std::max(-left, paragraph.firstLine)));
    format.setTopMargin(Pixels(std::max(0, paragraph.spaceBefore)));
    format.setBottomMargin(Pixels(std::max(0, paragraph.spaceAfter)));
    if (paragraph.startsPage)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);

    QList<QTextOption::Tab> tabs = paragraph.tabs;
    for (QTextOption::Tab& tab : tabs) {
        tab.position /= TwipsInPixel;
        // A decimal tab lines numbers up at their dot.
        tab.delimiter = tab.type == QTextOption::DelimiterTab ? u'.' : QChar();
    }
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    return format;
}

/// The style of the list whose first item shows `marker`. Its number may stand in brackets, as in "(a)", or after its
/// dot, as a text that runs from right to left shows it.
QTextListFormat::Style ListStyleOf(const QString& marker)
{
    const auto number = std::ranges::find_if(marker, [](QChar c) { return c.isLetterOrNumber(); });
    if (number == marker.end())
        return QTextListFormat::ListDisc;
    const QChar first = *number;
    if (first.isDigit())
        return QTextListFormat::ListDecimal;
    // A lone letter, such as the o that serves as a bullet, is no number. A lone digit was already
    // accepted above.
    if (marker.size() < 2)
        return QTextListFormat::ListDisc;
    // An i is read as Roman, so "i." gives lower Roman and "(a)" lower letters.
    if (first.toLower() == u'i')
        return first.isUpper() ? QTextListFormat::ListUpperRoman : QTextListFormat::ListLowerRoman;
    return first.isUpper() ? QTextListFormat::ListUpperAlpha : QTextListFormat::ListLowerAlpha;
}

class DocumentSink : public RtfSink {
public:
    explicit DocumentSink(QTextCursor& cursor) : m_cursor(cursor) {}

    void AddText(const QString& text, const RtfCharacters& characters) override
    {
        OpenParagraph(characters);
        m_cursor.insertText(text, FormatOf(characters));
    }

    void EndParagraph(const RtfParagraph& paragraph, const RtfCharacters& characters) override
    {
        // An empty paragraph had no text to open its block, so it is opened here.
        OpenParagraph(characters);
        // The block format also holds the membership of a list, so it must be set before JoinList;
        // set afterwards, it would take the item out again.
        m_cursor.setBlockFormat(FormatOf(paragraph));
        if (paragraph.marker.isEmpty())
            m_lists.erase({0, 0}); // A list without a number ends with its last item.
        else
            JoinList(paragraph);
        m_ended = true;
    }

private:
    /// The last paragraph's end starts no further one, so a block is added only when something follows.
    void OpenParagraph(const RtfCharacters& first)
    {
        // The new block starts with empty formats, so that it does not inherit those of the
        // paragraph before.
        if (std::exchange(m_ended, false))
            m_cursor.insertBlock({}, {});
        // The block's own character format gives an empty paragraph its font and height.
        if (m_cursor.atBlockStart())
            m_cursor.setBlockCharFormat(FormatOf(first));
    }

    void JoinList(const RtfParagraph& paragraph)
    {
        // The reference points into the map, where a new key starts as null; the assignment at the
        // end therefore registers the list for later items of the same list and level. The
        // document owns the lists.
        QTextList*& list = m_lists[{paragraph.list, paragraph.listLevel}];
        if (list)
            return list->add(m_cursor.block());
        QTextListFormat format;
        format.setStyle(ListStyleOf(paragraph.marker));
        format.setIndent(paragraph.listLevel + 1);
        list = m_cursor.createList(format);
    }

    QTextCursor& m_cursor;
    std::map<std::pair<int, int>, QTextList*> m_lists;
    bool m_ended = false;
};

struct PlainSink : RtfSink {
    void AddText(const QString& more, const RtfCharacters&) override { text += more; }
    void EndParagraph(const RtfParagraph&, const RtfCharacters&) override { text += u'\n'; }

    QString text;
};

}

bool IsRtf(QStringView text)
{
    return text.trimmed().startsWith(u"{\\rtf");
}

void LoadRichText(QTextDocument& document, const QString& rtfOrPlain)
{
    const bool undoable = document.isUndoRedoEnabled();
    // Loading must not be a step that the user can undo. The earlier setting is restored at the
    // end, and the document counts as unmodified.
    document.setUndoRedoEnabled(false);
    document.clear();

    QTextCursor cursor(&document);
    // One edit block makes the whole load a single change for the layout.
    cursor.beginEditBlock();
    DocumentSink sink(cursor);
    IsRtf(rtfOrPlain) ? ReadRtf(rtfOrPlain, sink) : cursor.insertText(rtfOrPlain);
    cursor.endEditBlock();

    document.setUndoRedoEnabled(undoable);
    document.setModified(false);
}

QString PlainTextOf(const QString& rtfOrPlain)
{
    // Text without a carriage return is returned as it is, which spares the search for line ends
    // to replace.
    if (!IsRtf(rtfOrPlain))
        return rtfOrPlain.contains(u'\r') ? QString(rtfOrPlain).replace("\r\n", "\n") : rtfOrPlain;
    PlainSink sink;
    ReadRtf(rtfOrPlain, sink);
    // Each paragraph's end adds a line break, so two paragraphs give "a\nb\n"; the last break is
    // dropped. On an empty text this does nothing.
    sink.text.chop(1);
    return sink.text.replace(QChar::LineSeparator, u'\n');
}

}
