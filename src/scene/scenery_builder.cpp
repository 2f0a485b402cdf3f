// The scenery around the field: a ring of pines along the field's edge, a second ring farther out
// and snowy hills behind them. Placed from the field's size alone: the small
// hash below varies spacing, scale and turn without touching the engine's random source.
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "geometry/mesh.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"
#include "scene/game_scene_parts.h"

using platform::GameObject;

namespace {

// ---- Placement [Units: world units] ----
// A ring of scenery: its distance outside the field's edge, the spacing along it, and how far
// each piece may stray from its place, inwards and outwards.
struct Ring {
    float distance;
    float spacing;
    float stray;
    float smallest;  // scale range [Limit: > 0]
    float largest;
};
constexpr Ring kNearPines{3.0f, 4.5f, 1.5f, 0.8f, 1.3f};
constexpr Ring kFarPines{9.0f, 6.0f, 2.5f, 1.0f, 1.6f};
constexpr Ring kHills{16.0f, 11.0f, 3.0f, 1.0f, 1.8f};

// A number from 0 to 1 fixed by `index` and `salt`.
float Hash01(std::uint32_t index, std::uint32_t salt) {
    std::uint32_t x = index * 2654435761u ^ salt * 2246822519u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<float>(x & 0xffffffu) / static_cast<float>(0xffffffu);
}

// Places copies of `model` along a square ring around the field.
void AddRing(GameObject& parent, const ModelReference& model, const char* name, const Ring& ring,
             float fieldSize, std::uint32_t salt) {
    if (!model) {
        return;
    }
    const float half = fieldSize / 2.0f + ring.distance;
    const int perSide = std::max(1, static_cast<int>(std::round(2.0f * half / ring.spacing)));
    std::uint32_t index = 0;
    for (int side = 0; side < 4; ++side) {
        // Each side runs from one corner to the next, turning a quarter at each corner.
        const float angle = glm::half_pi<float>() * static_cast<float>(side);
        const glm::vec2 along(std::cos(angle), std::sin(angle));
        const glm::vec2 outward(along.y, -along.x);
        for (int i = 0; i < perSide; ++i, ++index) {
            const float t = (static_cast<float>(i) + Hash01(index, salt)) / perSide;
            const float stray = (Hash01(index, salt + 1) * 2.0f - 1.0f) * ring.stray;
            const glm::vec2 at = outward * (half + stray) + along * (t * 2.0f - 1.0f) * half;
            GameObject& piece = parent.scene().CreateObject(name, &parent.transform());
            piece.transform().SetLocalPosition(glm::vec3(at.x, 0.0f, at.y));
            piece.transform().SetLocalEulerAngles(
                glm::vec3(0.0f, Hash01(index, salt + 2) * 360.0f, 0.0f));
            const float scale =
                ring.smallest + (ring.largest - ring.smallest) * Hash01(index, salt + 3);
            piece.transform().SetLocalScale(glm::vec3(scale));
            piece.AddComponent<platform::MeshFilter>().mesh = model.model->mesh;
            auto& renderer = piece.AddComponent<platform::MeshRenderer>();
            renderer.sharedMaterial = model.model->material;
        }
    }
}

}  // namespace

void AddScenery(platform::Scene& scene, const WorldContent& world, float fieldSize) {
    GameObject& scenery = scene.CreateObject("Scenery");
    AddRing(scenery, world.pine, "Pine", kNearPines, fieldSize, 1);
    AddRing(scenery, world.pine, "Pine", kFarPines, fieldSize, 11);
    AddRing(scenery, world.hill, "Hill", kHills, fieldSize, 21);
}
