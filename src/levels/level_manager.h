// Runs the progression through levels and sub-levels: keeps the current level and sub-level in
// the key-value store, gives the current objective, counts the landed fish that match it, and
// when it is met plays the celebration, hands out the reward and moves on.
#pragma once

#include <optional>
#include <vector>

#include "fish/fish.h"
#include "game_manager/singleton.h"
#include "levels/level_data.h"

class LevelManager : public Singleton<LevelManager> {
  public:
    // Delays of the two steps after the catch that meets an objective. [Units: seconds]
    static constexpr float kFireworksDelay = 1.0f;
    static constexpr float kNextSubLevelDelay = 2.5f;
    // Objectives in a made-up level.
    static constexpr int kRandomLevelObjectives = 3;
    // Store keys of the progression (integers, 0-based).
    static constexpr const char* kCurrentLevelKey = "CURRENT_LEVEL";
    static constexpr const char* kCurrentSubLevelKey = "CURRENT_SUB_LEVEL";

    // ---- Set in the scene ----
    // Authored levels; entry i is level i.
    std::vector<Sublevel> levels;
    // The pool that levels beyond the authored ones are drawn from.
    RandomObjectives randomObjectives;

    // ---- Progression, read from and written to the store at every access ----
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    int CurrentSubLevel() const;
    void SetCurrentSubLevel(int subLevel);
    // False only on the very first sub-level of the game.
    bool IsFtueCompleted() const;

    // ---- Objectives ----
    // The current sub-level's objective. Throws IndexOutOfRangeError past the level's list.
    LevelObjective& GetObjective();
    int GetObjectivesCount() const;
    // The current objective for tools that look on: nullptr when the sub-level is past the end
    // or the made-up level is not drawn yet (it never draws one).
    const LevelObjective* PeekObjective() const;
    // Level `level` (0-based) for tools that look on: the authored one, or past them the made-up
    // level this scene plays once it is drawn (it never draws one); else nullptr.
    const Sublevel* LevelData(int level) const;
    // Whether a fish colour counts for a colour target; colours correspond by name.
    static bool EqualsFishColorWithTarget(FishColor fc, FishColorTarget fct);

    // ---- Progress ----
    // Counts a landed fish against the objective.
    void FishCaught(Fish& f);
    // Refreshes the small objective panel, showing it when asked.
    void UpdateObjectiveTopBubble(bool andShow = true);
    // Landed fish counted against the current objective.
    int CaughtFishCount() const { return caughtFish; }
    // The two delayed steps of completing a sub-level.
    void ShowFireworksAndGoToNextSubLevel();
    void NextSubLevel();

  protected:
    void OnCreate() override;
    // Repairs stored progress that names no place in the levels (stored_progress.h), then sets
    // the level up: the tutorial's layout, the fisherman's camera and the objective shown.
    void OnStart() override;

  private:
    // The level being played: authored, or made up (built on first need when `build`).
    const Sublevel* CurrentLevelData(bool build);

    std::optional<Sublevel> randomLevel;
    int caughtFish = 0;
};
