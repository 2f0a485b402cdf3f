// The game scene without its lake, main camera, look and editor, built from the game scene's
// own parts (scene/game_scene_parts.h): game manager and tuning record, cameras, HUD, screens
// and joystick, the character, cutter, fireworks, level manager and analytics, with levels set
// by the test. Registered as build index 0, so the level-completed screen can reload it.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/game_object.h"
#include "core/scene.h"
#include "levels/level_data.h"
#include "scene/game_scene_parts.h"
#include "support/engine_fixture.h"

// Joystick axes for scenes without the on-screen joystick widget: GameInput on the screen
// manager's object (always active), its two axes under the manager's joystick.
GameInput& AddJoystickInput(platform::Scene& scene, UIManager& screens);

// One objective record for tests.
platform::Asset<LevelObjective> MakeObjective(int fishCount, FishColorTarget color, FishSize size,
                                              Rewards reward = Rewards::None);

class PhaseSceneTest : public EngineTest {
  protected:
    // The middle of the default display. [Units: pixels]
    static constexpr glm::vec2 kScreenMiddle{540.0f, 960.0f};
    // Icons of the sub-level row. [Limit: >= 1]
    static constexpr int kSublevelIcons = 3;

    // Content of the scene: set before LoadScene.
    std::vector<Sublevel> levels;
    RandomObjectives pool;
    // Runs last while the scene is built, to add test objects.
    std::function<void(platform::Scene&)> extraObjects;

    // Builds the scene (build index 0) and runs one frame, so that start hooks have run.
    void LoadScene();
    // The primary pointer goes down in one frame and up in the next.
    void Tap(glm::vec2 at = kScreenMiddle);
    // Dismisses the objective bubble with a tap.
    void DismissBubble() { Tap(); }
    // A fish of that colour and size, on a new object: a record only, disabled so that it neither
    // starts nor swims.
    class Fish& MakeFish(FishColor color, FishSize size);
};
