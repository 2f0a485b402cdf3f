// The engine: owns the loaded scene, the game clock, routines and delayed calls, tweens, the
// random source, the error log, the key-value store and the application settings, and runs the
// frame loop. One engine exists at a time; Engine::Current() reaches it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/app_settings.h"
#include "core/display.h"
#include "core/error_log.h"
#include "core/frame_service.h"
#include "core/game_clock.h"
#include "core/random.h"
#include "core/routine_scheduler.h"
#include "core/scene.h"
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

class Engine {
  public:
    // Fills a freshly created scene with its objects.
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; throws EmptyReferenceError when there is none.
    static Engine& Current();

    // ---- Facilities ----
    Scene& GetScene() { return *_scene; }
    GameClock& Clock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    Random& Rng() { return _random; }
    ErrorLog& Errors() { return _errors; }
    KeyValueStore& Store() { return *_store; }
    // The save database that services keep their tables in (in memory without a save file).
    SqliteDatabase& Database() { return *_database; }
    AppSettings& Settings() { return _settings; }
    // The screen size in pixels, set by the window backend.
    Display& GetDisplay() { return _display; }
    // Queued pointer and text input, the touch facade and the widgets' event system.
    Input& GetInput() { return _input; }
    // Global shader values by name; they outlive scene loads.
    ShaderGlobals& Shaders() { return _shaders; }
    // The collision world: colliders, rigid bodies, raycasts. Made on first use; outlives scene
    // loads.
    PhysicsWorld& Physics();
    // The engine's one object of class T (constructed as T(Engine&) on first use), destroyed
    // with the engine after the scene. For service layers that outlive scene loads.
    template <class T>
    T& Service() {
        auto& slot = _ownedServices[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>(*this);
        }
        return *std::static_pointer_cast<T>(slot);
    }
    // Frame services take part in the frame loop until removed; the engine does not own them.
    void AddService(FrameService& service);
    void RemoveService(FrameService& service);

    // ---- Scenes ----
    void RegisterScene(int buildIndex, SceneBuilder builder);
    // Loads the scene at the end of the current frame, replacing the loaded one.
    void LoadScene(int buildIndex);
    // Loads the scene now (start-up and tests).
    void LoadSceneImmediately(int buildIndex);

    // ---- Frame loop ----
    // Runs one frame that lasted `deltaSeconds` of real time.
    void Frame(float deltaSeconds);
    // Runs `count` frames of `deltaSeconds` each.
    void RunFrames(int count, float deltaSeconds);

    // Runs `call`, logging an error it throws under `where`: a callback boundary.
    template <class Call>
    void Guard(const char* where, Call&& call) {
        try {
            call();
        } catch (...) {
            _errors.LogException(where, std::current_exception());
        }
    }

  private:
    void RunPhysicsSteps();
    void RunRequestedSceneLoad();

    GameClock _clock;
    ErrorLog _errors;
    Random _random;
    std::unique_ptr<SqliteDatabase> _database;
    std::unique_ptr<KeyValueStore> _store;
    AppSettings _settings;
    Display _display;
    Input _input{*this};
    ShaderGlobals _shaders;
    RoutineScheduler _routines;
    TweenManager _tweens;
    std::vector<FrameService*> _services;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _ownedServices;
    std::map<int, SceneBuilder> _sceneBuilders;
    std::optional<int> _requestedScene;
    std::unique_ptr<Scene> _scene;
};

}  // namespace platform
