// The per-frame update dispatch on its own: one frame of a scene of many objects, each with one
// component whose update does nothing, so that the frame is the cost of visiting them.
// Target (Release, one core, median of 3 repetitions): at most 10 ns per component at 100,000.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/component.h"
#include "core/game_object.h"
#include "engine/engine.h"

namespace {

// Frame time of the game. [Units: seconds]
constexpr float kFrame = 1.0f / 60.0f;

class IdleUpdate final : public platform::Component {
  protected:
    void OnUpdate() override {}
};

[[gnu::noinline]] void TimedFrame(platform::Engine& engine) {
    engine.Frame(kFrame);
}

// ns_per_component: the frames' wall-clock time over the frames and the components.
void BM_ComponentUpdate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    platform::Engine engine;
    engine.RegisterScene(0, [count](platform::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            scene.CreateObject("Idle").AddComponent<IdleUpdate>();
        }
    });
    engine.LoadSceneImmediately(0);
    engine.RunFrames(2, kFrame);  // the components start and first update
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        TimedFrame(engine);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    state.counters["ns_per_component"] =
        elapsed.count() / static_cast<double>(state.iterations()) / static_cast<double>(count);
}
BENCHMARK(BM_ComponentUpdate)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
