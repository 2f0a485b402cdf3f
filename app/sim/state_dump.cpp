/*
 * Builds one JSON snapshot of the game by reading it, for output or comparison with another run.
 * DumpState writes the clock and stored values, lets AddGame add what is found in the scene once
 * the game has started, then appends fish, analytics and errors. Scene parts are looked up afresh
 * for each dump, and a missing one becomes null, false, zero or empty text instead of an error.
 * The JSON type keeps insertion order, so the order of the assignments is the order of the keys in
 * the output.
 */
#include "state_dump.h"

#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "animation/animator.h"
#include "core/enum_names.h"
#include "fish/fish.h"
#include "game_manager/game_manager.h"
#include "ice_cutting/ice_cutter.h"
#include "levels/level_manager.h"
#include "player/camera_manager.h"
#include "player/catching_fish_progress_bar.h"
#include "player/character_animation.h"
#include "player/fishing_pole.h"
#include "player/player_controller.h"
#include "player/player_fishing.h"
#include "player/player_hook.h"
#include "render_model/camera.h"
#include "render_model/camera_director.h"
#include "scene_lookup.h"
#include "services/veloxa.h"
#include "simulator.h"
#include "ui/big_objective_bubble.h"
#include "ui/hud.h"
#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/level_completed_screen.h"
#include "ui/small_objective_panel.h"
#include "ui/sublevels_progress_panel.h"
#include "ui/transition_screen.h"
#include "ui/tutorial_screen.h"
#include "ui/ui_manager.h"
#include "widgets/image.h"
#include "widgets/text_label.h"

using nlohmann::ordered_json;

namespace {

// Decimals kept of every dumped real number, so that lines stay short and compare well.
constexpr double kRounding = 1e4;

// A real number as the dump holds it: rounded when finite, else named ("NaN", "-NaN",
// "Infinity", "-Infinity"), since a JSON line writes every non-finite number as null and a replay
// compares the state it holds with the line it reads.
ordered_json Real(double value) {
    // A NaN has no order, so its sign can't be found by comparing with zero; signbit reads it
    // directly.
    if (std::isnan(value)) {
        return std::signbit(value) ? "-NaN" : "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0 ? "Infinity" : "-Infinity";
    }
    // 1.23456 becomes 12345.6, then 12346, then 1.2346. Floats widened to double lose their tail
    // the same way: 0.1f arrives as 0.10000000149 and leaves as 0.1.
    return std::round(value * kRounding) / kRounding;
}

ordered_json Position(glm::vec3 position) {
    return ordered_json::array({Real(position.x), Real(position.y), Real(position.z)});
}

// Asks the game object, not the component, so a component's own state plays no part. A null
// component counts as hidden.
bool Shown(const platform::Component* component) {
    return component != nullptr && component->gameObject().ActiveInHierarchy();
}

bool Shown(const platform::Ref<platform::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

// Gives null both when the scene has no LevelManager and when the manager has no objective to
// show. It only peeks, and copies the fields into the JSON.
ordered_json Objective(platform::Scene& scene) {
    const auto* levels = FindAnyComponent<LevelManager>(scene);
    const LevelObjective* peeked = levels != nullptr ? levels->PeekObjective() : nullptr;
    if (peeked == nullptr) {
        return nullptr;
    }
    const LevelObjective& objective = *peeked;
    // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
    // array. An item of another shape would turn the whole value into an array.
    return {{"fishCount", objective.fishCount},
            {"fishesColor", platform::ToName(objective.fishesColor)},
            {"fishSize", platform::ToName(objective.fishSize)},
            {"objectiveShortDescription", objective.objectiveShortDescription},
            {"objectiveLongDescription", objective.objectiveLongDescription},
            {"reward", platform::ToName(objective.reward)}};
}

// Adds one true or false entry keyed by the type's own name, so renaming a panel or screen class
// changes the dump. A type not in the scene gives false, the same as a hidden one.
template <class T>
void AddShown(ordered_json& list, platform::Scene& scene) {
    list[platform::TypeName<T>()] = Shown(FindAnyComponent<T>(scene));
}

// Returns the priorities by camera name and, as a side effect, writes the live camera's name to
// `dump["camera"]`. The two can disagree with a naive reading of the priorities, since the live
// camera is asked of the director on the main camera.
ordered_json Cameras(platform::Scene& scene, ordered_json& dump) {
    auto* cameras = FindAnyComponent<CameraManager>(scene);
    const platform::Camera* main = platform::Camera::Main(scene);
    const auto* director =
        main != nullptr ? main->gameObject().GetComponent<platform::CameraDirector>() : nullptr;
    const platform::VirtualCamera* live = director != nullptr ? director->LiveCamera() : nullptr;
    ordered_json priorities = ordered_json::object();
    // Set before the early return, so the key exists even without a CameraManager. It stays null
    // when no camera is live or the live one is not in the table below.
    dump["camera"] = nullptr;
    if (cameras == nullptr) {
        return priorities;
    }
    // The pairs hold references to the manager's fields, so no Ref is copied. The table's order is
    // the order of the priorities in the dump, and its strings are the names used for both keys.
    const std::pair<const char*, const platform::Ref<platform::VirtualCamera>&> fields[] = {
        {"followCam", cameras->followCam},
        {"thirdPersonCam", cameras->thirdPersonCam},
        {"iceCuttingCam", cameras->iceCuttingCam},
        {"fishingLeftSideCam", cameras->fishingLeftSideCam},
        {"fishingRightSideCam", cameras->fishingRightSideCam},
        {"ftueCam", cameras->ftueCam}};
    for (const auto& [name, camera] : fields) {
        // An unset camera gets no priority entry at all, rather than a zero that would read as a
        // real priority.
        if (camera) {
            priorities[name] = camera->Priority();
            if (camera.Get() == live) {
                dump["camera"] = name;
            }
        }
    }
    return priorities;
}

ordered_json Player(platform::Scene& scene) {
    auto* player = FindAnyComponent<PlayerController>(scene);
    if (player == nullptr) {
        return nullptr;
    }
    ordered_json dump{{"position", Position(player->transform().Position())},
                      {"yaw", Real(player->transform().EulerAngles().y)}};
    // The animator's values are left out, not nulled, when the player has no Animator, so a reader
    // must allow for their absence.
    if (const auto* animator = player->gameObject().GetComponent<platform::Animator>()) {
        using namespace character_animation;
        dump["Forward"] = Real(animator->GetFloat(kForward));
        dump["Turn"] = Real(animator->GetFloat(kTurn));
        dump["IsFishing"] = animator->GetBool(kIsFishing);
        dump["CatchFish"] = animator->GetBool(kCatchFish);
        dump["Cheer"] = animator->GetBool(kCheer);
    }
    return dump;
}

// Each id is the fish's slot in the tracked list plus one, not its place in the output. With slots
// A, empty, C the ids are 1 and 3, so a fish keeps its id when another one goes.
ordered_json FishList(Simulator& simulator) {
    ordered_json list = ordered_json::array();
    const auto& tracked = simulator.TrackedFish();
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        if (const Fish* fish = tracked[i].Get()) {
            list.push_back({{"id", i + 1},
                            {"state", platform::ToName(fish->State())},
                            {"color", platform::ToName(fish->fishColor)},
                            {"size", platform::ToName(fish->fishSize)},
                            {"position", Position(fish->transform().Position())}});
        }
    }
    return list;
}

// There is no default case, so a compiler can warn when an enumerator is added without a name. A
// value outside the enumeration also ends up as "Undefined".
const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

ordered_json Analytics(Simulator& simulator) {
    ordered_json list = ordered_json::array();
    for (const ProgressionEvent& event : simulator.GetEngine().Service<Veloxa>().Outbox()) {
        // Events numbered up to the baseline are left out, while number 0 is kept whatever the
        // baseline. With a baseline of 5, event 5 is dropped, and 6 and 0 are listed.
        if (event.sequence == 0 || event.sequence > simulator.AnalyticsBaseline()) {
            list.push_back({{"status", StatusName(event.status)},
                            {"progression", event.progression},
                            {"score", event.score}});
        }
    }
    return list;
}

void AddGame(Simulator& simulator, ordered_json& dump) {
    platform::Scene& scene = simulator.GetEngine().GetScene();
    auto* hud = FindAnyComponent<Hud>(scene);
    auto* screens = FindAnyComponent<UIManager>(scene);
    auto* fishing = FindAnyComponent<PlayerFishing>(scene);
    auto* small = FindAnyComponent<SmallObjectivePanel>(scene);

    const auto* levels = FindAnyComponent<LevelManager>(scene);
    // The explicit JSON value gives both arms of the choice a common type; a plain integer and
    // nullptr have none.
    dump["caughtFish"] = levels != nullptr ? ordered_json(levels->CaughtFishCount()) : nullptr;
    dump["objective"] = Objective(scene);
    ordered_json panels = ordered_json::object();
    AddShown<BigObjectiveBubble>(panels, scene);
    AddShown<SmallObjectivePanel>(panels, scene);
    AddShown<IceCuttingTutorialPanel>(panels, scene);
    AddShown<SublevelsProgressPanel>(panels, scene);
    dump["panels"] = panels;
    // Needs both the panel and its label; without either the text is empty, so the key is still
    // there.
    dump["smallObjectiveText"] =
        small != nullptr && small->objectiveText ? small->objectiveText->Text() : "";
    ordered_json screenList = ordered_json::object();
    AddShown<TutorialScreen>(screenList, scene);
    AddShown<LevelCompletedScreen>(screenList, scene);
    AddShown<TransitionScreen>(screenList, scene);
    dump["screens"] = screenList;
    dump["buttons"] = {{"iceCutting", hud != nullptr && Shown(hud->iceCuttingButton)},
                       {"continueFishing", hud != nullptr && Shown(hud->continueFishingButton)}};
    dump["joystick"] = screens != nullptr && Shown(screens->joystick);
    dump["cutter"] = Shown(FindAnyComponent<IceCutter>(scene));
    dump["pole"] = Shown(FindAnyComponent<FishingPole>(scene));
    // The right side runs first, so "camera" lands before "priorities". This order also matters
    // for memory: Cameras adds a key to `dump`, which can move its elements and would invalidate a
    // reference to "priorities" taken earlier.
    dump["priorities"] = Cameras(scene, dump);
    dump["isFishing"] = fishing != nullptr && fishing->IsFishing();
    dump["isFishOnHook"] = fishing != nullptr && fishing->IsFishOnHook;

    auto* bar = FindAnyComponent<CatchingFishProgressBar>(scene);
    // A missing bar reads the same as a hidden, inactive and empty one. The fill is a number in
    // either case, unless the real value is not finite.
    dump["gauge"] = {
        {"shown", Shown(bar)},
        {"active", bar != nullptr && bar->IsActive()},
        {"fill", bar != nullptr && bar->fill ? Real(bar->fill->FillAmount()) : ordered_json(0.0)}};
    auto* hook = FindAnyComponent<PlayerHook>(scene);
    // Null rather than [0, 0, 0], so a missing hook can't be taken for one at the origin. The last
    // cut below follows the same rule.
    dump["hook"] = hook != nullptr && hook->hook ? Position(hook->hook->transform().Position())
                                                 : ordered_json(nullptr);
    auto* cutter = FindAnyComponent<IceCutter>(scene);
    dump["lastCut"] = cutter != nullptr && cutter->LastCut
                          ? Position(cutter->LastCut->transform().Position())
                          : ordered_json(nullptr);
    dump["player"] = Player(scene);
}

}  // namespace

ordered_json DumpState(Simulator& simulator) {
    platform::Engine& engine = simulator.GetEngine();
    platform::KeyValueStore& store = engine.Store();
    ordered_json dump;
    dump["frame"] = engine.Clock().FrameCount();
    dump["time"] = Real(engine.Clock().Time());
    dump["level"] = store.GetInt(LevelManager::kCurrentLevelKey, 0);
    dump["subLevel"] = store.GetInt(LevelManager::kCurrentSubLevelKey, 0);
    // Before the start the scene keys are absent altogether, not null, while the keys outside this
    // block are present in every dump.
    if (simulator.Started()) {
        AddGame(simulator, dump);
    }
    dump["poleIndex"] = store.GetInt(FishingPole::kPoleKey, 0);
    dump["baitIndex"] = store.GetInt(FishingPole::kBaitKey, 0);
    dump["fish"] = FishList(simulator);
    dump["analytics"] = Analytics(simulator);
    ordered_json errors = ordered_json::array();
    // Every entry is listed in log order, message only.
    for (const auto& entry : engine.Errors().Entries()) {
        errors.push_back(entry.message);
    }
    dump["errors"] = errors;
    return dump;
}
