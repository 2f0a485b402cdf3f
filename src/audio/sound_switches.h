// The player's three switches (sound, music, vibration), each kept in the key-value store under a
// key of its own as 1 (on) or 0 (off). An absent key reads as on.
#pragma once

#include <string_view>

#include "storage/key_value_store.h"

namespace platform {

enum class SoundSwitch { Sound, Music, Vibration };

// "SOUND_ON", "MUSIC_ON", "VIBRATION_ON".
std::string_view SwitchKey(SoundSwitch which);
bool SwitchOn(const KeyValueStore& store, SoundSwitch which);
void SetSwitch(KeyValueStore& store, SoundSwitch which, bool on);

}  // namespace platform
