// The families of the game's sounds, one source file each.
#pragma once

#include <vector>

#include "soundgen/sound.h"

namespace soundgen {

std::vector<Sound> SnowSounds();      // footsteps, the scrape of a drawn loop (snow_sounds.cpp)
std::vector<Sound> IceSounds();       // the crack of a cut (ice_sounds.cpp)
std::vector<Sound> WaterSounds();     // splashes and the bite's plop (water_sounds.cpp)
std::vector<Sound> FeedbackSounds();  // reel click, jingle, pops, button (feedback_sounds.cpp)
std::vector<Sound> AmbienceSounds();  // the wind loop (ambience_sounds.cpp)
std::vector<Sound> MusicSounds();     // the music loop (music.cpp)

}  // namespace soundgen
