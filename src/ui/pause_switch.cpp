/*
 * Shows and flips one of the player's sound, music and vibration settings. The component keeps no
 * copy of the setting: IsOn asks the audio or haptics service, Flip writes the opposite there, and
 * ShowState reads it again to choose the icon and words.
 */
#include "ui/pause_switch.h"

#include "audio/audio.h"
#include "audio/haptics.h"
#include "engine/engine.h"

using platform::SoundSwitch;

SwitchLook LookOf(SoundSwitch which) {
    switch (which) {
        case SoundSwitch::Sound:
            return {"Sound", "icon_sound_on", "icon_sound_off"};
        case SoundSwitch::Music:
            return {"Music", "icon_music_on", "icon_music_off"};
        case SoundSwitch::Vibration:
            return {"Vibration", "icon_vibration_on", "icon_vibration_off"};
    }
    // Reached only by a value outside the enumerators; the look is then three empty views.
    return {};
}

std::string SwitchText(SoundSwitch which, bool on) {
    // The view is copied into a string first because a string_view cannot be joined to a literal
    // with +.
    return std::string(LookOf(which).words) + (on ? ": on" : ": off");
}

bool PauseSwitch::IsOn() const {
    switch (which) {
        case SoundSwitch::Sound:
            return engine().Service<platform::Audio>().SoundOn();
        case SoundSwitch::Music:
            return engine().Service<platform::Audio>().MusicOn();
        case SoundSwitch::Vibration:
            return engine().Service<platform::Haptics>().VibrationOn();
    }
    return false;
}

void PauseSwitch::Flip() {
    const bool on = !IsOn();
    switch (which) {
        case SoundSwitch::Sound:
            engine().Service<platform::Audio>().SetSoundOn(on);
            break;
        case SoundSwitch::Music:
            engine().Service<platform::Audio>().SetMusicOn(on);
            break;
        case SoundSwitch::Vibration:
            engine().Service<platform::Haptics>().SetVibrationOn(on);
            break;
    }
    // Runs after the setter, so the icon and words come from what the service now reports, not
    // from the value asked for.
    ShowState();
}

void PauseSwitch::ShowState() {
    const bool on = IsOn();
    const SwitchLook look = LookOf(which);
    if (icon) {
        icon->SetSprite(std::string(on ? look.iconOn : look.iconOff));
    }
    if (text) {
        text->SetText(SwitchText(which, on));
    }
}
