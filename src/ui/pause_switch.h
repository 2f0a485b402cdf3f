// One switch of the pause panel: its button turns the player's sound, music or vibration on or
// off through the facade that keeps it in the store (audio/sound_switches.h), and it shows the
// state by its icon and in words ("Sound: on").
#pragma once

#include <string>
#include <string_view>

#include "audio/sound_switches.h"
#include "core/component.h"
#include "core/object.h"
#include "widgets/image.h"
#include "widgets/text_label.h"

// What a switch is called and its two icons.
struct SwitchLook {
    std::string_view words;  // "Sound"
    std::string_view iconOn;
    std::string_view iconOff;
};
SwitchLook LookOf(platform::SoundSwitch which);
// "Sound: on", "Music: off".
std::string SwitchText(platform::SoundSwitch which, bool on);

class PauseSwitch : public platform::Component {
  public:
    // ---- Set in the scene ----
    platform::SoundSwitch which = platform::SoundSwitch::Sound;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::TextLabel> text;

    // The facade's state.
    bool IsOn() const;
    // Turns the switch over and shows its new state.
    void Flip();

  protected:
    // Shows the state each time the panel opens: the store may have changed meanwhile.
    void OnEnable() override { ShowState(); }

  private:
    void ShowState();
};
