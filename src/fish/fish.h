// A fish under the ice: wanders over the navigation mesh, senses the hook with its trigger
// volume, swims to it when the objective asks for its kind (otherwise one time in five), takes
// it if it is free, hangs from the line until the catch gauge decides, and is captured or flees.
// Shows an outline in its tint while the player character is near.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "animation/animator.h"
#include "core/asset.h"
#include "core/component.h"
#include "core/event.h"
#include "core/game_object.h"
#include "core/routine.h"
#include "core/shared_copy.h"
#include "fish/fish_data.h"
#include "fish/fish_state.h"
#include "fish/transform_velocity.h"
#include "levels/level_enums.h"
#include "navigation/nav_mesh_agent.h"
#include "physics/collider.h"
#include "physics/rigidbody.h"
#include "render_model/outline.h"
#include "render_model/renderer.h"
#include "tween/tween.h"

class Fish : public platform::Component {
  public:
    Fish() : _traits(Traits{}) {
        ++_madeCount;
        MarkUpdatesReadTransform();
    }

    // Fish made so far in this process. A fish joins a lake only by being made in it, so code
    // that keeps track of a lake's fish needs to look for new ones only after this has grown.
    static std::uint64_t MadeCount() { return _madeCount; }

    // ---- Tuning ----
    // Distance to the player character within which the outline shows. [Units: world units]
    static constexpr float kPlayerReach = 10.0f;
    // Below this speed the swimming animation plays at half rate. [Units: world units/s]
    static constexpr float kSlowSwimSpeed = 0.2f;
    // Animation rates: slow swimming, normal swimming. [Units: factor]
    static constexpr float kSlowAnimationRate = 0.5f;
    static constexpr float kAnimationRate = 1.0f;
    // A fish that does not match the objective goes to the hook on a draw of 0 from
    // [0, kHookChanceDraws), once per entry of the hook. [Units: draws]
    static constexpr int kHookChanceDraws = 5;
    // Durations of the routines' tweens and waits. [Units: seconds]
    static constexpr float kResetYDuration = 0.1f;
    static constexpr float kTurnDuration = 0.25f;
    static constexpr float kMoveToHookDuration = 0.25f;
    static constexpr float kHangDuration = 0.5f;
    static constexpr float kWanderLookMin = 0.4f;
    static constexpr float kWanderLookMax = 0.7f;
    static constexpr float kWanderIdleExtraMax = 2.0f;
    static constexpr float kFleeDuration = 2.0f;
    // A landed fish is shown on the line, then shrinks away, both within the player's cheer,
    // whose end removes it.
    static constexpr float kCapturedShowDuration = 1.4f;
    static constexpr float kShrinkDuration = 0.5f;
    static constexpr float kCapturedDestroyDelay = 1.0f;

    // ---- Class-wide events; handlers get the fish concerned, in subscription order ----
    // A fish has taken the hook and hangs from the line.
    static inline platform::Event<Fish&> FishCaught;
    // The catch gauge emptied while the fish held the hook: it flees.
    static inline platform::Event<Fish&> FishRanAway;
    // The catch gauge filled while the fish held the hook: it is landed.
    static inline platform::Event<Fish&> FishCaptured;

    // ---- Fields, in their authored order ----
    // Fixed per fish template; picks the tint. Read by the objective checks.
    FishColor fishColor = FishColor::Blue;
    // Overwritten by the spawner with the size class it draws. Read by the objective checks.
    FishSize fishSize = FishSize::Small;

  private:
    // The animator's rate as the fish last set it (only the fish sets it).
    enum class Pace : std::uint8_t { Unset, Still, Slow, Normal };

    static inline std::uint64_t _madeCount = 0;
    // What the per-frame update reads comes first, in the lines the update dispatch asks for;
    // the small fields are packed together.
    bool _wasInPlayerReachLastFrame = false;
    Pace _pace = Pace::Unset;
    bool _hasHookInSight = false;  // the hook, switched on, is inside the trigger volume
    FishState _state = FishState::Wander;
    float _defaultY = 0.0f;  // swimming height, recorded at start [Units: world units]

  public:
    // Parts, set in the fish template.
    platform::Ref<TransformVelocity> velocity;  // paces the swimming animation
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::NavMeshAgent> agent;
    platform::Ref<platform::Outline> outline;
    platform::Ref<platform::GameObject> exclamationMark;  // marker above the fish
    platform::Ref<platform::Renderer> renderer;           // the body; gets its own tinted material
    platform::Ref<platform::Rigidbody> rb;

  private:
    // What a fish shares with the fish of its species, tint and home: one copy per distinct
    // value, and a change gives the fish the copy of its new value.
    struct Traits {
        platform::Asset<FishData> data;
        glm::vec4 rgbColor{1.0f};
        platform::Ref<platform::Transform> defaultParent;  // recorded at start; empty: a root

        friend bool operator==(const Traits&, const Traits&) = default;
    };
    // Gives the fish the shared copy of its traits as `change` leaves them.
    template <class Change>
    void ChangeTraits(Change change) {
        Traits traits = *_traits;
        change(traits);
        _traits.Set(traits);
    }

    platform::SharedCopy<Traits> _traits;
    // Subscription to FishCaught, from the end of the start routine to OnDestroy. A token, not a
    // Connection: the class-wide event outlives every fish.
    platform::EventToken _fishCaught;

  public:
    // ---- Species and tint; set by the spawner before the fish starts ----
    const platform::Asset<FishData>& Data() const { return _traits->data; }
    // Stores the species and gives the body renderer its own material in the species' colour
    // (Renderer::SetTint: shared by the bodies coloured alike).
    void SetData(platform::Asset<FishData> species);
    // Tints the first skinned body (Renderer::SetTint) and the outline's hidden colour, and
    // switches the outline off.
    void InitializeColor(glm::vec4 color);
    // The tint given by InitializeColor. [Units: RGBA] [Limit: 0 to 1 each]
    glm::vec4 FishRGBColor() const { return _traits->rgbColor; }

    // ---- Catch gauge; called by the fishing flow on the fish that holds the hook ----
    // In EatHook: captured, then FishCaptured. Otherwise nothing.
    void OnCatchGaugeFilled();
    // In EatHook: flees, then FishRanAway. Otherwise nothing.
    void OnCatchGaugeEmpty();

    // Handler of FishCaught: another fish took the hook; flee if this one has it in sight.
    void OnFishCaught(Fish& fish);

    // ---- State ----
    FishState State() const { return _state; }
    bool HasHookInSight() const { return _hasHookInSight; }
    float DefaultY() const { return _defaultY; }
    // The only way the state changes: stops every routine of the fish (tweens run on) and starts
    // the new state's routine. The same state again does nothing unless forced.
    void SetState(FishState state, bool force = false);

  protected:
    // A fish without its template parts logs which are missing and stays still.
    void OnStart() override;
    // Animation rate from the swimming speed; outline on and off as the player comes and goes.
    void OnUpdate() override;
    void OnDestroy() override;
    // Sensing and losing the hook (the object tagged "Hook"). A fish on its way to a hook that
    // moves out of its volume wanders again; one whose hook is switched off (the player has left
    // the hole) waits out its time and then flees.
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    // ---- Routines ----
    // Records parent and height after the first physics step, wanders, listens for catches.
    platform::Routine Start();
    platform::Routine Wander();
    platform::Routine GoToHook();
    platform::Routine EatHook();
    platform::Routine Flee();
    platform::Routine Captured();
    // Back to the swimming height over 0.1 s (StartResetY); ends about one frame later, at the end
    // of the next frame.
    platform::Routine ResetY();

    // ---- Helpers ----
    // Starts the tween of ResetY.
    void StartResetY();
    // Back under the object the fish was created under, keeping the world placement.
    void ResetParent();
    // Starts a turn to face `target` about the vertical axis only; pitch and roll end at 0.
    platform::TweenHandle TurnTowards(platform::GameObject& target, float duration = kTurnDuration);
    // Hangs the fish at the caught-fish anchor: animation and agent off, body kinematic without
    // gravity, every collider off, local placement eased to zero.
    void HangFromLine();
    // The names of template parts that are missing; empty when the fish is complete.
    std::string MissingParts() const;
};
