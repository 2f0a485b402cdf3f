// The headless game: one engine on the save file of a data folder, the game scene built from
// the content, and the operations scenarios and automatic play use to drive it (frames, fingers,
// buttons by name, the joystick, drawn loops, added fish, tuning and store values, restarts).
// Deterministic for a given seed, content and sequence of operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/object.h"
#include "engine/engine.h"
#include "input/input.h"
#include "levels/level_enums.h"
#include "scene/game_content.h"
#include "session_recorder.h"
#include "sim_options.h"
#include "storage/save_notices.h"
#include "storage/temp_folder.h"

class Fish;
class Level;
class VirtualJoystick;

// Where the simulator's finger and joystick go: by default into the engine's input queue and to
// the joystick held as a tool holds it; a window sends them through its own event queue instead.
class InputRoute {
  public:
    enum class Action { Press, Move, Release };
    virtual ~InputRoute() = default;
    // The finger pressed, moved or released at `pixel` (screen pixels, origin bottom-left).
    virtual void Pointer(Action action, glm::vec2 pixel) = 0;
    // Before every frame: the joystick should be held at `axes` (each -1 to 1).
    virtual void Joystick(glm::vec2 axes) = 0;
};

class Simulator {
  public:
    // Reads the content and opens the store: in the options' data folder, else for a scripted
    // run (ScriptedRun) in a fresh temporary folder removed with the simulator, else in the
    // user's data folder. Throws platform::ContentError for bad content.
    explicit Simulator(SimOptions options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // ---- The game ----
    // Builds the game scene and runs its first frame. Throws SimulatorError when started.
    void Start();
    // Closes the game and starts it again on the same data folder: a new engine and scene,
    // content read again, only the store kept. Throws SimulatorError before Start.
    void Restart();
    bool Started() const { return _started; }
    platform::Engine& GetEngine() { return *_engine; }
    const GameContent& Content() const { return *_content; }
    const SimOptions& Options() const { return _options; }

    // Shows (or hides) the parameter editor in every scene from now on, the current one at its
    // next build, for this run only: the developer setting in the store stays as it is.
    void ShowParameterEditor(bool shown);
    // F2: hides the editor when the current scene shows it, else shows it (for this run), and
    // restarts the game with it. Throws SimulatorError before Start.
    void ToggleParameterEditor();
    // Escape: closes the parameter editor's open list, when the scene shows the editor.
    void CloseParameterEditorList();
    // Whether the scene shows the parameter editor with its list open.
    bool ParameterEditorListOpen() const;

    // Escape and a phone's back key: closes the parameter editor's open list, else opens or
    // closes the pause panel.
    void Back();

    // ---- Pause ---- (the scene's pause menu; nothing happens in a scene without one)
    // Opens the pause panel, or closes it when it is open.
    void TogglePause();
    // Going to the background: opens the pause panel (an open one stays open).
    void OpenPause();
    bool Paused() const { return _engine->Paused(); }

    // ---- Session set-up (a recording's header) ----
    // Seeds the game's random source anew. Throws SimulatorError after Start.
    void SetSeed(std::uint64_t seed);
    // The display's size from now on, the current engine's too. [Units: pixels]
    void SetScreen(int width, int height);

    // Writes this session to `recorder` from now on (nullptr stops); it must outlive its use.
    // Begins the recording at once: the simulator must not be started.
    void Record(SessionRecorder* recorder);
    SessionRecorder* Recorder() { return _recorder; }

    // Called with every engine made from now on, and at once with the current one (a window
    // attaches its renderer this way).
    void OnEngineMade(std::function<void(platform::Engine&)> hook);
    // Called after every frame from now on (the soak checks its rules there).
    void OnFrameDone(std::function<void()> hook) { _frameDone = std::move(hook); }
    // Called with each problem of the save file (platform::SaveNotice) from now on, and at once
    // with those met already: when an engine is made and after every frame. A notice whose message
    // was passed before is not passed again (a restart opens the file anew).
    void OnSaveNotice(std::function<void(const platform::SaveNotice&)> hook);

    // ---- Time ---- (each throws SimulatorError before Start)
    void Frames(int count);
    // One frame that lasted `seconds` (a window's measured frame time), the joystick held.
    // [Units: seconds]
    void Frame(float seconds);
    // Runs frames until `seconds` of game time have passed. [Limit: >= 0] Throws
    // SimulatorError while the game is paused, whose time does not pass.
    void Wait(float seconds);
    // The length of the frames of Start, Restart, Frames, Wait and the input operations from now
    // on. Throws SimulatorError outside (0, kMaxFrameTime]. [Units: seconds]
    void SetFrameTime(float seconds);

    // ---- Input ---- (screen pixels, origin at the bottom-left corner; each runs a frame)
    void Press(glm::vec2 pixel);
    void Move(glm::vec2 pixel);
    void Release(glm::vec2 pixel);
    // A press, a frame, a release and a frame.
    void Tap(glm::vec2 pixel);
    // Queues a raw input event (any finger, typing) for the engine's input at the next frame,
    // even when that frame is the first of a start or restart; runs no frame.
    void QueueInput(platform::InputEvent event) { _pendingInput.push_back(std::move(event)); }
    // Taps the centre of the first active widget whose object is named `name`. Throws
    // SimulatorError when there is none.
    void Click(std::string_view name);
    // The centre of that widget, or nothing.
    std::optional<glm::vec2> WidgetCentre(std::string_view name);
    // Holds the on-screen joystick at `axes` (each -1 to 1) until the next call.
    void HoldJoystick(glm::vec2 axes);
    // Sends the finger and the joystick through `route` from now on; nullptr goes back to the
    // engine's input. The route must outlive its use.
    void RouteInput(InputRoute* route) { _route = route; }
    // Draws through the main camera a closed loop of `points` points on the circle of `radius`
    // around the ice point (x, z) = `centre`: press, one move a frame, back to the first, release.
    // [Units: world units] [Limit: radius > 0, points >= 3]
    void DrawLoop(glm::vec2 centre, float radius, int points);

    // ---- Content and state ----
    // One fish of the first species whose template has `color`, of size class `size`, at
    // (x, fishSpawnHeight, z), as the spawner places one. Throws SimulatorError without such a
    // species.
    void AddFish(FishColor color, FishSize size, glm::vec2 xz);
    // Sets a field of the live tuning record and stores it, as the parameter editor does.
    // Throws SimulatorError for an unknown field or values of the wrong kind or count.
    void SetConfig(std::string_view name, const std::vector<std::string>& values);

    // ---- Observation ----
    // The fish of the scene that ever lived, in creation order; index + 1 is a fish's id.
    const std::vector<platform::Ref<Fish>>& TrackedFish() const { return _fish; }
    // Progression events recorded since the simulator was made (the outbox may hold older ones).
    std::int64_t AnalyticsBaseline() const { return _analyticsBaseline; }

  private:
    void MakeEngine();
    void RequireStarted(std::string_view what) const;
    // One frame of the options' length.
    void Step() { Frame(_options.frameTime); }
    void RunFrame(float seconds, SessionRecorder::FrameKind kind);
    void TrackNewFish();
    void PassSaveNotices();

    // Made for a scripted run without a data folder; outlives the engine, whose save it holds.
    std::optional<platform::TempFolder> _scratchData;
    SimOptions _options;
    std::shared_ptr<const GameContent> _content;
    std::unique_ptr<platform::Engine> _engine;
    std::optional<bool> _parameterEditorShown;
    std::function<void(platform::Engine&)> _engineMade;
    std::function<void()> _frameDone;
    std::function<void(const platform::SaveNotice&)> _saveNotice;
    std::size_t _saveNoticesSeen = 0;  // of the current engine's database
    std::set<std::string> _saveNoticesPassed;
    bool _started = false;
    glm::vec2 _joystick{0.0f};
    InputRoute* _route = nullptr;
    std::vector<platform::InputEvent> _pendingInput;
    SessionRecorder* _recorder = nullptr;
    bool _restarting = false;
    std::vector<platform::Ref<Fish>> _fish;
    // Index in _fish of every tracked fish by address; an entry whose fish in _fish is gone
    // belongs to an earlier fish at that address.
    std::unordered_map<const Fish*, std::size_t> _fishIndex;
    // The lake and Fish::MadeCount() at the last look for new fish: a lake gains fish only by
    // making them, so the next look is due when either has changed.
    platform::Ref<Level> _fishLake;
    std::uint64_t _fishMadeAtLook = 0;
    // Looked up once per scene: every frame holds the joystick and tracks the lake's fish.
    platform::Ref<VirtualJoystick> _joystickFound;
    platform::Ref<Level> _levelFound;
    std::int64_t _analyticsBaseline = 0;
};
