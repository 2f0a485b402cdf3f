// Loads the tuning record from content/game_config.json. Numbers, true/false, vectors as
// [x, y, z], enumerations by name, the play mode as a name or null; a field left out keeps the
// record's default.
#pragma once

#include <string_view>

#include "core/asset.h"
#include "game_manager/game_config.h"
#include "scene/json_fields.h"

// The content file of the game's tuning record, relative to the content root.
inline constexpr std::string_view kGameConfigFile = "game_config.json";

// The record described by `text`; `source` names the text in messages. Throws
// platform::ContentError naming the field and what was expected.
// With MissingFields::AreErrors a field left out is reported too.
GameConfig ReadGameConfig(std::string_view text, std::string_view source,
                          MissingFields missing = MissingFields::KeepDefaults);

// The game's authored record, read from kGameConfigFile, where every field is written. Throws
// platform::ContentError.
platform::Asset<GameConfig> LoadGameConfig();
