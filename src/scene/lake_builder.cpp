/*
 * Lets AddLake create the level, then puts the fish data, collider mesh and drawn surfaces on it;
 * one fish height sets both the lake bed and water depth.
 */
#include "scene/lake_builder.h"

#include "fish/lake_content.h"
#include "physics/mesh_collider.h"

Level& AddGameLake(platform::Scene& scene, const FishContent& fish,
                   const lake_surfaces::GroundTextures& textures) {
    Level& level = AddLake(scene, fish.fishSpawnHeight);
    level.fishData = fish.species;
    level.fishRBGColors = fish.tints;

    platform::GameObject& ice = *level.iceField;
    ice.AddComponent<platform::MeshCollider>().SetSharedMesh(MakeIceFieldMesh());
    lake_surfaces::AddLakeSurfaces(ice, fish.fishSpawnHeight, textures);
    return level;
}
