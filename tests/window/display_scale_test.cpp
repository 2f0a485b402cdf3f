/*
 * Pins down the arithmetic that fits a 1080 by 1920 layout into a drawable of another shape, and
 * that turns window points, counted from the top-left, into display units, counted from the
 * bottom-left, and back.
 */
#include "window/display_scale.h"

#include <gtest/gtest.h>

namespace {

using window::DisplayToWindow;
using window::UiScaleFor;
using window::WindowToDisplay;

TEST(DisplayScale, FitsTheReferenceScreenWhole) {
    struct Case {
        glm::vec2 drawable;
        float scale;
    };
    // The smaller of width / 1080 and height / 1920 decides: 270x4000 gives min(0.25, 2.08) =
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

TEST(DisplayScale, WindowPointsBecomeDisplayUnitsFromTheBottomLeftAndBack) {
    const glm::vec2 window{540, 960};
    const glm::vec2 display{1080, 1920};
    struct Case {
        glm::vec2 windowPoint;
        glm::vec2 displayPoint;
        const char* where;
    };
    const Case cases[] = {
        {{0, 0}, {0, 1920}, "top-left"},
        {{540, 960}, {1080, 0}, "bottom-right"},
        {{135, 240}, {270, 1440}, "inside"},
    };
    for (const Case& c : cases) {
        // The y axis flips as well as scales: (135, 240) becomes (135 * 2, (960 - 240) * 2) =
        // (270, 1440).
        EXPECT_EQ(WindowToDisplay(c.windowPoint, window, display), c.displayPoint) << c.where;
        EXPECT_EQ(DisplayToWindow(c.displayPoint, window, display), c.windowPoint) << c.where;
    }
}

}  // namespace
