// One species of fish, as authored: the template the spawner instantiates, its name and rarity,
// the body colour the fish's Data setter applies, and a size range that spawning does not use.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/prefab.h"
#include "levels/level_enums.h"

struct FishData {
    // The fish template: an object carrying a Fish, instantiated by the spawner.
    platform::Prefab Prefab;
    // The species' name; nothing reads it.
    std::string Name;
    // Nothing reads it.
    ::Rarity Rarity = ::Rarity::Common;
    // Body colour given to the fish's own material. [Units: RGBA] [Limit: 0 to 1 each]
    glm::vec4 Color{1.0f};
    // The species' size range; spawned fish take the spawner's size classes instead.
    // [Units: scale factor]
    glm::vec2 SizeRange{1.0f, 1.0f};
};
