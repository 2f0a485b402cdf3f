/*
 * Ties coroutine suspension to the scheduler. Each wait finds its entry through the promise and
 * registers there what it waits for, while Run and the final awaiter move `innermost` down and up
 * the stack of nested routines. A promise needs its `entry` before its body runs: the scheduler
 * sets it for the outermost routine, Run for nested ones.
 */
#include "core/routine.h"

#include "core/game_clock.h"
#include "core/routine_scheduler.h"

namespace platform {

namespace {
RoutineEntry& EntryOf(Routine::Handle handle) {
    return *handle.promise().entry;
}

void BeginWait(Routine::Handle handle, RoutineWait wait) {
    RoutineEntry& entry = EntryOf(handle);
    entry.scheduler->BeginWait(entry, wait);
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    entry->scheduler->HoldFailure(*entry, std::current_exception());
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    RoutineEntry& entry = *promise.entry;
    if (entry.failed || !promise.parent) {
        // The outermost routine ended, or an error ends the whole stack: the scheduler cleans up.
        entry.finished = true;
        return std::noop_coroutine();
    }
    // A nested routine ended: drop its frame and go on with the routine that waited on it.
    const Handle parent = promise.parent;
    entry.innermost = parent;
    // The promise lives in this frame, so `parent` had to be copied out before.
    handle.destroy();
    return parent;
}

void Seconds::await_suspend(Routine::Handle handle) const {
    RoutineEntry& entry = EntryOf(handle);
    entry.scheduler->BeginSecondsWait(entry, entry.scheduler->Clock().Time() + duration);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    BeginWait(handle, RoutineWait::NextFrame);
}

void NextPhysicsStep::await_suspend(Routine::Handle handle) const {
    BeginWait(handle, RoutineWait::PhysicsStep);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
    BeginWait(handle, RoutineWait::EndOfFrame);
}

void Until::await_suspend(Routine::Handle handle) const {
    RoutineEntry& entry = EntryOf(handle);
    // The scheduler keeps a pointer to `condition`, which lasts as long as the suspended frame
    // holding this awaiter.
    entry.scheduler->BeginUntilWait(entry, condition);
}

std::coroutine_handle<> Run::await_suspend(Routine::Handle handle) {
    // Taking the handle out keeps the Routine's destructor from destroying the frame a second
    // time.
    Routine::Handle nested = routine.Release();
    RoutineEntry& entry = EntryOf(handle);
    nested.promise().entry = &entry;
    nested.promise().parent = handle;
    entry.innermost = nested;
    return nested;
}

void RoutineEntry::DestroyFrames() {
    while (innermost) {
        // Read before the frame goes, since the link is stored inside it. The loop leaves
        // `innermost` empty, so a repeated call does nothing.
        const Routine::Handle parent = innermost.promise().parent;
        innermost.destroy();
        innermost = parent;
    }
}

}  // namespace platform
