/*
 * Tests the saved place in the store and rewrites it when it names none. The level comes first,
 * because it decides how many sub-levels are valid.
 */
#include "levels/stored_progress.h"

#include <string>

#include "levels/level_manager.h"

int ObjectivesInLevel(const std::vector<Sublevel>& levels, int level) {
    return level >= 0 && level < static_cast<int>(levels.size())
               ? static_cast<int>(levels[static_cast<std::size_t>(level)].objectives.size())
               : LevelManager::kRandomLevelObjectives;
}

void RepairStoredProgress(platform::KeyValueStore& store, platform::ErrorLog& errors,
                          const std::vector<Sublevel>& levels) {
    const int level = store.GetInt(LevelManager::kCurrentLevelKey, 0);
    if (level < 0) {
        errors.Log("stored level " + std::to_string(level) +
                   " is not a level; starting the first level");
        // The old sub-level belonged to a level that does not exist, so it is reset along with the
        // level.
        store.WriteTogether([&] {
            store.SetInt(LevelManager::kCurrentLevelKey, 0);
            store.SetInt(LevelManager::kCurrentSubLevelKey, 0);
        });
        return;
    }
    const int subLevel = store.GetInt(LevelManager::kCurrentSubLevelKey, 0);
    // With three objectives, stored sub-levels 0 to 2 pass, and a 3 or a -1 goes back to 0.
    if (subLevel >= 0 && subLevel < ObjectivesInLevel(levels, level)) {
        return;
    }
    errors.Log("stored sub-level " + std::to_string(subLevel) + " is outside level " +
               std::to_string(level) + "; starting the level's first sub-level");
    store.SetInt(LevelManager::kCurrentSubLevelKey, 0);
}
