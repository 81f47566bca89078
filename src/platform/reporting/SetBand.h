#pragma once

#include <QTextDocument>

#include <memory>

class QPainter;

namespace vm::inline reporting {

/// A band's HTML, set to the width of the page. All measures are in twips.
class SetBand {
public:
    /// HTML that begins with `<tr` becomes a table as wide as the page, whose columns have those shares.
    SetBand(const QString& html, const QList<double>& columns, const QString& style, int width);

    int Height() const { return m_height; }
    /// The lowest place below `from`, down to `limit`, that cuts through no line of text; else `limit`.
    int CutBetween(int from, int limit) const;
    /// Paints the part from `from` down to `to`, with its top left corner at `corner`.
    void Paint(QPainter& painter, QPoint corner, int from, int to) const;

private:
    std::unique_ptr<QTextDocument> m_document = std::make_unique<QTextDocument>();
    int m_height = 0;
};

}
