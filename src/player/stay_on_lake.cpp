/*
 * Clamps the character's x and z to the ice square, leaving height untouched.
 */
#include "player/stay_on_lake.h"

#include <algorithm>

#include "core/transform.h"
#include "game_manager/game_manager.h"

void StayOnLake::OnLateUpdate() {
    // Stops at zero because std::clamp needs low <= high; an oversized margin pins the character
    // to the centre.
    const float half =
        std::max(GameManager::Instance().gameConfig->levelSize / 2.0f - margin, 0.0f);
    glm::vec3 position = transform().Position();
    const glm::vec3 kept{std::clamp(position.x, -half, half), position.y,
                         std::clamp(position.z, -half, half)};
    if (kept != position) {
        transform().SetPosition(kept);
    }
}
