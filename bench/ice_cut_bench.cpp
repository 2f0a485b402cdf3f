// Building a cut piece from a drawn loop, as a finger-up does: the outline, the prism with its
// three meshes, renderers and colliders, the placement of the parts and the "Center" marker.
// Targets (Release, one core, medians of 3 repetitions): a 100-point loop within 0.2 ms, a
// 1,000-point loop within 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "core/game_object.h"
#include "engine/engine.h"
#include "ice_cutting/ice_cut_piece.h"
#include "render_model/material.h"

namespace {

// A closed, slightly wobbly circle of `count` line points on the ice, as a finger draws it.
std::vector<glm::vec3> DrawnLoop(int count) {
    constexpr float kRadius = 1.5f;   // [Units: world units]
    constexpr float kWobble = 0.05f;  // [Units: world units]
    constexpr glm::vec3 kCentre{4.0f, 0.01f, 4.0f};
    std::vector<glm::vec3> loop;
    loop.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        const float radius = kRadius + kWobble * std::sin(7.0f * angle);
        loop.push_back(kCentre +
                       glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
    }
    return loop;
}

void BM_IceCut(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    const std::vector<glm::vec3> loop = DrawnLoop(static_cast<int>(state.range(0)));
    const auto cutMask = platform::Asset<platform::Material>::Make();
    for (auto _ : state) {
        platform::GameObject& center = IceCutPiece::Build(scene, loop, cutMask);
        benchmark::DoNotOptimize(&center);
        state.PauseTiming();
        scene.DestroyImmediate(center.transform().Parent()->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IceCut)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
