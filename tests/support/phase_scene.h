// A small game scene with every manager the phase commands, the level progression and the
// fishing flow reach: game manager and tuning record, cameras, screens and the joystick's input,
// HUD with its buttons, panels and catch gauge, the character (animation, movement, fishing
// flow, pole with line, hook rig, pole and bait models), cutter, level manager and fireworks.
// Registered as build index 0, so the level-completed screen can reload it.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "levels/level_data.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

class GameInput;
class UIManager;

// Where the pole sits on the character and its tip on the pole. [Units: world units]
inline constexpr glm::vec3 kPoleOnCharacter{0.4f, 1.0f, 0.3f};
inline constexpr glm::vec3 kPoleTipOnPole{0.0f, 1.2f, 1.5f};

// The joystick's GameInput on the screen manager's object (always active), its two axes (-1 to 1)
// on children of the manager's joystick, without rectangles so that taps never move them.
GameInput& AddJoystickInput(platform::Scene& scene, UIManager& screens);
// The character "Character" at the origin: animator with the character's controller,
// PlayerController, PlayerFishing and PlayerHook; under it the pole "FishingPole" (hidden by the
// fishing flow) with its line, its tip "FishingPoleEnd", three pole and three bait models, and the
// hook "Hook" on the tip (tagged "Hook", sphere collider, FishingHook) holding "CaughtFishParent".
platform::GameObject& AddCharacter(platform::Scene& scene);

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
    // A fish of that colour and size, on a new object: a record only, disabled so that it neither
    // starts nor swims.
    class Fish& MakeFish(FishColor color, FishSize size);
};
