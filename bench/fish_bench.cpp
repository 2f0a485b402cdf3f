// Fish under the ice: one frame of a field of wandering fish (collision, navigation, routines,
// tweens and per-frame updates together), and the level start (field sizing, navigation-mesh
// build, spawning) at the default field.
// Targets (Release, one core, medians of 3 repetitions): a frame of 90 fish within 8 us, of
// 1,000 within 80 us, of 10,000 within 1 ms and at most 12 times the 1,000-fish frame; at most
// 2,048 bytes_per_fish at 10,000 fish; a level start within 30 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine_memory.h"

#include "core/game_object.h"
#include "core/object_pool.h"
#include "engine/engine.h"
#include "fish/fish.h"
#include "fish/lake_content.h"
#include "fish/level.h"
#include "game_manager/game_manager.h"
#include "navigation/nav_mesh_surface.h"
#include "player/player_controller.h"

namespace {

// Frame time of the game. [Units: seconds]
constexpr float kFrame = 1.0f / 60.0f;
// Game time played before the timing starts, so that every field size is timed in the same
// steady play (fish wandering, looking round and idling) rather than in its first moves.
// [Units: seconds]
constexpr float kWarmUp = 5.0f;
// Game time timed after the warm-up, the same at every field size: the fish of a field start
// together and so swim and idle together at first, in a cycle of 4.4 to 6.7 s; timing one fixed
// window that spans a whole cycle compares like with like. [Units: seconds]
constexpr float kTimedWindow = 6.0f;
// Fish per square world unit of the default field: 3.5 fish per 10 x 10 cell on average.
constexpr float kDefaultDensity = 3.5f / 100.0f;
// Height of the lake bed and of spawned fish. [Units: world units]
constexpr float kLakeBed = -1.0f;

// A lake of `cellsPerSide`^2 cells with `fishPerCell` fish each (or the default population when
// 0), sized so that the density stays the default's: the tuning record, the player character
// (standing still at the origin), the ice field over a lake bed that carries the navigation mesh,
// and the Level with one species per colour.
void BuildLake(platform::Scene& scene, int cellsPerSide, int fishPerCell) {
    GameManager& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    manager.gameConfig = platform::Asset<GameConfig>::Make();
    GameConfig& config = *manager.gameConfig;
    if (fishPerCell > 0) {
        const float fish = static_cast<float>(cellsPerSide * cellsPerSide * fishPerCell);
        config.subDivisions = cellsPerSide;
        config.levelSize = std::sqrt(fish / kDefaultDensity);
        config.fishCountInDivision = glm::vec3(static_cast<float>(fishPerCell));
    }
    scene.CreateObject("Character").AddComponent<PlayerController>().SetEnabled(false);

    Level& level = AddLake(scene, kLakeBed);
    const glm::vec4 tints[] = {
        {0.1f, 0.2f, 0.9f, 1.0f}, {0.9f, 0.3f, 0.6f, 1.0f}, {0.9f, 0.8f, 0.1f, 1.0f}};
    for (int color = 0; color < 3; ++color) {
        FishTemplateSettings settings;
        settings.color = static_cast<FishColor>(color);
        settings.name = platform::ToName(settings.color) + "Fish";
        auto species = platform::Asset<FishData>::Make();
        species->Name = settings.name;
        species->Prefab = MakeFishTemplate(settings);
        level.fishData.push_back(species);
        level.fishRBGColors.push_back(tints[color]);
    }
}

// One timed frame, kept out of line so that a profiler can single it out
// (valgrind --tool=callgrind --toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(platform::Engine& engine) {
    engine.Frame(kFrame);
}

// Stops the benchmark when the set-up logged an error: its figures would mean nothing.
bool SetUpFailed(benchmark::State& state, platform::Engine& engine) {
    if (engine.Errors().Empty()) {
        return false;
    }
    state.SkipWithError(engine.Errors().Entries().front().message.c_str());
    return true;
}

// One frame of N wandering fish (N = cells^2 x fish per cell) after kWarmUp of play, averaged
// over the frames of kTimedWindow.
// bytes_per_fish: the live engine bytes (engine_memory.h) after the warm-up less those of the
// engine before its scene was loaded, over the fish: the objects, components, transforms and
// routines in the slabs, the scene's and services' lists, the tweens, Bullet's collision objects
// and shapes, the agents' paths and the navigation mesh of the field. Process-wide tables that
// only grow (the liveness table) count at what they grew by in this run, so the figure depends
// a little on the benchmarks run before it in the same process.
void BM_Frame(benchmark::State& state) {
    const int fishCount = static_cast<int>(state.range(0));
    const int cellsPerSide = fishCount <= 100 ? 3 : fishCount <= 1000 ? 10 : 20;
    const int fishPerCell = fishCount / (cellsPerSide * cellsPerSide);

    platform::Engine engine;
    engine.RegisterScene(
        0, [&](platform::Scene& scene) { BuildLake(scene, cellsPerSide, fishPerCell); });
    const std::size_t bytesBefore = bench::LiveEngineBytes();
    engine.LoadSceneImmediately(0);
    engine.RunFrames(static_cast<int>(std::lround(kWarmUp / kFrame)), kFrame);
    if (SetUpFailed(state, engine)) {
        return;
    }
    const std::size_t fieldBytes = bench::LiveEngineBytes() - bytesBefore;
    for (auto _ : state) {
        TimedFrame(engine);
    }
    const double fish = static_cast<double>(
        engine.GetScene().FindFirstObjectOfType<Level>()->objectPool->OutCount());
    state.counters["fish"] = fish;
    state.counters["bytes_per_fish"] = static_cast<double>(fieldBytes) / fish;
    state.counters["game_s"] = engine.Clock().Time();
}
// 90 = 3^2 x 10, 1,000 = 10^2 x 10, 10,000 = 20^2 x 25.
BENCHMARK(BM_Frame)
    ->Arg(90)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(std::lround(kTimedWindow / kFrame))
    ->Unit(benchmark::kMicrosecond);

// The level start at the default field: the first frame of a fresh scene, in which the Level
// scales the field, builds the navigation mesh and spawns its fish.
void BM_LevelStart(benchmark::State& state) {
    platform::Engine engine;
    engine.RegisterScene(0, [](platform::Scene& scene) { BuildLake(scene, 0, 0); });
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadSceneImmediately(0);
        state.ResumeTiming();
        TimedFrame(engine);
    }
    if (SetUpFailed(state, engine)) {
        return;
    }
    state.counters["fish"] = static_cast<double>(
        engine.GetScene().FindFirstObjectOfType<Level>()->objectPool->OutCount());
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

}  // namespace
