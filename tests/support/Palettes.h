#pragma once

#include "platform/colours/Colours.h"

#include <QColor>
#include <QPalette>

// Light and dark desktops, for tests that check what stays readable in both; `Contrast` measures what they show.
namespace vm::test {

using colours::Contrast;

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

}
