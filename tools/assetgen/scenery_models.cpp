// Scenery around the field: a pine with snow on its layered branches, and a snowy hill.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "mesh_builder.h"
#include "models.h"
#include "stable_math.h"
#include "texture_kit.h"

namespace assetgen {

namespace {

const glm::vec4 kSnow{0.96f, 0.98f, 1.0f, 1.0f};
const glm::vec4 kSnowShade{0.78f, 0.86f, 0.96f, 1.0f};

// Snow lies on what faces up: white there, shaded blue where the surface turns away.
glm::vec4 SnowShade(glm::vec3 normal) {
    return glm::mix(kSnowShade, kSnow, SmoothStep(0.2f, 0.8f, normal.y));
}

}  // namespace

// About 4.2 m tall: a trunk and four drooping layers of needles, each with snow on its top and
// in scallops along its upper face.
ModelData MakePine() {
    MeshBuilder b;
    b.SetColor({0.42f, 0.27f, 0.17f, 1.0f});
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 1.2f, 0.0f}, 0.16f, 0.11f, 8);
    struct Layer {
        float base;
        float radius;
        float height;
    };
    constexpr Layer kLayers[] = {
        {0.7f, 1.35f, 1.5f}, {1.5f, 1.1f, 1.35f}, {2.3f, 0.82f, 1.2f}, {3.05f, 0.52f, 1.15f}};
    for (const Layer& layer : kLayers) {
        const float apex = layer.base + layer.height;
        b.SetColorRule([layer, apex](glm::vec3 p, glm::vec3 normal) {
            const glm::vec4 needles =
                glm::mix(glm::vec4(0.10f, 0.36f, 0.24f, 1.0f), glm::vec4(0.16f, 0.50f, 0.32f, 1.0f),
                         SmoothStep(layer.base, apex, p.y));
            if (normal.y < 0.0f) {
                return glm::vec4(0.07f, 0.26f, 0.18f, 1.0f);  // the shaded underside
            }
            // Snow lies along the rim of each layer and in patches above it, a vertex at a
            // time, and caps the top.
            const float height = (p.y - layer.base) / layer.height;
            const float patch =
                Hash(static_cast<std::uint32_t>(std::lround(p.x * 1000.0f) + 100000),
                     static_cast<std::uint32_t>(std::lround(p.z * 1000.0f) + 100000), 5u);
            float snow = 0.0f;
            if (height < 0.12f) {
                snow = 1.0f;
            } else if (height < 0.3f) {
                snow = patch < 0.45f ? 0.85f : 0.0f;
            }
            snow = std::max(snow, SmoothStep(0.6f, 0.85f, height));
            return glm::mix(needles, SnowShade(normal), snow);
        });
        b.Lathe({{0.0f, layer.base + 0.12f},
                 {layer.radius * 0.7f, layer.base + 0.05f},
                 {layer.radius, layer.base},
                 {layer.radius * 0.95f, layer.base + 0.1f},
                 {layer.radius * 0.74f, layer.base + layer.height * 0.25f},
                 {layer.radius * 0.45f, layer.base + layer.height * 0.5f},
                 {0.0f, apex}},
                9);
    }
    ModelData model;
    model.name = "pine";
    model.mesh = b.Take();
    return model;
}

// A snowy mound 12 m wide and 3 m high, its foot flush with the ground: all snow, so that from
// the field it reads as one soft shape against the sky, with nothing standing off it.
ModelData MakeHill() {
    MeshBuilder b;
    b.SetColorRule([](glm::vec3 p, glm::vec3 normal) {
        const float drift = ValueNoise({p.x / 12.0f + 0.5f, p.z / 12.0f + 0.5f}, 6, 7u);
        return SnowShade(normal) * (0.94f + 0.06f * drift);
    });
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        // A bell: steep in the middle, its foot spreading out flat.
        const float height = 3.0f * (1.0f - SmoothStep(0.0f, 1.0f, t));
        profile.emplace_back(6.0f * t, height);
    }
    std::reverse(profile.begin(), profile.end());
    b.SetPlacement(glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.8f}));
    b.Lathe(profile, 24);
    b.ResetPlacement();
    ModelData model;
    model.name = "hill";
    model.mesh = b.Take();
    return model;
}

}  // namespace assetgen
