// Loads the lake's fish from content/fish.json: the height fish swim at, the tint of each fish
// colour and the species with their templates:
//   {"fishSpawnHeight": -1, "tints": {"Blue": [r, g, b, a], "Pink": [...], "Yellow": [...]},
//    "species": [{"name", "rarity", "templateColor", "color", "sizeRange", "sensingRadius",
//                 "model": "assets/fish_0.glb"}]}
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "core/asset.h"
#include "fish/fish_data.h"
#include "scene/json_fields.h"

// The content file of the fish, relative to the content root.
inline constexpr std::string_view kFishFile = "fish.json";

struct FishContent {
    // World height of the lake bed and of spawned fish. [Units: world units] [Limit: < 0]
    float fishSpawnHeight = -1.0f;
    // Tints in the order Blue, Pink, Yellow. [Units: RGBA] [Limit: 0 to 1 each]
    std::vector<glm::vec4> tints;
    // Every species, its template built; between them the templates carry all three colours.
    std::vector<platform::Asset<FishData>> species;
    // The colour each species' template carries, in the order of `species`.
    std::vector<FishColor> templateColors;
};

// The fish described by `text`; `source` names the text in messages. Throws
// platform::ContentError naming the field and what was expected.
// With MissingFields::AreErrors every field the reader knows must be written.
FishContent ReadFishContent(std::string_view text, std::string_view source,
                            MissingFields missing = MissingFields::KeepDefaults);

// The game's authored fish, read from kFishFile. Throws platform::ContentError.
FishContent LoadFishContent();
