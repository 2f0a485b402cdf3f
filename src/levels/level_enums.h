// The small enumerations that levels, objectives and fish share: colours, colour targets, sizes,
// characters, rewards and rarity. Each converts to and from its names (core/enum_names.h).
// FishColor and FishColorTarget number their colours differently: they correspond by name only.
#pragma once

#include <array>
#include <cstdint>

#include "core/enum_names.h"

// ---- Fish colour and the colour an objective asks for ----

// The colour of a fish; the spawner tints fish by it.
enum class FishColor : std::int32_t {
    Blue = 0,
    Pink = 1,
    Yellow = 2,
};

constexpr auto EnumNameTable(FishColor) {
    using enum FishColor;
    return std::to_array<platform::EnumName<FishColor>>(
        {{Blue, "Blue"}, {Pink, "Pink"}, {Yellow, "Yellow"}});
}

// The colour an objective asks for. Not in FishColor's order.
enum class FishColorTarget : std::int32_t {
    Yellow = 0,     // accepts Yellow fish
    Pink = 1,       // accepts Pink fish
    Blue = 2,       // accepts Blue fish
    Different = 3,  // accepts no fish
    Any = 4,        // accepts every colour
};

constexpr auto EnumNameTable(FishColorTarget) {
    using enum FishColorTarget;
    return std::to_array<platform::EnumName<FishColorTarget>>({{Yellow, "Yellow"},
                                                               {Pink, "Pink"},
                                                               {Blue, "Blue"},
                                                               {Different, "Different"},
                                                               {Any, "Any"}});
}

// ---- Fish size ----

// The size class of a fish and of an objective.
enum class FishSize : std::int32_t {
    Small = 0,
    Medium = 1,
    Big = 2,
};

constexpr auto EnumNameTable(FishSize) {
    using enum FishSize;
    return std::to_array<platform::EnumName<FishSize>>(
        {{Small, "Small"}, {Medium, "Medium"}, {Big, "Big"}});
}

// ---- Objective giver and reward ----

// Who gives an objective; nothing reads it.
enum class Characters : std::int32_t {
    Fisherman = 0,
    Builder = 1,
    Cook = 2,
    PenguinFamily = 3,
    None = 4,
};

constexpr auto EnumNameTable(Characters) {
    using enum Characters;
    return std::to_array<platform::EnumName<Characters>>({{Fisherman, "Fisherman"},
                                                          {Builder, "Builder"},
                                                          {Cook, "Cook"},
                                                          {PenguinFamily, "PenguinFamily"},
                                                          {None, "None"}});
}

// What completing an objective unlocks.
enum class Rewards : std::int32_t {
    None = 0,          // nothing
    UnlockIsland = 1,  // nothing yet
    FishingPole = 2,   // the next fishing pole model
    FishingBait = 3,   // the next bait model
};

constexpr auto EnumNameTable(Rewards) {
    using enum Rewards;
    return std::to_array<platform::EnumName<Rewards>>({{None, "None"},
                                                       {UnlockIsland, "UnlockIsland"},
                                                       {FishingPole, "FishingPole"},
                                                       {FishingBait, "FishingBait"}});
}

// ---- Species rarity ----

// The rarity of a fish species; no behaviour reads it.
enum class Rarity : std::int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
};

constexpr auto EnumNameTable(Rarity) {
    using enum Rarity;
    return std::to_array<platform::EnumName<Rarity>>(
        {{Common, "Common"}, {Rare, "Rare"}, {Epic, "Epic"}});
}
