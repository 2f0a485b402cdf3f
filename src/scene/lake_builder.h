// The lake of the game scene: the ice field (a 10 x 10 square at scale 1 around the origin, with
// the collider the cutting finger's ray meets), the lake bed the fish swim on, and the spawner
// with the authored species and tints.
#pragma once

#include "core/scene.h"
#include "fish/level.h"
#include "scene/fish_content_loader.h"
#include "scene/lake_surfaces.h"

// "IceField" with its ice surface at height 0, "LakeBed" under it at the fish's height, and
// "Lake" holding the Level; the ice, water and shore drawn in `textures`.
Level& AddGameLake(platform::Scene& scene, const FishContent& fish,
                   const lake_surfaces::GroundTextures& textures = {});
