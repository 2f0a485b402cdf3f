/*
 * Drives a fish as a state machine whose behaviour lives in coroutines. SetState is the hub: it
 * cancels whatever the fish was doing and launches the routine of the new state, and the routines
 * call it in turn when they decide what comes next. Trigger callbacks record whether the hook is
 * in sight and move the fish between wandering and approaching, while the catch gauge decides how
 * a held hook ends. Fish influence each other through PlayerFishing's IsFishOnHook and the
 * class-wide FishCaught event. Start must run first, because it records the parent and height that
 * the other routines return to.
 */
#include "fish/fish.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "game_manager/game_manager.h"
#include "levels/level_manager.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "player/player_hook.h"
#include "render_model/skinned_mesh_renderer.h"
#include "ui/hud.h"

using platform::NextFrame;
using platform::NextPhysicsStep;
using platform::Routine;
using platform::Run;
using platform::Seconds;
using platform::Until;

namespace {

constexpr const char* kHookTag = "Hook";

// Looked up at each call and dereferenced unchecked, so the game manager and its gameConfig must
// exist before a fish's routines run.
const GameConfig& Config() {
    return *GameManager::Instance().gameConfig;
}

// Draws the next wander target around `placement` into `target`, starts the look that way and
// returns the wait for it. Kept out of the routine, whose frame holds only the target across its
// waits.
Seconds StartWanderLook(platform::Transform& placement, platform::Engine& engine,
                        glm::vec3& target) {
    platform::Random& random = engine.Rng();
    const glm::vec2 u = random.InsideUnitCircle();
    // The circle's y becomes world z, so the target keeps the fish's own height. With a wander
    // distance of 4, a draw of (0.5, -0.5) puts the target 2 along x and -2 along z.
    target = placement.Position() + glm::vec3(u.x, 0.0f, u.y) * Config().fishWanderDistance;
    const float duration = random.Range(Fish::kWanderLookMin, Fish::kWanderLookMax);
    engine.Tweens().LookAt(placement, target, duration);
    return {duration};
}

}  // namespace

// ---- Species and tint -------------------------------------------------------------------------

void Fish::SetData(platform::Asset<FishData> species) {
    // The species has to be stored before the tint, which reads it back through Data(); it must
    // not be empty.
    ChangeTraits([&](Traits& traits) { traits.data = std::move(species); });
    renderer->SetTint(Data()->Color);
}

void Fish::InitializeColor(glm::vec4 color) {
    ChangeTraits([&](Traits& traits) { traits.rgbColor = color; });
    if (auto* body = gameObject().GetComponentInChildren<platform::SkinnedMeshRenderer>()) {
        body->SetTint(color);
    }
    outline->SetHiddenColor(color);
    // OnUpdate switches the outline only when the player crosses kPlayerReach, so it stays off
    // until the next crossing.
    outline->SetEnabled(false);
}

// ---- Catch gauge ------------------------------------------------------------------------------

void Fish::OnCatchGaugeFilled() {
    if (_state != FishState::EatHook) {
        return;
    }
    // The state changes before the event is raised, so handlers already see a captured fish. A
    // gauge signal that arrives after the fish has left EatHook is dropped by the test above.
    SetState(FishState::Captured);
    FishCaptured.Raise(*this);
}

void Fish::OnCatchGaugeEmpty() {
    if (_state != FishState::EatHook) {
        return;
    }
    SetState(FishState::Flee);
    FishRanAway.Raise(*this);
}

void Fish::OnFishCaught(Fish& fish) {
    // The fish that raises FishCaught is itself subscribed, so without the identity test it would
    // flee from its own catch.
    if (&fish != this && _hasHookInSight) {
        SetState(FishState::Flee);
    }
}

// ---- State ------------------------------------------------------------------------------------

void Fish::SetState(FishState state, bool force) {
    if (!force && state == _state) {
        return;
    }
    // This also stops the routine that is calling SetState, so a routine must not rely on resuming
    // from a co_await after that call.
    StopAllRoutines();
    _state = state;
    switch (state) {
        case FishState::Wander:
            StartRoutine(Wander());
            break;
        case FishState::GoToHook:
            StartRoutine(GoToHook());
            break;
        case FishState::Flee:
            StartRoutine(Flee());
            break;
        case FishState::EatHook:
            StartRoutine(EatHook());
            break;
        case FishState::Captured:
            StartRoutine(Captured());
            break;
        case FishState::FightBack:
            break;  // no routine: only the per-frame update runs
    }
}

// ---- Hooks ------------------------------------------------------------------------------------

void Fish::OnStart() {
    const std::string missing = MissingParts();
    if (!missing.empty()) {
        engine().Errors().Log("fish '" + gameObject().Name() + "' lacks template parts (" +
                              missing + "); it stays still");
        // Returning without launching Start matters as much as the disabling: Start uses these
        // parts unchecked.
        SetEnabled(false);
        return;
    }
    StartRoutine(Start());
}

void Fish::OnUpdate() {
    // An agent that is switched off, as on the line, means Still whatever the measured speed. With
    // the agent on, 0.1 gives Slow and exactly 0.2 gives Normal. Because _pace begins as Unset,
    // the first update always sets the animator's speed.
    Pace pace = Pace::Still;
    if (agent->Enabled()) {
        const bool slow = glm::length(velocity->Velocity()) < kSlowSwimSpeed;
        pace = slow ? Pace::Slow : Pace::Normal;
    }
    if (pace != _pace) {
        animator->SetSpeed(pace == Pace::Still  ? 0.0f
                           : pace == Pace::Slow ? kSlowAnimationRate
                                                : kAnimationRate);
        _pace = pace;
    }

    // Through gameObject(), whose transform() is inline.
    const glm::vec3 player = PlayerController::Instance().gameObject().transform().Position();
    const bool inReach = glm::distance(gameObject().transform().Position(), player) <= kPlayerReach;
    if (inReach != _wasInPlayerReachLastFrame) {
        outline->SetEnabled(inReach);
    }
    _wasInPlayerReachLastFrame = inReach;
}

void Fish::OnDestroy() {
    // Exchanging leaves an empty token behind, so the same subscription is never handed back
    // twice.
    FishCaught.Unsubscribe(std::exchange(_fishCaught, {}));
}

void Fish::OnTriggerEnter(platform::Collider& other) {
    if (_state == FishState::Captured || PlayerFishing::Instance().IsFishOnHook ||
        !other.gameObject().CompareTag(kHookTag)) {
        return;
    }
    // Recorded before the state test, so a fish that is fleeing, for instance, still knows the
    // hook is near. Entries made while a fish is on the hook return earlier and are not recorded.
    _hasHookInSight = true;
    if (_state != FishState::Wander) {
        return;
    }
    const LevelObjective& objective = LevelManager::Instance().GetObjective();
    // Size and colour must both match for the certain approach; a match in only one of them falls
    // through to the draw below.
    if (objective.fishSize == fishSize &&
        LevelManager::EqualsFishColorWithTarget(fishColor, objective.fishesColor)) {
        SetState(FishState::GoToHook);
        return;
    }
    if (engine().Rng().Range(0, kHookChanceDraws) == 0) {
        SetState(FishState::GoToHook);
    }
}

void Fish::OnTriggerExit(platform::Collider& other) {
    if (_state == FishState::Captured || !other.gameObject().CompareTag(kHookTag)) {
        return;
    }
    _hasHookInSight = false;
    // A hook switched off (the player has left the hole) has not moved away: a fish on its way
    // keeps going, and flees at the end of its wait.
    if (_state == FishState::GoToHook && other.IsActiveAndEnabled()) {
        SetState(FishState::Wander);
    }
}

// ---- Routines ---------------------------------------------------------------------------------

Routine Fish::Start() {
    ChangeTraits([this](Traits& traits) { traits.defaultParent = transform().Parent(); });
    exclamationMark->SetActive(false);
    co_await NextPhysicsStep();
    agent->SetEnabled(true);
    agent->SetSpeed(Config().fishSpeed);
    // Must be recorded before SetState, since Wander begins with a tween to this height.
    _defaultY = transform().Position().y;
    outline->SetVisibleColor(glm::vec4(0.0f));
    // Forced because _state already starts as Wander; an unforced call would return early and no
    // wander routine would begin.
    SetState(FishState::Wander, true);
    // A handle, not `this`: a destroyed fish is never called back, even within a raise.
    _fishCaught = FishCaught.Subscribe([self = platform::Ref<Fish>(this)](Fish& fish) {
        if (Fish* alive = self.Get()) {
            alive->OnFishCaught(fish);
        }
    });
}

Routine Fish::Wander() {
    ResetParent();
    // ResetY's steps, inline: the routine every fish keeps running holds no nested routine.
    StartResetY();
    co_await NextFrame();
    co_await platform::EndOfFrame();
    // The swimming routines set the agent and its speed themselves, so they don't depend on the
    // state the fish came from.
    agent->SetEnabled(true);
    agent->SetSpeed(Config().fishSpeed);
    exclamationMark->SetActive(false);
    while (true) {
        glm::vec3 target;
        co_await StartWanderLook(transform(), engine(), target);
        transform().LookAt(target);
        agent->SetDestination(target);
        // The wait counts from setting the destination, not from arrival, so swimming time is part
        // of it. An idle time of 3 gives a new target after 3 to 5 seconds, plus the look.
        co_await Seconds{Config().fishIdleTime + engine().Rng().Range(0.0f, kWanderIdleExtraMax)};
    }
}

Routine Fish::GoToHook() {
    ResetParent();
    co_await Run(ResetY());
    agent->SetEnabled(true);
    agent->SetSpeed(Config().fishSpeed);
    // The hook's position is read once, so the fish does not follow a hook that moves later;
    // OnTriggerExit handles one that leaves its volume.
    agent->SetDestination(PlayerHook::Instance().GetHook().transform().Position());
    co_await Until{[this] { return agent->RemainingDistance() <= agent->Radius(); }};
    const glm::vec3 wait = Config().fishEatHookTimeRange;
    // Only x and y of the range are used, as minimum and maximum: (1, 3, 0) waits between 1 and 3
    // seconds.
    co_await Seconds{engine().Rng().Range(wait.x, wait.y)};
    // The player has left this hole when the continue-fishing button is hidden or the hook is out
    // of sight (switched off, and thrown into another hole since, if at all).
    if (PlayerFishing::Instance().IsFishOnHook || !_hasHookInSight ||
        !Hud::Instance().IsFishingXButtonActive()) {
        SetState(FishState::Flee);
    } else {
        SetState(FishState::EatHook);
    }
}

Routine Fish::EatHook() {
    // Test and claim in one step: two fish never both take the hook.
    PlayerFishing& fishing = PlayerFishing::Instance();
    if (fishing.IsFishOnHook) {
        SetState(FishState::Flee);
        co_return;
    }
    // Has to come before the first co_await, during which another fish's routine could run and
    // pass the same test.
    fishing.FishOnHook();
    ResetParent();
    co_await Run(ResetY());

    // Off before the tweens start, so that the agent and the tweens don't both move the fish.
    agent->SetEnabled(false);
    platform::GameObject& hook = PlayerHook::Instance().GetHook();
    platform::TweenManager& tweens = engine().Tweens();
    tweens.Sequence({TurnTowards(hook, kTurnDuration),
                     tweens.MoveTo(transform(), hook.transform().Position(), kMoveToHookDuration)});
    co_await NextFrame();

    HangFromLine();
    co_await NextFrame();

    if (!Hud::Instance().IsFishingXButtonActive()) {
        // The player left the hole while the fish was taking the hook: it lets go instead of
        // hanging from a hook whose pole is about to be hidden.
        SetState(FishState::Flee);
        co_return;
    }
    // The routine ends here but the state remains EatHook, which is what lets OnCatchGaugeFilled
    // and OnCatchGaugeEmpty act later.
    FishCaught.Raise(*this);
}

Routine Fish::Captured() {
    outline->SetEnabled(false);
    HangFromLine();
    co_await NextFrame();
    co_await Seconds{kCapturedShowDuration};
    engine().Tweens().ScaleTo(transform(), glm::vec3(0.0f), kShrinkDuration);
    co_await NextFrame();
    // The delay outlasts the shrink, so the fish is gone from view before it is destroyed: shown
    // until about 1.4 s, shrunk by 1.9 s, destroyed at about 2.4 s.
    scene().Destroy(gameObject(), kCapturedDestroyDelay);
}

Routine Fish::Flee() {
    // A fish fleeing from EatHook may still hang under the caught-fish anchor, so it is detached
    // before its height and course are set.
    ResetParent();
    co_await Run(ResetY());
    agent->SetEnabled(true);
    // The target lies behind the fish: at the origin facing (0, 0, 1) with a flee distance of 6,
    // it is (0, 0, -6). The flight ends after kFleeDuration, whether or not the fish gets there.
    agent->SetDestination(transform().Position() -
                          transform().Forward() * Config().fishFleeDistance);
    agent->SetSpeed(Config().fishSpeed * Config().fishFleeSpeedMultiplier);
    co_await Seconds{kFleeDuration};
    agent->SetSpeed(Config().fishSpeed);
    SetState(FishState::Wander);
}

// Waits for frames, not for the tween. At 60 frames per second the caller continues while most of
// the 0.1 s height tween is still to run.
Routine Fish::ResetY() {
    StartResetY();
    co_await NextFrame();
    co_await platform::EndOfFrame();
}

// ---- Helpers ----------------------------------------------------------------------------------

void Fish::StartResetY() {
    engine().Tweens().MoveHeightTo(transform(), _defaultY, kResetYDuration);
}

void Fish::ResetParent() {
    platform::Transform* parent = _traits->defaultParent.Get();
    if (transform().Parent() != parent) {
        transform().SetParent(parent, true);
    }
}

platform::TweenHandle Fish::TurnTowards(platform::GameObject& target, float duration) {
    const glm::vec3 direction = target.transform().Position() - transform().Position();
    // Only the turn about the vertical is kept. For a direction of (1, -2, 0), the drop of 2 would
    // pitch the fish downwards, and taking y alone discards that.
    const float heading = platform::EulerFromQuat(platform::LookRotation(direction)).y;
    return engine().Tweens().RotateTo(transform(), glm::vec3(0.0f, heading, 0.0f), duration);
}

void Fish::HangFromLine() {
    animator->SetEnabled(false);
    agent->SetEnabled(false);
    // Keeping the world placement leaves the fish where it is at the moment of attachment; the
    // local tweens below then ease it to the anchor instead of making it jump.
    transform().SetParent(&PlayerHook::Instance().GetCaughtFishParent().transform(), true);
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    // The search covers the sensing trigger too, so a hanging fish no longer senses hooks.
    for (platform::Collider* collider :
         gameObject().GetComponentsInChildren<platform::Collider>()) {
        collider->SetEnabled(false);
    }
    platform::TweenManager& tweens = engine().Tweens();
    tweens.RotateLocalTo(transform(), glm::vec3(0.0f), kHangDuration);
    tweens.MoveLocalTo(transform(), glm::vec3(0.0f), kHangDuration);
}

std::string Fish::MissingParts() const {
    std::string missing;
    auto check = [&](bool present, const char* name) {
        if (!present) {
            // The separator goes in front of each name but the first, so a fish without velocity
            // and agent yields "velocity, agent".
            missing += missing.empty() ? name : std::string(", ") + name;
        }
    };
    check(static_cast<bool>(exclamationMark), "exclamationMark");
    check(static_cast<bool>(velocity), "velocity");
    check(static_cast<bool>(animator), "animator");
    check(static_cast<bool>(renderer), "renderer");
    check(static_cast<bool>(rb), "rb");
    check(static_cast<bool>(agent), "agent");
    check(static_cast<bool>(outline), "outline");
    return missing;
}
