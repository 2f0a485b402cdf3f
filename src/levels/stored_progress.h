// Stored progress checked against the levels the game has: a saved place that names no level or
// sub-level (a damaged save, or levels that changed between versions) is brought back into the
// game instead of failing every objective lookup.
#pragma once

#include <vector>

#include "core/error_log.h"
#include "levels/level_data.h"
#include "storage/key_value_store.h"

// Sub-levels of level `level`: its authored objectives, or a made-up level's three once the
// authored levels are used up.
int ObjectivesInLevel(const std::vector<Sublevel>& levels, int level);

// Repairs the stored level and sub-level, logging one message for each repair: a negative level
// starts the first level at its first sub-level; a sub-level outside its level starts the
// level's first sub-level. Valid progress is left as it is, without a message.
void RepairStoredProgress(platform::KeyValueStore& store, platform::ErrorLog& errors,
                          const std::vector<Sublevel>& levels);
