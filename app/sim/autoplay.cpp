#include "autoplay.h"

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include <glm/geometric.hpp>

#include "content/invariant_number.h"
#include "core/enum_names.h"
#include "core/random.h"
#include "fish/fish.h"
#include "game_manager/game_manager.h"
#include "levels/level_manager.h"
#include "player/catching_fish_progress_bar.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "scene_lookup.h"
#include "simulator.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/level_completed_screen.h"
#include "ui/tutorial_screen.h"

namespace {

// ---- How the player plays ---- [Units: seconds of game time, world units]
// (The figures a player model varies are in PlayStyle.)
// Longest walk towards one fish before choosing another.
constexpr double kWalkTimeLimit = 15.0;
// Time for the walk to run out and for a camera blend to end.
constexpr float kSettleTime = 1.2f;
// Number of points of the loop drawn around the fish.
constexpr int kLoopPoints = 24;
// Longest wait for a bite before giving up the hole.
constexpr double kBiteTimeLimit = 12.0;
// Longest wait for what follows a landed fish or an escape.
constexpr double kOutcomeTimeLimit = 6.0;
// Where the gauge is tapped, as a share of the screen (its middle, away from the buttons).
constexpr float kTapSpotX = 0.5f;
constexpr float kTapSpotY = 0.5f;

class Player {
  public:
    Player(Simulator& simulator, std::ostream& out, const PlayStyle& style)
        : _sim(simulator), _out(out), _style(style), _jitter(style.jitterSeed) {}

    AutoplayResult Play(int subLevels) {
        if (!_sim.Started()) {
            _sim.Start();
        }
        const double begin = Time();
        while (_result.subLevelsCompleted < subLevels && PlaySubLevel()) {
        }
        _result.gameTime = Time() - begin;
        _out << "summary: " << _result.subLevelsCompleted << " sub-levels completed, "
             << _result.catches << " catches, " << _result.escapes << " escapes, "
             << platform::FormatFloat(static_cast<float>(Round(_result.gameTime)))
             << " s of game time" << std::endl;
        return _result;
    }

  private:
    // ---- A sub-level ----

    // Plays from the objective bubble to the completion; false when it gave up.
    bool PlaySubLevel() {
        const double begin = Time();
        if (!WaitFor([&] { return Shown<BigObjectiveBubble>(); }, kOutcomeTimeLimit)) {
            return GiveUp("no objective bubble");
        }
        const int level = Levels().CurrentLevel();
        const int subLevel = Levels().CurrentSubLevel();
        const LevelObjective& objective = Levels().GetObjective();
        _out << "start: level " << level + 1 << " sub-level " << subLevel + 1 << ": "
             << objective.objectiveShortDescription << std::endl;
        _sim.Tap(TapSpot());  // dismisses the bubble
        _sim.Frames(1);
        if (Shown<TutorialScreen>()) {
            _sim.Tap(TapSpot());
        }
        while (Time() - begin < _style.subLevelTimeLimit) {
            if (Attempt() && SubLevelEnded()) {
                _out << "completed: level " << level + 1 << " sub-level " << subLevel + 1
                     << std::endl;
                ++_result.subLevelsCompleted;
                if (Shown<LevelCompletedScreen>()) {
                    _sim.Click("NextLevelButton");
                    _sim.Frames(1);
                }
                return true;
            }
        }
        return GiveUp("the sub-level took too long");
    }

    // True once the sub-level is over: the next bubble or the level-completed screen is shown.
    bool SubLevelEnded() {
        return WaitFor(
                   [&] {
                       return Shown<BigObjectiveBubble>() || Shown<LevelCompletedScreen>() ||
                              ButtonShown("IceCuttingButton");
                   },
                   kOutcomeTimeLimit) &&
               !ButtonShown("IceCuttingButton");
    }

    bool GiveUp(const char* why) {
        _out << "gave up: " << why << std::endl;
        return false;
    }

    // ---- One fishing attempt ----

    // Walks to a fish, cuts a hole next to it and fights the fish that bites; true when a fish
    // was landed.
    bool Attempt() {
        if (!WaitFor([&] { return ButtonShown("IceCuttingButton"); }, kOutcomeTimeLimit)) {
            return false;
        }
        Fish* target = ChooseFish();
        if (target == nullptr) {
            _sim.Wait(kSettleTime);  // every fish is busy: let them swim
            return false;
        }
        const platform::Ref<Fish> fish(target);
        if (!WalkTo(fish)) {
            return false;
        }
        _sim.Click("IceCuttingButton");
        _sim.Wait(kSettleTime);
        const glm::vec3 spot = fish ? fish->transform().Position() : PlayerPosition();
        const float radius = Varied(_style.loopRadius);
        _sim.DrawLoop(glm::vec2(spot.x, spot.z) + Miss(radius), radius, kLoopPoints);
        if (!Fishing().IsFishing() || !WaitFor([&] { return GaugeShown(); }, kBiteTimeLimit)) {
            LeaveTheHole();
            return false;
        }
        return Fight();
    }

    // Taps the gauge until it fills or empties; true for a landed fish.
    bool Fight() {
        int filled = 0;
        int emptied = 0;
        const platform::Connection onFilled =
            CatchingFishProgressBar::OnFilled.Connect([&] { ++filled; });
        const platform::Connection onEmptied =
            CatchingFishProgressBar::OnEmptied.Connect([&] { ++emptied; });
        const platform::Ref<Fish> fish = Fishing().fishOnHook;
        const std::string caught =
            fish ? platform::ToName(fish->fishColor) + " " + platform::ToName(fish->fishSize)
                 : "unknown";
        const LevelObjective& objective = Levels().GetObjective();
        const bool asked =
            fish && fish->fishSize == objective.fishSize &&
            LevelManager::EqualsFishColorWithTarget(fish->fishColor, objective.fishesColor);
        _sim.Wait(Varied(_style.reactionDelay));
        while (filled == 0 && emptied == 0 && GaugeShown()) {
            _sim.Tap(TapSpot());
            _sim.Wait(Varied(_style.tapPause));
        }
        if (filled > 0) {
            ++_result.catches;
            _result.wrongFish += asked ? 0 : 1;
            _sim.Frames(1);
            _out << "catch: a " << caught << " fish" << (asked ? "" : ", not the one asked for")
                 << " (" << Levels().CaughtFishCount() << "/" << objective.fishCount << ")"
                 << std::endl;
            return true;
        }
        ++_result.escapes;
        _out << "escape: the " << caught << " fish got away" << std::endl;
        return false;
    }

    void LeaveTheHole() {
        if (ButtonShown("ContinueFishingButton")) {
            _sim.Click("ContinueFishingButton");
        }
    }

    // ---- Walking ----

    // The nearest swimming fish the objective asks for; nullptr when there is none.
    Fish* ChooseFish() {
        const LevelObjective& objective = Levels().GetObjective();
        Fish* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const platform::Ref<Fish>& tracked : _sim.TrackedFish()) {
            Fish* fish = tracked.Get();
            if (fish == nullptr || fish->State() != FishState::Wander ||
                fish->fishSize != objective.fishSize ||
                !LevelManager::EqualsFishColorWithTarget(fish->fishColor, objective.fishesColor)) {
                continue;
            }
            const float distance = Flat(fish->transform().Position() - PlayerPosition());
            if (distance < bestDistance) {
                best = fish;
                bestDistance = distance;
            }
        }
        return best;
    }

    // Walks with the joystick until the fish is near; false when it is lost or too far.
    bool WalkTo(const platform::Ref<Fish>& fish) {
        const double begin = Time();
        const float standDistance = Varied(_style.standDistance);
        while (fish && fish->State() == FishState::Wander && Time() - begin < kWalkTimeLimit) {
            const glm::vec3 offset = fish->transform().Position() - PlayerPosition();
            if (Flat(offset) <= standDistance) {
                _sim.HoldJoystick({0.0f, 0.0f});
                _sim.Wait(kSettleTime);
                return true;
            }
            _sim.HoldJoystick(StickTowards(glm::normalize(glm::vec2(offset.x, offset.z))));
            _sim.Frames(1);
        }
        _sim.HoldJoystick({0.0f, 0.0f});
        return false;
    }

    // The stick that walks the character along `direction` (x, z on the ice).
    glm::vec2 StickTowards(glm::vec2 direction) {
        if (GameManager::Instance().gameConfig->cameraAngle == CameraAngle::Follow) {
            return direction;  // the heading follows the stick: up is +z, right is +x
        }
        // Third person: the stick turns the character and walks it forwards.
        const float heading = PlayerController::Instance().transform().EulerAngles().y;
        const float wanted = glm::degrees(std::atan2(direction.x, direction.y));
        const float turn = std::remainder(wanted - heading, 360.0f);
        constexpr float kFullTurn = 45.0f;  // [Units: degrees]
        return {std::clamp(turn / kFullTurn, -1.0f, 1.0f), std::abs(turn) < 60.0f ? 1.0f : 0.3f};
    }

    // ---- The player's spread ----

    // `value` varied by up to the style's jitter share of itself, either way.
    float Varied(float value) {
        return _style.jitter == 0.0f
                   ? value
                   : value * (1.0f + _jitter.Range(-_style.jitter, _style.jitter));
    }
    // How far a loop of `radius` misses the fish it is drawn around (x, z).
    glm::vec2 Miss(float radius) {
        return _style.jitter == 0.0f ? glm::vec2(0.0f)
                                     : _jitter.InsideUnitCircle() * (radius * _style.jitter);
    }

    // ---- Looking ----

    template <class Predicate>
    bool WaitFor(Predicate done, double seconds) {
        const double end = Time() + seconds;
        while (!done()) {
            if (Time() >= end) {
                return false;
            }
            _sim.Frames(1);
        }
        return true;
    }

    // The scene's one T, kept while it lives: the checks run every frame.
    template <class T>
    const T* Find() {
        return FindAnyComponentCached(_sim.GetEngine().GetScene(),
                                      std::get<platform::Ref<T>>(_found));
    }
    template <class T>
    bool Shown() {
        const T* component = Find<T>();
        return component != nullptr && component->gameObject().ActiveInHierarchy();
    }
    bool ButtonShown(const char* name) { return _sim.WidgetCentre(name).has_value(); }
    bool GaugeShown() {
        const auto* hud = Find<Hud>();
        return hud != nullptr && hud->catchingfishProgress &&
               hud->catchingfishProgress->ActiveInHierarchy();
    }
    LevelManager& Levels() { return LevelManager::Instance(); }
    PlayerFishing& Fishing() { return PlayerFishing::Instance(); }
    glm::vec3 PlayerPosition() { return PlayerController::Instance().transform().Position(); }
    glm::vec2 TapSpot() {
        const glm::vec2 size = _sim.GetEngine().GetDisplay().Size();
        return {size.x * kTapSpotX, size.y * kTapSpotY};
    }
    double Time() { return _sim.GetEngine().Clock().Time(); }
    static float Flat(glm::vec3 offset) { return glm::length(glm::vec2(offset.x, offset.z)); }
    static double Round(double value) { return std::round(value * 100.0) / 100.0; }

    Simulator& _sim;
    std::ostream& _out;
    PlayStyle _style;
    platform::Random _jitter;
    AutoplayResult _result;
    std::tuple<platform::Ref<BigObjectiveBubble>, platform::Ref<LevelCompletedScreen>,
               platform::Ref<TutorialScreen>, platform::Ref<Hud>>
        _found;
};

}  // namespace

AutoplayResult RunAutoplay(Simulator& simulator, int subLevels, std::ostream& out,
                           const PlayStyle& style) {
    return Player(simulator, out, style).Play(subLevels);
}
