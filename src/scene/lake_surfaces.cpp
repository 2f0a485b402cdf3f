#include "scene/lake_surfaces.h"

#include <cmath>
#include <cstdint>

#include "core/scene.h"
#include "fish/level.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"

namespace lake_surfaces {

namespace {

// Tints of the surfaces (red, green, blue, alpha), multiplied with their textures.
constexpr glm::vec4 kIceTint{0.9f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 kWaterTint{0.1f, 0.26f, 0.45f, 1.0f};
constexpr glm::vec4 kSnowTint{1.0f, 1.0f, 1.0f, 1.0f};

// Appends the upward quad of the cell with corners `low` and `high` (x, z).
void AddCell(platform::Mesh& mesh, glm::vec2 low, glm::vec2 high) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec2 corner : {low, glm::vec2(low.x, high.y), high, glm::vec2(high.x, low.y)}) {
        mesh.vertices.emplace_back(corner.x, 0.0f, corner.y);
        mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
        mesh.uvs.push_back(corner / kTextureRepeat);
    }
    // Clockwise seen from above (mesh.h).
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
}

// The cells of a grid of side `outer` around the origin, leaving out those inside the centred
// square of side `inner` (0 for none).
platform::Asset<platform::Mesh> Grid(float outer, float inner, const char* name) {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    mesh->name = name;
    const int cells = static_cast<int>(std::lround(outer / kCellSize));
    const float start = -outer / 2.0f;
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const glm::vec2 low(start + static_cast<float>(column) * kCellSize,
                                start + static_cast<float>(row) * kCellSize);
            const glm::vec2 high = low + kCellSize;
            const glm::vec2 centre = (low + high) / 2.0f;
            if (std::abs(centre.x) < inner / 2.0f && std::abs(centre.y) < inner / 2.0f) {
                continue;
            }
            AddCell(*mesh, low, high);
        }
    }
    return mesh;
}

platform::GameObject& AddSurface(platform::GameObject& object, platform::Asset<platform::Mesh> mesh,
                                 const char* materialName, platform::RenderRole role,
                                 const std::string& texture, glm::vec4 tint) {
    object.AddComponent<platform::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
    renderer.sharedMaterial->name = materialName;
    renderer.sharedMaterial->role = role;
    renderer.sharedMaterial->texture = texture;
    renderer.sharedMaterial->color = tint;
    renderer.castShadows = false;
    return object;
}

}  // namespace

float FishShadowHeight(float lakeBedHeight) {
    constexpr float kLift = 0.01f;  // over the water, so that the shadow is drawn on it
    return lakeBedHeight - kWaterBelowLakeBed + kLift;
}

platform::Asset<platform::Mesh> MakeGridMesh(float size, const char* name) {
    return Grid(size, 0.0f, name);
}

void AddLakeSurfaces(platform::GameObject& iceField, float lakeBedHeight,
                     const GroundTextures& textures) {
    platform::Scene& scene = iceField.scene();
    const float field = Level::kIceFieldMeshSize;
    // The ice's drawn face is a fine grid; its collider keeps the field's own square.
    AddSurface(iceField, MakeGridMesh(field, "IceSurface"), "Ice", platform::RenderRole::Ice,
               textures.ice, kIceTint);

    platform::GameObject& water = scene.CreateObject("Water", &iceField.transform());
    water.transform().SetLocalPosition({0.0f, lakeBedHeight - kWaterBelowLakeBed, 0.0f});
    AddSurface(water, MakeGridMesh(field, "Water"), "Water", platform::RenderRole::Water,
               textures.water, kWaterTint);

    platform::GameObject& shore = scene.CreateObject("SnowShore", &iceField.transform());
    shore.transform().SetLocalPosition({0.0f, -kShoreBelowIce, 0.0f});
    AddSurface(shore, Grid(field + 2.0f * kShoreWidth, field, "SnowShore"), "Snow",
               platform::RenderRole::Opaque, textures.snow, kSnowTint);
}

}  // namespace lake_surfaces
