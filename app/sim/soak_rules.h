// The rules random play must never break, checked after every frame of a soak: an empty error
// log, at most one fish on the hook, the hook's claim released in time after every return to
// walking, stored progress that only moves forward and names an objective, a bounded number of
// objects, and finite placements.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/object.h"

class PlayerFishing;
class Simulator;

namespace platform {
class Engine;
}

// A rule broken; the message names it and what was seen.
class SoakRuleBroken : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SoakRules {
  public:
    // Most objects a scene may hold at once: the lake's fish, the scene's parts and the pieces
    // of every hole cut since the level began. [Limit: objects]
    static constexpr std::size_t kMaxObjects = 20000;
    // Slack on the claim's release, for the frame in which the delayed call comes due.
    // [Units: seconds]
    static constexpr double kReleaseSlack = 0.1;

    explicit SoakRules(Simulator& simulator) : _sim(simulator) {}

    // Checks every rule on the frame just run. Throws SoakRuleBroken.
    void Check();

    // Frames checked and their game time, across restarts, and the most objects seen in one.
    long Frames() const { return _frames; }
    double GameTime() const { return _gameTime; }  // [Units: seconds]
    std::size_t MostObjects() const { return _mostObjects; }

  private:
    void CheckErrorLog(platform::Engine& engine) const;
    void CheckHook(double now);
    void CheckProgress();
    void CheckObjects(platform::Engine& engine);

    Simulator& _sim;
    const platform::Engine* _engine = nullptr;  // the engine of the last frame checked
    long _frames = 0;
    double _gameTime = 0.0;
    std::size_t _mostObjects = 0;
    std::pair<int, int> _progress{0, 0};    // stored level and sub-level
    platform::Ref<PlayerFishing> _fishing;  // looked up once per scene
    bool _wasFishing = false;
    double _releaseDeadline = -1.0;  // game time by which the claim must be released; -1: none
};
