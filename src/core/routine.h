// Routines: C++20 coroutines that belong to a component and resume on later frames.
//
//   Routine Fish::Wander() {
//       co_await NextPhysicsStep();
//       co_await Seconds(idle);
//       co_await Until([this] { return Arrived(); });
//       co_await Run(ResetY());   // a nested routine; stopping the outer one stops it too
//   }
//
// Starting a routine (Component::StartRoutine) runs it at once up to its first wait. A routine
// that stops itself (directly or by stopping all routines of its component) runs on to its next
// wait and is never resumed again. An exception escaping a routine ends it and goes to the error
// log. Waits may only be awaited inside a Routine.
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

#include "core/slab_allocator.h"

namespace platform {

class RoutineScheduler;
struct RoutineEntry;

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;  // the scheduler record running this stack
        Handle parent;                  // the routine waiting on this nested one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from the slabs that hold the objects running them.
        static void* operator new(std::size_t size) { return slab::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { slab::Free(frame, size); }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

  private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// ---- Waits -------------------------------------------------------------------------------

// Resume after this many seconds of game time, at the earliest on the next frame.
struct Seconds {
    float duration;  // [Units: seconds]
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resume on the next frame, after the per-frame updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resume after the next fixed physics step.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resume at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Go on at once when the condition holds; otherwise test it once per frame until it does.
struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Run a nested routine to its end; it starts at once.
struct Run {
    explicit Run(Routine nested) : routine(std::move(nested)) {}
    Routine routine;
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

}  // namespace platform
