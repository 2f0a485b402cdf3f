/*
 * Tests one finished frame of the running game against a list of rules and throws SoakRuleBroken
 * at the first that fails. Check looks for a new engine, counts the frame, then runs the rules in
 * a fixed order, so a frame that breaks two is reported for the earlier one. The hook and progress
 * rules compare against what earlier frames left in the members, so Check has to run exactly once
 * after each frame.
 */
#include "soak_rules.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/transform.h"
#include "engine/engine.h"
#include "fish/fish.h"
#include "levels/level_manager.h"
#include "player/player_fishing.h"
#include "scene_lookup.h"
#include "simulator.h"

namespace {

// Uses the stored numbers as they are, counted from zero: (0, 2) gives "level 0 sub-level 2".
std::string Place(std::pair<int, int> progress) {
    return "level " + std::to_string(progress.first) + " sub-level " +
           std::to_string(progress.second);
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void SoakRules::Check() {
    platform::Engine& engine = _sim.GetEngine();
    if (&engine != _engine) {
        // A restart: a new scene, nothing fishing, the claim gone with the old one.
        _engine = &engine;
        _wasFishing = false;
        // The deadline was measured on the old engine's clock. `_progress` is kept on purpose: it
        // must not go back over a restart either.
        _releaseDeadline = -1.0;
    }
    // Counted before the rules run, so the frame number reported with a broken rule includes the
    // frame that broke it.
    ++_frames;
    _gameTime += engine.Clock().DeltaTime();
    CheckErrorLog(engine);
    CheckHook(engine.Clock().Time());
    CheckProgress();
    CheckObjects(engine);
}

void SoakRules::CheckErrorLog(platform::Engine& engine) const {
    if (!engine.Errors().Empty()) {
        throw SoakRuleBroken("the error log is not empty: " + engine.Errors().Entries()[0].message);
    }
}

// The release rule works as a timer: leaving fishing arms it, a released claim disarms it, and a
// claim still held past it throws. Leaving at time 10 allows until 10 + kResetFishOnHookDelay +
// 0.1.
void SoakRules::CheckHook(double now) {
    int onHook = 0;
    for (const auto& fish : _sim.TrackedFish()) {
        onHook += fish && fish->State() == FishState::EatHook ? 1 : 0;
    }
    if (onHook > 1) {
        throw SoakRuleBroken(std::to_string(onHook) + " fish are on the hook at once");
    }
    const auto* fishing = FindAnyComponentCached(_sim.GetEngine().GetScene(), _fishing);
    if (fishing == nullptr) {
        return;
    }
    if (_wasFishing && !fishing->IsFishing()) {
        _releaseDeadline = now + PlayerFishing::kResetFishOnHookDelay + kReleaseSlack;
    }
    _wasFishing = fishing->IsFishing();
    if (!fishing->IsFishOnHook) {
        _releaseDeadline = -1.0;
    } else if (_releaseDeadline >= 0.0 && now > _releaseDeadline) {
        throw SoakRuleBroken(
            "the claim on the hook was not released within 2.5 s of returning "
            "to walking");
    }
}

void SoakRules::CheckProgress() {
    platform::KeyValueStore& store = _sim.GetEngine().Store();
    const std::pair<int, int> stored{store.GetInt(LevelManager::kCurrentLevelKey, 0),
                                     store.GetInt(LevelManager::kCurrentSubLevelKey, 0)};
    // Pairs compare level first: (1, 0) after (0, 2) is forward, (1, 0) after (1, 1) is back. As
    // `_progress` starts at (0, 0), a negative level throws here, before it could index the level
    // list below.
    if (stored < _progress) {
        throw SoakRuleBroken("stored progress went back from " + Place(_progress) + " to " +
                             Place(stored));
    }
    _progress = stored;
    const auto& levels = _sim.Content().levels.levelsData.levels;
    // Levels past the end of the authored list all have the same fixed number of objectives.
    const int objectives =
        stored.first < static_cast<int>(levels.size())
            ? static_cast<int>(levels[static_cast<std::size_t>(stored.first)].objectives.size())
            : LevelManager::kRandomLevelObjectives;
    if (stored.first < 0 || stored.second < 0 || stored.second >= objectives) {
        throw SoakRuleBroken("stored progress " + Place(stored) + " names no objective");
    }
}

void SoakRules::CheckObjects(platform::Engine& engine) {
    const platform::Scene& scene = engine.GetScene();
    _mostObjects = std::max(_mostObjects, scene.ObjectCount());
    if (scene.ObjectCount() > kMaxObjects) {
        throw SoakRuleBroken(std::to_string(scene.ObjectCount()) +
                             " objects are alive, more than " + std::to_string(kMaxObjects));
    }
    std::vector<const platform::Transform*> pending;
    for (const platform::GameObject* root : scene.Roots()) {
        pending.push_back(&root->transform());
    }
    while (!pending.empty()) {
        const platform::Transform& transform = *pending.back();
        pending.pop_back();
        // Local values are tested, so the message names the object whose own placement broke, not
        // a child that inherits it.
        if (!Finite(transform.LocalPosition()) || !Finite(transform.LocalRotation()) ||
            !Finite(transform.LocalScale())) {
            throw SoakRuleBroken("object '" + transform.gameObject().Name() +
                                 "' has a placement that is not finite");
        }
        pending.insert(pending.end(), transform.Children().begin(), transform.Children().end());
    }
}
