/*
 * Holds its object inside a square centred on the origin, clamping x and z in the late update and
 * leaving the height alone.
 */
#include "scene/stay_on_lake.h"

#include <algorithm>

#include "frame/game_manager.h"
#include "platform/transform.h"

void StayOnLake::OnLateUpdate() {
    // A level size of 40 and a margin of 2 give 18. The floor of 0 keeps std::clamp's bounds in
    // order when the margin exceeds half the level.
    const float half =
        std::max(GameManager::Instance().gameConfig->levelSize / 2.0f - margin, 0.0f);
    glm::vec3 position = transform().Position();
    const glm::vec3 kept{std::clamp(position.x, -half, half), position.y,
                         std::clamp(position.z, -half, half)};
    if (kept != position) {
        transform().SetPosition(kept);
    }
}
