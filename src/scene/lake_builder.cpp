#include "scene/lake_builder.h"

#include "fish/lake_content.h"
#include "geometry/mesh.h"
#include "physics/mesh_collider.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"

Level& AddGameLake(platform::Scene& scene, const FishContent& fish) {
    Level& level = AddLake(scene, fish.fishSpawnHeight);
    level.fishData = fish.species;
    level.fishRBGColors = fish.tints;

    platform::GameObject& ice = *level.iceField;
    const auto mesh = MakeIceFieldMesh();
    ice.AddComponent<platform::MeshFilter>().mesh = mesh;
    ice.AddComponent<platform::MeshCollider>().SetSharedMesh(mesh);
    auto& look = ice.AddComponent<platform::MeshRenderer>();
    look.sharedMaterial = platform::Asset<platform::Material>::Make();
    look.sharedMaterial->name = "Ice";
    look.sharedMaterial->role = platform::RenderRole::Ice;
    look.sharedMaterial->color = {0.9f, 0.96f, 1.0f, 1.0f};
    return level;
}
