// The animator component: plays an authored AnimationController on its object (parameters,
// current state, transitions, state behaviours) and moves the object by the current state's root
// motion. The rules of a frame are written at the end of animation_controller.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "animation/animation_controller.h"
#include "core/asset.h"
#include "core/component.h"
#include "core/shared_copy.h"

namespace platform {

class GameClock;

struct AnimationGraph;
struct ResolvedState;
struct ResolvedTransition;

class Animator : public Component {
  public:
    // The id of a parameter name, for the id overloads below; compute it once.
    static constexpr int ParameterId(std::string_view name) { return AnimationParameterId(name); }

    ~Animator() override;

    // ---- Controller ----
    const Asset<AnimationController>& Controller() const;
    // Takes a snapshot of the controller (later edits of the record do not reach the animator):
    // parameters return to their defaults and the default state is entered on the next update. An
    // empty asset stops playing. Bad content throws EngineError naming the controller, the field
    // and what was expected; the animator then keeps what it had.
    void SetController(Asset<AnimationController> controller);

    // ---- Parameters ----
    // An unknown name or id, or a parameter of the other kind, is logged once per id and animator
    // and ignored: setters change nothing, getters return 0 or false.
    float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(ParameterId(name), name); }
    bool GetBool(int id) const { return GetBool(id, {}); }
    void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }

    // ---- Playback ----
    // Multiplier of state time and root motion; 0 holds the animation still. [Limit: >= 0;
    // negative values are taken as 0]
    float Speed() const { return _binding->speed; }
    void SetSpeed(float speed);
    // The state playing (the default state before the first update); an empty name without a
    // controller.
    AnimatorStateInfo CurrentStateInfo() const;

  protected:
    void OnUpdate() override;

  private:
    // Index of the parameter `id` when it exists with `kind`; otherwise logs once and returns
    // nothing. `name` is used in the message when known.
    std::optional<std::size_t> FindParameter(int id, AnimationParameterKind kind,
                                             std::string_view name) const;
    float GetFloat(int id, std::string_view name) const;
    void SetFloat(int id, float value, std::string_view name);
    bool GetBool(int id, std::string_view name) const;
    void SetBool(int id, bool value, std::string_view name);

    // Moves the object by `state`'s root motion (the current state's, which has some).
    void ApplyRootMotion(const ResolvedState& state, float scaledDelta);
    // The first transition out of the current state that holds, if any.
    const ResolvedTransition* FindTransition() const;
    bool Holds(const ResolvedTransition& transition) const;
    // Moves to `target` at time 0, then runs the exit and enter callbacks.
    void Fire(std::size_t target);
    // Runs the behaviours of `state` at callback boundaries; stops early when a callback gives the
    // animator another controller.
    void NotifyBehaviours(std::size_t state, float normalizedTime, bool entering);
    AnimatorStateInfo StateInfo(std::size_t state, float normalizedTime) const;
    float NormalizedTime() const;

    // Everything an animator plays by except its time in the state: the controller asset with
    // its resolved graph, the engine's clock, the speed, the current state and the parameter
    // values. Animators playing alike share one copy (a field of fish holds one per species and
    // pace), and a change gives the animator the copy of its new value.
    struct Binding {
        Asset<AnimationController> controller;
        std::shared_ptr<const AnimationGraph> graph;  // null without a controller
        const GameClock* clock = nullptr;             // the engine's, with a controller
        float speed = 1.0f;
        std::uint32_t state = 0;    // current state's index
        bool enterPending = false;  // the default state is still to be entered
        // One per parameter of the graph, booleans as 0 or 1.
        std::vector<float> values;

        friend bool operator==(const Binding&, const Binding&) = default;
    };
    bool HasController() const { return _binding->graph != nullptr; }
    const AnimationGraph& Graph() const { return *_binding->graph; }
    // Gives the animator the shared copy of its binding as `change` leaves it.
    template <class Change>
    void ChangeBinding(Change change) {
        Binding binding = *_binding;
        change(binding);
        if (!(binding == *_binding)) {
            _binding.Set(binding);
        }
    }
    // Sets parameter `index` to `value`, copying the binding only when it changes.
    void SetParameterValue(std::size_t index, float value);
    // Runs behaviour callbacks; true when one of them gave this animator a controller.
    template <class Callbacks>
    bool ControllerReplacedBy(Callbacks callbacks);

    // What the frame reads comes first. Never empty. Callbacks that may replace the controller
    // keep its graph alive themselves (NotifyBehaviours).
    SharedCopy<Binding> _binding{Binding{}};
    double _stateTime = 0.0;  // scaled time in the state [Units: seconds]
};

}  // namespace platform
