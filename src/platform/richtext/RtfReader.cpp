/*
 * Parses RTF in one pass and reports it to a sink as runs of text and ends of paragraphs. The main
 * loop hands braces, control words and plain characters to separate handlers, and tables built
 * once map words to actions on the current group. Characters collect in one buffer, while raw
 * bytes wait in another until a code page turns them into text. Both are flushed before a brace or
 * an action changes the group, so text is delivered with the formatting it was read under. An
 * opening brace saves the group's state, and its closing brace restores it.
 */
#include "platform/richtext/RtfReader.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vm::inline richtext {

namespace {

// 22 inches, at 1440 twips to the inch.
constexpr int LongestTwips = 31'680;
constexpr int LargestHalfPoints = 1'000;
constexpr int MostTabs = 64;

// Gives 0 for a charset that is not listed, which DecodeBytes takes as a sign to use the
// document's code page.
int CodePageOfCharset(int charset)
{
    static const QHash<int, int> codePages{{128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253},
                                           {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
                                           {204, 1251}, {222, 874},  {238, 1250}};
    return codePages.value(charset);
}

// Where Qt has no decoder of that name, each byte becomes the Latin-1 character of the same value.
QString Decode(const QByteArray& bytes, int codePage)
{
    QStringDecoder decoder(("windows-" + QByteArray::number(codePage)).constData());
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
}

// Decides where Flush puts text. No word can lead out of Ignored, as ReadControl obeys none there;
// the closing brace does.
enum class Destination { Body, FontTable, ColourTable, Marker, Ignored };

/// What a pair of braces saves and restores.
struct Group {
    Destination destination = Destination::Body;
    RtfCharacters characters;
    RtfParagraph paragraph;
    // Set by \tqc, \tqr or \tqdec and used up by the next \tx.
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    int font = 0;
    bool hidden = false;
    /// How many characters follow each \u for readers without Unicode.
    int fallbackLength = 1;
};

struct Font {
    QString name;
    int codePage = 0;
};

// Good for one reading. It holds a view of the text and a reference to the sink, so both must
// outlive it.
class Reader {
public:
    Reader(QStringView rtf, RtfSink& sink) : m_rest(rtf.trimmed()), m_sink(sink) {}

    void Read()
    {
        while (!m_rest.isEmpty()) {
            const QChar c = Take();
            // The brace that closes the outermost group ends the text and leaves that group's
            // state in place for the last flush. Stopping here also means that ReadBrace finds a
            // saved group whenever it closes one.
            if (c == u'}' && m_outer.size() <= 1)
                break;
            // Line breaks in the RTF match no branch, and as IsFallback is asked last they do not
            // count as fallback. A plain character after waiting bytes may be the second half of a
            // character: in code page 932, \'83A is the bytes 83 41, which make ア.
            if (c == u'\\')
                ReadControl();
            else if (c == u'{' || c == u'}')
                ReadBrace(c);
            else if ((c >= u' ' || c == u'\t') && !IsFallback())
                m_bytes.isEmpty() || c.unicode() > 0x7f ? Add(c) : AddByte(c.toLatin1());
        }
        Flush();
        // The text may stop inside a table of fonts or colours; the paragraph that it left open ends all the same.
        m_group.destination = Destination::Body;
        if (m_paragraphOpen)
            EndParagraph();
    }

private:
    using Action = void (*)(Reader&, int);
    using Actions = std::unordered_map<std::u16string_view, Action>;
    static Actions StructureWords();
    static Actions CharacterWords();
    static Actions ParagraphWords();

    // At the end of the text this gives a null character, which is neither letter nor digit, so
    // the loops that call it stop by themselves.
    QChar Take()
    {
        const QChar c = Next();
        m_rest = m_rest.mid(1);
        return c;
    }

    QChar Next() const { return m_rest.isEmpty() ? QChar() : m_rest.front(); }
    bool AtLetter() const { return Next().unicode() < 0x80 && Next().isLetter(); }
    bool AtDigit() const { return Next() >= u'0' && Next() <= u'9'; }
    // A yes uses up one of the characters to skip, so ask once for each character and after all
    // other conditions.
    bool IsFallback() { return m_fallbackLeft > 0 && m_fallbackLeft--; }

    void ReadBrace(QChar brace)
    {
        Flush();
        m_fallbackLeft = 0;
        if (brace == u'{') {
            // The current state is copied, not reset, so the inner group inherits it.
            m_outer.push_back(m_group);
        } else {
            m_group = std::move(m_outer.back());
            m_outer.pop_back();
        }
    }

    void ReadControl()
    {
        if (!AtLetter())
            return ReadSymbol(Take());
        const QStringView start = m_rest;
        while (AtLetter())
            Take();
        // The word is what the loop took off the front: a view into the text, not a copy.
        const std::u16string_view word(start.utf16(), start.size() - m_rest.size());
        const int parameter = TakeParameter();
        // Raw data may contain braces and backslashes, so it is skipped even in ignored groups,
        // where reading it would upset the nesting.
        if (word == u"bin")
            m_rest = m_rest.mid(std::max(parameter, 0));
        else if (m_group.destination != Destination::Ignored && !IsFallback())
            Obey(word, parameter);
    }

    /// A word without a number switches its property on, as 1 does.
    int TakeParameter()
    {
        const bool negative = Next() == u'-' && Take() == u'-';
        int number = AtDigit() ? 0 : 1;
        // The cap keeps the next step within an int: 99'999'999 * 10 + 9 is 999'999'999.
        while (AtDigit())
            number = std::min(number * 10 + Take().digitValue(), 99'999'999);
        // One space belongs to the control word; a second one is text.
        if (Next() == u' ')
            Take();
        return negative ? -number : number;
    }

    void ReadSymbol(QChar symbol)
    {
        const QStringView hex = m_rest.left(symbol == u'\'' ? 2 : 0);
        m_rest = m_rest.mid(hex.size());
        if (IsFallback())
            return;
        switch (symbol.unicode()) {
        case u'\'':
            // Digits that are not hexadecimal give 0, which AddByte drops.
            return AddByte(static_cast<char>(hex.toInt(nullptr, 16)));
        case u'*':
            return ReadOptionalGroup();
        case u'\r':
        case u'\n':
            return Obey(u"par", 1);
        case u'~':
            return Add(QChar::Nbsp);
        case u'_':
            return Add(u'\u2011');
        case u'\\':
        case u'{':
        case u'}':
            return m_bytes.isEmpty() ? Add(symbol) : AddByte(symbol.toLatin1());
        }
    }

    /// Of the groups that a reader may pass over, only the older way to mark a bullet matters.
    void ReadOptionalGroup()
    {
        // The marker goes to the saved state of the enclosing group, since the current one is
        // discarded at the closing brace.
        const QStringView words = m_rest.left(std::min<qsizetype>(m_rest.size(), 40));
        if (words.startsWith(u"\\pn\\") && words.contains(u"\\pnlvlblt") && !m_outer.empty())
            m_outer.back().paragraph.marker = u'•';
        m_group.destination = Destination::Ignored;
    }

    void Obey(std::u16string_view word, int parameter)
    {
        static const Actions actions = [] {
            Actions all = StructureWords();
            all.merge(CharacterWords());
            all.merge(ParagraphWords());
            return all;
        }();
        // These are text under unchanged formatting, so unlike the actions they need no flush.
        static const std::unordered_map<std::u16string_view, char16_t> symbols{
            {u"tab", u'\t'},      {u"line", u'\u2028'},    {u"bullet", u'•'},       {u"endash", u'–'},
            {u"emdash", u'—'},    {u"lquote", u'‘'},       {u"rquote", u'’'},       {u"ldblquote", u'“'},
            {u"rdblquote", u'”'}, {u"enspace", u'\u2002'}, {u"emspace", u'\u2003'}, {u"cell", u'\t'}};

        if (word == u"u") {
            Add(static_cast<char16_t>(parameter));
            m_fallbackLeft = m_group.fallbackLength;
        } else if (const auto action = actions.find(word); action != actions.end()) {
            // Text already read must go out before the action changes its font, style or
            // destination.
            Flush();
            action->second(*this, parameter);
        } else if (const auto symbol = symbols.find(word); symbol != symbols.end()) {
            Add(symbol->second);
        }
    }

    void Add(QChar c)
    {
        // Waiting bytes came before this character, so they must join the text first.
        DecodeBytes();
        if (m_group.destination != Destination::Ignored && !c.isNull())
            m_text += c;
    }

    /// Bytes wait for those that follow, as a character may take two.
    void AddByte(char byte)
    {
        if (m_group.destination != Destination::Ignored && byte != 0)
            m_bytes += byte;
    }

    void DecodeBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const int ofFont = m_fonts.value(m_group.font).codePage;
        m_text += Decode(std::exchange(m_bytes, {}), ofFont != 0 ? ofFont : m_codePage);
    }

    /// Delivers the text read so far; called before anything about the group changes.
    void Flush()
    {
        DecodeBytes();
        // Only \par ends a paragraph, though a document would take these for its end; other control characters are
        // passed over, as they are in the RTF itself.
        m_text.removeIf([](QChar c) {
            return c < u' ' ? c != u'\t' : c == QChar::ParagraphSeparator || c == u'\xfdd0' || c == u'\xfdd1';
        });
        if (m_text.isEmpty())
            return;
        const QString text = std::exchange(m_text, {});
        if (m_group.destination == Destination::FontTable) {
            // A name may arrive in several pieces, so it is appended to. Without a semicolon
            // indexOf gives -1, and left then returns the whole piece.
            m_fonts[m_group.font].name += text.left(text.indexOf(u';'));
        } else if (m_group.destination == Destination::ColourTable) {
            // Each semicolon ends an entry, even an empty one. "{\colortbl;\red255;}" gives an
            // invalid colour at 0 and red at 1, so \cf1 is red.
            for (qsizetype count = text.count(u';'); count > 0; --count)
                m_colours += std::exchange(m_nextColour, {});
        } else if (m_group.destination == Destination::Marker) {
            m_marker += text.trimmed();
        } else if (m_group.destination == Destination::Body && !m_group.hidden) {
            m_sink.AddText(text, Characters());
            m_paragraphOpen = true;
        }
    }

    const RtfCharacters& Characters()
    {
        // The name is looked up on delivery, as \deff may select a font before the font table has
        // named it.
        m_group.characters.font = m_fonts.value(m_group.font).name.trimmed();
        return m_group.characters;
    }

    void EndParagraph()
    {
        if (m_group.destination != Destination::Body)
            return;
        // A copy, so that the page break and the marker apply to this paragraph alone and do not
        // stay with the group.
        RtfParagraph paragraph = m_group.paragraph;
        paragraph.startsPage |= std::exchange(m_pageBreak, false);
        if (!m_marker.isEmpty())
            paragraph.marker = std::exchange(m_marker, {});
        m_sink.EndParagraph(paragraph, Characters());
        m_paragraphOpen = false;
    }

    // The break is remembered and passed on with the next paragraph to end, as its startsPage.
    void BreakPage()
    {
        if (m_paragraphOpen)
            EndParagraph();
        m_pageBreak = true;
    }

    void AddTabStop(int twips)
    {
        // The type falls back to a left tab even when the list is full and the stop is dropped.
        const QTextOption::Tab tab(std::clamp(twips, 0, LongestTwips), std::exchange(m_group.nextTab, {}));
        if (m_group.paragraph.tabs.size() < MostTabs)
            m_group.paragraph.tabs += tab;
    }

    template <void (QColor::*Set)(int)>
    static void SetColourPart(Reader& r, int value)
    {
        // Starting from black leaves the parts that are not named at 0.
        if (!r.m_nextColour.isValid())
            r.m_nextColour = Qt::black;
        (r.m_nextColour.*Set)(std::clamp(value, 0, 255));
    }

    // Needs no counterpart to leave, because the closing brace restores the earlier destination.
    template <Destination Where>
    static void Enter(Reader& r, int)
    {
        r.m_group.destination = Where;
    }
    // Serves both ways: \b arrives as 1 and \b0 as 0.
    template <bool RtfCharacters::*Style>
    static void Switch(Reader& r, int on)
    {
        r.m_group.characters.*Style = on;
    }
    template <Qt::AlignmentFlag Side>
    static void Align(Reader& r, int)
    {
        r.m_group.paragraph.alignment = Side;
    }

    template <int RtfParagraph::*Length>
    static void Measure(Reader& r, int twips)
    {
        r.m_group.paragraph.*Length = std::clamp(twips, -LongestTwips, LongestTwips);
    }

    QStringView m_rest;
    RtfSink& m_sink;
    Group m_group;
    std::vector<Group> m_outer;

    QHash<int, Font> m_fonts;
    QList<QColor> m_colours;
    QColor m_nextColour;
    int m_defaultFont = 0;
    int m_codePage = 1252;

    QString m_text;
    QByteArray m_bytes;
    QString m_marker;
    int m_fallbackLeft = 0;
    // Set when text reaches the sink and cleared by EndParagraph, so an unfinished last paragraph
    // is noticed.
    bool m_paragraphOpen = false;
    bool m_pageBreak = false;
};

// In the font table \f, from the character words, selects the entry that \fcharset and the name
// then fill.
Reader::Actions Reader::StructureWords()
{
    Actions words{
        {u"ansicpg", [](Reader& r, int page) { r.m_codePage = page; }},
        {u"uc", [](Reader& r, int length) { r.m_group.fallbackLength = length; }},
        {u"deff", [](Reader& r, int font) { r.m_group.font = r.m_defaultFont = font; }},
        {u"fonttbl", Enter<Destination::FontTable>},
        {u"fcharset", [](Reader& r, int charset) { r.m_fonts[r.m_group.font].codePage = CodePageOfCharset(charset); }},
        {u"colortbl", Enter<Destination::ColourTable>},
        {u"red", SetColourPart<&QColor::setRed>},
        {u"green", SetColourPart<&QColor::setGreen>},
        {u"blue", SetColourPart<&QColor::setBlue>},
        {u"pntext", Enter<Destination::Marker>},
        {u"listtext", Enter<Destination::Marker>},
        {u"page", [](Reader& r, int) { r.BreakPage(); }},
    };
    // A table row ends like a paragraph, with its cells already separated by tabs.
    for (const auto* word : {u"par", u"row", u"sect"})
        words[word] = [](Reader& r, int) { r.EndParagraph(); };
    for (const auto* word :
         {u"stylesheet", u"info",    u"pict",   u"object",  u"fldinst", u"footnote", u"header",    u"headerl",
          u"headerr",    u"headerf", u"footer", u"footerl", u"footerr", u"footerf",  u"listtable", u"listoverridetable",
          u"nonshppict", u"pn",      u"xe",     u"tc"})
        words[word] = Enter<Destination::Ignored>;
    return words;
}

Reader::Actions Reader::CharacterWords()
{
    Actions words{
        {u"f", [](Reader& r, int font) { r.m_group.font = font; }},
        {u"fs", [](Reader& r, int size) { r.m_group.characters.halfPoints = std::clamp(size, 0, LargestHalfPoints); }},
        {u"b", Switch<&RtfCharacters::bold>},
        {u"i", Switch<&RtfCharacters::italic>},
        {u"strike", Switch<&RtfCharacters::strike>},
        {u"striked", Switch<&RtfCharacters::strike>},
        {u"ulnone", [](Reader& r, int) { r.m_group.characters.underline = false; }},
        {u"super", [](Reader& r, int on) { r.m_group.characters.raised = on ? 1 : 0; }},
        {u"sub", [](Reader& r, int on) { r.m_group.characters.raised = on ? -1 : 0; }},
        {u"nosupersub", [](Reader& r, int) { r.m_group.characters.raised = 0; }},
        {u"v", [](Reader& r, int on) { r.m_group.hidden = on; }},
        {u"cf", [](Reader& r, int index) { r.m_group.characters.colour = r.m_colours.value(index); }},
    };
    // The font number lies outside the characters, so it is reset separately, to the one that
    // \deff chose.
    words[u"plain"] = [](Reader& r, int) {
        r.m_group.characters = {};
        r.m_group.font = r.m_defaultFont;
        r.m_group.hidden = false;
    };
    for (const auto* word : {u"ul", u"uld", u"uldash", u"uldb", u"ulth", u"ulw", u"ulwave"})
        words[word] = Switch<&RtfCharacters::underline>;
    // 0 means no highlight here, whatever the colour table holds at 0, whereas \cf looks 0 up like
    // any other number.
    for (const auto* word : {u"highlight", u"chcbpat"})
        words[word] = [](Reader& r, int i) { r.m_group.characters.highlight = i ? r.m_colours.value(i) : QColor(); };
    return words;
}

// \pard resets everything in RtfParagraph, including tabs and a marker set by \pn. Words that
// follow build on those defaults.
Reader::Actions Reader::ParagraphWords()
{
    return {
        {u"pard", [](Reader& r, int) { r.m_group.paragraph = {}; }},
        {u"ql", Align<Qt::AlignLeft>},
        {u"qc", Align<Qt::AlignHCenter>},
        {u"qr", Align<Qt::AlignRight>},
        {u"qj", Align<Qt::AlignJustify>},
        {u"li", Measure<&RtfParagraph::left>},
        {u"ri", Measure<&RtfParagraph::right>},
        {u"fi", Measure<&RtfParagraph::firstLine>},
        {u"sb", Measure<&RtfParagraph::spaceBefore>},
        {u"sa", Measure<&RtfParagraph::spaceAfter>},
        {u"tqc", [](Reader& r, int) { r.m_group.nextTab = QTextOption::CenterTab; }},
        {u"tqr", [](Reader& r, int) { r.m_group.nextTab = QTextOption::RightTab; }},
        {u"tqdec", [](Reader& r, int) { r.m_group.nextTab = QTextOption::DelimiterTab; }},
        {u"tx", [](Reader& r, int twips) { r.AddTabStop(twips); }},
        {u"pagebb", [](Reader& r, int on) { r.m_group.paragraph.startsPage = on; }},
        {u"ls", [](Reader& r, int list) { r.m_group.paragraph.list = list; }},
        {u"ilvl", [](Reader& r, int level) { r.m_group.paragraph.listLevel = std::clamp(level, 0, 8); }},
    };
}

}

void ReadRtf(QStringView rtf, RtfSink& sink)
{
    Reader(rtf, sink).Read();
}

}
