#include "engine/engine.h"

#include <string>

#include "physics/physics_world.h"
#include "storage/memory_key_value_store.h"
#include "storage/session_key_value_store.h"

namespace platform {

Engine::Engine(EngineOptions options) : EngineCore(*this, options.randomSeed, options.echoErrors) {
    if (options.saveFile) {
        _database = std::make_unique<SqliteDatabase>(*options.saveFile, Errors());
        try {
            _store = std::make_unique<SessionKeyValueStore>(*_database, Errors());
        } catch (const StorageError& error) {
            _database->ReportFailure(
                Errors(), std::string(error.what()) + "; progress is kept in memory this session");
            _store = std::make_unique<MemoryKeyValueStore>();
        }
    } else {
        _database = std::make_unique<SqliteDatabase>();
        _store = std::make_unique<MemoryKeyValueStore>();
    }
}

Engine::~Engine() {
    // The scene and the services go while the facilities they use are still here.
    ShutDown();
}

Engine& Engine::Current() {
    return EngineCore::Current().engine();
}

PhysicsWorld& Engine::Physics() {
    return EngineCore::Service<PhysicsWorld>();
}

// ---- Frame loop ---------------------------------------------------------------------------

void Engine::Frame(float deltaSeconds) {
    if (_paused) {
        RunPausedFrame();
        return;
    }
    GameClock& clock = Clock();
    RoutineScheduler& routines = Routines();
    clock.BeginFrame(deltaSeconds);  // 0  the frame's time
    Errors().SetFrame(clock.FrameCount());
    GetScene().RunStartHooks();                      // 1  start hooks of components enabled before
    for (FrameService* service : FrameServices()) {  // 2  input events
        Guard("input", [&] { service->ApplyInput(); });
    }
    _input.Apply();                 //    then the queue: pointer, fingers, widgets
    RunPhysicsSteps();              // 3  fixed steps, then their waiting routines
    GetScene().RunUpdates();        // 4  per-frame updates
    routines.ResumeFrameWaiters();  // 5  routines waiting for a frame, seconds or
    routines.RunDueCalls();         //    a condition; due delayed calls
    Guard("tweens", [&] { _tweens.Update(clock.DeltaTime()); });  // 6  tweens
    GetScene().RunLateUpdates();                                  // 7  late updates (cameras)
    for (FrameService* service : FrameServices()) {               // 8  render
        Guard("render", [&] { service->Render(); });
    }
    routines.ResumeEndOfFrameWaiters();  // 9  routines waiting for the end of the frame
    GetScene().RunDueDestructions();     // 10 objects whose destroy time has come
    routines.Compact();
    RunRequestedSceneLoad();  // 11 a requested scene load
}

void Engine::RunPausedFrame() {
    Clock().HoldFrame();
    for (FrameService* service : FrameServices()) {
        Guard("input", [&] { service->ApplyInput(); });
    }
    _input.ApplyWhilePaused();
    for (FrameService* service : FrameServices()) {
        Guard("render", [&] { service->Render(); });
    }
}

void Engine::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) {
        Frame(deltaSeconds);
    }
}

void Engine::RunPhysicsSteps() {
    while (Clock().TakePhysicsStep()) {
        for (FrameService* service : FrameServices()) {
            Guard("physics", [&] { service->PhysicsStep(GameClock::kFixedDeltaTime); });
        }
        Routines().ResumePhysicsStepWaiters();
    }
}

}  // namespace platform
