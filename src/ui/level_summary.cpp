/*
 * Turns a level's objectives into the tallies, total and strings that the level-completed screen
 * shows.
 */
#include "ui/level_summary.h"

LevelSummary SummariseLevel(int levelIndex, const Sublevel& level) {
    LevelSummary summary;
    summary.levelNumber = levelIndex + 1;
    for (const auto& objective : level.objectives) {
        // Objectives of the same colour are not merged: 2 blue and 3 blue give two entries and add
        // 5 to the total.
        summary.fish.push_back({objective->fishesColor, objective->fishSize, objective->fishCount});
        summary.totalFish += objective->fishCount;
    }
    return summary;
}

std::string LevelTitle(int levelNumber) {
    return "Level " + std::to_string(levelNumber);
}

std::string FishCaughtText(int totalFish) {
    return "Fish caught: " + std::to_string(totalFish);
}

std::string TallyText(int count) {
    // The escapes are the UTF-8 bytes of the multiplication sign.
    return "\xC3\x97" + std::to_string(count);
}
