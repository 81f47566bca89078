#pragma once

#include <QFontMetricsF>

#include <array>

namespace vm::inline printing {

/// Measures texts of one font quickly, for fitting them to their room: the advances of their characters added up, each
/// character measured once. That is what a layout gives, or a little more where the font kerns a pair.
class TextWidth {
public:
    explicit TextWidth(const QFont& font) : m_metrics(font) { m_advances.fill(-1); }

    double operator()(QStringView text) const
    {
        double width = 0;
        for (const QChar c : text) {
            const char16_t code = c.unicode();
            if (code >= m_advances.size())
                return m_metrics.horizontalAdvance(text.toString());
            double& advance = m_advances[code];
            if (advance < 0)
                advance = m_metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

private:
    QFontMetricsF m_metrics;
    mutable std::array<double, 0x250> m_advances;
};

/// The measure of the font, kept for every later text of the same font.
const TextWidth& TextWidthOf(const QFont& font);

}
