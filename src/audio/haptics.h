// The engine's haptics facade, a service (Engine::Service<Haptics>()): short vibrations the game
// asks for by cause ("bite", "catch"), silenced by the vibration switch (audio/sound_switches.h).
// Without a backend of its own it uses the headless one, which records every pulse.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

struct HapticPulse {
    double time = 0.0;      // game time of the request [Units: seconds]
    std::string cause;      // what the pulse tells the player of
    float strength = 1.0f;  // [Limit: 0 to 1]
    float seconds = 0.1f;   // [Units: seconds]

    bool operator==(const HapticPulse&) const = default;
};

// Vibrates the device; one without a vibrator does nothing.
class HapticsBackend {
  public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(const HapticPulse& pulse) = 0;
};

class Haptics {
  public:
    explicit Haptics(Engine& engine);

    // A pulse of `strength` (clamped to 0..1) for `seconds`, unless vibration is off.
    void Pulse(std::string_view cause, float strength, float seconds);

    bool VibrationOn() const;
    void SetVibrationOn(bool on);

    // Pulses through `backend` from now on; empty: the headless backend again.
    void UseBackend(std::shared_ptr<HapticsBackend> backend);
    // What the headless backend was asked, in order.
    const std::vector<HapticPulse>& HeadlessRecord() const;

  private:
    class Recorder;

    Engine& _engine;
    std::shared_ptr<Recorder> _headless;
    std::shared_ptr<HapticsBackend> _backend;
};

}  // namespace platform
