// Loads the authored levels and the pool of made-up objectives from content/levels.json:
//   {"levels": [{"objectives": [objective, ...]}, ...],
//    "randomObjectives": {"objectives": [objective, ...]}}
// Every objective is checked to be one that can be met.
#pragma once

#include <string_view>

#include "levels/level_data.h"
#include "scene/json_fields.h"

// The content file of the levels, relative to the content root.
inline constexpr std::string_view kLevelsFile = "levels.json";

struct LevelsContent {
    LevelsData levelsData;
    RandomObjectives randomObjectives;
};

// The levels described by `text`; `source` names the text in messages. Throws
// platform::ContentError naming the field and what was expected.
// With MissingFields::AreErrors a field left out is reported too.
LevelsContent ReadLevels(std::string_view text, std::string_view source,
                         MissingFields missing = MissingFields::KeepDefaults);

// The game's authored levels, read from kLevelsFile, where every field is written. Throws
// platform::ContentError.
LevelsContent LoadLevels();
