#pragma once

#include <QColor>
#include <QList>
#include <QTextOption>

namespace vm::inline richtext {

constexpr int TwipsInPixel = 15;
/// How far Qt indents each level of a list.
constexpr int TwipsInListLevel = 40 * TwipsInPixel;

/// An empty font, a size of 0 and an invalid colour stand for the document's own.
struct RtfCharacters {
    QString font;
    int halfPoints = 0;
    QColor colour;
    QColor highlight;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    /// 1 for superscript, -1 for subscript.
    int raised = 0;
};

/// Lengths are in twips.
struct RtfParagraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int firstLine = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<QTextOption::Tab> tabs;
    bool startsPage = false;
    /// The bullet or number of a list item, as the writing program drew it.
    QString marker;
    int list = 0;
    int listLevel = 0;
};

/// Receives a text as it is read. A break within a paragraph is `QChar::LineSeparator`.
class RtfSink {
public:
    virtual ~RtfSink() = default;

    virtual void AddText(const QString& text, const RtfCharacters& characters) = 0;
    virtual void EndParagraph(const RtfParagraph& paragraph, const RtfCharacters& characters) = 0;
};

/// Passes over what it does not know, and over pictures, headers and notes. A table's cells arrive separated by tabs.
void ReadRtf(QStringView rtf, RtfSink& sink);

}
