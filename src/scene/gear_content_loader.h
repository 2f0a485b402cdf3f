// Loads the character's gear from content/gear.json: the fishing pole models and the bait
// models, in unlock order (index 0 is owned from the start):
//   {"poles": [{"name": "...", "color": [r, g, b, a], "model": "assets/pole_0.glb"}, ...],
//    "baits": [...]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "scene/asset_references.h"
#include "scene/json_fields.h"

// The content file of the gear, relative to the content root.
inline constexpr std::string_view kGearFile = "gear.json";

// One pole or bait model as the character shows it.
struct GearModel {
    std::string name;
    // Tint of the model's material, multiplied with its colours. [Units: RGBA] [Limit: 0 to 1
    // each]
    glm::vec4 color{1.0f};
    // The model file; without one (content written by hand) the model is not drawn.
    ModelReference model;
};

struct GearContent {
    std::vector<GearModel> poles;
    std::vector<GearModel> baits;
};

// The gear described by `text`; `source` names the text in messages. Throws
// platform::ContentError naming the field and what was expected.
// With MissingFields::AreErrors every field the reader knows must be written.
GearContent ReadGearContent(std::string_view text, std::string_view source,
                            MissingFields missing = MissingFields::KeepDefaults);

// The game's authored gear, read from kGearFile. Throws platform::ContentError.
GearContent LoadGearContent();
