// Tweens on the game clock: moves, height changes, rotations, scales, look-ats and sequences of
// transforms, kept in a pool and advanced once a frame in the tween phase by the scaled frame
// time. Engine::Tweens() reaches the engine's manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <glm/vec3.hpp>

#include "tween/tween.h"
#include "tween/tween_pool.h"

namespace platform {

class ErrorLog;

// How tweens behave:
// - A tween reads its start value when it is created and first moves at the next tween phase
//   (the same frame when created before it). Every tween eases out quadratically.
// - The update that reaches the duration sets exactly the end value; a duration <= 0 jumps to
//   the end at the next update.
// - A tween runs on by itself: stopping routines or deactivating objects does not stop it. Only
//   Kill, its end, or the destruction of its target (it then ends silently) stops it.
// - Tweens are applied in the order they were started, so on a property that several tweens
//   drive, the one started last wins each frame.
class TweenManager {
  public:
    // Errors thrown by completion callbacks go to `errors`.
    explicit TweenManager(ErrorLog& errors) : _errors(errors) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // ---- Starting tweens ---- (durations: [Units: seconds])
    // World position to `position`.
    TweenHandle MoveTo(Transform& target, glm::vec3 position, float duration);
    // Local position to `position`.
    TweenHandle MoveLocalTo(Transform& target, glm::vec3 position, float duration);
    // World height (y) to `height`; x and z are left to whatever else moves them.
    TweenHandle MoveHeightTo(Transform& target, float height, float duration);
    // World rotation to Euler angles in degrees, each angle by its smallest turn.
    TweenHandle RotateTo(Transform& target, glm::vec3 degrees, float duration);
    // Local rotation to Euler angles in degrees, each angle by its smallest turn.
    TweenHandle RotateLocalTo(Transform& target, glm::vec3 degrees, float duration);
    // Local scale to `scale`.
    TweenHandle ScaleTo(Transform& target, glm::vec3 scale, float duration);
    // World rotation to face `point` as seen from the target's position now, no axis locked.
    TweenHandle LookAt(Transform& target, glm::vec3 point, float duration);
    // A sequence holding running tweens, all inserted at its time 0: they run together and the
    // sequence ends when the last of them ends. Throws EmptyReferenceError for a tween that is
    // no longer active, EngineError for one already in a sequence.
    TweenHandle Sequence(std::initializer_list<TweenHandle> members);

    // ---- Controlling tweens ----
    // True from the start until the tween ends or is killed.
    bool IsActive(TweenHandle tween) const;
    // Stops the tween where it is, without its completion callback; a sequence stops its members.
    // Does nothing for a tween that is no longer active.
    void Kill(TweenHandle tween);
    // Runs `callback` once, at the update where the tween completes, unless `listener` has been
    // destroyed by then. Killed tweens and tweens whose target was destroyed do not complete.
    // Replaces an earlier callback. Throws EmptyReferenceError for a tween no longer active.
    void OnComplete(TweenHandle tween, Object& listener, std::function<void()> callback);
    // Tweens and sequences that are active.
    std::size_t ActiveCount() const;

    // ---- Frame phase ----
    // Advances every active tween by `deltaTime` scaled seconds. Tweens started meanwhile (by a
    // completion callback) first move at the next update.
    void Update(float deltaTime);

  private:
    TweenHandle Start(TweenKind kind, Transform& target, glm::vec3 end, float duration);
    // A fresh active record in a free slot, appended to the start order.
    TweenHandle Allocate(TweenKind kind);
    void Advance(std::uint32_t index, float deltaTime);
    // Ends the record; runs its callback when it completed.
    void End(std::uint32_t index, bool completed);
    // Takes an ending member out of its sequence's count.
    void LeaveSequence(TweenHandle member);
    // Frees the slots of ended records and drops them from the start order.
    void Compact();
    Tween* Find(TweenHandle tween);
    const Tween* Find(TweenHandle tween) const;

    // A completion callback, run while `listener` is alive.
    struct Completion {
        TweenHandle tween;
        std::function<void()> callback;
        Ref<Object> listener;
    };

    // A running tween in a running sequence.
    struct Membership {
        TweenHandle member;
        TweenHandle sequence;
    };

    ErrorLog& _errors;
    TweenPool _pool;
    std::vector<Completion> _completions;  // of active tweens, in no order
    std::vector<Membership> _memberships;  // in no order
    // Slots of _pool ready for reuse, as a list through their records, the last freed first.
    static constexpr std::uint32_t kNoFreeSlot = UINT32_MAX;
    std::uint32_t _firstFree = kNoFreeSlot;
    std::vector<std::uint32_t> _order;  // slots of started records, in start order
};

}  // namespace platform
