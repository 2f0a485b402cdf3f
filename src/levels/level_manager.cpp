/*
 * Leads the player from one objective to the next. OnStart repairs the stored place and shows its
 * objective; each catch then goes to FishCaught, which counts matches and at the goal schedules
 * ShowFireworksAndGoToNextSubLevel, which in turn schedules NextSubLevel. That step gives the
 * reward, stores the new place and shows either the next objective or the level-completed screen.
 * The level and sub-level indexes live in the key-value store and are read anew at each use, so
 * any call made after they change already sees the new objective.
 */
#include "levels/level_manager.h"

#include "core/errors.h"
#include "game_manager/game_manager.h"
#include "levels/analytics.h"
#include "levels/stored_progress.h"
#include "player/camera_manager.h"
#include "player/player_fishing.h"
#include "player/player_vfx.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/level_completed_screen.h"
#include "ui/small_objective_panel.h"
#include "ui/sublevels_progress_panel.h"
#include "ui/ui_manager.h"

namespace {

platform::KeyValueStore& Store() {
    return platform::Engine::Current().Store();
}
}  // namespace

// ---- Progression ------------------------------------------------------------------------------

int LevelManager::CurrentLevel() const {
    // With nothing stored the level is 0, and so is the sub-level below, which puts a new player
    // at the first objective.
    return Store().GetInt(kCurrentLevelKey, 0);
}

void LevelManager::SetCurrentLevel(int level) {
    Store().SetInt(kCurrentLevelKey, level);
}

int LevelManager::CurrentSubLevel() const {
    return Store().GetInt(kCurrentSubLevelKey, 0);
}

void LevelManager::SetCurrentSubLevel(int subLevel) {
    Store().SetInt(kCurrentSubLevelKey, subLevel);
}

bool LevelManager::IsFtueCompleted() const {
    // Any place other than level 0, sub-level 0 counts, so moving on from the very first objective
    // is enough.
    return CurrentLevel() != 0 || CurrentSubLevel() != 0;
}

// ---- Objectives -------------------------------------------------------------------------------

bool LevelManager::EqualsFishColorWithTarget(FishColor fc, FishColorTarget fct) {
    if (fct == FishColorTarget::Any) {
        return true;
    }
    // Colours are compared by name because the two enumerations number them differently: Blue is 0
    // as a fish but 2 as a target, and a cast would let blue fish pass as yellow.
    if (fc == FishColor::Blue && fct == FishColorTarget::Blue) {
        return true;
    }
    if (fc == FishColor::Yellow && fct == FishColorTarget::Yellow) {
        return true;
    }
    return fc == FishColor::Pink && fct == FishColorTarget::Pink;
}

const Sublevel* LevelManager::CurrentLevelData(bool build) {
    const int level = CurrentLevel();
    if (level >= 0 && level < static_cast<int>(levels.size())) {
        return &levels[static_cast<std::size_t>(level)];
    }
    // A made-up level is built once and kept, because GetObjective runs several times per catch
    // and must give the same objective each time. Without build, the caller gets null when none
    // exists yet.
    if (!randomLevel && build) {
        if (randomObjectives.objectives.empty()) {
            throw platform::IndexOutOfRangeError(
                "level " + std::to_string(level) +
                " has to be made up, but the pool of made-up objectives is empty");
        }
        Sublevel made;
        platform::Random& random = platform::Engine::Current().Rng();
        const int poolSize = static_cast<int>(randomObjectives.objectives.size());
        for (int i = 0; i < kRandomLevelObjectives; ++i) {
            // Each draw is independent, so one objective can appear more than once in the level.
            made.objectives.push_back(
                platform::At(randomObjectives.objectives, random.Range(0, poolSize)));
        }
        // Stored only after all draws have succeeded, so an exception on the way leaves no
        // half-filled level behind.
        randomLevel = std::move(made);
    }
    return randomLevel ? &*randomLevel : nullptr;
}

LevelObjective& LevelManager::GetObjective() {
    const Sublevel* level = CurrentLevelData(true);
    // The level is not null here: with build set, CurrentLevelData returns a level or throws.
    return *platform::At(level->objectives, CurrentSubLevel());
}

int LevelManager::GetObjectivesCount() const {
    return ObjectivesInLevel(levels, CurrentLevel());
}

// Unlike GetObjective, this makes up no level and returns null when the stored place has no
// objective.
const LevelObjective* LevelManager::PeekObjective() const {
    const int level = CurrentLevel();
    const Sublevel* data = level >= 0 && level < static_cast<int>(levels.size())
                               ? &levels[static_cast<std::size_t>(level)]
                           : randomLevel ? &*randomLevel
                                         : nullptr;
    const int subLevel = CurrentSubLevel();
    if (data == nullptr || subLevel < 0 || subLevel >= static_cast<int>(data->objectives.size())) {
        return nullptr;
    }
    return &*data->objectives[static_cast<std::size_t>(subLevel)];
}

const Sublevel* LevelManager::LevelData(int level) const {
    if (level >= 0 && level < static_cast<int>(levels.size())) {
        return &levels[static_cast<std::size_t>(level)];
    }
    // Every index past the authored levels gets the same made-up level: with 3 authored levels, 3
    // and 7 give the same one. A negative index gives null.
    return level >= 0 && randomLevel ? &*randomLevel : nullptr;
}

// ---- Level start ------------------------------------------------------------------------------

void LevelManager::OnCreate() {
    // These names must match the strings passed to CallLater below.
    RegisterOperation("ShowFireworksAndGoToNextSubLevel",
                      [this] { ShowFireworksAndGoToNextSubLevel(); });
    RegisterOperation("NextSubLevel", [this] { NextSubLevel(); });
}

void LevelManager::OnStart() {
    // Has to come first, since GetObjective below relies on the stored indexes.
    RepairStoredProgress(Store(), platform::Engine::Current().Errors(), levels);
    UIManager::Instance().SetupFTUE();
    CameraManager::Instance().SwitchToFishermanCam();
    const LevelObjective& objective = GetObjective();
    Hud::Instance().ShowPanel<BigObjectiveBubble>();
    Hud::Instance().GetPanel<BigObjectiveBubble>().ChangeObjectiveText(
        objective.objectiveLongDescription);
    UpdateObjectiveTopBubble(true);
}

// ---- Progress ---------------------------------------------------------------------------------

void LevelManager::UpdateObjectiveTopBubble(bool andShow) {
    const LevelObjective& objective = GetObjective();
    Hud::Instance().GetPanel<SmallObjectivePanel>().ChangeObjectiveText(
        objective.objectiveShortDescription, caughtFish, objective.fishCount);
    if (andShow) {
        Hud::Instance().ShowPanel<SmallObjectivePanel>();
    }
}

void LevelManager::FishCaught(Fish& f) {
    const LevelObjective& objective = GetObjective();
    const bool matches = objective.fishSize == f.fishSize &&
                         EqualsFishColorWithTarget(f.fishColor, objective.fishesColor);
    if (matches) {
        ++caughtFish;
        // Equality lets the goal fire once. With a fishCount of 3, catches 1 and 2 return to
        // walking and the third schedules the fireworks; a fourth before the reset would make 4
        // and schedule nothing.
        if (caughtFish == objective.fishCount) {
            Hud::Instance().HideFishingButtons();
            CallLater("ShowFireworksAndGoToNextSubLevel", kFireworksDelay);
        } else {
            GameManager::Instance().ReturnToWalking();
        }
    } else {
        GameManager::Instance().ReturnToWalking();
    }
    // Runs after the goal is met as well, so the panel shows the full count until NextSubLevel
    // resets it.
    UpdateObjectiveTopBubble(true);
}

void LevelManager::ShowFireworksAndGoToNextSubLevel() {
    PlayerVFX::Instance().ShowFireworks();
    Hud::Instance().ShowPanel<SublevelsProgressPanel>();
    // The stored index still names the sub-level just finished; it advances only in NextSubLevel.
    Hud::Instance().GetPanel<SublevelsProgressPanel>().UpdateProgress(CurrentSubLevel());
    CallLater("NextSubLevel", kNextSubLevelDelay);
}

void LevelManager::NextSubLevel() {
    Analytics::Instance().LevelComplete();
    // Read before the write below, after which GetObjective would return the next objective and
    // its reward.
    const Rewards reward = GetObjective().reward;
    const int nextSubLevel = CurrentSubLevel() + 1;
    // In a level of 3 objectives, finishing sub-level 1 gives 2 and stays in the level; finishing
    // 2 gives 3, so the level index goes up and the sub-level returns to 0.
    const bool levelCompleted = nextSubLevel >= GetObjectivesCount();
    // The reward and the new place are saved together, so a game stopped between the writes
    // finds all of them or none: never a reward twice, nor a sub-level of one level kept with
    // the next level.
    Store().WriteTogether([&] {
        switch (reward) {
            case Rewards::FishingBait:
                PlayerFishing::Instance().UnlockNewBait();
                break;
            case Rewards::FishingPole:
                PlayerFishing::Instance().UnlockNewFishingPole();
                break;
            case Rewards::None:
            case Rewards::UnlockIsland:
                break;
        }
        if (levelCompleted) {
            SetCurrentLevel(CurrentLevel() + 1);
        }
        SetCurrentSubLevel(levelCompleted ? 0 : nextSubLevel);
    });
    // Must precede UpdateObjectiveTopBubble below, which would otherwise show the old count
    // against the new goal.
    caughtFish = 0;
    Hud& hud = Hud::Instance();
    if (!levelCompleted) {
        const LevelObjective& objective = GetObjective();
        hud.ShowPanel<BigObjectiveBubble>();
        hud.GetPanel<BigObjectiveBubble>().ChangeObjectiveText(objective.objectiveLongDescription);
        hud.HidePanel<SublevelsProgressPanel>();
        // Only the text is refreshed, as the panel itself is hidden on the next line.
        UpdateObjectiveTopBubble(false);
        hud.HidePanel<SmallObjectivePanel>();
    } else {
        UIManager::Instance().ShowScreen<LevelCompletedScreen>();
        hud.HidePanel<SmallObjectivePanel>();
        hud.HidePanel<SublevelsProgressPanel>();
    }
}
