#include "core/component.h"

#include <algorithm>

#include "core/engine_core.h"

namespace platform {

Component::Extras& Component::TheExtras() {
    if (_extras == nullptr) {
        _extras = std::make_unique<Extras>(*this);
    }
    return *_extras;
}

const std::vector<RoutineEntry*>& Component::Routines() const {
    static const std::vector<RoutineEntry*> kNone;
    return _extras != nullptr ? _extras->routines : kNone;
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

void Component::SetUpdatesPaused(bool paused) {
    if (_updatesPaused != paused) {
        _updatesPaused = paused;
        scene().RefreshCallable(*this);
    }
}

void Component::SleepUntilMoved() {
    Extras& extras = TheExtras();
    SetUpdatesPaused(true);
    transform().Watch(extras.moveWake);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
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

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    auto& operations = TheExtras().operations;
    const auto found = std::find_if(operations.begin(), operations.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (found != operations.end()) {
        found->second = std::move(operation);
    } else {
        operations.emplace_back(std::move(name), std::move(operation));
    }
}

void Component::CallLater(std::string_view name, float seconds) {
    const bool known =
        _extras != nullptr && std::any_of(_extras->operations.begin(), _extras->operations.end(),
                                          [&](const auto& entry) { return entry.first == name; });
    if (!known) {
        engineCore().Errors().Log("cannot call '" + std::string(name) + "' later on '" +
                                  _gameObject->Name() + "': no operation of that name");
        return;
    }
    engineCore().Routines().CallLater(*this, std::string(name), seconds);
}

bool Component::InvokeOperation(std::string_view name) {
    if (_extras == nullptr) {
        return false;
    }
    for (const auto& [operationName, operation] : _extras->operations) {
        if (operationName == name) {
            // Copy: the operation may register operations and move the list.
            const auto call = operation;
            call();
            return true;
        }
    }
    return false;
}

}  // namespace platform
