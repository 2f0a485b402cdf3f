/*
 * Runs tweens from a pool of reusable records. Allocate takes a slot and appends it to the start
 * order, Update advances the slots in that order, End marks a record inactive, and Compact returns
 * its slot to the free list after the loop. A handle finds its tween only while the record is
 * active with the same generation, which tells an ended tween from the slot's next user. Callbacks
 * and sequence memberships sit in side lists, and the flags in each record must agree with them.
 */
#include "tween/tween_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/error_log.h"
#include "core/errors.h"

namespace platform {

// ---- Starting tweens ----------------------------------------------------------------------

TweenHandle TweenManager::MoveTo(Transform& target, glm::vec3 position, float duration) {
    return Start(TweenKind::Position, target, position, duration);
}

TweenHandle TweenManager::MoveLocalTo(Transform& target, glm::vec3 position, float duration) {
    return Start(TweenKind::LocalPosition, target, position, duration);
}

TweenHandle TweenManager::MoveHeightTo(Transform& target, float height, float duration) {
    // The height travels as y, the component that the Height kind reads.
    return Start(TweenKind::Height, target, glm::vec3(0.0f, height, 0.0f), duration);
}

TweenHandle TweenManager::RotateTo(Transform& target, glm::vec3 degrees, float duration) {
    return Start(TweenKind::Rotation, target, degrees, duration);
}

TweenHandle TweenManager::RotateLocalTo(Transform& target, glm::vec3 degrees, float duration) {
    return Start(TweenKind::LocalRotation, target, degrees, duration);
}

TweenHandle TweenManager::ScaleTo(Transform& target, glm::vec3 scale, float duration) {
    return Start(TweenKind::Scale, target, scale, duration);
}

TweenHandle TweenManager::LookAt(Transform& target, glm::vec3 point, float duration) {
    return Start(TweenKind::LookAt, target, point, duration);
}

TweenHandle TweenManager::Sequence(std::initializer_list<TweenHandle> members) {
    // All members are checked before anything is allocated or marked, so a throw leaves no
    // half-built sequence behind.
    for (const TweenHandle member : members) {
        const Tween* tween = Find(member);
        if (tween == nullptr) {
            throw EmptyReferenceError("cannot put an ended or killed tween into a sequence");
        }
        if (tween->inSequence) {
            throw EngineError("cannot put a tween into two sequences");
        }
    }
    const TweenHandle sequence = Allocate(TweenKind::Sequence);
    _pool[sequence.index].runningMembers = 0;
    for (const TweenHandle member : members) {
        Tween& tween = _pool[member.index];
        if (!tween.inSequence) {  // a member listed twice counts once
            tween.inSequence = true;
            _memberships.push_back({member, sequence});
            ++_pool[sequence.index].runningMembers;
        }
    }
    return sequence;
}

TweenHandle TweenManager::Start(TweenKind kind, Transform& target, glm::vec3 end, float duration) {
    const TweenHandle handle = Allocate(kind);
    Tween& tween = _pool[handle.index];
    tween.target = target;
    tween.duration = duration;
    BeginTween(tween, target, end);
    return handle;
}

TweenHandle TweenManager::Allocate(TweenKind kind) {
    std::uint32_t index = 0;
    if (_firstFree == kNoFreeSlot) {
        index = static_cast<std::uint32_t>(_pool.size());
        _pool.Grow();
    } else {
        index = _firstFree;
        _firstFree = _pool[index].nextFree;
    }
    Tween& tween = _pool[index];
    // Taken before the record is cleared, since clearing resets it too. The result runs from 1 to
    // kGenerations - 1 and skips 0: 0 gives 1, 5 gives 6, and 16777215 gives 0 + 1 = 1.
    const std::uint32_t generation = tween.generation % (Tween::kGenerations - 1) + 1;
    tween = Tween{};
    tween.generation = generation;
    tween.active = true;
    tween.kind = kind;
    _order.push_back(index);
    return TweenHandle{index, generation};
}

// ---- Controlling tweens -------------------------------------------------------------------

const Tween* TweenManager::Find(TweenHandle tween) const {
    if (tween.index >= _pool.size()) {
        return nullptr;
    }
    const Tween& found = _pool[tween.index];
    // A default handle names slot 0 but fails here, because active records have a generation of at
    // least 1.
    return found.active && found.generation == tween.generation ? &found : nullptr;
}

Tween* TweenManager::Find(TweenHandle tween) {
    return const_cast<Tween*>(std::as_const(*this).Find(tween));
}

bool TweenManager::IsActive(TweenHandle tween) const {
    return Find(tween) != nullptr;
}

void TweenManager::Kill(TweenHandle tween) {
    const Tween* found = Find(tween);
    if (found == nullptr) {
        return;
    }
    const bool isSequence = found->kind == TweenKind::Sequence;
    End(tween.index, false);
    if (isSequence) {
        // Killing a member removes its entry from _memberships, so the handles are gathered before
        // the first Kill. A member that is itself a sequence stops its own members in turn.
        std::vector<TweenHandle> members;
        for (const Membership& membership : _memberships) {
            if (membership.sequence == tween) {
                members.push_back(membership.member);
            }
        }
        for (const TweenHandle member : members) {
            Kill(member);
        }
    }
}

void TweenManager::OnComplete(TweenHandle tween, Object& listener, std::function<void()> callback) {
    Tween* found = Find(tween);
    if (found == nullptr) {
        throw EmptyReferenceError("cannot set the completion callback of an ended or killed tween");
    }
    if (found->hasCompletion) {
        // Keeps at most one entry per tween, which End relies on when it takes out a single one.
        std::erase_if(_completions, [&](const Completion& entry) { return entry.tween == tween; });
    }
    found->hasCompletion = true;
    _completions.push_back({tween, std::move(callback), Ref<Object>(listener)});
}

// The size of _order would be too high: it still includes records that ended since the last
// Compact.
std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        _order.begin(), _order.end(), [&](std::uint32_t index) { return _pool[index].active; }));
}

// ---- Frame phase --------------------------------------------------------------------------

void TweenManager::Update(float deltaTime) {
    // Tweens started by callbacks during this update are appended and wait for the next one.
    const std::size_t started = _order.size();
    // Goes by index because a callback that starts a tween can make _order reallocate.
    for (std::size_t i = 0; i < started; ++i) {
        Advance(_order[i], deltaTime);
    }
    // Slots are freed only here. Freed inside the loop, a slot could go to a new tween while its
    // old place in _order remained, and would then be listed twice.
    Compact();
}

void TweenManager::Advance(std::uint32_t index, float deltaTime) {
    Tween& tween = _pool[index];
    // A killed record stays in _order until the next Compact.
    if (!tween.active) {
        return;
    }
    if (tween.kind == TweenKind::Sequence) {
        // Members come earlier in the start order, so the last one has already ended this update.
        if (tween.runningMembers == 0) {
            // A sequence made from an empty list also ends here, at its first update.
            End(index, true);
        }
        return;
    }
    Transform* target = tween.target.Get();
    if (target == nullptr) {
        End(index, false);
        return;
    }
    tween.elapsed += deltaTime;
    // Written so that a duration <= 0 (or not a number) counts as reached.
    const bool reached = !(tween.elapsed < tween.duration);
    // A tween of 2 seconds that has run 0.5 gets progress 0.25. A duration of 0 takes the first
    // branch and is not divided by.
    ApplyTween(tween, *target, reached ? 1.0f : tween.elapsed / tween.duration);
    if (reached) {
        End(index, true);
    }
}

void TweenManager::End(std::uint32_t index, bool completed) {
    Tween& tween = _pool[index];
    // Cleared before the callback runs, so the callback already sees this tween as ended and a
    // Kill on it does nothing.
    tween.active = false;
    tween.target = nullptr;
    const TweenHandle handle{index, tween.generation};
    const bool inSequence = tween.inSequence;
    const bool hasCompletion = tween.hasCompletion;
    tween.inSequence = false;
    tween.hasCompletion = false;
    if (inSequence) {
        // Happens for killed members too; otherwise the sequence would wait for them forever.
        LeaveSequence(handle);
    }
    if (!hasCompletion) {
        return;
    }
    // The flag vouches for an entry, so the search result is used without a check for the end of
    // the list.
    const auto entry = std::find_if(_completions.begin(), _completions.end(),
                                    [&](const Completion& c) { return c.tween == handle; });
    // Taken out of the list first: the callback may start tweens and set their callbacks.
    std::iter_swap(entry, _completions.end() - 1);
    Completion completion = std::move(_completions.back());
    _completions.pop_back();
    // The entry is already gone at this point, so a killed tween leaves no callback behind.
    if (!completed || !completion.callback || completion.listener == nullptr) {
        return;
    }
    // An exception is logged and goes no further, so the remaining tweens still advance and
    // Compact still runs.
    try {
        completion.callback();
    } catch (...) {
        _errors.LogException("tween completion callback", std::current_exception());
    }
}

void TweenManager::LeaveSequence(TweenHandle member) {
    const auto membership =
        std::find_if(_memberships.begin(), _memberships.end(),
                     [&](const Membership& entry) { return entry.member == member; });
    // Not found when Kill has ended the sequence before its members; then only the entry is left
    // to remove.
    if (Tween* sequence = Find(membership->sequence)) {
        --sequence->runningMembers;
    }
    std::iter_swap(membership, _memberships.end() - 1);
    _memberships.pop_back();
}

// Shifts the active slots forward in place and so keeps the start order: 4, 2, 7 with 2 ended
// becomes 4, 7. The write position never passes the read position, so no unread index is lost.
void TweenManager::Compact() {
    std::size_t kept = 0;
    for (const std::uint32_t index : _order) {
        if (_pool[index].active) {
            _order[kept++] = index;
        } else {
            // The slot becomes the head of the free list and its record stores the old head: with
            // 5 as head, freeing 2 makes _firstFree 2 and the record's nextFree 5.
            _pool[index].nextFree = std::exchange(_firstFree, index);
        }
    }
    _order.resize(kept);
}

}  // namespace platform
