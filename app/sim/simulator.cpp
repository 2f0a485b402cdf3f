/*
 * Owns one engine at a time and turns each operation into input, state changes and frames. Start,
 * and through it Restart, loads the scene and runs the first frame; later frames go from Step
 * through Frame to RunFrame, which delivers the waiting input, advances the engine, and then
 * brings the recorder, the fish list and the hooks up to date. What has to outlive an engine, such
 * as the options, the held joystick, the pending input and the hooks, is kept in the simulator,
 * and MakeEngine applies the set-up part of it to each new engine. Operations that need a running
 * scene check RequireStarted first.
 */
#include "simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "content/invariant_number.h"
#include "fish/fish.h"
#include "fish/level.h"
#include "parameter_editor/field_checks.h"
#include "parameter_editor/game_config_fields.h"
#include "parameter_editor/ui_configurator.h"
#include "render_model/camera.h"
#include "scene/game_scene.h"
#include "scene/parameter_editor_panel.h"
#include "scene_lookup.h"
#include "services/veloxa.h"
#include "sim_text.h"
#include "storage/data_folder.h"
#include "ui/pause_menu.h"
#include "ui/virtual_joystick.h"
#include "widgets/ui_rect.h"

using Torvik::Internal::ParametersEditor::FieldNames;
using Torvik::Internal::ParametersEditor::FieldValue;

namespace {

// Height of the ice surface the loops are drawn on. [Units: world units]
constexpr float kIceHeight = 0.0f;

// "0 (Follow) or 1 (ThirdPerson)": the numbers an enumeration field takes, with their names.
std::string NumberedNames(const FieldNames& names) {
    std::string list;
    for (std::size_t i = 0; i < names.entries.size(); ++i) {
        const FieldNames::Entry& entry = names.entries[i];
        // With three entries the separators are "", ", " and " or ", giving "0 (A), 1 (B) or 2
        // (C)".
        list += (i == 0                          ? ""
                 : i + 1 == names.entries.size() ? " or "
                                                 : ", ") +
                std::to_string(entry.number) + " (" + entry.name + ")";
    }
    return list;
}

// The values of a `config` command as a value of the same kind as `current`; an enumeration
// field (with `names`) takes the number of one of its values.
FieldValue ParseFieldValue(std::string_view name, const FieldValue& current,
                           const std::optional<FieldNames>& names,
                           const std::vector<std::string>& values) {
    // Always throws; the FieldValue return type only lets each branch below write `return
    // fail(...)`.
    const auto fail = [&](const std::string& expected) -> FieldValue {
        throw SimulatorError("config " + std::string(name) + " expects " + expected);
    };
    // The kind of the current value decides how the text is read, so the vector, the one kind that
    // takes three words, is settled before the single-word check.
    if (std::holds_alternative<glm::vec3>(current)) {
        if (values.size() != 3) {
            return fail("three numbers x y z");
        }
        glm::vec3 vector{0.0f};
        for (int i = 0; i < 3; ++i) {
            const auto number = ParseFiniteFloat(values[static_cast<std::size_t>(i)]);
            if (!number) {
                return fail("three numbers x y z, not '" + values[static_cast<std::size_t>(i)] +
                            "'");
            }
            vector[i] = *number;
        }
        return vector;
    }
    if (values.size() != 1) {
        return fail("one value");
    }
    const std::string& text = values.front();
    if (std::holds_alternative<bool>(current)) {
        if (text != "true" && text != "false") {
            return fail("true or false, not '" + text + "'");
        }
        return text == "true";
    }
    if (std::holds_alternative<std::int32_t>(current)) {
        const auto number = platform::ParseInt(text);
        // For an enumeration, text that is no number and a number without a name get the same
        // answer, the list of valid numbers: with 0 and 1 named, both "x" and "2" are refused
        // here.
        if (names && (!number || !names->NameOf(*number))) {
            return fail(NumberedNames(*names) + ", not '" + text + "'");
        }
        if (!number) {
            return fail("a whole number, not '" + text + "'");
        }
        return *number;
    }
    const auto number = ParseFiniteFloat(text);
    if (!number) {
        return fail("a number, not '" + text + "'");
    }
    return *number;
}

}  // namespace

Simulator::Simulator(SimOptions options) : _options(std::move(options)) {
    // The scratch folder is written into the options, so a restart, which makes its engine from
    // the same options, finds the same save again.
    if (!_options.dataDir && ScriptedRun(_options)) {
        _options.dataDir = _scratchData.emplace().Path();
    }
    if (_options.contentDir) {
        // The content facade reads its root from the environment.
        setenv("ICEFISHING_CONTENT_DIR", _options.contentDir->c_str(), 1);
    }
    // Must come after the environment is set. The variable stays set, so the reload in Restart
    // reads the same folder.
    _content = std::make_shared<const GameContent>(LoadGameContent());
    MakeEngine();
    // The store may bring events of earlier sessions. Their highest sequence number is the
    // baseline, 0 for an empty outbox; it is taken here and not in MakeEngine, so events from
    // before a restart still count as this simulator's.
    for (const ProgressionEvent& event : _engine->Service<Veloxa>().Outbox()) {
        _analyticsBaseline = std::max(_analyticsBaseline, event.sequence);
    }
}

Simulator::~Simulator() = default;

// Replaces the engine by a new one on the same data folder. It registers the game scene but does
// not load it, which is left to Start, so the set-up here is in place before any scene is built.
void Simulator::MakeEngine() {
    platform::EngineOptions engineOptions;
    engineOptions.randomSeed = _options.seed;
    const auto folder = platform::GameDataFolder(_options.dataDir);
    if (folder) {
        std::filesystem::create_directories(*folder);
        engineOptions.saveFile = platform::SaveFilePath(*folder);
    }
    // The tracked fish and the lake belong to the engine about to go. Emptying the list makes ids
    // start at 1 again, and the null lake forces a fresh look at the next one even if
    // Fish::MadeCount() has not moved.
    _fish.clear();
    _fishIndex.clear();
    _fishLake = nullptr;
    // Without this reset, the assignment below would construct the new engine while the old one
    // still exists.
    _engine.reset();  // one engine at a time
    _engine = std::make_unique<platform::Engine>(engineOptions);
    _engine->GetDisplay().SetSize(_options.screenWidth, _options.screenHeight);
    // Headless, nothing is drawn; a window turns drawing on when it attaches to the engine.
    _engine->Settings().SetFramesDrawn(false);
    RegisterGameScene(*_engine, _content);
    // Stays an empty optional until ShowParameterEditor has been called, which leaves the choice
    // for this run open.
    _engine->Service<ParameterEditorForThisRun>().shown = _parameterEditorShown;
    // The listener reads _recorder when an event is applied, so a recorder set or removed later
    // needs no new registration. It has to be added for each engine, as the input object goes with
    // the old one.
    _engine->GetInput().OnEventApplied([this](const platform::InputEvent& event) {
        if (_recorder != nullptr) {
            _recorder->InputTaken(event);
        }
    });
    // The new database has its own list of notices, so counting starts over; _saveNoticesPassed is
    // kept and holds back messages already reported.
    _saveNoticesSeen = 0;
    PassSaveNotices();
    if (_engineMade) {
        _engineMade(*_engine);
    }
}

void Simulator::OnSaveNotice(std::function<void(const platform::SaveNotice&)> hook) {
    _saveNotice = std::move(hook);
    PassSaveNotices();
}

void Simulator::PassSaveNotices() {
    // Returns before counting anything, so notices met without a hook wait for the first one that
    // is set.
    if (!_saveNotice) {
        return;
    }
    const auto& notices = _engine->Database().Notices().All();
    for (; _saveNoticesSeen < notices.size(); ++_saveNoticesSeen) {
        const platform::SaveNotice& notice = notices[_saveNoticesSeen];
        // insert().second is true only for a message not in the set yet; the same message under a
        // later index is counted as seen but not passed.
        if (_saveNoticesPassed.insert(notice.message).second) {
            _saveNotice(notice);
        }
    }
}

void Simulator::OnEngineMade(std::function<void(platform::Engine&)> hook) {
    _engineMade = std::move(hook);
    if (_engineMade) {
        _engineMade(*_engine);
    }
}

// ---- The game --------------------------------------------------------------------------------

void Simulator::Start() {
    if (_started) {
        throw SimulatorError("start: the game is already started (use restart)");
    }
    _engine->LoadSceneImmediately(kGameSceneBuildIndex);
    _started = true;
    // Calls RunFrame directly instead of Step, so that the recorder sees this frame as a start or
    // a restart and not as an ordinary frame.
    RunFrame(_options.frameTime,
             _restarting ? SessionRecorder::FrameKind::Restart : SessionRecorder::FrameKind::Start);
}

void Simulator::Restart() {
    RequireStarted("restart");
    // Read before the engine is replaced: if the content is bad, the exception leaves the running
    // engine and its scene in place.
    _content = std::make_shared<const GameContent>(LoadGameContent());
    MakeEngine();
    // Start refuses a started game, so the flag has to be cleared first.
    _started = false;
    _restarting = true;
    Start();
    _restarting = false;
}

void Simulator::ShowParameterEditor(bool shown) {
    // Remembered for the engines made later as well as handed to the current one; MakeEngine reads
    // it back.
    _parameterEditorShown = shown;
    _engine->Service<ParameterEditorForThisRun>().shown = shown;
    if (_recorder != nullptr) {
        _recorder->Command(shown ? "editor show" : "editor hide");
    }
}

void Simulator::CloseParameterEditorList() {
    if (_recorder != nullptr) {
        _recorder->Command("editor close-list");
    }
    if (auto editor = Torvik::Internal::ParametersEditor::UIConfigurator::Instance()) {
        editor->ShowIdle();
    }
}

bool Simulator::ParameterEditorListOpen() const {
    const auto editor = Torvik::Internal::ParametersEditor::UIConfigurator::Instance();
    return editor && editor->configurationsHolder &&
           editor->configurationsHolder->ActiveInHierarchy();
}

// One call undoes one layer: with the list open only the list closes and the pause panel is left
// alone. Nothing is recorded here, since both methods called record their own command.
void Simulator::Back() {
    if (ParameterEditorListOpen()) {
        CloseParameterEditorList();
    } else {
        TogglePause();
    }
}

void Simulator::TogglePause() {
    if (_recorder != nullptr) {
        _recorder->Command("pause");
    }
    if (auto menu = PauseMenu::Instance()) {
        menu->Toggle();
    }
}

void Simulator::OpenPause() {
    if (_recorder != nullptr) {
        // Recorded differently from the plain "pause" of TogglePause, because a toggle would close
        // a panel that is already open.
        _recorder->Command("pause open");
    }
    if (auto menu = PauseMenu::Instance()) {
        menu->Open();
    }
}

void Simulator::SetSeed(std::uint64_t seed) {
    // The engine takes its seed when it is constructed, so a new seed means a new engine; after
    // the start that would throw away the running scene.
    if (_started) {
        throw SimulatorError("seed: the game is already started");
    }
    _options.seed = seed;
    MakeEngine();
}

void Simulator::SetScreen(int width, int height) {
    if (width < kMinScreenWidth || height < kMinScreenHeight) {
        throw SimulatorError("screen expects at least " + std::to_string(kMinScreenWidth) + "x" +
                             std::to_string(kMinScreenHeight));
    }
    // Kept in the options too, so that an engine made later gets the same size.
    _options.screenWidth = width;
    _options.screenHeight = height;
    _engine->GetDisplay().SetSize(width, height);
}

void Simulator::Record(SessionRecorder* recorder) {
    // Only beginning a recording is tied to the time before the start; nullptr is accepted at any
    // time and stops it.
    if (recorder != nullptr && _started) {
        throw SimulatorError("a recording begins before the game starts");
    }
    _recorder = recorder;
    if (_recorder != nullptr) {
        _recorder->Begin(*this);
    }
}

void Simulator::ToggleParameterEditor() {
    RequireStarted("toggle the parameter editor");
    // Set before the restart, because MakeEngine passes the choice on and the editor appears or
    // disappears only when the scene is built.
    ShowParameterEditor(!ParameterEditorShown(*_engine));
    Restart();
}

void Simulator::RequireStarted(std::string_view what) const {
    if (!_started) {
        throw SimulatorError(std::string(what) + ": the game is not started yet (use start)");
    }
}

// ---- Time ------------------------------------------------------------------------------------

void Simulator::Frame(float seconds) {
    RequireStarted("frame");
    RunFrame(seconds, SessionRecorder::FrameKind::Frame);
}

void Simulator::RunFrame(float seconds, SessionRecorder::FrameKind kind) {
    // Events wait in the simulator and not in the engine's queue, so those queued before a restart
    // reach the new engine. The list is emptied before the loop, so an event added while the frame
    // runs is kept for the next one.
    for (platform::InputEvent& event : std::exchange(_pendingInput, {})) {
        _engine->GetInput().Queue(std::move(event));
    }
    if (_recorder != nullptr) {
        // A routed joystick reaches the game as input events, which the recorder takes there.
        const platform::Display& display = _engine->GetDisplay();
        _recorder->FrameBegins({display.Width(), display.Height()},
                               _route == nullptr ? std::optional(_joystick) : std::nullopt);
    }
    // Applied before the engine's frame so that the axes count in this frame, and repeated each
    // time because the hold is renewed per frame. A scene without a joystick is simply left alone.
    if (_route != nullptr) {
        _route->Joystick(_joystick);
    } else if (auto* joystick = FindAnyComponentCached(_engine->GetScene(), _joystickFound)) {
        joystick->Hold(_joystick);
    }
    _engine->Frame(seconds);
    if (_recorder != nullptr) {
        _recorder->FrameEnded(kind, seconds);
    }
    // Done after the engine's frame, so that fish made during it already have their ids when the
    // frame hook runs last.
    TrackNewFish();
    PassSaveNotices();
    if (_frameDone) {
        _frameDone();
    }
}

void Simulator::TrackNewFish() {
    auto* level = FindAnyComponentCached(_engine->GetScene(), _levelFound);
    if (level == nullptr) {
        return;
    }
    // Skips the search through the lake's children on frames that made no fish. Both parts are
    // needed: a new scene brings another lake, and the count alone would not show that.
    if (_fishLake == level && _fishMadeAtLook == Fish::MadeCount()) {
        return;
    }
    _fishLake = level;
    _fishMadeAtLook = Fish::MadeCount();
    for (Fish* fish : level->gameObject().GetComponentsInChildren<Fish>(true)) {
        // Finds the entry for this address or adds one with the next free index. Example: the fish
        // at index 2 is gone and a new one gets its address while _fish holds 5 entries; the entry
        // is found, its fish no longer matches, and the newcomer gets index 5, id 6.
        const auto [entry, added] = _fishIndex.try_emplace(fish, _fish.size());
        if (!added && _fish[entry->second] == fish) {
            continue;  // tracked already
        }
        // Set before the fish is appended, while the size still equals the index it will get.
        entry->second = _fish.size();
        _fish.emplace_back(fish);
    }
}

void Simulator::Frames(int count) {
    RequireStarted("frames");
    // A count of zero or less runs no frame.
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

void Simulator::SetFrameTime(float seconds) {
    // Written as a negated range so that NaN, for which each comparison is false, is refused too.
    if (!(seconds > 0.0f && seconds <= kMaxFrameTime)) {
        throw SimulatorError("frame-time expects seconds > 0 and <= " +
                             platform::FormatFloat(kMaxFrameTime));
    }
    _options.frameTime = seconds;
}

void Simulator::Wait(float seconds) {
    RequireStarted("wait");
    // The loop below waits for the game clock, which stands still while paused. A wait of 0 needs
    // no time and is allowed even then.
    if (_engine->Paused() && seconds > 0.0f) {
        throw SimulatorError("wait: the game is paused, so no game time passes (use frames)");
    }
    // The small allowance absorbs rounding in the summed frame times: waiting 1 second in frames
    // of 1/60 takes 60 frames, even if their sum ends a hair below 1, and not 61.
    const double end = _engine->Clock().Time() + seconds - 1e-6;
    while (_engine->Clock().Time() < end) {
        Step();
    }
}

// ---- Input -----------------------------------------------------------------------------------

void Simulator::Press(glm::vec2 pixel) {
    RequireStarted("press");
    // The pointer event is sent before Step, so the frame run by this call already sees it. Press,
    // Move and Release follow the same pattern and use pointer 0, which makes them one continuous
    // finger.
    if (_route != nullptr) {
        _route->Pointer(InputRoute::Action::Press, pixel);
    } else {
        _engine->GetInput().QueuePointerDown(0, pixel);
    }
    Step();
}

void Simulator::Move(glm::vec2 pixel) {
    RequireStarted("move");
    if (_route != nullptr) {
        _route->Pointer(InputRoute::Action::Move, pixel);
    } else {
        _engine->GetInput().QueuePointerMove(0, pixel);
    }
    Step();
}

void Simulator::Release(glm::vec2 pixel) {
    RequireStarted("release");
    if (_route != nullptr) {
        _route->Pointer(InputRoute::Action::Release, pixel);
    } else {
        _engine->GetInput().QueuePointerUp(0, pixel);
    }
    Step();
}

void Simulator::Tap(glm::vec2 pixel) {
    // Each half runs its own frame, so the game sees the finger down for one frame before it
    // lifts.
    Press(pixel);
    Release(pixel);
}

std::optional<glm::vec2> Simulator::WidgetCentre(std::string_view name) {
    const platform::GameObject* widget = FindActiveWidget(_engine->GetScene(), name);
    if (widget == nullptr) {
        return std::nullopt;
    }
    return widget->GetComponent<platform::UiRect>()->ScreenRect().Center();
}

void Simulator::Click(std::string_view name) {
    RequireStarted("click");
    // The centre is looked up once, before the press; the release goes to the same pixel even if
    // the widget moves in between.
    const auto centre = WidgetCentre(name);
    if (!centre) {
        throw SimulatorError("click: no active widget is named '" + std::string(name) + "'");
    }
    Tap(*centre);
}

void Simulator::HoldJoystick(glm::vec2 axes) {
    // Each axis is limited on its own, so a full diagonal (1, 1) is accepted. The value is only
    // stored here; RunFrame applies it, after a restart too.
    if (std::abs(axes.x) > 1.0f || std::abs(axes.y) > 1.0f) {
        throw SimulatorError("joystick expects two axes from -1 to 1");
    }
    _joystick = axes;
}

void Simulator::DrawLoop(glm::vec2 centre, float radius, int points) {
    RequireStarted("draw-loop");
    if (radius <= 0.0f || points < 3) {
        throw SimulatorError("draw-loop expects a radius > 0 and at least 3 points");
    }
    const platform::Camera* camera = platform::Camera::Main(_engine->GetScene());
    if (camera == nullptr) {
        throw SimulatorError("draw-loop: the scene has no main camera");
    }
    // All points are projected before the first press, so a camera that moves while the loop is
    // drawn does not bend its path on the screen.
    std::vector<glm::vec2> pixels;
    for (int i = 0; i < points; ++i) {
        // Points are evenly spaced, starting on the +x side: with 4 points, radius 2 and centre
        // (0, 0) they are (2, 0), (0, 2), (-2, 0) and (0, -2) in x and z.
        const float angle =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const glm::vec3 world{centre.x + radius * std::cos(angle), kIceHeight,
                              centre.y + radius * std::sin(angle)};
        pixels.emplace_back(camera->WorldToScreenPoint(world));
    }
    Press(pixels.front());
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        Move(pixels[i]);
    }
    // The points stop one step short of the full circle, so this extra move closes it. A loop
    // therefore takes points + 2 frames: 6 for 4 points.
    Move(pixels.front());
    Release(pixels.front());
}

// ---- Content and state -----------------------------------------------------------------------

void Simulator::AddFish(FishColor color, FishSize size, glm::vec2 xz) {
    RequireStarted("fish");
    const auto& colors = _content->fish.templateColors;
    // templateColors and species run in parallel: the position of the first matching colour is
    // also the index of the species used below.
    const auto species = std::find(colors.begin(), colors.end(), color);
    if (species == colors.end()) {
        throw SimulatorError("fish: no species has a " + platform::ToName(color) + " template");
    }
    auto* level = FindAnyComponent<Level>(_engine->GetScene());
    if (level == nullptr || !level->objectPool) {
        throw SimulatorError("fish: the scene has no lake");
    }
    const auto& kind = _content->fish.species[static_cast<std::size_t>(species - colors.begin())];
    Fish& fish = *level->objectPool->Get(kind->Prefab, &level->transform()).GetComponent<Fish>();
    fish.SetData(kind);
    fish.transform().SetPosition({xz.x, level->fishSpawnHeight, xz.y});
    // The tint follows the fish's own fishColor, read after SetData, and not the colour asked for.
    fish.InitializeColor(
        level->fishRBGColors.at(static_cast<std::size_t>(Level::TintIndex(fish.fishColor))));
    // The size class and the visible scale are separate values, so both are set to keep them in
    // agreement.
    fish.fishSize = size;
    fish.transform().SetLocalScale(glm::vec3(Level::SizeScale(size)));
    // Gives the fish its id at once, without waiting for the next frame.
    TrackNewFish();
}

void Simulator::SetConfig(std::string_view name, const std::vector<std::string>& values) {
    using Torvik::Internal::ParametersEditor::FieldsOf;
    for (const auto& field : FieldsOf<GameConfig>()) {
        if (field.Name() == name) {
            // The content is const, but its tuning record is held through a pointer and can be
            // changed in place.
            GameConfig& config = *_content->config;
            const FieldValue value =
                ParseFieldValue(name, field.Get(config), field.Names(), values);
            // Checked before anything is written, so a refused value leaves both the live record
            // and the store as they were.
            if (const auto refusal = EditRefusal(FieldsOf<GameConfig>(), field, config, value)) {
                throw SimulatorError("config: " + *refusal);
            }
            field.Set(config, value);
            // The live record is replaced when a restart reads the content again; the store is
            // what survives it.
            Torvik::Internal::ParametersEditor::StoreFieldValue(_engine->Store(), field.Name(),
                                                                value);
            return;
        }
    }
    // Reached only when no field has the name; the message then lists the fields, with units in
    // brackets where there are some.
    std::string known;
    for (const auto& field : FieldsOf<GameConfig>()) {
        known += (known.empty() ? "" : ", ") + field.Name();
        if (!field.Units().empty()) {
            known += " (" + field.Units() + ")";
        }
    }
    throw SimulatorError("config: unknown field '" + std::string(name) + "'; the fields are " +
                         known);
}
