#pragma once

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

// Light and dark desktops, for tests that check what stays readable in both.
namespace vm::test {

/// The palette of a dark desktop theme.
inline QPalette DarkPalette()
{
    QPalette dark;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                       {QPalette::WindowText, QColor(238, 238, 236)},
                                       {QPalette::Base, QColor(45, 45, 45)},
                                       {QPalette::AlternateBase, QColor(53, 53, 53)},
                                       {QPalette::Text, QColor(238, 238, 236)},
                                       {QPalette::Button, QColor(53, 53, 53)},
                                       {QPalette::ButtonText, QColor(238, 238, 236)},
                                       {QPalette::Light, QColor(80, 80, 80)},
                                       {QPalette::Midlight, QColor(66, 66, 66)},
                                       {QPalette::Mid, QColor(45, 45, 45)},
                                       {QPalette::Dark, QColor(30, 30, 30)},
                                       {QPalette::Highlight, QColor(21, 83, 158)},
                                       {QPalette::HighlightedText, QColor(Qt::white)}})
        dark.setColor(role, colour);
    return dark;
}

/// The contrast of two colours as the accessibility guidelines measure it, from 1 (the same) to 21 (black on white).
inline double Contrast(const QColor& one, const QColor& other)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double part) {
            return part <= 0.03928 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}
