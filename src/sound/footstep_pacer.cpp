/*
 * Adds up horizontal movement while walking and hands out a numbered step per stride; a pause or
 * jump drops the partial stride.
 */
#include "sound/footstep_pacer.h"

#include <glm/geometric.hpp>

std::optional<int> FootstepPacer::Advance(glm::vec3 position, bool walking) {
    // The first call measures no movement.
    const glm::vec3 last = _last.value_or(position);
    _last = position;
    const float moved = glm::length(glm::vec3(position.x - last.x, 0.0f, position.z - last.z));
    if (!walking || moved > kLongestStep) {
        _covered = 0.0f;
        return std::nullopt;
    }
    _covered += moved;
    if (_covered < kStride) {
        return std::nullopt;
    }
    // The overshoot counts on: 0.9 covered leaves 0.1.
    _covered -= kStride;
    return _steps++;
}
