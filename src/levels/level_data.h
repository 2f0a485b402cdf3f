// The records that describe levels: an objective (one sub-level), a level's ordered list of
// objectives, the pool from which levels are made up once the authored ones run out, and the
// authored list of levels. Objectives are shared records: a made-up level shares them with the
// pool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/asset.h"
#include "levels/level_enums.h"

// One sub-level: catch `fishCount` fish of one colour target and one size.
struct LevelObjective {
    // Matching fish to catch; met when the count of matching catches equals it exactly, so 0 or
    // less is never met. [Units: fish]
    std::int32_t fishCount = 0;
    // Which fish colours count.
    FishColorTarget fishesColor = FishColorTarget::Yellow;
    // The size that counts; only fish of exactly this size.
    FishSize fishSize = FishSize::Small;
    // Shown in the small objective panel above the counter.
    std::string objectiveShortDescription;
    // Shown in the large objective bubble when the sub-level starts.
    std::string objectiveLongDescription;
    // Who gives the objective; nothing reads it.
    Characters character = Characters::Fisherman;
    // What completing the objective unlocks.
    Rewards reward = Rewards::None;
};

// One level: entry i is sub-level i (0-based).
struct Sublevel {
    std::vector<platform::Asset<LevelObjective>> objectives;
};

// The pool of objectives that made-up levels draw from.
struct RandomObjectives {
    std::vector<platform::Asset<LevelObjective>> objectives;
};

// An authored list of levels: entry i is level i.
struct LevelsData {
    std::vector<Sublevel> levels;
};
