// Where the game puts the pole: its grip on the character and its tip on the pole (the same
// values as the game scene's placement), and where the reel sits on it. The pole models are
// built along this line and the angler's fishing poses hold it there.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace assetgen {

// [Units: metres] In the character's space (+x its right, +y up, +z forward).
inline constexpr glm::vec3 kPoleGripOnCharacter{0.4f, 1.0f, 0.3f};
// [Units: metres] In the pole's space, whose origin is the grip.
inline constexpr glm::vec3 kPoleTipOnPole{0.0f, 1.2f, 1.5f};
// [Units: metres] How far along the pole from the grip the reel sits.
inline constexpr float kReelAlongPole = 0.16f;

inline glm::vec3 PoleDirection() {
    return glm::normalize(kPoleTipOnPole);
}
// Across the pole, pointing up and back from it.
inline glm::vec3 PoleUp() {
    return glm::normalize(glm::cross(PoleDirection(), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace assetgen
