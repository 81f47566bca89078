#pragma once

#include <QBrush>
#include <QHash>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace vm::inline reporting {

/// How a column paints a text of one look that fits on one line of its cell.
struct SetLine {
    /// As the text is laid out, and in pixels that are twips, for painting it on a page without a layout.
    QFont font;
    QFont pageFont;
    QTextOption option;
    double width = 0;
    double height = 0;
    /// Down from the top of the line.
    double baseline = 0;
};

/// The text of a cell of a table row that was set without a rich-text document.
struct SetCell {
    QPointF textAt;
    /// The colour of a text that has one look throughout; else its formats give the colours.
    QColor pen;
    /// Shared by the cells of one column that show the same text. Null for a text that fits on one line, which
    /// `line` paints.
    std::shared_ptr<const QTextLayout> text;
    QString plain;
    std::shared_ptr<const SetLine> line;
};

/// What a row set without a document paints under its texts: its cells' grounds, then their borders.
using SetGrounds = std::vector<std::pair<QRectF, QBrush>>;

/// A band's HTML, set to the width of the page. All measures are in twips.
class SetBand {
public:
    /// HTML that begins with `<tr` becomes a table as wide as the page, whose columns have those shares. A paragraph
    /// that breaks inside a word takes a smaller type where that lets its words stand whole (`WholeWordScale`), unless
    /// `wholeWords` is false, as when the breaks themselves are measured.
    SetBand(const QString& html, const QList<double>& columns, const QString& style, int width, bool wholeWords = true);
    /// One table row, set by `BandSetter`.
    SetBand(std::vector<SetCell> cells, SetGrounds grounds, int width, int height);
    ~SetBand();

    int Height() const { return m_height; }
    /// The lowest place below `from`, down to `limit`, that cuts through no line of text; else `limit`.
    int CutBetween(int from, int limit) const;
    /// Paints the part from `from` down to `to`, with its top left corner at `corner`.
    void Paint(QPainter& painter, QPoint corner, int from, int to) const;

    /// Null for a row set without one.
    const QTextDocument* Document() const { return m_document.get(); }

private:
    void KeepWordsWhole();

    std::unique_ptr<QTextDocument> m_document;
    std::vector<SetCell> m_cells;
    SetGrounds m_grounds;
    int m_width = 0;
    int m_height = 0;
};

/// Where a line of the text as laid out breaks inside a word, the part of its type at which its widest word that the
/// smallest type lets stand whole in `room`, in `font`, does; else 1.
double WholeWordScale(const QTextLayout& layout, const QString& text, const QFont& font, double room);

/// Sets the bands of one report. Nearly every band of a long report is a table row that another row of the same
/// markup preceded, with other texts: such a row is set from what the first one's rich-text document showed of its
/// cells' places, fonts and colours, and only its texts are laid out, but for those that plainly fit on one line: a
/// page paints them as they stand. The first row of each markup is set both ways, and the markup keeps to documents
/// where the two differ.
class BandSetter {
public:
    BandSetter(QString style, int width) : m_style(std::move(style)), m_width(width) {}
    ~BandSetter();

    std::shared_ptr<const SetBand> Set(const QString& html, const QList<double>& columns = {});
    /// The height of the band that `Set` would give, found without setting it: a text that plainly fits on one line
    /// is only measured.
    int Height(const QString& html, const QList<double>& columns = {});
    /// The shares of columns in which the figures of the sample rows fit on one line. A sample shows only figures: a
    /// cell of one column with a digit holds one. A column of figures that is too narrow takes what it lacks from the
    /// columns without figures, the widest first, each of which keeps at least a third of its width (`FitColumns`).
    QList<double> FitFigures(const QStringList& samples, const QList<double>& columns) const;

    /// A row's markup without its texts, and the texts in their order.
    struct Markup {
        QString skeleton;
        QStringList texts;
    };

private:
    struct Plan;
    /// Null for markup that documents must set.
    const Plan* PlanOf(const Markup& markup, const QList<double>& columns, const QString& html);
    /// A text of a cell of a plan.
    struct CellText {
        const void* cell = nullptr;
        QString text;

        friend bool operator==(const CellText&, const CellText&) = default;
        friend size_t qHash(const CellText& key, size_t seed = 0) { return qHashMulti(seed, key.cell, key.text); }
    };

    std::shared_ptr<const SetBand> SetByPlan(const Plan& plan, const QStringList& texts) const;
    /// The cell's text laid out, and its height; a text that the cell showed lately is laid out once.
    std::pair<std::shared_ptr<const QTextLayout>, double> LaidOut(const Plan& plan, size_t cell,
                                                                  const QStringList& texts) const;
    std::shared_ptr<const Plan> PlanFor(const QString& skeleton, const QStringList& texts, const QList<double>& columns,
                                        const QString& html);

    QString m_style;
    int m_width = 0;
    /// By the markup without its texts, and the columns; null for markup that documents must set.
    QHash<QString, std::shared_ptr<const Plan>> m_plans;
    /// By the cell of a plan and its text.
    mutable QHash<CellText, std::pair<std::shared_ptr<const QTextLayout>, double>> m_laidOut;
    /// The last columns asked for, and their part of a plan's key.
    QList<double> m_columns;
    QString m_columnsKey;
};

}
