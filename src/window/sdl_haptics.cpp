/*
 * Opens the first haptic device that accepts rumble and plays pulses on it; without one, the
 * object stays usable and silent.
 */
#include "window/sdl_haptics.h"

#include <SDL2/SDL.h>

namespace window {

SdlHaptics::SdlHaptics() {
    _started = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!_started) {
        return;
    }
    for (int index = 0; index < SDL_NumHaptics() && _device == nullptr; ++index) {
        _device = SDL_HapticOpen(index);
        // A device that opens but cannot rumble is closed again, and the search goes on.
        if (_device != nullptr && SDL_HapticRumbleInit(_device) != 0) {
            SDL_HapticClose(_device);
            _device = nullptr;
        }
    }
}

SdlHaptics::~SdlHaptics() {
    if (_device != nullptr) {
        // Closed before its subsystem shuts down.
        SDL_HapticClose(_device);
    }
    if (_started) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHaptics::Pulse(const platform::HapticPulse& pulse) {
    if (_device != nullptr) {
        // SDL takes milliseconds: 0.25 seconds become 250.
        SDL_HapticRumblePlay(_device, pulse.strength, static_cast<Uint32>(pulse.seconds * 1000.0f));
    }
}

}  // namespace window
