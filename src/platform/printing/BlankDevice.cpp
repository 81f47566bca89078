#include "platform/printing/BlankDevice.h"

#include "platform/printing/PrintJob.h"

#include <QPainter>

namespace vm::inline printing {

BlankDevice::BlankDevice(QSize twips) : m_size(twips) {}

QPaintEngine* BlankDevice::paintEngine() const
{
    return &m_engine;
}

int BlankDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return TwipsPerInch;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 0;
    }
}

void BlankDevice::OnText(const QTransform&, const QFont&, QPointF, const QString&) {}

// With every feature, so that nothing is drawn into a picture first.
BlankDevice::Engine::Engine(BlankDevice& device) : QPaintEngine(AllFeatures), device(device) {}

void BlankDevice::Engine::drawTextItem(const QPointF& start, const QTextItem& item)
{
    device.OnText(painter()->combinedTransform(), item.font(), start, item.text());
}

}
