/*
 * Compares the hook's height with the water line in every late update and restarts the bob
 * whenever the answer changes. A caught fish only resets the dip timer, and the following updates
 * play the dip.
 */
#include "player/bobber.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/engine_core.h"
#include "core/game_clock.h"
#include "core/transform.h"
#include "fish/fish.h"

void Bobber::OnCreate() {
    _bite = Fish::FishCaught.Connect([this](Fish& fish) { OnBite(fish); });
}

void Bobber::OnBite(Fish& /*fish*/) {
    if (_floating) {
        _dipTime = 0.0f;
    }
}

void Bobber::OnLateUpdate() {
    const bool hookIn =
        hook && hook->ActiveInHierarchy() && hook->transform().Position().y < kWaterLine;
    // _lookSet forces one pass on the first update, so the look is set even if the hook starts out
    // of the water.
    if (hookIn != _floating || !_lookSet) {
        _lookSet = true;
        _floating = hookIn;
        _time = 0.0f;
        _dipTime = -1.0f;
        if (look) {
            look->SetEnabled(hookIn);
        }
    }
    if (!_floating) {
        return;
    }
    const float delta = engineCore().Clock().DeltaTime();
    _time += delta;
    float height = kWaterLine + kBobHeight * std::sin(glm::two_pi<float>() * _time / kBobPeriod);
    if (_dipTime >= 0.0f) {
        _dipTime += delta;
        // Half a sine wave: deepest at 0.4 s, 0.06 below the bob, and back to nothing at 0.8 s.
        height -= _dipTime < kDipDuration
                      ? kDipDepth * std::sin(glm::pi<float>() * _dipTime / kDipDuration)
                      : 0.0f;
    }
    const glm::vec3 above = hook->transform().Position();
    transform().SetPosition(glm::vec3(above.x, height, above.z));
}
