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
    setAttribute(Qt::WA_OpaquePaintEvent);
    Refresh();
}

void ChartView::Refresh()
{
    const double scale = PixelsPerTwip(*this);
    setFixedSize(qRound(m_chart.size.width() * scale), qRound(m_chart.size.height() * scale));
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

void ChartView::Print(const QString& title) const
{
    // Jobs draw on the whole sheet; the chart keeps clear of the edge, where no printer reaches.
    constexpr int Margin = 720;
    PrintJob job(title, {.paper = QPageSize(QPageSize::A4)});
    const QSize page = Sheet{.paper = QPageSize(QPageSize::A4)}.Twips() - QSize(2 * Margin, 2 * Margin);
    const double shrink = std::min({1.0, page.width() / static_cast<double>(m_chart.size.width()),
                                    page.height() / static_cast<double>(m_chart.size.height())});
    job.Painter().save();
    job.Painter().translate(Margin, Margin);
    // The chart is laid out at its own size and shrunk to the page as a whole, so that it looks as it does on screen.
    job.Painter().scale(shrink, shrink);
    m_chart.Paint(job.Painter(), QRectF(QPointF(), QSizeF(m_chart.size)));
    job.Painter().restore();
    job.Finish();
}

}
