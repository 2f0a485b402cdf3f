// The part of the engine that every module of the engine layer reaches: the loaded scene and the
// scenes that can be loaded, the game clock, routines and delayed calls, the random source, the
// error log, the display, the application settings and the engine's services. `Engine`
// (engine/engine.h) is built on it: it adds the facilities of the modules above core and runs the
// frame loop. One engine exists at a time; EngineCore::Current() reaches it.
#pragma once

#include <cstdint>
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

namespace platform {

// Complete in engine/engine.h; the core only hands out references to it.
class Engine;

class EngineCore {
  public:
    // Fills a freshly created scene with its objects.
    using SceneBuilder = std::function<void(Scene&)>;

    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    // The running engine's core; throws EmptyReferenceError when there is none.
    static EngineCore& Current();
    // The whole engine this is the core of.
    Engine& engine() const { return _engine; }

    // ---- Facilities ----
    Scene& GetScene() { return *_scene; }
    GameClock& Clock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    Random& Rng() { return _random; }
    ErrorLog& Errors() { return _errors; }
    AppSettings& Settings() { return _settings; }
    // The screen size in pixels, set by the window backend.
    Display& GetDisplay() { return _display; }
    // The engine's one object of class T (constructed as T(EngineCore&) on first use), destroyed
    // with the engine after the scene. For services that outlive scene loads.
    template <class T>
    T& Service() {
        return FindOrMakeService<T>([this] { return std::make_shared<T>(*this); });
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

    // Runs `call`, logging an error it throws under `where`: a callback boundary.
    template <class Call>
    void Guard(const char* where, Call&& call) {
        try {
            call();
        } catch (...) {
            _errors.LogException(where, std::current_exception());
        }
    }

  protected:
    // `engine` is the engine this core is part of. Throws EngineError while another engine runs.
    EngineCore(Engine& engine, std::uint64_t randomSeed, bool echoErrors);
    ~EngineCore();

    // The service of class T, made by `make` when there is none yet.
    template <class T, class Make>
    T& FindOrMakeService(Make&& make) {
        auto& slot = _ownedServices[std::type_index(typeid(T))];
        if (!slot) {
            slot = make();
        }
        return *std::static_pointer_cast<T>(slot);
    }

    // Destroys every object of the scene (hooks and all), then the services, and leaves the
    // engine stopped. Safe to call again.
    void ShutDown();

    // ---- Frame phases (called by the engine's frame loop) ----
    const std::vector<FrameService*>& FrameServices() const { return _services; }
    // Phase 11: the scene that LoadScene asked for, if any.
    void RunRequestedSceneLoad();

  private:
    Engine& _engine;
    GameClock _clock;
    ErrorLog _errors;
    Random _random;
    AppSettings _settings;
    Display _display;
    RoutineScheduler _routines;
    std::vector<FrameService*> _services;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _ownedServices;
    std::map<int, SceneBuilder> _sceneBuilders;
    std::optional<int> _requestedScene;
    std::unique_ptr<Scene> _scene;
};

}  // namespace platform
