#include "ui/tutorial_hand.h"

#include <array>
#include <cmath>

#include <glm/common.hpp>

#include "engine/engine.h"

namespace {

// A point of the moves: at `time`, the fingertip at `at` (fractions of the walking area from its
// centre, or of the target) and the hand at `scale`.
struct HandKey {
    float time;
    bool onTarget;
    glm::vec2 at;
    float scale;
};

constexpr float kPressed = kTutorialHandPressScale;
constexpr std::array kKeys{
    HandKey{0.0f, false, {0.0f, -0.1f}, 1.0f},      // hovering in the walking area
    HandKey{0.4f, false, {0.0f, -0.1f}, kPressed},  // presses
    HandKey{1.4f, false, {0.0f, 0.35f}, kPressed},  // drags forward
    HandKey{2.0f, false, {0.3f, 0.25f}, kPressed},  // and to the side
    HandKey{2.3f, false, {0.3f, 0.25f}, 1.0f},      // lets go
    HandKey{3.1f, true, {0.0f, 0.0f}, 1.0f},        // moves to the button
    HandKey{3.3f, true, {0.0f, 0.0f}, kPressed},    // taps
    HandKey{3.5f, true, {0.0f, 0.0f}, 1.0f},
    HandKey{3.7f, true, {0.0f, 0.0f}, kPressed},  // taps again
    HandKey{3.9f, true, {0.0f, 0.0f}, 1.0f},
    HandKey{4.3f, true, {0.0f, 0.0f}, 1.0f},                  // rests there
    HandKey{kTutorialHandCycle, false, {0.0f, -0.1f}, 1.0f},  // and goes back to the start
};

glm::vec2 PointOf(const HandKey& key, const platform::PixelRect& walk,
                  const platform::PixelRect& target) {
    const platform::PixelRect& box = key.onTarget ? target : walk;
    return box.Center() + key.at * box.Size();
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

HandPose TutorialHandPoseAt(float time, const platform::PixelRect& walk,
                            const platform::PixelRect& target) {
    float t = std::fmod(time, kTutorialHandCycle);
    if (t < 0.0f) {
        t += kTutorialHandCycle;
    }
    for (std::size_t i = 1; i < kKeys.size(); ++i) {
        const HandKey& from = kKeys[i - 1];
        const HandKey& to = kKeys[i];
        if (t <= to.time) {
            const float share = Smooth((t - from.time) / (to.time - from.time));
            return {glm::mix(PointOf(from, walk, target), PointOf(to, walk, target), share),
                    glm::mix(from.scale, to.scale, share)};
        }
    }
    return {PointOf(kKeys.back(), walk, target), kKeys.back().scale};
}

void TutorialHand::OnEnable() {
    _time = 0.0f;
    Apply();
}

void TutorialHand::OnUpdate() {
    _time = std::fmod(_time + engine().Clock().DeltaTime(), kTutorialHandCycle);
    Apply();
}

void TutorialHand::Apply() {
    auto* rect = gameObject().GetComponent<platform::UiRect>();
    if (rect == nullptr || !walkArea || !target) {
        return;
    }
    const HandPose pose = TutorialHandPoseAt(_time, walkArea->ScreenRect(), target->ScreenRect());
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetSizeDelta(size * pose.scale);
    rect->SetAnchoredPosition(pose.tip - rect->ParentScreenRect().min);
}
