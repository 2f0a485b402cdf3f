// What the sound facade asks of a backend: one request per call, stamped with the game time.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The channel groups, each with its own volume and switch.
enum class SoundGroup { Effects, Music };

enum class SoundAction {
    Play,       // the sound once
    StartLoop,  // the sound over and over until StopLoop
    StopLoop,
    SetVolume,  // the group's volume changed; running loops of the group follow it
};

struct SoundRequest {
    double time = 0.0;  // game time of the request [Units: seconds]
    SoundAction action = SoundAction::Play;
    std::string name;  // the sound's asset name (content/sounds/<name>.wav); empty for SetVolume
    SoundGroup group = SoundGroup::Effects;
    float volume = 1.0f;  // the group's volume [Limit: 0 to 1]

    bool operator==(const SoundRequest&) const = default;
};

// Plays what the facade asks. The facade has already applied the switches: everything a backend
// is asked to play is meant to be heard.
class SoundBackend {
  public:
    virtual ~SoundBackend() = default;
    virtual void Handle(const SoundRequest& request) = 0;
};

// The headless backend: plays nothing and keeps every request, in order.
class RecordingSoundBackend final : public SoundBackend {
  public:
    void Handle(const SoundRequest& request) override { _requests.push_back(request); }
    const std::vector<SoundRequest>& Requests() const { return _requests; }

  private:
    std::vector<SoundRequest> _requests;
};

}  // namespace platform
