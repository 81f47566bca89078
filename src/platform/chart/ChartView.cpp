/*
 * Draws one chart model to the screen, to an image and to a printed page, each through the chart's
 * own `Paint`. The model is measured in twips, so each route first sets a scale on the painter and
 * then paints the chart at its full size from the origin. Nothing watches the model: a change to
 * it shows at the right size only after `Refresh`.
 */
#include "platform/chart/ChartView.h"

#include "platform/printing/PrintJob.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace vm::inline chart {

double PixelsPerTwip(const QWidget& widget)
{
    return widget.logicalDpiX() / static_cast<double>(TwipsPerInch);
}

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background before a paint event, so the chart has to cover its whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Refresh();
}

void ChartView::Refresh()
{
    const double scale = PixelsPerTwip(*this);
    setFixedSize(qRound(m_chart.size.width() * scale), qRound(m_chart.size.height() * scale));
    // An unchanged size triggers no repaint by itself, though the content may differ.
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double scale = PixelsPerTwip(*this);
    painter.scale(scale, scale);
    m_chart.Paint(painter, QRectF(QPointF(), QSizeF(m_chart.size)));
}

QImage ChartView::Picture() const
{
    const double scale = PixelsPerTwip(*this);
    QImage image(qRound(m_chart.size.width() * scale), qRound(m_chart.size.height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    m_chart.Paint(painter, QRectF(QPointF(), QSizeF(m_chart.size)));
    return image;
}

void ChartView::CopyToClipboard() const
{
    QGuiApplication::clipboard()->setImage(Picture());
}

void ChartView::Print(const QString& title, const QString& note) const
{
    // Jobs draw on the whole sheet; the chart keeps clear of the edge, where no printer reaches.
    constexpr int Margin = 720;
    constexpr int NoteHeight = 360;
    const Sheet sheet{.orientation =
                          m_chart.size.width() > m_chart.size.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                      .paper = QPageSize(QPageSize::A4)};
    PrintJob job(title, sheet);
    QPainter& painter = job.Painter();
    const QRect printable = QRect(QPoint(), sheet.Twips()).marginsRemoved({Margin, Margin, Margin, Margin});
    // The strip for the note comes off before fitting, so even a chart that fills the height
    // leaves room for it.
    const QRect area = printable.adjusted(0, 0, 0, note.isEmpty() ? 0 : -NoteHeight);
    const QSizeF fitted = QSizeF(m_chart.size).scaled(area.size(), Qt::KeepAspectRatio);
    // The proportions were kept, so one factor serves both directions: 6000 twips fitted to 9000
    // give 1.5.
    const double scale = fitted.width() / m_chart.size.width();
    painter.save();
    painter.translate(area.left() + (area.width() - fitted.width()) / 2, area.top());
    // The chart is laid out at its own size and scaled to the page as a whole, so that it looks as it does on screen.
    painter.scale(scale, scale);
    m_chart.Paint(painter, QRectF(QPointF(), QSizeF(m_chart.size)));
    // The note is placed in page twips, so the chart's shift and scale must be gone first.
    painter.restore();
    if (!note.isEmpty()) {
        painter.setFont(PageFont(8));
        painter.setPen(QColor(0x66, 0x72, 0x7f));
        const QRectF under(area.left() + (area.width() - fitted.width()) / 2, area.top() + fitted.height(),
                           fitted.width(), NoteHeight);
        painter.drawText(under, Qt::AlignRight | Qt::AlignVCenter, note);
    }
    job.Finish();
}

}
