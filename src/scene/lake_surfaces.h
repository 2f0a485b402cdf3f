// The drawn surfaces of the lake: the ice's textured face, the water under the ice (seen in the
// holes) and the snowy shore around the field. Meshes only: no colliders, no navigation source,
// nothing the game's rules read.
#pragma once

#include <string>

#include "core/asset.h"
#include "core/game_object.h"
#include "geometry/mesh.h"

namespace lake_surfaces {

// ---- Look ---- [Units: world units before the field's scale]
// How far the water lies under the lake bed the fish swim on.
inline constexpr float kWaterBelowLakeBed = 0.4f;
// How far the shore lies under the ice's surface, and how far it reaches past the field's edge.
inline constexpr float kShoreBelowIce = 0.02f;
inline constexpr float kShoreWidth = 20.0f;
// Side of one grid cell of the drawn surfaces: fine enough for the world's bend to stay smooth.
inline constexpr float kCellSize = 0.625f;
// Length of one repeat of a surface's texture (the field's scale stretches it).
inline constexpr float kTextureRepeat = 2.0f;

// Height of the fish's blob shadows for a lake bed at `lakeBedHeight`: on the water under the
// ice, which is the lake's floor as the player sees it through the ice and in the holes; a
// hooked fish rising to the hole leaves its shadow there, fading. [Units: world units]
float FishShadowHeight(float lakeBedHeight);

// A flat square grid of side `size` around the origin at height 0, facing up, its uvs the
// position over kTextureRepeat. [Limit: size a whole number of cells]
platform::Asset<platform::Mesh> MakeGridMesh(float size, const char* name);

// Content paths of the ground's textures (PNG), as the world content names them.
struct GroundTextures {
    std::string ice = "assets/ice.png";
    std::string water = "assets/water.png";
    std::string snow = "assets/snow.png";
};

// On `iceField` (its mesh face at height 0, the field's scale applied to its children): the
// ice's drawn mesh and material (role Ice), and the children "Water" (role Water) at
// `lakeBedHeight` - kWaterBelowLakeBed and "SnowShore" around the field, in `textures`.
void AddLakeSurfaces(platform::GameObject& iceField, float lakeBedHeight,
                     const GroundTextures& textures = {});

}  // namespace lake_surfaces
