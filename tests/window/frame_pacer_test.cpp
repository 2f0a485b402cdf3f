/*
 * Checks both halves of frame pacing with made-up clock readings in seconds, so no test sleeps:
 * the time step handed to the game after a frame, and the wait before the next one.
 */
#include "window/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using window::FramePacer;

TEST(FramePacer, HandsOnRealFrameTimesAndCutsStalls) {
    FramePacer pacer;
    EXPECT_FLOAT_EQ(pacer.FrameEnded(10.0, 30), 1.0f / 30.0f) << "first frame: one period";
    EXPECT_NEAR(pacer.FrameEnded(10.02, 30), 0.02f, 1e-6f);
    // The gap is really 4.98 s; only the step handed on is capped.
    EXPECT_FLOAT_EQ(pacer.FrameEnded(15.0, 30), static_cast<float>(FramePacer::kMaximumFrameTime))
        << "a 5 s stall";
    // The pacer remembers the real 15.0, not a capped time, so the next step is 15.016 - 15.0.
    EXPECT_NEAR(pacer.FrameEnded(15.016, 30), 0.016f, 1e-6f) << "after the stall, real again";
    EXPECT_FLOAT_EQ(pacer.FrameEnded(15.0, 30), 0.0f) << "a clock that went back";
}

TEST(FramePacer, WaitsOutTheRestOfThePeriod) {
    struct Case {
        double elapsed;
        int rate;
        double wait;
    };
    // A rate of 0 or below selects the default rate, which also avoids dividing by zero.
    const Case cases[] = {
        {0.005, 50, 0.015},                              // early: wait for the rest of 20 ms
        {0.030, 50, 0.0},                                // late: no wait
        {0.0, -1, 1.0 / FramePacer::kDefaultFrameRate},  // platform default
        {0.0, 0, 1.0 / FramePacer::kDefaultFrameRate},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FramePacer::WaitBeforeNextFrame(100.0, 100.0 + c.elapsed, c.rate), c.wait, 1e-9)
            << "elapsed " << c.elapsed << " rate " << c.rate;
    }
}

}  // namespace
