// Footsteps paced by the ground walked: one a stride, none while standing, fishing or cutting,
// none for a jump, and a fresh stride after every stop.

#include <gtest/gtest.h>

#include <vector>

#include "sound/footstep_pacer.h"

namespace {

// The footsteps heard along `path` (one position a frame), with `walking` for every frame.
std::vector<int> StepsAlong(const std::vector<glm::vec3>& path, const std::vector<bool>& walking) {
    FootstepPacer pacer;
    std::vector<int> heard;
    for (std::size_t frame = 0; frame < path.size(); ++frame) {
        if (const auto step = pacer.Advance(path[frame], walking[frame])) {
            heard.push_back(static_cast<int>(frame));
            EXPECT_EQ(*step + 1, static_cast<int>(heard.size())) << "steps are numbered in turn";
        }
    }
    return heard;
}

// A straight walk along x of `frames` frames, `step` units a frame.
std::vector<glm::vec3> Walk(int frames, float step) {
    std::vector<glm::vec3> path;
    for (int frame = 0; frame < frames; ++frame) {
        path.push_back({step * frame, 0.0f, 0.0f});
    }
    return path;
}

TEST(FootstepPacerTest, OneFootstepPerStrideOfGroundWalked) {
    // 0.05 units a frame: a stride of 0.8 is 16 frames.
    EXPECT_EQ(StepsAlong(Walk(50, 0.05f), std::vector<bool>(50, true)),
              (std::vector<int>{16, 32, 48}));
    // Height does not count: a walk up and down in place is no walk.
    std::vector<glm::vec3> bobbing;
    for (int frame = 0; frame < 50; ++frame) {
        bobbing.push_back({0.0f, 0.1f * (frame % 2), 0.0f});
    }
    EXPECT_TRUE(StepsAlong(bobbing, std::vector<bool>(50, true)).empty());
}

TEST(FootstepPacerTest, NoFootstepsWhileNotWalkingAndAFreshStrideAfter) {
    std::vector<bool> walking(50, true);
    for (int frame = 10; frame < 20; ++frame) {
        walking[frame] = false;  // fishing: the character is moved, but not by walking
    }
    // 10 frames walked before the stop are forgotten: the next step is 16 frames after it.
    EXPECT_EQ(StepsAlong(Walk(50, 0.05f), walking), (std::vector<int>{35}));
}

TEST(FootstepPacerTest, AJumpIsNotAWalk) {
    std::vector<glm::vec3> path = Walk(30, 0.05f);
    for (std::size_t frame = 10; frame < path.size(); ++frame) {
        path[frame].x += 5.0f;  // put back at the start of a restart, say
    }
    EXPECT_EQ(StepsAlong(path, std::vector<bool>(30, true)), (std::vector<int>{26}));
}

}  // namespace
