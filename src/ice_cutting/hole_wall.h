// The wall of a cut hole: the ice's thickness seen from within the hole, a band down from the
// ice's surface along the cut piece's outline. Drawn only: no collider, nothing the game reads.
#pragma once

#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {
class GameObject;
}  // namespace platform

namespace HoleWall {

// ---- Look ---- [Units: world units]
// How far the wall reaches down from the ice's surface (height 0).
inline constexpr float kThickness = 0.35f;
// Colours of the ice's edge at the surface and at the wall's foot (red, green, blue, alpha).
inline constexpr glm::vec4 kTopColor{0.86f, 0.95f, 1.0f, 1.0f};
inline constexpr glm::vec4 kBottomColor{0.3f, 0.55f, 0.72f, 1.0f};

// Adds "HoleWall" under `piece` (the cut piece's root, scaled by its height along y): the
// clockwise `outline` (world x and z less `offset`) as a band facing into the hole, from the
// ice's surface down by kThickness, placed at `offset` on the ground.
platform::GameObject& Add(platform::GameObject& piece, std::span<const glm::vec2> outline,
                          glm::vec2 offset);

}  // namespace HoleWall
