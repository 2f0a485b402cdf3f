#include "support/phase_scene.h"

#include "fish/fish.h"
#include "frame/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "levels/analytics.h"
#include "levels/level_manager.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/particle_effect.h"
#include "platform/slider.h"
#include "platform/sphere_collider.h"
#include "platform/text_label.h"
#include "platform/ui_rect.h"
#include "player/camera_manager.h"
#include "player/catch_fish_progress.h"
#include "player/catching_fish_progress_bar.h"
#include "player/character_animation.h"
#include "player/fishing_hook.h"
#include "player/game_input.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "player/player_hook.h"
#include "player/player_vfx.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/level_completed_screen.h"
#include "ui/small_objective_panel.h"
#include "ui/sublevels_progress_panel.h"
#include "ui/tutorial_screen.h"
#include "ui/ui_manager.h"

using platform::GameObject;
using platform::Scene;

platform::Asset<LevelObjective> MakeObjective(int fishCount, FishColorTarget color, FishSize size,
                                              Rewards reward) {
    auto objective = platform::Asset<LevelObjective>::Make();
    objective->fishCount = fishCount;
    objective->fishesColor = color;
    objective->fishSize = size;
    objective->objectiveShortDescription = "Catch " + std::to_string(fishCount);
    objective->objectiveLongDescription = "Please catch " + std::to_string(fishCount) + " fish";
    objective->reward = reward;
    return objective;
}

namespace {

void AddCameras(Scene& scene) {
    CameraManager& cameras = scene.CreateObject("Cameras").AddComponent<CameraManager>();
    auto camera = [&](const char* name, glm::vec3 position) {
        GameObject& object = scene.CreateObject(name, &cameras.transform());
        object.transform().SetPosition(position);
        return platform::Ref<platform::VirtualCamera>(
            &object.AddComponent<platform::VirtualCamera>());
    };
    cameras.followCam = camera("FollowCam", {0, 5, -10});
    cameras.thirdPersonCam = camera("ThirdPersonCam", {3, 3, -6});
    cameras.iceCuttingCam = camera("IceCuttingCam", {0, 12, 0});
    cameras.fishingLeftSideCam = camera("FishingLeftCam", {-4, 2, 0});
    cameras.fishingRightSideCam = camera("FishingRightCam", {4, 2, 0});
    cameras.ftueCam = camera("FtueCam", {0, 2, 4});
}

template <class Panel>
Panel& AddLabelledPanel(Scene& scene, Hud& hud, const char* name) {
    Panel& panel = scene.CreateObject(name, &hud.transform()).AddComponent<Panel>();
    scene.CreateObject("Text", &panel.transform()).template AddComponent<platform::TextLabel>();
    return panel;
}

void AddHud(Scene& scene) {
    GameObject& object = scene.CreateObject("HUD");
    object.AddComponent<platform::UiRect>();
    Hud& hud = object.AddComponent<Hud>();
    auto button = [&](const char* name) {
        GameObject& buttonObject = scene.CreateObject(name, &object.transform());
        buttonObject.AddComponent<platform::UiRect>();
        buttonObject.AddComponent<platform::Button>();
        return platform::Ref<GameObject>(&buttonObject);
    };
    hud.iceCuttingButton = button("IceCuttingButton");
    hud.continueFishingButton = button("ContinueFishingButton");
    hud.catchingfishProgress = &scene.CreateObject("CatchingFishProgress", &object.transform());
    auto& bar = hud.catchingfishProgress->AddComponent<CatchingFishProgressBar>();
    bar.fill = &hud.catchingfishProgress->AddComponent<platform::Image>();
    hud.catchingfishProgress->AddComponent<CatchFishProgress>();
    AddLabelledPanel<BigObjectiveBubble>(scene, hud, "BigObjectiveBubble");
    AddLabelledPanel<SmallObjectivePanel>(scene, hud, "SmallObjectivePanel");
    scene.CreateObject("IceCuttingTutorialPanel", &object.transform())
        .AddComponent<IceCuttingTutorialPanel>();
    auto& progress = scene.CreateObject("SublevelsProgressPanel", &object.transform())
                         .AddComponent<SublevelsProgressPanel>();
    progress.levelCompletedSprite = "done";
    progress.levelUncompletedSprite = "todo";
    for (int i = 0; i < 3; ++i) {
        GameObject& icon = scene.CreateObject("Icon", &progress.transform());
        icon.AddComponent<platform::UiRect>();
        progress.subLevels.emplace_back(&icon.AddComponent<platform::Image>());
    }
}

void AddScreens(Scene& scene) {
    GameObject& object = scene.CreateObject("UI");
    UIManager& manager = object.AddComponent<UIManager>();
    manager.joystick = &scene.CreateObject("Joystick", &object.transform());
    auto screen = [&](const char* name) -> GameObject& {
        GameObject& screenObject = scene.CreateObject(name, &object.transform());
        screenObject.AddComponent<platform::UiRect>();
        return screenObject;
    };
    screen("TutorialScreen").AddComponent<TutorialScreen>();
    screen("LevelCompletedScreen").AddComponent<LevelCompletedScreen>();
    AddJoystickInput(scene, manager);
}

}  // namespace

GameInput& AddJoystickInput(Scene& scene, UIManager& screens) {
    GameInput& input = screens.gameObject().AddComponent<GameInput>();
    auto axis = [&](const char* name) {
        auto& slider = scene.CreateObject(name, &screens.joystick->transform())
                           .AddComponent<platform::Slider>();
        slider.SetMinValue(-1.0f);
        return platform::Ref<platform::Slider>(&slider);
    };
    input.xSlider = axis("JoystickX");
    input.ySlider = axis("JoystickY");
    return input;
}

GameObject& AddCharacter(Scene& scene) {
    GameObject& character = scene.CreateObject("Character");
    character.AddComponent<platform::Animator>().SetController(
        character_animation::MakeCharacterAnimation());
    character.AddComponent<PlayerController>();
    character.AddComponent<PlayerFishing>();
    PlayerHook& playerHook = character.AddComponent<PlayerHook>();

    GameObject& poleObject = scene.CreateObject("FishingPole", &character.transform());
    poleObject.transform().SetLocalPosition(kPoleOnCharacter);
    FishingPole& pole = poleObject.AddComponent<FishingPole>();
    pole.fishingLine = &poleObject.AddComponent<platform::LineRenderer>();
    pole.fishingPoleEnd = &scene.CreateObject("FishingPoleEnd", &poleObject.transform());
    pole.fishingPoleEnd->transform().SetLocalPosition(kPoleTipOnPole);

    GameObject& hook = scene.CreateObject("Hook", &poleObject.transform());
    hook.SetTag("Hook");
    hook.transform().SetLocalPosition(kPoleTipOnPole);
    hook.AddComponent<platform::SphereCollider>().SetRadius(0.1f);
    hook.AddComponent<FishingHook>();
    pole.hook = &hook;
    playerHook.hook = &hook;
    playerHook.caughtFishParent = &scene.CreateObject("CaughtFishParent", &hook.transform());

    for (int i = 0; i < 3; ++i) {
        pole.fishingPoleMeshes.emplace_back(
            &scene.CreateObject("PoleModel", &poleObject.transform()));
        pole.baitMeshes.emplace_back(&scene.CreateObject("BaitModel", &poleObject.transform()));
    }
    return character;
}

void PhaseSceneTest::LoadScene() {
    engine->RegisterScene(0, [this](Scene& scene) {
        GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<GameManager>();
        gameManager.gameConfig = platform::Asset<GameConfig>::Make();
        AddCameras(scene);
        AddHud(scene);
        AddScreens(scene);
        AddCharacter(scene);
        scene.CreateObject("IceCutter").AddComponent<IceCutter>();
        PlayerVFX& vfx = scene.CreateObject("PlayerVFX").AddComponent<PlayerVFX>();
        vfx.fireworks = &scene.CreateObject("Fireworks", &vfx.transform())
                             .AddComponent<platform::ParticleEffect>();
        LevelManager& levelManager =
            scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        levelManager.levels = levels;
        levelManager.randomObjectives = pool;
        scene.CreateObject("Analytics").AddComponent<Analytics>();
        if (extraObjects) {
            extraObjects(scene);
        }
    });
    engine->LoadSceneImmediately(0);
    Step();
}

void PhaseSceneTest::Tap(glm::vec2 at) {
    engine->GetInput().QueuePointerDown(0, at);
    Step();
    engine->GetInput().QueuePointerUp(0, at);
    Step();
}

Fish& PhaseSceneTest::MakeFish(FishColor color, FishSize size) {
    Fish& fish = Create("Fish").AddComponent<Fish>();
    fish.SetEnabled(false);
    fish.fishColor = color;
    fish.fishSize = size;
    return fish;
}
