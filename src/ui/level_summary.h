// What the level-completed screen says about the level just finished: its number as the player
// counts levels (from 1) and the fish its objectives asked for, which the player has caught.
#pragma once

#include <string>
#include <vector>

#include "levels/level_data.h"
#include "levels/level_enums.h"

struct FishTally {
    FishColorTarget color = FishColorTarget::Any;
    FishSize size = FishSize::Small;
    int count = 0;
};

struct LevelSummary {
    int levelNumber = 0;
    // One entry per objective, in order.
    std::vector<FishTally> fish;
    int totalFish = 0;
};

// The summary of level `levelIndex` (0-based) with the objectives of `level`.
LevelSummary SummariseLevel(int levelIndex, const Sublevel& level);

// "Level 3".
std::string LevelTitle(int levelNumber);
// "Fish caught: 6".
std::string FishCaughtText(int totalFish);
// "×2".
std::string TallyText(int count);
