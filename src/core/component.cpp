#include "core/component.h"

#include <algorithm>

#include "core/engine_core.h"

namespace platform {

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
    const auto found = std::find_if(_operations.begin(), _operations.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (found != _operations.end()) {
        found->second = std::move(operation);
    } else {
        _operations.emplace_back(std::move(name), std::move(operation));
    }
}

void Component::CallLater(std::string_view name, float seconds) {
    const bool known = std::any_of(_operations.begin(), _operations.end(),
                                   [&](const auto& entry) { return entry.first == name; });
    if (!known) {
        engineCore().Errors().Log("cannot call '" + std::string(name) + "' later on '" +
                                  _gameObject->Name() + "': no operation of that name");
        return;
    }
    engineCore().Routines().CallLater(*this, std::string(name), seconds);
}

bool Component::InvokeOperation(std::string_view name) {
    for (const auto& [operationName, operation] : _operations) {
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
