// The engine: owns the loaded scene, the game clock, routines and delayed calls, tweens, the
// random source, the error log, the key-value store and the application settings, and runs the
// frame loop. One engine exists at a time; Engine::Current() reaches it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app_settings.h"
#include "platform/error_log.h"
#include "platform/frame_service.h"
#include "platform/game_clock.h"
#include "platform/key_value_store.h"
#include "platform/random.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"

namespace platform {

struct EngineOptions {
    // The persistent store; an in-memory one when empty.
    std::unique_ptr<KeyValueStore> store;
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
    AppSettings& Settings() { return _settings; }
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
    std::unique_ptr<KeyValueStore> _store;
    AppSettings _settings;
    RoutineScheduler _routines;
    TweenManager _tweens;
    std::vector<FrameService*> _services;
    std::map<int, SceneBuilder> _sceneBuilders;
    std::optional<int> _requestedScene;
    std::unique_ptr<Scene> _scene;
};

}  // namespace platform
