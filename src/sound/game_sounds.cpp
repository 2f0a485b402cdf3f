/*
 * Plays sounds and vibrations in answer to what happens in the scene. At start it looks up the
 * objects to watch, connects to events and starts two loops. Things that have an event are
 * answered in the handlers; the rest is polled in OnLateUpdate by comparing the current state with
 * the one remembered from the frame before. Watched parts may be absent: their references then
 * stay empty and the matching sounds are left out.
 */
#include "sound/game_sounds.h"

#include "audio/audio.h"
#include "audio/haptics.h"
#include "core/game_object.h"
#include "engine/engine.h"
#include "fish/fish.h"
#include "ice_cutting/ice_cutter.h"
#include "player/catch_fish_progress.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "player/player_vfx.h"
#include "render_model/line_renderer.h"
#include "render_model/particle_effect.h"
#include "sound/sound_names.h"
#include "widgets/button.h"

namespace {

// Every component of class T in the scene, inactive objects included.
template <class T>
std::vector<T*> AllOfType(platform::Scene& scene) {
    std::vector<T*> found;
    for (platform::GameObject* root : scene.Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) {
            found.push_back(component);
        }
    }
    return found;
}

template <class T>
T* FirstOfType(platform::Scene& scene) {
    const std::vector<T*> found = AllOfType<T>(scene);
    return found.empty() ? nullptr : found.front();
}

platform::Audio& SoundFacade() {
    return platform::Engine::Current().Service<platform::Audio>();
}

void Play(const char* sound) {
    SoundFacade().Play(sound);
}

void Vibrate(const char* cause, float strength, float seconds) {
    platform::Engine::Current().Service<platform::Haptics>().Pulse(cause, strength, seconds);
}

}  // namespace

void GameSounds::OnStart() {
    platform::Scene& scene = engine().GetScene();
    // Has to run before ConnectToEvents, whose tap handler takes a copy of _gauge as it stands at
    // that moment.
    FindWatchedParts(scene);
    ConnectToEvents(scene);
    platform::Audio& audio = SoundFacade();
    audio.StartLoop(sound_names::kWind, platform::SoundGroup::Effects);
    audio.StartLoop(sound_names::kMusic, platform::SoundGroup::Music);
}

void GameSounds::FindWatchedParts(platform::Scene& scene) {
    if (auto* controller = FirstOfType<PlayerController>(scene)) {
        _character = &controller->transform();
    }
    _fishing = FirstOfType<PlayerFishing>(scene);
    if (auto* cutter = FirstOfType<IceCutter>(scene)) {
        _cutter = &cutter->gameObject();
        _line = cutter->line;
    }
    if (auto* gauge = FirstOfType<CatchFishProgress>(scene)) {
        _gauge = &gauge->gameObject();
    }
    if (auto* vfx = FirstOfType<PlayerVFX>(scene)) {
        _fireworks = vfx->fireworks;
        // The starting count for UpdateFireworks, which takes any later difference as a new play.
        _fireworkPlays = _fireworks ? _fireworks->PlayCount() : 0;
    }
}

void GameSounds::ConnectToEvents(platform::Scene& scene) {
    // The fish's and the cutter's events are class-wide; the connections end with this component.
    _connections.push_back(Fish::FishCaught.Connect([](Fish&) {
        Play(sound_names::kBitePlop);
        Vibrate("bite", kBitePulseStrength, kBitePulseSeconds);
    }));
    _connections.push_back(Fish::FishCaptured.Connect([](Fish&) {
        Play(sound_names::kCatchJingle);
        Vibrate("catch", kCatchPulseStrength, kCatchPulseSeconds);
    }));
    _connections.push_back(
        Fish::FishRanAway.Connect([](Fish&) { Play(sound_names::kEscapeSplash); }));
    _connections.push_back(IceCutter::OnIceCutComplete.Connect([this] {
        Play(sound_names::kIceCrack);
        // Only starts the countdown; OnLateUpdate plays the splash when it runs out. Another cut
        // before then starts it afresh.
        _pieceFallIn = kPieceFallDelay;
    }));
    _connections.push_back(
        engine().GetInput().Touch().OnFingerTap.Connect([gauge = _gauge](const platform::Finger&) {
            // A tap anywhere clicks while the gauge is shown; where the finger lands is not looked
            // at.
            if (gauge && gauge->ActiveInHierarchy()) {
                Play(sound_names::kReelClick);
            }
        }));
    // Covers the buttons present at start, hidden ones included. A button created later is not
    // connected by this loop.
    for (platform::Button* button : AllOfType<platform::Button>(scene)) {
        _connections.push_back(button->OnClick.Connect([] { Play(sound_names::kButtonClick); }));
    }
}

void GameSounds::OnLateUpdate() {
    // The cutter's object being active is what counts as cutting, and both the footsteps and the
    // scrape go by it.
    const bool cutting = _cutter && _cutter->ActiveInHierarchy();
    UpdateFootsteps(cutting);
    UpdateScrape(cutting);
    UpdateHook();
    UpdateFireworks();
    // Counts down through zero and then rests below it, so the splash plays once per countdown.
    // With frames of 0.1 s, 0.35 goes to 0.25, 0.15, 0.05 and -0.05, and the splash comes on the
    // fourth.
    if (_pieceFallIn >= 0.0f) {
        _pieceFallIn -= engineCore().Clock().DeltaTime();
        if (_pieceFallIn < 0.0f) {
            Play(sound_names::kPieceSplash);
        }
    }
}

void GameSounds::OnDestroy() {
    _connections.clear();
    // No later OnLateUpdate will run out the hold time, so a scrape still sounding has to be ended
    // here.
    SoundFacade().StopLoop(sound_names::kIceScrape);
}

void GameSounds::UpdateFootsteps(bool cutting) {
    if (!_character) {
        return;
    }
    // The pacer is called even when this is false: it must keep following the position and drop
    // the partial stride.
    const bool walking = !cutting && !(_fishing && _fishing->IsFishing());
    if (const auto step = _footsteps.Advance(_character->Position(), walking)) {
        // The step number keeps growing, and the remainder cycles it through the available sounds.
        Play(sound_names::kFootsteps[*step % sound_names::kFootsteps.size()]);
    }
}

void GameSounds::UpdateScrape(bool cutting) {
    const int points = _line ? _line->PositionCount() : 0;
    // Growth of the line is the sign that the cutter is moving. Each growing frame refills the
    // hold time, which bridges short gaps between new points. With frames of 0.05 s, 0.12 runs
    // down to 0.07, 0.02 and then below zero, stopping the loop on the third frame without growth.
    if (cutting && points > _linePoints) {
        _scrapeLeft = kScrapeHold;
        SoundFacade().StartLoop(sound_names::kIceScrape, platform::SoundGroup::Effects);
    } else if (_scrapeLeft > 0.0f) {
        _scrapeLeft -= engineCore().Clock().DeltaTime();
        // Leaving the cut ends the scrape at once, without waiting for the hold time.
        if (_scrapeLeft <= 0.0f || !cutting) {
            _scrapeLeft = 0.0f;
            SoundFacade().StopLoop(sound_names::kIceScrape);
        }
    }
    // Stored also when the line gets shorter, so that a new line starting from few points is again
    // seen as growing.
    _linePoints = points;
}

void GameSounds::UpdateHook() {
    // In the water means below y = 0 while fishing.
    const bool inWater = _fishing && _fishing->IsFishing() && _fishing->fishingPole &&
                         _fishing->fishingPole->Hook().transform().Position().y < 0.0f;
    if (inWater && !_hookInWater) {
        Play(sound_names::kHookSplash);
    }
    // Remembering the state gives one splash per entry; rising above the surface or ending the
    // fishing arms it again.
    _hookInWater = inWater;
}

void GameSounds::UpdateFireworks() {
    if (!_fireworks) {
        return;
    }
    // A changed play count means the effect was started again, even if it never stopped in
    // between, so the time and the burst count begin anew.
    if (_fireworks->PlayCount() != _fireworkPlays) {
        _fireworkPlays = _fireworks->PlayCount();
        _fireworkTime = 0.0f;
        _fireworkBursts = 0;
    } else if (_fireworks->IsPlaying()) {
        _fireworkTime += engineCore().Clock().DeltaTime();
    }
    const platform::ParticleEffectSettings& settings = _fireworks->Settings();
    // Burst n is due at n times the interval: at 0.5 s, burst 0 sounds at once and burst 2 at 1.0
    // s. The loop catches up when a long frame spans several bursts, and the small tolerance keeps
    // rounding in the summed frame times from delaying a pop by a frame.
    while (_fireworks->IsPlaying() && _fireworkBursts < settings.burstCount &&
           _fireworkTime + 1e-5f >= _fireworkBursts * settings.burstInterval) {
        Play(sound_names::kFireworkPops[_fireworkBursts % sound_names::kFireworkPops.size()]);
        ++_fireworkBursts;
    }
}

void AddGameSounds(platform::Scene& scene) {
    scene.CreateObject("GameSounds").AddComponent<GameSounds>();
}
