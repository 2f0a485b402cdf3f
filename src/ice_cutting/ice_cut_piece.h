// The cut piece for a closed drawn loop: a thin slab in the loop's shape with the cut-mask
// material (it makes the hole show in the ice), placed and marked with its "Center" object.
// Pieces stay in the scene until it is reloaded.
#pragma once

#include <span>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec3.hpp>

#include "core/asset.h"
#include "render_model/material.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace IceCutPiece {

// ---- Names shared with authored content ----
inline constexpr const char* kRootName = "IceCut";
inline constexpr const char* kCenterName = "Center";

// ---- Shape and placement ----
// Thickness of the slab before placement. [Units: world units] [Limit: > 0]
inline constexpr float kHeight = 0.1f;
// Height the root is placed at; the parts then settle at 0.45 to 0.55. [Units: world units]
inline constexpr float kRootHeight = 1.0f;
// Shift of the outline along world z from the drawn line. [Units: world units]
inline constexpr float kOutlineShiftZ = 0.05f;
// Tint the builder gives the parts before the cut-mask material replaces it: opaque white.
inline constexpr glm::u8vec4 kColor{255, 255, 255, 255};

// ---- Building ----
// True when the loop encloses some area: one drawn back and forth along a line, or a point
// drawn on, gives a piece of no surface.
bool EnclosesArea(std::span<const glm::vec3> loop);
// Builds a piece from the points of a closed loop (at least 3; the last joins the first), gives
// every face `cutMaskMaterial` and returns its "Center" marker. The side band is not drawn and
// the top face neither casts nor receives shadows; only the top face's collider is enabled.
platform::GameObject& Build(platform::Scene& scene, std::span<const glm::vec3> loop,
                            const platform::Asset<platform::Material>& cutMaskMaterial);

}  // namespace IceCutPiece
