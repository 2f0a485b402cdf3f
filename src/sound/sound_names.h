// The sounds the game asks for, by asset name: content/sounds/<name>.wav (content/SOUNDS.md).
#pragma once

#include <array>

namespace sound_names {

// Footsteps on snow, played in turn.
inline constexpr std::array<const char*, 4> kFootsteps = {"footstep_1", "footstep_2", "footstep_3",
                                                          "footstep_4"};
inline constexpr const char* kIceScrape = "ice_scrape";      // loop while a loop is drawn
inline constexpr const char* kIceCrack = "ice_crack";        // the loop is cut out
inline constexpr const char* kPieceSplash = "piece_splash";  // the cut piece falls in
inline constexpr const char* kHookSplash = "hook_splash";
inline constexpr const char* kBitePlop = "bite_plop";
inline constexpr const char* kReelClick = "reel_click";  // each tap on the catch gauge
inline constexpr const char* kCatchJingle = "catch_jingle";
inline constexpr const char* kEscapeSplash = "escape_splash";
// Firework bursts, in turn.
inline constexpr std::array<const char*, 2> kFireworkPops = {"firework_pop_1", "firework_pop_2"};
inline constexpr const char* kButtonClick = "button_click";
inline constexpr const char* kWind = "wind";    // loop, effects group
inline constexpr const char* kMusic = "music";  // loop, music group

}  // namespace sound_names
