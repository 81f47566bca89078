/*
 * Rates colour pairs by relative luminance and uses that rating to choose or adjust a colour for
 * its background.
 */
#include "platform/colours/Colours.h"

#include <algorithm>
#include <cmath>

namespace vm::inline colours {

QColor TextColourOn(const QColor& background)
{
    // As the eye weighs them: white on pure red or green is far less readable than its grey level suggests.
    return Contrast(Qt::white, background) > Contrast(Qt::black, background) ? Qt::white : Qt::black;
}

double Contrast(const QColor& one, const QColor& other)
{
    const auto luminance = [](const QColor& colour) {
        // Undoes the gamma encoding, since luminance adds up only in linear light.
        const auto linear = [](double part) {
            return part <= 0.03928 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double first = luminance(one);
    const double second = luminance(other);
    // The order of the colours does not matter, and 0.05 keeps black from dividing by zero: white
    // on black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor Between(const QColor& from, const QColor& to, double share)
{
    // Alpha is not carried over; the result is opaque.
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

QColor ReadableOn(const QColor& colour, const QColor& ground, double contrast)
{
    const QColor towards = Contrast(Qt::black, ground) > Contrast(Qt::white, ground) ? Qt::black : Qt::white;
    QColor readable = colour;
    // Each step mixes from the original colour, 2% further at a time. Step 50 is pure black or
    // white and ends the search even if `contrast` is out of reach.
    for (int step = 1; step <= 50 && Contrast(readable, ground) < contrast; ++step)
        readable = Between(colour, towards, step / 50.0);
    return readable;
}

}
