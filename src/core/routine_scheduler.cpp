#include "core/routine_scheduler.h"

#include <algorithm>

#include "core/error_log.h"
#include "core/game_clock.h"
#include "core/game_object.h"
#include "core/gentle_growth.h"

namespace platform {

namespace {
// Game-time tolerance for due times, so that summed frame times meet round delays.
constexpr double kDueTolerance = 1e-5;

// A list that compaction leaves under half full (by more than this many entries) gives the rest
// back: when every routine of a field restarts at once, old and new are there together for a
// frame. [Units: entries]
constexpr std::size_t kSpareEntries = 64;

template <class T>
void GiveBackSpareRoom(std::vector<T>& list) {
    if (list.capacity() > 2 * list.size() + kSpareEntries) {
        list.shrink_to_fit();
    }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        entry->DestroyFrames();
    }
}

// ---- Routines -----------------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto created = std::make_unique<RoutineEntry>();
    RoutineEntry& entry = *created;
    entry.id = ++_lastId;
    entry.scheduler = this;
    entry.owner = &owner;
    entry.slot = static_cast<std::uint32_t>(_entries.size());
    entry.innermost = routine.Release();
    entry.innermost.promise().entry = &entry;
    LinkToOwner(entry);
    AppendGrowingGently(_entries, std::move(created));
    AppendGrowingGently(_waits, WaitState{});
    Resume(entry);
    return RoutineHandle{entry.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineEntry* entry = FindEntry(handle)) {
        entry->stopped = true;
        if (!entry->running) {
            Finish(*entry);
        }
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    // The routines started before this call, in start order. Finish takes an entry out of the
    // list but keeps its link, and records live until Compact, so the walk goes on from one that
    // destroying frames finished meanwhile; routines those destructors start are not stopped.
    const std::uint64_t lastBefore = _lastId;
    RoutineEntry* entry = owner.FirstRoutine();
    while (entry != nullptr && entry->id <= lastBefore) {
        RoutineEntry* const next = entry->nextOfOwner;
        if (!entry->finished) {
            entry->stopped = true;
            if (!entry->running) {
                Finish(*entry);
            }
        }
        entry = next;
    }
}

void RoutineScheduler::ForgetOwner(Component& owner) {
    StopAll(owner);
    for (RoutineEntry* entry = owner.FirstRoutine(); entry != nullptr;) {
        RoutineEntry* const next = std::exchange(entry->nextOfOwner, nullptr);
        entry->owner = nullptr;  // still running: it finishes once it suspends
        entry = next;
    }
    owner.SetFirstRoutine(nullptr);
    std::erase_if(_calls, [&](const DelayedCall& call) { return call.owner.Get() == &owner; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineEntry* entry = FindEntry(handle);
    return entry != nullptr && !entry->finished && !entry->stopped;
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const auto& e) { return !e->finished; }));
}

RoutineEntry* RoutineScheduler::FindEntry(RoutineHandle handle) const {
    // Ids grow with each start and compaction keeps the start order: the entries are sorted.
    const auto found =
        std::lower_bound(_entries.begin(), _entries.end(), handle.id,
                         [](const auto& entry, std::uint64_t id) { return entry->id < id; });
    return found != _entries.end() && (*found)->id == handle.id && !(*found)->finished
               ? found->get()
               : nullptr;
}

RoutineScheduler::WaitState& RoutineScheduler::BeginWaitState(RoutineEntry& entry,
                                                              RoutineWait wait) {
    WaitState& state = _waits[entry.slot];
    state.wait = wait;
    state.stamp = static_cast<std::uint32_t>(
        wait == RoutineWait::PhysicsStep ? _clock.PhysicsStepCount() : _clock.FrameCount());
    return state;
}

void RoutineScheduler::BeginWait(RoutineEntry& entry, RoutineWait wait) {
    BeginWaitState(entry, wait);
}

void RoutineScheduler::BeginSecondsWait(RoutineEntry& entry, double wakeTime) {
    BeginWaitState(entry, RoutineWait::Seconds).wakeTime = wakeTime;
}

void RoutineScheduler::BeginUntilWait(RoutineEntry& entry, const std::function<bool()>& condition) {
    BeginWaitState(entry, RoutineWait::Until).condition = &condition;
}

void RoutineScheduler::HoldFailure(RoutineEntry& entry, std::exception_ptr error) {
    entry.failed = true;
    _failure = std::move(error);
}

void RoutineScheduler::LinkToOwner(RoutineEntry& entry) {
    RoutineEntry* last = entry.owner->FirstRoutine();
    if (last == nullptr) {
        entry.owner->SetFirstRoutine(&entry);
        return;
    }
    while (last->nextOfOwner != nullptr) {
        last = last->nextOfOwner;
    }
    last->nextOfOwner = &entry;
}

void RoutineScheduler::UnlinkFromOwner(RoutineEntry& entry) {
    // The entry keeps its own link: a walk that stands on it goes on (see StopAll).
    Component& owner = *entry.owner;
    RoutineEntry* previous = owner.FirstRoutine();
    if (previous == &entry) {
        owner.SetFirstRoutine(entry.nextOfOwner);
        return;
    }
    while (previous->nextOfOwner != &entry) {
        previous = previous->nextOfOwner;
    }
    previous->nextOfOwner = entry.nextOfOwner;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    _waits[entry.slot].wait = RoutineWait::None;
    entry.running = true;
    entry.innermost.resume();
    entry.running = false;
    if (entry.failed) {
        const std::string where = entry.owner != nullptr
                                      ? "routine of '" + entry.owner->gameObject().Name() + "'"
                                      : std::string("routine");
        _errors.LogException(where, std::exchange(_failure, nullptr));
        entry.failed = false;
        entry.finished = true;
    }
    if (entry.finished || entry.stopped) {
        Finish(entry);
    }
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    // The wait goes first: an Until's condition lives in the frames.
    _waits[entry.slot].wait = RoutineWait::None;
    entry.DestroyFrames();
    entry.finished = true;
    _hasFinished = true;
    if (entry.owner != nullptr) {
        UnlinkFromOwner(entry);
        entry.owner = nullptr;
    }
}

bool RoutineScheduler::IsDue(const WaitState& state) {
    // A waiting routine is neither running nor finished.
    if (state.stamp == static_cast<std::uint32_t>(_clock.FrameCount())) {
        return false;
    }
    switch (state.wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            return _clock.Time() + kDueTolerance >= state.wakeTime;
        case RoutineWait::Until:
            return (*state.condition)();
        default:
            return false;
    }
}

// ---- Frame phases -------------------------------------------------------------------------

void RoutineScheduler::ResumePhysicsStepWaiters() {
    const long step = _clock.PhysicsStepCount();
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        const WaitState& state = _waits[i];
        if (state.wait == RoutineWait::PhysicsStep &&
            state.stamp != static_cast<std::uint32_t>(step)) {
            Resume(*_entries[i]);
        }
    }
}

void RoutineScheduler::ResumeFrameWaiters() {
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        const WaitState& state = _waits[i];
        if (state.wait != RoutineWait::NextFrame && state.wait != RoutineWait::Seconds &&
            state.wait != RoutineWait::Until) {
            continue;
        }
        RoutineEntry& entry = *_entries[i];
        bool due = false;
        try {
            due = IsDue(state);
        } catch (...) {
            // A failing condition ends its routine like an error inside the routine.
            _errors.LogException("condition of a routine", std::current_exception());
            Finish(entry);
            continue;
        }
        if (due) {
            Resume(entry);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrameWaiters() {
    // Only routines that were waiting when this phase began: a routine that waits for the end
    // of the frame again goes on at the end of the next one.
    std::vector<RoutineEntry*> waiting;
    for (std::size_t i = 0; i < _waits.size(); ++i) {
        if (_waits[i].wait == RoutineWait::EndOfFrame) {
            waiting.push_back(_entries[i].get());
        }
    }
    for (RoutineEntry* entry : waiting) {
        if (!entry->finished && !entry->running &&
            _waits[entry->slot].wait == RoutineWait::EndOfFrame) {
            Resume(*entry);
        }
    }
}

void RoutineScheduler::Compact() {
    if (!_hasFinished) {
        return;
    }
    _hasFinished = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        RoutineEntry& entry = *_entries[i];
        if (entry.finished && !entry.running) {
            continue;
        }
        if (kept != i) {
            entry.slot = static_cast<std::uint32_t>(kept);
            _waits[kept] = _waits[i];
            _entries[kept] = std::move(_entries[i]);
        }
        ++kept;
    }
    _entries.resize(kept);
    _waits.resize(kept);
    GiveBackSpareRoom(_entries);
    GiveBackSpareRoom(_waits);
}

// ---- Delayed calls ------------------------------------------------------------------------

void RoutineScheduler::CallLater(Component& owner, std::string name, float seconds) {
    _calls.push_back(DelayedCall{Ref<Component>(&owner), std::move(name), _clock.Time() + seconds,
                                 _clock.FrameCount(), ++_lastSequence});
}

void RoutineScheduler::RunDueCalls() {
    const double now = _clock.Time();
    const long frame = _clock.FrameCount();
    std::vector<DelayedCall> due;
    std::erase_if(_calls, [&](DelayedCall& call) {
        if (!call.owner) {
            return true;
        }
        if (call.frame >= frame || call.dueTime > now + kDueTolerance) {
            return false;
        }
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    for (const auto& call : due) {
        Component* owner = call.owner.Get();
        if (owner == nullptr) {
            continue;
        }
        try {
            owner->InvokeOperation(call.name);
        } catch (...) {
            _errors.LogException(call.name + " of '" + owner->gameObject().Name() + "'",
                                 std::current_exception());
        }
    }
}

}  // namespace platform
