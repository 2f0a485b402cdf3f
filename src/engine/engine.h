// The engine: its core (core/engine_core.h: the loaded scene, the game clock, routines and delayed
// calls, the random source, the error log, the display, the application settings and services)
// with the facilities of the modules above it (input, tweens, shader globals, the key-value store
// and save database, the collision world), and the frame loop that runs them all. One engine
// exists at a time; Engine::Current() reaches it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/engine_core.h"
#include "input/input.h"
#include "render_model/shader_globals.h"
#include "storage/key_value_store.h"
#include "storage/sqlite_database.h"
#include "tween/tween_manager.h"

namespace platform {

class PhysicsWorld;

struct EngineOptions {
    // The save file: a SQLite database holding the key-value store and service tables. When
    // empty, the store lives in memory and nothing is saved.
    std::optional<std::filesystem::path> saveFile;
    // Seed of the random source.
    std::uint64_t randomSeed = 1;
    // Echo error-log entries to standard error.
    bool echoErrors = false;
};

class Engine : public EngineCore {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();

    // The running engine; throws EmptyReferenceError when there is none.
    static Engine& Current();

    // ---- Facilities (the core's are in core/engine_core.h) ----
    TweenManager& Tweens() { return _tweens; }
    KeyValueStore& Store() { return *_store; }
    // The save database that services keep their tables in (in memory without a save file).
    SqliteDatabase& Database() { return *_database; }
    // Queued pointer and text input, the touch facade and the widgets' event system.
    Input& GetInput() { return _input; }
    // Global shader values by name; they outlive scene loads.
    ShaderGlobals& Shaders() { return _shaders; }
    // The collision world: colliders, rigid bodies, raycasts. Made on first use; outlives scene
    // loads.
    PhysicsWorld& Physics();
    // The engine's one object of class T (constructed as T(Engine&) on first use, or as
    // T(EngineCore&) for the core's services), destroyed with the engine after the scene. For
    // service layers that outlive scene loads.
    template <class T>
    T& Service() {
        return FindOrMakeService<T>([this] { return std::make_shared<T>(*this); });
    }

    // ---- Frame loop ----
    // Runs one frame that lasted `deltaSeconds` of real time.
    void Frame(float deltaSeconds);
    // Runs `count` frames of `deltaSeconds` each.
    void RunFrames(int count, float deltaSeconds);

    // ---- Pause ----
    // The frames of a paused engine poll input and draw, and its widgets take presses and typing,
    // but the game clock stands still (clock.HoldFrame) and nothing else runs: no start hooks,
    // fingers, physics, updates, routines, delayed calls, tweens, late updates, destructions or
    // scene loads. Pointer events of fingers that touched before the pause wait for its end
    // (Input::ApplyWhilePaused). A change takes effect at the next frame.
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }

  private:
    void RunPhysicsSteps();
    void RunPausedFrame();

    std::unique_ptr<SqliteDatabase> _database;
    std::unique_ptr<KeyValueStore> _store;
    Input _input{*this};
    ShaderGlobals _shaders;
    TweenManager _tweens{Errors()};
    bool _paused = false;
};

}  // namespace platform
