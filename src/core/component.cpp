/*
 * Keeps a component's rarely used state in one tagged word and passes its activation and routine
 * requests on to the scene and the routine scheduler. The word starts at 0, can hold a lone
 * routine record or a lone move wake, and is promoted to an extras block once it must hold more.
 * Promotion goes one way: the block stays until the component is destroyed. Scene and engine are
 * reached through the game object, so calls that need them require an attached component.
 */
#include "core/component.h"

#include "core/engine_core.h"

namespace platform {

// The word carries one tag at a time, so at most one of these deletes finds an object. A lone
// routine record is not freed here.
Component::~Component() {
    delete ExtrasIfMade();
    delete Tagged<MoveWake>(kMoveWakeTag);
}

Component::Extras* Component::ExtrasIfMade() const {
    return Tagged<Extras>(0);
}

Component::Extras& Component::TheExtras() {
    if (Extras* extras = ExtrasIfMade()) {
        return *extras;
    }
    // The old word stays readable until the assignment at the end, so a lone routine or wake is
    // carried over before its tag is lost.
    auto* extras = new Extras(*this);
    extras->firstRoutine = Tagged<RoutineEntry>(kRoutineTag);
    if (MoveWake* wake = Tagged<MoveWake>(kMoveWakeTag)) {
        if (wake->Watching()) {  // the wake only ever watches the component's own transform
            // The block's wake is a different object from the lone one, so it has to be registered
            // itself.
            transform().Watch(extras->moveWake);
        }
        delete wake;
    }
    _extras = reinterpret_cast<std::uintptr_t>(extras);
    return *extras;
}

Component::MoveWake& Component::TheMoveWake() {
    if (_extras == 0) {
        auto* wake = new MoveWake(*this);
        _extras = reinterpret_cast<std::uintptr_t>(wake) | kMoveWakeTag;
        return *wake;
    }
    if (MoveWake* wake = Tagged<MoveWake>(kMoveWakeTag)) {
        return *wake;
    }
    // Also reached when the word holds a lone routine, which TheExtras moves into the block.
    return TheExtras().moveWake;
}

RoutineEntry* Component::FirstRoutine() const {
    if (RoutineEntry* entry = Tagged<RoutineEntry>(kRoutineTag)) {
        return entry;
    }
    const Extras* extras = ExtrasIfMade();
    return extras != nullptr ? extras->firstRoutine : nullptr;
}

void Component::SetFirstRoutine(RoutineEntry* entry) {
    if (Extras* extras = ExtrasIfMade()) {
        extras->firstRoutine = entry;
    } else if (Tagged<MoveWake>(kMoveWakeTag) == nullptr) {
        // A null entry returns the word to 0, so it can next take either a routine or a wake.
        _extras = entry != nullptr ? reinterpret_cast<std::uintptr_t>(entry) | kRoutineTag : 0;
    } else if (entry != nullptr) {
        // A lone wake fills the word, so a first routine forces the promotion; a null entry needs
        // none, as no routine is held in this state.
        TheExtras().firstRoutine = entry;
    }
}

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene& Component::scene() const {
    return _gameObject->scene();
}
Engine& Component::engine() const {
    return scene().engine();
}

EngineCore& Component::engineCore() const {
    return scene().engineCore();
}

void Component::MarkUpdatesReadTransform() {
    _updatesReadTransform = true;
}

void Component::SetUpdatesPaused(bool paused) {
    if (_updatesPaused != paused) {
        _updatesPaused = paused;
        scene().RefreshHookEntries(*this);
    }
}

void Component::SleepUntilMoved() {
    MoveWake& wake = TheMoveWake();
    // Paused before the watch is set, so that a wake-up from then on finds a pause to end.
    SetUpdatesPaused(true);
    transform().Watch(wake);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored first, because Synchronize receives only the component and no new value.
    _enabled = enabled;
    scene().Synchronize(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy()) {
        engineCore().Errors().Log("cannot start a routine on '" + _gameObject->Name() +
                                  "': the object is inactive");
        return {};
    }
    return engineCore().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    engineCore().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    engineCore().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return engineCore().Routines().IsRunning(handle);
}

std::function<void()>* Component::FindOperation(std::string_view name) {
    const Extras* extras = ExtrasIfMade();
    if (extras == nullptr || extras->operations == nullptr) {
        return nullptr;
    }
    for (auto& [operationName, operation] : *extras->operations) {
        if (operationName == name) {
            return &operation;
        }
    }
    return nullptr;
}

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    // Registering a name again replaces its function, which keeps names unique in the list.
    if (auto* found = FindOperation(name)) {
        *found = std::move(operation);
        return;
    }
    auto& operations = TheExtras().operations;
    if (operations == nullptr) {
        operations = std::make_unique<Operations>();
    }
    operations->emplace_back(std::move(name), std::move(operation));
}

void Component::CallLater(std::string_view name, float seconds) {
    if (FindOperation(name) == nullptr) {
        engineCore().Errors().Log("cannot call '" + std::string(name) + "' later on '" +
                                  _gameObject->Name() + "': no operation of that name");
        return;
    }
    // Only the name is handed over, so an operation registered again before the delay ends is the
    // one that runs.
    engineCore().Routines().CallLater(*this, std::string(name), seconds);
}

bool Component::InvokeOperation(std::string_view name) {
    const auto* found = FindOperation(name);
    if (found == nullptr) {
        return false;
    }
    // Copy: the operation may register operations and move the list.
    const auto call = *found;
    call();
    return true;
}

}  // namespace platform
