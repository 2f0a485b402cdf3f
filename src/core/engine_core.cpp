/*
 * Owns the loaded scene and the services, and makes one engine at a time reachable through a
 * global pointer. A scene change is either requested and carried out later in the frame, or done
 * at once; both end in LoadSceneImmediately.
 */
#include "core/engine_core.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/errors.h"

namespace platform {

namespace {
EngineCore* g_current = nullptr;
}

EngineCore::EngineCore(Engine& engine, std::uint64_t randomSeed, bool echoErrors)
    : _engine(engine), _random(randomSeed), _routines(_clock, _errors) {
    // Throwing here leaves the running engine's pointer untouched, as the destructor does not run
    // for a failed construction.
    if (g_current != nullptr) {
        throw EngineError("only one engine may run at a time");
    }
    _errors.SetEcho(echoErrors);
    _scene = std::make_unique<Scene>(*this, -1);
    g_current = this;
}

EngineCore::~EngineCore() {
    ShutDown();
}

EngineCore& EngineCore::Current() {
    if (g_current == nullptr) {
        throw EmptyReferenceError("no engine is running");
    }
    return *g_current;
}

void EngineCore::ShutDown() {
    // The scene goes first, while services and Current() still work for its destroy hooks. A
    // second call finds nothing left to do.
    if (_scene) {
        _scene->Clear();
        _scene.reset();
    }
    _ownedServices.clear();
    if (g_current == this) {
        g_current = nullptr;
    }
}

void EngineCore::AddService(FrameService& service) {
    _services.push_back(&service);
}

void EngineCore::RemoveService(FrameService& service) {
    std::erase(_services, &service);
}

// ---- Scenes -------------------------------------------------------------------------------

void EngineCore::RegisterScene(int buildIndex, SceneBuilder builder) {
    _sceneBuilders[buildIndex] = std::move(builder);
}

void EngineCore::LoadScene(int buildIndex) {
    if (!_sceneBuilders.contains(buildIndex)) {
        _errors.Log("cannot load scene " + std::to_string(buildIndex) + ": no such build index");
        return;
    }
    // A later request in the same frame replaces this one; an unknown index leaves it standing.
    _requestedScene = buildIndex;
}

void EngineCore::LoadSceneImmediately(int buildIndex) {
    // Looked up before anything is cleared, so an unknown index leaves the old scene intact.
    const auto builder = _sceneBuilders.find(buildIndex);
    if (builder == _sceneBuilders.end()) {
        throw IndexOutOfRangeError("no scene at build index " + std::to_string(buildIndex));
    }
    // Every object of the old scene goes, hooks and all.
    _scene->Clear();
    _routines.Compact();
    _scene = std::make_unique<Scene>(*this, buildIndex);
    Scene::BuildScope scope(*_scene);
    Guard("building scene", [&] { builder->second(*_scene); });
}

void EngineCore::RunRequestedSceneLoad() {
    // The request is emptied before loading, so one made by hooks during the load is kept for the
    // next run.
    if (const auto requested = std::exchange(_requestedScene, std::nullopt)) {
        LoadSceneImmediately(*requested);
    }
}

}  // namespace platform
