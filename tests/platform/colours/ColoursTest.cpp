#include "platform/colours/Colours.h"
#include "support/Palettes.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(Colours, TextOnAnyColourReadsAsWellAsBlackOrWhiteCan)
{
    // Users colour activity types, priorities and diary days as they like: pure green, red and magenta among them.
    for (int red = 0; red <= 255; red += 17) {
        for (int green = 0; green <= 255; green += 17) {
            for (int blue = 0; blue <= 255; blue += 17) {
                const QColor ground(red, green, blue);
                const QColor text = TextColourOn(ground);
                ASSERT_GE(test::Contrast(text, ground), 4.5) << ground.name().toStdString();
            }
        }
    }
}

}
}
