// Loads the look of the world around the game from content/world.json: the character's model,
// the hook's and the bobber's, the scenery around the field and the ground's textures:
//   {"character": "assets/angler.glb", "hook": "assets/hook.glb", "bobber": "assets/bobber.glb",
//    "scenery": {"pine": "assets/pine.glb", "hill": "assets/hill.glb"},
//    "textures": {"ice": "assets/ice.png", "snow": "assets/snow.png", "water": "assets/water.png"}}
// Every file named is read and checked at start. None of it changes how the game plays.
#pragma once

#include <string>
#include <string_view>

#include "scene/asset_references.h"
#include "scene/json_fields.h"

// The content file of the world's look, relative to the content root.
inline constexpr std::string_view kWorldFile = "world.json";

struct WorldContent {
    // Skinned, with the clips of character_animation::CharacterClips().
    ModelReference character;
    ModelReference hook;
    ModelReference bobber;
    // Scenery around the field: pine trees, and snowy hills scaled along the shore.
    ModelReference pine;
    ModelReference hill;
    // Content paths of the ground's textures (PNG).
    std::string iceTexture;
    std::string snowTexture;
    std::string waterTexture;
};

// The world described by `text`; `source` names the text in messages. Throws
// platform::ContentError naming the field and what was expected, or the asset file and what it
// lacks. With MissingFields::AreErrors every field the reader knows must be written.
WorldContent ReadWorldContent(std::string_view text, std::string_view source,
                              MissingFields missing = MissingFields::KeepDefaults);

// The game's authored world, read from kWorldFile. Throws platform::ContentError.
WorldContent LoadWorldContent();
