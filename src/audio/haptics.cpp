/*
 * Passes vibration requests to the current backend while the vibration switch in the store is on.
 * With the switch off, nothing reaches the recorder either, so its record holds only pulses that
 * would have been felt.
 */
#include "audio/haptics.h"

#include <algorithm>

#include "audio/sound_switches.h"
#include "engine/engine.h"

namespace platform {

class Haptics::Recorder final : public HapticsBackend {
  public:
    void Pulse(const HapticPulse& pulse) override { pulses.push_back(pulse); }
    std::vector<HapticPulse> pulses;
};

Haptics::Haptics(Engine& engine)
    : _engine(engine), _headless(std::make_shared<Recorder>()), _backend(_headless) {}

void Haptics::Pulse(std::string_view cause, float strength, float seconds) {
    if (VibrationOn()) {
        // A strength of 1.4 goes out as 1 and a negative duration as 0; a pulse of zero length is
        // still sent.
        _backend->Pulse({_engine.Clock().Time(), std::string(cause),
                         std::clamp(strength, 0.0f, 1.0f), std::max(0.0f, seconds)});
    }
}

bool Haptics::VibrationOn() const {
    return SwitchOn(_engine.Store(), SoundSwitch::Vibration);
}

void Haptics::SetVibrationOn(bool on) {
    SetSwitch(_engine.Store(), SoundSwitch::Vibration, on);
}

void Haptics::UseBackend(std::shared_ptr<HapticsBackend> backend) {
    // _headless holds its own reference, so its record survives while another backend is in use.
    _backend = backend ? std::move(backend) : _headless;
}

const std::vector<HapticPulse>& Haptics::HeadlessRecord() const {
    return _headless->pulses;
}

}  // namespace platform
