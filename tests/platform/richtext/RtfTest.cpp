#include "platform/richtext/Rtf.h"
#include "platform/colours/Colours.h"
#include "platform/richtext/RichTextBox.h"

#include <QClipboard>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextList>

namespace vm {

namespace {

const QString Letter = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Liberation Sans;}{\f1 Liberation Serif{\*\falt X};}}
{\colortbl ;\red200\green0\blue0;\red0\green0\blue0;}{\info{\title Not shown}}
\pard\qc\f1\fs29\b Offer\b0\par
\pard\li720\ri300\fi-360\tqr\tx3000\plain\fs20 {\i italic}\tab{\ul under}{\strike gone}{\cf1 red}{\cf2 black}\par
\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt{\pntxtb\'B7}}\fi-360\li720 one\par two\par
\pard{\listtext 1.\tab}\ls4 first\par
\pard\qr end\par})";

QTextCharFormat FormatOf(const QTextDocument& document, const QString& word)
{
    return document.find(word).charFormat();
}

void ExpectTheLetter(const QTextDocument& document)
{
    ASSERT_EQ(document.toPlainText(), "Offer\nitalic\tundergoneredblack\none\ntwo\nfirst\nend");
    const QFont heading = FormatOf(document, "Offer").font();
    EXPECT_EQ(heading.family(), "Liberation Serif");
    EXPECT_EQ(heading.pointSizeF(), 14.5);
    EXPECT_TRUE(heading.bold());
    EXPECT_EQ(FormatOf(document, "italic").font().family(), "Liberation Sans");
    EXPECT_TRUE(FormatOf(document, "italic").fontItalic());
    EXPECT_TRUE(FormatOf(document, "under").fontUnderline());
    EXPECT_FALSE(FormatOf(document, "under").fontItalic());
    EXPECT_TRUE(FormatOf(document, "gone").fontStrikeOut());
    EXPECT_EQ(FormatOf(document, "red").foreground().color(), QColor(200, 0, 0));
    for (const QString automatic : {"Offer", "black"})
        EXPECT_FALSE(FormatOf(document, automatic).hasProperty(QTextFormat::ForegroundBrush));

    const auto block = [&](int number) { return document.findBlockByNumber(number); };
    EXPECT_EQ(block(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(block(5).blockFormat().alignment(), Qt::AlignRight);
    const QTextBlockFormat indented = block(1).blockFormat();
    EXPECT_EQ(std::tuple(indented.leftMargin(), indented.rightMargin(), indented.textIndent()),
              std::tuple(48, 20, -24));
    EXPECT_EQ(indented.tabPositions(), QList{QTextOption::Tab(200, QTextOption::RightTab)});
    ASSERT_TRUE(block(2).textList() && block(4).textList());
    EXPECT_EQ(block(2).textList()->count(), 2);
    EXPECT_EQ(block(2).textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(block(4).textList()->itemText(block(4)), "1.");
    EXPECT_FALSE(block(5).textList());
}

}

TEST(Rtf, FormattingIsReadAndSurvivesWriting)
{
    QTextDocument document;
    LoadRichText(document, Letter);
    ExpectTheLetter(document);

    const QString written = ToRtf(document);
    LoadRichText(document, written);
    ExpectTheLetter(document);
    EXPECT_EQ(ToRtf(document), written);
}

TEST(Rtf, AutomaticTextReadsOnEveryHighlight)
{
    // The highlights that word processors offer, with the text in its automatic colour.
    const QColor highlights[] = {QColor(0, 0, 128),     QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(128, 0, 0),
                                 QColor(0, 255, 0),     QColor(0, 128, 0),   QColor(255, 0, 255), QColor(128, 0, 128),
                                 QColor(0, 128, 128),   QColor(0, 255, 255), QColor(128, 128, 0), QColor(128, 128, 128),
                                 QColor(192, 192, 192), QColor(255, 255, 0), QColor(0, 0, 0)};
    QString table = "{\\colortbl ;";
    QString words;
    for (std::size_t index = 0; index < std::size(highlights); ++index) {
        const QColor& colour = highlights[index];
        table += QString("\\red%1\\green%2\\blue%3;").arg(colour.red()).arg(colour.green()).arg(colour.blue());
        words += QString("{\\highlight%1 word%1} ").arg(index + 1);
    }
    QTextDocument document;
    LoadRichText(document, "{\\rtf1" + table + "}" + words + "\\par}");
    for (std::size_t index = 0; index < std::size(highlights); ++index) {
        const QTextCharFormat format = FormatOf(document, QString("word%1").arg(index + 1));
        EXPECT_EQ(format.background().color(), highlights[index]);
        EXPECT_GE(Contrast(format.foreground().color(), format.background().color()), 4.5)
            << highlights[index].name().toStdString();
    }
}

TEST(Rtf, AnyTextSurvivesWriting)
{
    for (const QString text : {"", "\n", " a {b} \\par\t1\n\n", "Grüße € Привет 日本語 😀?", "{\\rtf1 quoted}"}) {
        QTextDocument document(text);
        EXPECT_EQ(PlainTextOf(ToRtf(document)), text);
        LoadRichText(document, RtfFromPlainText(text));
        EXPECT_EQ(document.toPlainText(), text);
    }
}

TEST(Rtf, TheTextOfOtherWritersIsRead)
{
    const std::pair<QString, QString> cases[] = {
        {"not {\\rtf1 rich}\r\n<b>", "not {\\rtf1 rich}\n<b>"},
        {R"({\rtf1 caf\'e9 \'80\emdash\line x})", "café €—\nx"},
        {R"({\rtf1{\fonttbl{\f1\fcharset204 A;}{\f2\fcharset128 B;}}\f1\'c4\'e0\f2\'93\'fa\'96\{})", "Да日本"},
        {R"({\rtf1\uc2\u26085\'93\'fa{\uc0\u252}\u-10179??\u-8704??!})", "日ü😀!"},
        {R"({\rtf1 a{\pict\bin2 }}ff}{\*\new b}{\v c}{\field{\*\fldinst d}{\fldrslt e}}}f)", "ae"},
        {R"({\rtf1{\b cut short\)", "cut short"},
        {R"({\rtf1 ends in a table\colortbl;})", "ends in a table"},
        {R"({\rtf1 a\u13?b\'0dc\u8233?d\u-559?e})", "abcde"},
    };
    for (const auto& [stored, text] : cases) {
        EXPECT_EQ(PlainTextOf(stored), text);
        QTextDocument document;
        LoadRichText(document, stored);
        EXPECT_EQ(document.toPlainText(), text);
    }
}

TEST(Rtf, AListIsOfTheKindThatItsFirstMarkerShows)
{
    using enum QTextListFormat::Style;
    // A text that runs from right to left is written with its number before the dot.
    const std::pair<const char*, QTextListFormat::Style> cases[] = {
        {"1.", ListDecimal},     {".1", ListDecimal},      {"(a)", ListLowerAlpha}, {"B)", ListUpperAlpha},
        {"ii.", ListLowerRoman}, {"(IV)", ListUpperRoman}, {"o", ListDisc},         {"\\'B7", ListDisc},
    };
    for (const auto& [marker, style] : cases) {
        QTextDocument document;
        LoadRichText(document, QString(R"({\rtf1{\listtext %1\tab}\ls1 item\par})").arg(marker));
        ASSERT_TRUE(document.firstBlock().textList()) << marker;
        EXPECT_EQ(document.firstBlock().textList()->format().style(), style) << marker;
    }

    QTextDocument hebrew;
    LoadRichText(hebrew, R"({\rtf1{\listtext 1.\tab}\ls1 \u1513?\u1500?\u1493?\u1501?\par})");
    LoadRichText(hebrew, ToRtf(hebrew));
    EXPECT_EQ(hebrew.firstBlock().textList()->format().style(), ListDecimal);
}

TEST(Rtf, BrokenTextNeverCrashes)
{
    const QStringList splinters{"{", "}",           "\\",    "\\'",   "\\*",  "\\u",
                                "-", "99999999999", "\\bin", "\\par", "\\cf", "\\uc"};
    QRandomGenerator random(1);
    QTextDocument document;
    LoadRichText(document, "{\\rtf1" + QString(100'000, u'{'));
    for (int round = 0; round < 500; ++round) {
        QString broken = Letter;
        for (int damage = 0; damage < 8; ++damage)
            broken.replace(random.bounded(5, int(broken.size())), random.bounded(3),
                           splinters[random.bounded(splinters.size())]);
        LoadRichText(document, broken);
        EXPECT_TRUE(document.size().isValid());
        EXPECT_TRUE(IsRtf(ToRtf(document)));
    }
}

TEST(RichTextBox, AnswersTheStoredTextUntilItIsEdited)
{
    RichTextBox box;
    for (const QString& stored : {Letter, QString("plain\r\nnote")}) {
        box.SetRtfText(stored);
        EXPECT_EQ(box.RtfText(), stored);
        QTest::keyClicks(&box, "X");
        EXPECT_EQ(PlainTextOf(box.RtfText()), "X" + PlainTextOf(stored));
        box.undo();
        EXPECT_EQ(box.RtfText(), stored);
    }
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.RtfText(), "");
}

TEST(RichTextBox, TheNextRecordInheritsNoFormatting)
{
    RichTextBox box;
    box.SetRtfText(Letter);
    box.setFontItalic(true);
    box.SetRtfText("");
    QTest::keyClicks(&box, "new");
    EXPECT_EQ(box.RtfText(), ToRtf(QTextDocument("new")));
}

TEST(RichTextBox, PastesOnlyWhatCanBeStored)
{
    auto* copied = new QMimeData;
    copied->setHtml("<b>bold</b><img src='logo.png'>");
    QApplication::clipboard()->setMimeData(copied);
    RichTextBox box;
    box.paste();
    EXPECT_EQ(box.toPlainText(), "bold");
    EXPECT_TRUE(FormatOf(*box.document(), "bold").font().bold());
}

}
