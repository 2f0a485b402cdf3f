#include "textures.h"

#include <glm/common.hpp>

#include "stable_math.h"

namespace assetgen {

namespace {

// Fills `image` with `shade` of each pixel's place in the unit square.
template <typename Shade>
Image Paint(int size, Shade shade) {
    Image image(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 at((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            image.Set(x, y, shade(at));
        }
    }
    return image;
}

}  // namespace

Image MakeIceTexture() {
    return Paint(512, [](glm::vec2 at) {
        const glm::vec4 deep(0.55f, 0.78f, 0.93f, 0.72f);
        const glm::vec4 pale(0.80f, 0.92f, 0.98f, 0.8f);
        const glm::vec4 snow(0.96f, 0.98f, 1.0f, 1.0f);
        // Broad clear and milky patches, then drifts of snow at a low frequency.
        glm::vec4 color = glm::mix(deep, pale, LayeredNoise(at, 4, 3, 11u));
        const float drift = SmoothStep(0.5f, 0.68f, LayeredNoise(at, 3, 4, 23u));
        // Cracks wander a little, larger plates bold and smaller ones faint.
        const glm::vec2 warp(LayeredNoise(at, 8, 2, 31u), LayeredNoise(at, 8, 2, 37u));
        const glm::vec2 bent = at + (warp - 0.5f) * 0.05f;
        const float crack =
            std::max(Cracks(bent, 5, 0.05f, 41u), 0.55f * Cracks(bent, 11, 0.045f, 43u));
        const float crackShow =
            crack * (1.0f - drift) * SmoothStep(0.25f, 0.55f, LayeredNoise(at, 6, 2, 47u));
        color = glm::mix(color, glm::vec4(0.97f, 1.0f, 1.0f, 0.95f), crackShow * 0.85f);
        // The line beside each crack is a shade deeper, as light bends in the break.
        color.r -= 0.05f * crack;
        // Frost: fine speckle that whitens the surface.
        const float frost =
            SmoothStep(0.55f, 0.95f, ValueNoise(at, 128, 53u)) * LayeredNoise(at, 8, 2, 59u);
        color = glm::mix(color, glm::vec4(0.92f, 0.97f, 1.0f, 0.9f), frost * 0.6f);
        return glm::mix(color, snow, drift * 0.9f);
    });
}

Image MakeSnowTexture() {
    return Paint(256, [](glm::vec2 at) {
        const float shade = LayeredNoise(at, 4, 4, 61u);
        glm::vec4 color = glm::mix(glm::vec4(0.83f, 0.89f, 0.97f, 1.0f),
                                   glm::vec4(0.98f, 0.99f, 1.0f, 1.0f), shade);
        const float sparkle = SmoothStep(0.93f, 0.97f, ValueNoise(at, 128, 67u));
        return glm::mix(color, glm::vec4(1.0f), sparkle);
    });
}

Image MakeWaterTexture() {
    return Paint(256, [](glm::vec2 at) {
        const float depth = LayeredNoise(at, 3, 3, 71u);
        glm::vec4 color = glm::mix(glm::vec4(0.03f, 0.12f, 0.26f, 1.0f),
                                   glm::vec4(0.06f, 0.22f, 0.40f, 1.0f), depth);
        // Rings spreading apart from each other, with soft bright crests, and light playing
        // faintly over the rest.
        const float wave = Ripples(at, 6, 0.05f, 0.26f, 73u);
        const float crest = SmoothStep(0.3f, 0.95f, wave);
        const float shimmer = SmoothStep(0.55f, 0.8f, LayeredNoise(at, 12, 2, 79u));
        color += glm::vec4(0.10f, 0.17f, 0.22f, 0.0f) * crest;
        color += glm::vec4(0.02f, 0.05f, 0.07f, 0.0f) * shimmer;
        return color;
    });
}

}  // namespace assetgen
