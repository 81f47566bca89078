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
    PrintJob job(title, {.paper = QPageSize(QPageSize::A4)});
    const QSize page = Sheet{.paper = QPageSize(QPageSize::A4)}.Twips();
    const QSizeF size(std::min(m_chart.size.width(), page.width()), std::min(m_chart.size.height(), page.height()));
    job.Painter().save();
    // The chart is laid out at its own size and shrunk to the page, so that it looks as it does on screen.
    job.Painter().scale(size.width() / m_chart.size.width(), size.height() / m_chart.size.height());
    m_chart.Paint(job.Painter(), QRectF(QPointF(), QSizeF(m_chart.size)));
    job.Painter().restore();
    job.Finish();
}

}
