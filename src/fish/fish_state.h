// The states of a fish under the ice. Every state but FightBack has a routine of the same name on
// Fish that runs while the fish is in it.
#pragma once

#include <array>
#include <cstdint>

#include "core/enum_names.h"

enum class FishState : std::uint8_t {
    Wander = 0,     // roams the navigation mesh
    GoToHook = 1,   // swims to the hook and waits there
    Flee = 2,       // swims straight back for a while
    EatHook = 3,    // has taken the hook and hangs from the line
    FightBack = 4,  // no routine; nothing leads here
    Captured = 5,   // landed: shrinks away and is destroyed
};

constexpr auto EnumNameTable(FishState) {
    using enum FishState;
    return std::to_array<platform::EnumName<FishState>>({{Wander, "Wander"},
                                                         {GoToHook, "GoToHook"},
                                                         {Flee, "Flee"},
                                                         {EatHook, "EatHook"},
                                                         {FightBack, "FightBack"},
                                                         {Captured, "Captured"}});
}
