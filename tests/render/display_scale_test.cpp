/*
 * Checks the UI scale chosen for a drawable size and the conversion of window points to display
 * units, which also flips y.
 */
#include "window/display_scale.h"

#include <gtest/gtest.h>

namespace {

using window::UiScaleFor;
using window::WindowToDisplay;

TEST(DisplayScale, FitsTheReferenceScreenWhole) {
    struct Case {
        glm::vec2 drawable;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920: 270x4000 gives min(0.25, 2.08) =
    // 0.25.
    const Case cases[] = {
        {{1080, 1920}, 1.0f},     // the reference itself
        {{540, 960}, 0.5f},       // the default window
        {{1080, 1080}, 0.5625f},  // square: the height limits
        {{2160, 1920}, 1.0f},     // wide: the height limits
        {{270, 4000}, 0.25f},     // tall: the width limits
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UiScaleFor(c.drawable), c.scale) << c.drawable.x << "x" << c.drawable.y;
    }
}

TEST(DisplayScale, WindowPointsBecomeDisplayUnitsFromTheBottomLeft) {
    const glm::vec2 window{540, 960};
    const glm::vec2 display{1080, 1920};
    EXPECT_EQ(WindowToDisplay({0, 0}, window, display), glm::vec2(0, 1920)) << "top-left";
    EXPECT_EQ(WindowToDisplay({540, 960}, window, display), glm::vec2(1080, 0)) << "bottom-right";
    // Both axes double here: x = 135 * 2 = 270 and y = 1920 - 240 * 2 = 1440.
    EXPECT_EQ(WindowToDisplay({135, 240}, window, display), glm::vec2(270, 1440));
}

}  // namespace
