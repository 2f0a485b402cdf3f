/*
 * Assembles the phase scene from its part builders and offers small records and input helpers
 * around it. LoadScene registers the build function, loads it and steps one frame, after which Tap
 * can send input through the running engine.
 */
#include "support/phase_scene.h"

#include "fish/fish.h"
#include "game_manager/game_manager.h"
#include "player/game_input.h"
#include "ui/ui_manager.h"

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

GameInput& AddJoystickInput(Scene&, UIManager& screens) {
    return AddJoystickAxes(screens.gameObject(), *screens.joystick);
}

void PhaseSceneTest::LoadScene() {
    // The function captures `this`, so each build, a reload included, reads the current levels,
    // pool and extraObjects; the fixture must outlive it. extraObjects runs last so that it can
    // look up the objects added before it.
    engine->RegisterScene(0, [this](Scene& scene) {
        AddGameManager(scene, platform::Asset<GameConfig>::Make());
        AddCameraRig(scene);
        AddHud(scene, kSublevelIcons);
        AddScreens(scene);
        AddCharacter(scene);
        AddCutter(scene, nullptr);
        AddFireworks(scene);
        AddProgression(scene, levels, pool);
        if (extraObjects) {
            extraObjects(scene);
        }
    });
    engine->LoadSceneImmediately(0);
    Step();
}

void PhaseSceneTest::Tap(glm::vec2 at) {
    // Press and release each get a frame of their own, so the game sees the pointer held for one
    // frame.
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
