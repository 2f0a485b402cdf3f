/*
 * Maps each switch to its store key and reads or writes it there as an integer.
 */
#include "audio/sound_switches.h"

namespace platform {

std::string_view SwitchKey(SoundSwitch which) {
    switch (which) {
        case SoundSwitch::Sound:
            return "SOUND_ON";
        case SoundSwitch::Music:
            return "MUSIC_ON";
        case SoundSwitch::Vibration:
            return "VIBRATION_ON";
    }
    return "SOUND_ON";
}

bool SwitchOn(const KeyValueStore& store, SoundSwitch which) {
    // Any stored value other than 0 counts as on, not just the 1 that SetSwitch writes.
    return store.GetInt(SwitchKey(which), 1) != 0;
}

void SetSwitch(KeyValueStore& store, SoundSwitch which, bool on) {
    store.SetInt(SwitchKey(which), on ? 1 : 0);
}

}  // namespace platform
