// A lake for fish tests: the phase scene (managers, HUD, character with pole and hook rig) plus
// an ice field whose lake bed carries the navigation mesh, an object pool and a Level with its
// species and tints. Fish are placed by the test through the same steps as the spawner's.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/game_object.h"
#include "fish/fish.h"
#include "fish/fish_data.h"
#include "fish/level.h"
#include "game_manager/game_config.h"
#include "support/phase_scene.h"

class FishSceneTest : public PhaseSceneTest {
  public:
    // Height of the lake bed and of spawned fish. [Units: world units]
    static constexpr float kLakeBed = -1.0f;
    // Height of a hook thrown into a hole. [Units: world units]
    static constexpr float kHookDepth = -0.25f;
    // Tints for Blue, Pink and Yellow fish. [Units: RGBA]
    static constexpr std::array<glm::vec4, 3> kTints{glm::vec4(0.1f, 0.2f, 0.9f, 1.0f),
                                                     glm::vec4(0.9f, 0.3f, 0.6f, 1.0f),
                                                     glm::vec4(0.9f, 0.8f, 0.1f, 1.0f)};

  protected:
    // ---- Content: set before LoadLake ----
    // The tuning record the scene uses. No fish of the Level's own unless a test asks for them.
    GameConfig config = QuietConfig();
    // One species per fish colour, in FishColor order; the Level spawns these.
    std::vector<platform::Asset<FishData>> species;
    // Runs on the Level before the scene's first frame.
    std::function<void(Level&)> setUpLevel;

    FishSceneTest();

    // Loads the scene with one objective (Blue Small unless `levels` was set) and runs its first
    // frame: the Level has sized the field, built the navigation mesh and spawned.
    void LoadLake();

    // A fresh engine with an empty scene, for the next case of a table; the content stays.
    void ResetEngine();

    // ---- Fish ----
    // A species of the given template colour. [Units: RGBA for `body`]
    static platform::Asset<FishData> MakeSpecies(FishColor templateColor, glm::vec4 body);
    // A fish of species `color`, placed and tinted as the spawner does (child of the Level, at
    // `position`, tint of its colour, size class `size` at scale 1); it starts with the next
    // frames.
    Fish& PlaceFish(glm::vec3 position, FishColor color = FishColor::Blue,
                    FishSize size = FishSize::Small);
    // Runs frames until the fish has started wandering (after its first physics step) and for a
    // second more, by which its Wander routine has made its draws and idles.
    void StartSwimming(const Fish& fish);

    // ---- Hook and player ----
    // Shows the pole, switches the hook's collider on and puts the hook at `position`.
    void ThrowHookTo(glm::vec3 position);
    // Moves the hook (it keeps its collider) far from every fish.
    void PullHookAway();
    platform::GameObject& Hook();
    // The continue-fishing button shown (the player is at the hole) or hidden.
    void SetAtTheHole(bool atTheHole);
    platform::Transform& Player();

    // ---- Time ----
    // Runs frames until `done` holds; false when it still does not after `seconds`.
    bool StepUntil(const std::function<bool()>& done, float seconds);

    // The scene's Level, and the fish under it in creation order.
    Level& level();
    std::vector<Fish*> SpawnedFish();

  private:
    // Defaults that keep a test's lake quiet: no spawned fish, long idle waits (no wander draws
    // in a test's first seconds), a fixed wait at the hook.
    static GameConfig QuietConfig();
};
