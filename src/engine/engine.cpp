#include "engine/engine.h"

#include <algorithm>

#include "physics/physics_world.h"
#include "storage/memory_key_value_store.h"
#include "storage/session_key_value_store.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options)
    : _random(options.randomSeed), _routines(_clock, _errors), _tweens(_errors) {
    if (g_current != nullptr) {
        throw EngineError("only one engine may run at a time");
    }
    _errors.SetEcho(options.echoErrors);
    if (options.saveFile) {
        _database = std::make_unique<SqliteDatabase>(*options.saveFile, _errors);
        try {
            _store = std::make_unique<SessionKeyValueStore>(*_database, _errors);
        } catch (const StorageError& error) {
            _database->ReportFailure(
                _errors, std::string(error.what()) + "; progress is kept in memory this session");
            _store = std::make_unique<MemoryKeyValueStore>();
        }
    } else {
        _database = std::make_unique<SqliteDatabase>();
        _store = std::make_unique<MemoryKeyValueStore>();
    }
    _scene = std::make_unique<Scene>(*this, -1);
    g_current = this;
}

Engine::~Engine() {
    _scene->Clear();
    _scene.reset();
    _ownedServices.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (g_current == nullptr) {
        throw EmptyReferenceError("no engine is running");
    }
    return *g_current;
}

PhysicsWorld& Engine::Physics() {
    return Service<PhysicsWorld>();
}

void Engine::AddService(FrameService& service) {
    _services.push_back(&service);
}

void Engine::RemoveService(FrameService& service) {
    std::erase(_services, &service);
}

// ---- Scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) {
    _sceneBuilders[buildIndex] = std::move(builder);
}

void Engine::LoadScene(int buildIndex) {
    if (!_sceneBuilders.contains(buildIndex)) {
        _errors.Log("cannot load scene " + std::to_string(buildIndex) + ": no such build index");
        return;
    }
    _requestedScene = buildIndex;
}

void Engine::LoadSceneImmediately(int buildIndex) {
    const auto builder = _sceneBuilders.find(buildIndex);
    if (builder == _sceneBuilders.end()) {
        throw IndexOutOfRangeError("no scene at build index " + std::to_string(buildIndex));
    }
    // Only the store outlives a scene: every object of the old one goes, hooks and all.
    _scene->Clear();
    _routines.Compact();
    _scene = std::make_unique<Scene>(*this, buildIndex);
    Scene::BuildScope scope(*_scene);
    Guard("building scene", [&] { builder->second(*_scene); });
}

// ---- Frame loop ---------------------------------------------------------------------------

void Engine::Frame(float deltaSeconds) {
    _clock.BeginFrame(deltaSeconds);  // 0  the frame's time
    _errors.SetFrame(_clock.FrameCount());
    _scene->RunStartHooks();                   // 1  start hooks of components enabled before
    for (FrameService* service : _services) {  // 2  input events
        Guard("input", [&] { service->ApplyInput(); });
    }
    _input.Apply();                  //    then the queue: pointer, fingers, widgets
    RunPhysicsSteps();               // 3  fixed steps, then their waiting routines
    _scene->RunUpdates();            // 4  per-frame updates
    _routines.ResumeFrameWaiters();  // 5  routines waiting for a frame, seconds or
    _routines.RunDueCalls();         //    a condition; due delayed calls
    Guard("tweens", [&] { _tweens.Update(_clock.DeltaTime()); });  // 6  tweens
    _scene->RunLateUpdates();                                      // 7  late updates (cameras)
    for (FrameService* service : _services) {                      // 8  render
        Guard("render", [&] { service->Render(); });
    }
    _routines.ResumeEndOfFrameWaiters();  // 9  routines waiting for the end of the frame
    _scene->RunDueDestructions();         // 10 objects whose destroy time has come
    _routines.Compact();
    RunRequestedSceneLoad();  // 11 a requested scene load
}

void Engine::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) {
        Frame(deltaSeconds);
    }
}

void Engine::RunPhysicsSteps() {
    while (_clock.TakePhysicsStep()) {
        for (FrameService* service : _services) {
            Guard("physics", [&] { service->PhysicsStep(GameClock::kFixedDeltaTime); });
        }
        _routines.ResumePhysicsStepWaiters();
    }
}

void Engine::RunRequestedSceneLoad() {
    if (const auto requested = std::exchange(_requestedScene, std::nullopt)) {
        LoadSceneImmediately(*requested);
    }
}

}  // namespace platform
