// The game's sounds and vibrations: listens to the game's events and watches its states (the
// walk, the drawn loop, the cut, the hook, the bite, the gauge's taps, the catch, the escape, the
// fireworks, the buttons) and asks the engine's sound and haptics facades. It only reads the
// game: nothing it does changes what the game plays by.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "sound/footstep_pacer.h"

namespace platform {
class GameObject;
class LineRenderer;
class ParticleEffect;
class Scene;
class Transform;
}  // namespace platform
class PlayerFishing;

class GameSounds : public platform::Component {
  public:
    // After the cut, the piece is heard falling in. [Units: seconds]
    static constexpr float kPieceFallDelay = 0.35f;
    // The scrape goes on this long after the drawn line last grew. [Units: seconds]
    static constexpr float kScrapeHold = 0.12f;
    // Vibrations: strength [Limit: 0 to 1] and length [Units: seconds].
    static constexpr float kBitePulseStrength = 0.5f;
    static constexpr float kBitePulseSeconds = 0.08f;
    static constexpr float kCatchPulseStrength = 1.0f;
    static constexpr float kCatchPulseSeconds = 0.25f;

  protected:
    // Finds what it watches, connects to the events and starts the wind and the music.
    void OnStart() override;
    // Footsteps, the scrape, the hook going in, fireworks and the piece's splash when due.
    void OnLateUpdate() override;
    // Stops the scrape; the wind and music play on across scene loads.
    void OnDestroy() override;

  private:
    void FindWatchedParts(platform::Scene& scene);
    // Bite, catch, escape, cut, taps on the shown gauge, buttons.
    void ConnectToEvents(platform::Scene& scene);
    void UpdateFootsteps(bool cutting);
    void UpdateScrape(bool cutting);
    void UpdateHook();
    void UpdateFireworks();

    platform::Ref<platform::Transform> _character;
    platform::Ref<PlayerFishing> _fishing;
    platform::Ref<platform::GameObject> _cutter;
    platform::Ref<platform::LineRenderer> _line;
    platform::Ref<platform::GameObject> _gauge;
    platform::Ref<platform::ParticleEffect> _fireworks;
    std::vector<platform::Connection> _connections;

    FootstepPacer _footsteps;
    int _linePoints = 0;
    float _scrapeLeft = 0.0f;    // [Units: seconds]
    float _pieceFallIn = -1.0f;  // until the piece's splash; < 0: none due [Units: seconds]
    bool _hookInWater = false;
    int _fireworkPlays = 0;
    float _fireworkTime = 0.0f;  // since the play began [Units: seconds]
    int _fireworkBursts = 0;     // bursts heard of the play under way
};

// Adds the object carrying the game's sounds.
void AddGameSounds(platform::Scene& scene);
