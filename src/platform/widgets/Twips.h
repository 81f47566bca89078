/*
 * Converts stored twips to pixels, rounded, and back by plain multiplication.
 */
#pragma once

#include <QSize>

namespace vm::inline widgets {

/// Sizes and places are stored in twips.
inline constexpr int TwipsPerPixel = 15;

inline int PixelsOf(qint64 twips)
{
    // Clamped before narrowing to `int`, to 30,000 pixels either way; 22 twips become 1 pixel, 23
    // become 2.
    constexpr qint64 limit = 30'000 * TwipsPerPixel;
    return qRound(static_cast<double>(qBound(-limit, twips, limit)) / TwipsPerPixel);
}

inline int TwipsOf(int pixels)
{
    return pixels * TwipsPerPixel;
}

struct Twips {
    int width = 0;
    int height = 0;

    QSize Pixels() const { return {PixelsOf(width), PixelsOf(height)}; }
};

}
