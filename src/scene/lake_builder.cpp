#include "scene/lake_builder.h"

#include <utility>

#include "fish/lake_content.h"
#include "physics/mesh_collider.h"
#include "render_model/blob_shadow.h"
#include "scene/lake_surfaces.h"

namespace {

// Fish shadows lie on the water under the ice, which is the lake's floor as the player sees it
// through the ice and in the holes: under the fish, they show how high it swims, and a hooked
// fish rising to the hole leaves its shadow behind, fading. [Units: world units]
constexpr float kFishShadowRadius = 0.45f;
constexpr float kFishShadowOpacity = 0.4f;
// Lift of a shadow above the surface it lies on, so that it is drawn over it.
constexpr float kShadowLift = 0.01f;

// The species' template with a blob shadow on the root of every copy.
platform::Prefab WithShadow(platform::Prefab fish, float surfaceHeight) {
    const std::string name = fish.Name();
    return platform::Prefab(name,
                            [fish = std::move(fish), surfaceHeight](platform::GameObject& root) {
                                fish.Build(root);
                                auto& shadow = root.AddComponent<platform::BlobShadow>();
                                shadow.radius = kFishShadowRadius;
                                shadow.opacity = kFishShadowOpacity;
                                shadow.surfaceHeight = surfaceHeight;
                            });
}

}  // namespace

Level& AddGameLake(platform::Scene& scene, const FishContent& fish) {
    Level& level = AddLake(scene, fish.fishSpawnHeight);
    // Copies of the content's species: the content is shared by every scene built from it.
    const float waterHeight =
        fish.fishSpawnHeight - lake_surfaces::kWaterBelowLakeBed + kShadowLift;
    for (const platform::Asset<FishData>& species : fish.species) {
        FishData drawn = *species;
        drawn.Prefab = WithShadow(species->Prefab, waterHeight);
        level.fishData.push_back(platform::Asset<FishData>::Make(std::move(drawn)));
    }
    level.fishRBGColors = fish.tints;

    platform::GameObject& ice = *level.iceField;
    ice.AddComponent<platform::MeshCollider>().SetSharedMesh(MakeIceFieldMesh());
    lake_surfaces::AddLakeSurfaces(ice, fish.fishSpawnHeight);
    return level;
}
