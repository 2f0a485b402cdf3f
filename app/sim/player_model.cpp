#include "player_model.h"

#include <algorithm>

namespace {

// [Units: seconds, world units]
constexpr float kReactionDelay = 0.4f;  // from the gauge showing to the first tap
constexpr float kStandDistance = 2.5f;  // from the fish, where the walk stops
constexpr float kLoopRadius = 1.0f;     // a loop drawn with a fingertip around the fish
constexpr float kJitter = 0.25f;        // each figure varies by up to a quarter either way

}  // namespace

PlayStyle PersonPlayStyle(double tapsPerSecond, float frameTime, std::uint64_t seed,
                          double timeLimit) {
    PlayStyle style;
    style.subLevelTimeLimit = timeLimit;
    style.reactionDelay = kReactionDelay;
    style.tapPause = std::max(0.0f, static_cast<float>(1.0 / tapsPerSecond) - 2.0f * frameTime);
    style.standDistance = kStandDistance;
    style.loopRadius = kLoopRadius;
    style.jitter = kJitter;
    style.jitterSeed = seed;
    return style;
}
