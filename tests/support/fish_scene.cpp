/*
 * Builds a lake on top of the phase scene and gives tests handles on its fish, hook, player and
 * clock. The constructor fills the species list, LoadLake hands the content to the base class
 * through its extraObjects hook, and the remaining helpers act on the loaded scene through its
 * Level and the singletons. LoadLake therefore has to run before any helper that reaches into the
 * scene, and again after ResetEngine.
 */
#include "support/fish_scene.h"

#include "core/object_pool.h"
#include "fish/lake_content.h"
#include "game_manager/game_manager.h"
#include "navigation/nav_mesh_surface.h"
#include "player/fishing_pole.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "player/player_hook.h"
#include "scene/lake_builder.h"
#include "ui/hud.h"

namespace {

// Where a hook goes when it should sense nothing. [Units: world units]
constexpr glm::vec3 kFarAway{0.0f, FishSceneTest::kHookDepth, 400.0f};
// Time a fish needs from its creation to its first wandering target. [Units: seconds]
constexpr float kStartTime = 1.0f;

}  // namespace

FishSceneTest::FishSceneTest() {
    for (int color = 0; color < static_cast<int>(kTints.size()); ++color) {
        // Keeps species[i] equal to the species of FishColor i, which PlaceFish relies on when it
        // indexes by colour.
        species.push_back(
            MakeSpecies(static_cast<FishColor>(color), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)));
    }
}

GameConfig FishSceneTest::QuietConfig() {
    GameConfig quiet;
    quiet.fishCountInDivision = glm::vec3(0.0f);
    quiet.fishIdleTime = 100.0f;
    quiet.fishEatHookTimeRange = glm::vec3(1.0f, 1.0f, 0.0f);
    return quiet;
}

platform::Asset<FishData> FishSceneTest::MakeSpecies(FishColor templateColor, glm::vec4 body) {
    auto made = platform::Asset<FishData>::Make();
    made->Name = platform::ToName(templateColor) + "Fish";
    FishTemplateSettings settings;
    settings.name = made->Name;
    settings.color = templateColor;
    made->Prefab = MakeFishTemplate(settings);
    made->Color = body;
    return made;
}

void FishSceneTest::LoadLake() {
    if (levels.empty()) {
        levels = {Sublevel{{MakeObjective(1, FishColorTarget::Blue, FishSize::Small)}}};
    }
    // The hook reads config, species and setUpLevel through `this` when the scene is built, so
    // changes made up to then count. It replaces any extraObjects a test had set.
    extraObjects = [this](platform::Scene& scene) {
        *scene.FindFirstObjectOfType<GameManager>()->gameConfig = config;

        FishContent fish;
        fish.fishSpawnHeight = kLakeBed;
        fish.tints.assign(kTints.begin(), kTints.end());
        fish.species = species;
        Level& made = AddGameLake(scene, fish);
        if (setUpLevel) {
            setUpLevel(made);
        }
    };
    LoadScene();
}

void FishSceneTest::ResetEngine() {
    // The old engine is destroyed first; assignment alone would construct the new one while the
    // old one was still alive.
    engine.reset();
    engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
}

// ---- Fish -------------------------------------------------------------------------------------

Fish& FishSceneTest::PlaceFish(glm::vec3 position, FishColor color, FishSize size) {
    const auto& kind = platform::At(species, static_cast<int>(color));
    platform::GameObject& object = level().objectPool->Get(kind->Prefab, &level().transform());
    Fish& fish = *object.GetComponent<Fish>();
    fish.SetData(kind);
    fish.transform().SetPosition(position);
    // The tint follows the fish's own fishColor as it stands after SetData, not the `color`
    // argument, which only picks the species.
    fish.InitializeColor(platform::At(kTints, Level::TintIndex(fish.fishColor)));
    fish.fishSize = size;
    return fish;
}

void FishSceneTest::StartSwimming(const Fish& fish) {
    // A failed ASSERT returns from this helper only; the calling test carries on unless it checks
    // for the failure itself.
    ASSERT_TRUE(StepUntil([&] { return fish.agent->Enabled(); }, 1.0f));
    StepSeconds(kStartTime);
}

// ---- Hook and player --------------------------------------------------------------------------

platform::GameObject& FishSceneTest::Hook() {
    return PlayerHook::Instance().GetHook();
}

void FishSceneTest::ThrowHookTo(glm::vec3 position) {
    PlayerFishing::Instance().EnableFishingPole(true);
    PlayerFishing::Instance().fishingPole->EnableHookCollider(true);
    Hook().transform().SetPosition(position);
}

void FishSceneTest::PullHookAway() {
    Hook().transform().SetPosition(kFarAway);
}

void FishSceneTest::SetAtTheHole(bool atTheHole) {
    if (atTheHole) {
        Hud::Instance().ShowContinueFishingButton();
    } else {
        Hud::Instance().ShowIceCuttingButton();
    }
}

platform::Transform& FishSceneTest::Player() {
    return PlayerController::Instance().transform();
}

// ---- Time -------------------------------------------------------------------------------------

bool FishSceneTest::StepUntil(const std::function<bool()>& done, float seconds) {
    // The limit is game time, not wall time. Since `done` is tested before the clock, a condition
    // that already holds runs no frame, and one met by the last frame still counts.
    const double end = engine->Clock().Time() + seconds;
    while (!done()) {
        if (engine->Clock().Time() >= end) {
            return false;
        }
        Step();
    }
    return true;
}

Level& FishSceneTest::level() {
    return *scene().FindFirstObjectOfType<Level>();
}

std::vector<Fish*> FishSceneTest::SpawnedFish() {
    return level().gameObject().GetComponentsInChildren<Fish>(true);
}
