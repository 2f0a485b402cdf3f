// The haptics backend of the window: SDL's haptic subsystem, the first device that can rumble
// (a phone's vibrator, a game pad). Where there is none, pulses do nothing.
#pragma once

#include "audio/haptics.h"

struct _SDL_Haptic;

namespace window {

class SdlHaptics final : public platform::HapticsBackend {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Pulse(const platform::HapticPulse& pulse) override;
    bool HasDevice() const { return _device != nullptr; }

  private:
    bool _started = false;
    _SDL_Haptic* _device = nullptr;
};

}  // namespace window
