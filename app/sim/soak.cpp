#include "soak.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/invariant_number.h"
#include "core/random.h"
#include "fish/fish.h"
#include "scenario_runner.h"
#include "simulator.h"
#include "soak_rules.h"

namespace {

// ---- How the random player plays ----
// Buttons it presses when they are shown.
constexpr std::array<std::string_view, 5> kButtons = {"IceCuttingButton", "ContinueFishingButton",
                                                      "NextLevelButton", "RestartLevelButton",
                                                      "ParametersButton"};
// Longest pause between two actions. [Units: frames]
constexpr int kMaxPauseFrames = 90;
// Most points of a drawn shape, and its largest radius. [Units: points, screen pixels]
constexpr int kMaxShapePoints = 40;
constexpr float kMaxShapeRadius = 450.0f;
// Radius of the smallest loops drawn. [Units: screen pixels]
constexpr float kTinyShapeRadius = 2.0f;
// One restart in this many actions.
constexpr int kActionsPerRestart = 400;

class RandomPlayer {
  public:
    RandomPlayer(Simulator& simulator, std::uint64_t seed) : _sim(simulator), _random(seed) {}

    // One action, then a pause of a few frames.
    void Act() {
        switch (_random.Range(0, 10)) {
            case 0:
                Tap();
                break;
            case 1:
                Drag();
                break;
            case 2:
            case 3:
                DrawShape();
                break;
            case 4:
                LoopAroundAFish();
                break;
            case 5:
            case 6:
                PressAButton();
                break;
            case 7:
                _sim.HoldJoystick(_random.Range(0, 3) == 0 ? glm::vec2(0.0f)
                                                           : glm::vec2(_random.Range(-1.0f, 1.0f),
                                                                       _random.Range(-1.0f, 1.0f)));
                break;
            case 8:
                TapTheGauge();
                break;
            default:
                if (_random.Range(0, kActionsPerRestart / 10) == 0) {
                    _sim.Restart();
                    ++_restarts;
                }
                break;
        }
        _sim.Frames(_random.Range(1, kMaxPauseFrames + 1));
    }

    int Restarts() const { return _restarts; }

  private:
    glm::vec2 Screen() const {
        return {static_cast<float>(_sim.Options().screenWidth),
                static_cast<float>(_sim.Options().screenHeight)};
    }

    glm::vec2 AnyPixel() {
        const glm::vec2 screen = Screen();
        return {_random.Range(0.0f, screen.x), _random.Range(0.0f, screen.y)};
    }

    void Tap() { _sim.Tap(AnyPixel()); }

    void Drag() {
        glm::vec2 at = AnyPixel();
        _sim.Press(at);
        for (int moves = _random.Range(1, 20); moves > 0; --moves) {
            at += glm::vec2(_random.Range(-80.0f, 80.0f), _random.Range(-80.0f, 80.0f));
            _sim.Move(at);
        }
        _sim.Release(at);
    }

    // A closed or nearly closed path around a random centre: each point at its own radius and a
    // jittered angle, so that shapes cross themselves, fold back or shrink to a few pixels.
    void DrawShape() {
        const glm::vec2 centre = AnyPixel();
        const float radius =
            _random.Range(0, 4) == 0 ? kTinyShapeRadius : _random.Range(5.0f, kMaxShapeRadius);
        const int points = _random.Range(3, kMaxShapePoints + 1);
        const float jitter = _random.Range(0.0f, 3.0f);  // in steps between points
        std::vector<glm::vec2> path;
        for (int i = 0; i < points; ++i) {
            const float step = glm::two_pi<float>() / static_cast<float>(points);
            const float angle = step * (static_cast<float>(i) + _random.Range(-jitter, jitter));
            const float r = radius * _random.Range(0.2f, 1.5f);
            path.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
        if (_random.Range(0, 4) != 0) {
            path.push_back(path.front());
        }
        _sim.Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            _sim.Move(path[i]);
        }
        _sim.Release(path.back());
    }

    // A loop on the ice around a swimming fish, of a random size, as a player aiming at it.
    void LoopAroundAFish() {
        std::vector<const Fish*> alive;
        for (const auto& fish : _sim.TrackedFish()) {
            if (fish) {
                alive.push_back(&*fish);
            }
        }
        if (alive.empty()) {
            return;
        }
        const glm::vec3 at =
            alive[static_cast<std::size_t>(_random.Range(0, static_cast<int>(alive.size())))]
                ->transform()
                .Position();
        try {
            _sim.DrawLoop({at.x, at.z}, _random.Range(0.05f, 2.0f), _random.Range(3, 30));
        } catch (const SimulatorError&) {
            // No main camera this frame (a scene being reloaded): nothing to draw through.
        }
    }

    void PressAButton() {
        const std::string_view name =
            kButtons[static_cast<std::size_t>(_random.Range(0, static_cast<int>(kButtons.size())))];
        if (_sim.WidgetCentre(name)) {
            _sim.Click(name);
        }
    }

    // A burst of taps in the middle of the screen, where the catch gauge is tapped.
    void TapTheGauge() {
        const glm::vec2 middle = Screen() * 0.5f;
        for (int taps = _random.Range(3, 25); taps > 0; --taps) {
            _sim.Tap(middle);
            _sim.Frames(_random.Range(1, 12));
        }
    }

    Simulator& _sim;
    platform::Random _random;
    int _restarts = 0;
};

}  // namespace

int RunSoak(Simulator& simulator, double seconds, std::uint64_t seed, std::ostream& out) {
    SoakRules rules(simulator);
    simulator.OnFrameDone([&rules] { rules.Check(); });
    RandomPlayer player(simulator, seed);
    try {
        if (!simulator.Started()) {
            simulator.Start();
        }
        while (rules.GameTime() < seconds) {
            player.Act();
        }
    } catch (const SoakRuleBroken& broken) {
        simulator.OnFrameDone(nullptr);
        out << "soak: seed " << seed << ", frame " << rules.Frames()
            << ": rule broken: " << broken.what() << std::endl;
        return kExitFailure;
    }
    simulator.OnFrameDone(nullptr);
    out << "soak: seed " << seed << ", " << platform::FormatFloat(static_cast<float>(seconds))
        << " s of game time in " << rules.Frames() << " frames, " << player.Restarts()
        << " restarts, at most " << rules.MostObjects() << " objects: every rule held" << std::endl;
    return kExitDone;
}
