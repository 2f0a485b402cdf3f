/*
 * Assembles the playable scene from loaded content and registers the builder with the engine.
 * BuildGameScene first repairs the stored progress and loads the stored tuning, then adds the
 * parts in an order their dependencies dictate: the character before the cameras that follow it,
 * the main camera before the cutter and the snow, the cutter before its splash. The registered
 * callback repeats this for each scene the engine asks it to build, from one shared GameContent.
 */
#include "scene/game_scene.h"

#include <utility>

#include "levels/level_manager.h"
#include "levels/stored_progress.h"
#include "player/stay_on_lake.h"
#include "render_model/camera.h"
#include "scene/game_scene_parts.h"
#include "scene/lake_builder.h"
#include "scene/parameter_editor_panel.h"
#include "sound/game_sounds.h"
#include "storage/key_value_store.h"
#include "ui/level_completed_screen.h"
#include "ui/scene_graphic_settings.h"

// The level-completed screen keeps its own copy of the index; the build stops if the two drift
// apart.
static_assert(kGameSceneBuildIndex == LevelCompletedScreen::kGameSceneBuildIndex);

namespace {

// The scene's air: the fog fades the far ice and shore into the sky's horizon colour, and the
// sky deepens above it (red, green, blue, alpha).
constexpr glm::vec4 kFogColor{0.56f, 0.78f, 0.97f, 1.0f};
constexpr glm::vec4 kSkyTopColor{0.25f, 0.5f, 0.88f, 1.0f};

void AddSceneLook(platform::Scene& scene) {
    auto& look = scene.CreateObject("SceneLook").AddComponent<SceneGraphicSettings>();
    look.SetLightDirection({0.4f, 1.0f, -0.6f});
    look.SetFogColor(kFogColor);
    look.SetFogStart(20.0f);
    look.SetFogEnd(90.0f);
}

void SetSky(platform::Camera& camera) {
    // Reusing the fog's constant keeps distant ice and the horizon the same colour whenever the
    // fog is retuned.
    camera.skyHorizonColor = kFogColor;
    camera.skyTopColor = kSkyTopColor;
}

}  // namespace

void BuildGameScene(platform::Scene& scene, const GameContent& content) {
    platform::Engine& engine = platform::Engine::Current();
    const std::vector<Sublevel>& levels = content.levels.levelsData.levels;
    // Progress is repaired before any part reads it: the sub-level row has one icon per
    // objective of the level about to be played.
    RepairStoredProgress(engine.Store(), engine.Errors(), levels);
    // Must follow the repair, since both the stored level index and its objective count depend on
    // it. Level 0 is used when nothing is stored.
    const int iconCount =
        ObjectivesInLevel(levels, engine.Store().GetInt(LevelManager::kCurrentLevelKey, 0));
    // Comes before the game manager receives the record and before AddScenery takes levelSize from
    // it.
    LoadStoredTuning(content.config);
    AddSceneLook(scene);
    AddGameManager(scene, content.config);
    AddGameLake(scene, content.fish,
                {content.world.iceTexture, content.world.waterTexture, content.world.snowTexture});
    platform::GameObject& character = AddCharacter(scene, content.gear, content.world);
    character.AddComponent<StayOnLake>();
    AddCameraRig(scene, content.cameras, &character.transform());
    platform::Camera& camera = AddMainCamera(scene);
    SetSky(camera);
    // The HUD has to exist before AddScreens, which points the tutorial's hand at the cut button.
    AddHud(scene, iconCount);
    AddScreens(scene);
    IceCutter& cutter = AddCutter(scene, &camera);
    AddFireworks(scene);
    AddHoleSplash(scene, cutter);
    AddSnowFall(camera);
    AddScenery(scene, content.world, content.config->levelSize);
    AddProgression(scene, levels, content.levels.randomObjectives);
    AddParameterEditor(scene);
    AddSaveNoticeBanner(scene);
    AddFeedback(scene);
    AddPauseMenu(scene);
    AddGameSounds(scene);
}

void RegisterGameScene(platform::Engine& engine, std::shared_ptr<const GameContent> content) {
    // The callback owns a share of the content, so the reference given to BuildGameScene stays
    // valid however late the scene is built.
    engine.RegisterScene(kGameSceneBuildIndex,
                         [content = std::move(content)](platform::Scene& scene) {
                             BuildGameScene(scene, *content);
                         });
}
