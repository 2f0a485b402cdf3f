// A small game scene with every manager the phase commands and the level progression reach:
// game manager and tuning record, cameras, screens and joystick, HUD with its buttons and
// panels, character with pole and bait models, cutter, level manager and fireworks. Registered
// as build index 0, so the level-completed screen can reload it.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "levels/level_data.h"
#include "support/engine_fixture.h"

// One objective record for tests.
platform::Asset<LevelObjective> MakeObjective(int fishCount, FishColorTarget color, FishSize size,
                                              Rewards reward = Rewards::None);

class PhaseSceneTest : public EngineTest {
  protected:
    // The middle of the default display. [Units: pixels]
    static constexpr glm::vec2 kScreenMiddle{540.0f, 960.0f};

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
    // A fish of that colour and size, on a new object.
    class Fish& MakeFish(FishColor color, FishSize size);
};
