#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>

namespace vm::inline printing {

/// A page measured in twips that shows nothing of what is painted on it: for pages that are only counted, or only
/// read for their texts (`OnText`).
class BlankDevice : public QPaintDevice {
public:
    explicit BlankDevice(QSize twips = {100'000, 100'000});

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;
    /// Each text as it is painted, with the painter's transform; nothing by default.
    virtual void OnText(const QTransform& place, const QFont& font, QPointF start, const QString& text);

private:
    struct Engine final : QPaintEngine {
        explicit Engine(BlankDevice& device);
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& start, const QTextItem& item) override;
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        Type type() const override { return User; }

        BlankDevice& device;
    };

    QSize m_size;
    mutable Engine m_engine{*this};
};

}
