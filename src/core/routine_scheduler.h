// Runs routines and delayed calls on the game clock. Components reach it through their own
// StartRoutine, StopRoutine and CallLater; the frame loop calls the Resume phases.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/routine.h"
#include "core/slab_allocator.h"

namespace platform {

class ErrorLog;
class GameClock;
class RoutineScheduler;

enum class RoutineWait : std::uint8_t { None, Seconds, NextFrame, PhysicsStep, EndOfFrame, Until };

// The scheduler's record of one started routine and the nested routines it waits on. Each
// nested frame's promise names the frame waiting on it, so the record keeps only the innermost
// one; what a wait needs lives in the scheduler's list of waits, and an error on its way out in
// the scheduler.
struct RoutineEntry {
    static void* operator new(std::size_t size) { return slab::Allocate(size); }
    static void operator delete(void* entry, std::size_t size) { slab::Free(entry, size); }

    // Destroys the frames from the innermost out.
    void DestroyFrames();

    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;           // cleared when the owner is destroyed
    RoutineEntry* nextOfOwner = nullptr;  // the owner's next routine, in start order
    Routine::Handle innermost;            // the frame that runs or waits; empty once finished
    std::uint32_t slot = 0;               // index in the scheduler's lists of entries and waits
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool failed = false;  // an exception left the routine; the scheduler holds it
};

class RoutineScheduler {
  public:
    RoutineScheduler(GameClock& clock, ErrorLog& errors) : _clock(clock), _errors(errors) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    GameClock& Clock() const { return _clock; }

    // ---- Routines ----
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    // Routines started and not yet finished.
    std::size_t ActiveCount() const;

    // ---- Delayed calls ----
    void CallLater(Component& owner, std::string name, float seconds);

    // ---- Frame phases ----
    // After a physics step: routines waiting for one.
    void ResumePhysicsStepWaiters();
    // After the updates: routines waiting for a frame, seconds or a condition; then due calls.
    void ResumeFrameWaiters();
    void RunDueCalls();
    // After rendering: routines waiting for the end of the frame.
    void ResumeEndOfFrameWaiters();
    // Forgets finished routines and calls of destroyed components.
    void Compact();
    // Called by the scene when a component goes: ends its routines and calls.
    void ForgetOwner(Component& owner);
    // Called by a routine that suspends: what it waits for.
    void BeginWait(RoutineEntry& entry, RoutineWait wait);
    void BeginSecondsWait(RoutineEntry& entry, double wakeTime);
    // `condition` belongs to the awaiting Until, which lives in the frame while it waits.
    void BeginUntilWait(RoutineEntry& entry, const std::function<bool()>& condition);
    // Called by a routine that an exception ends: kept until the resume that ran it logs it.
    void HoldFailure(RoutineEntry& entry, std::exception_ptr error);

  private:
    void Resume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    // What a suspended routine waits for. Kept apart from the entries, in one dense list, so
    // that the frame phases find the few routines due without reading every entry.
    struct WaitState {
        union {
            double wakeTime = 0.0;                   // for Seconds
            const std::function<bool()>* condition;  // for Until
        };
        // The low 32 bits of the frame, or physics step, in which the wait began. Counts only
        // grow, so equal bits mean the wait began in this one (a wait of exactly 2^32 frames
        // would go on one frame longer).
        std::uint32_t stamp = 0;
        RoutineWait wait = RoutineWait::None;  // None while running or finished
    };
    WaitState& BeginWaitState(RoutineEntry& entry, RoutineWait wait);
    bool IsDue(const WaitState& state);
    // Adds the entry at the end of its owner's routines, or takes it out of them.
    static void LinkToOwner(RoutineEntry& entry);
    static void UnlinkFromOwner(RoutineEntry& entry);
    RoutineEntry* FindEntry(RoutineHandle handle) const;

    GameClock& _clock;
    ErrorLog& _errors;
    std::vector<std::unique_ptr<RoutineEntry>> _entries;  // start order, so by growing id
    std::vector<WaitState> _waits;                        // same order as _entries
    bool _hasFinished = false;    // some entry finished since the last Compact
    std::exception_ptr _failure;  // of the routine being resumed, until Resume logs it
    std::uint64_t _lastId = 0;

    struct DelayedCall {
        Ref<Component> owner;
        std::string name;
        double dueTime;
        long frame;  // frame in which it was scheduled
        std::uint64_t sequence;
    };
    std::vector<DelayedCall> _calls;
    std::uint64_t _lastSequence = 0;
};

}  // namespace platform
