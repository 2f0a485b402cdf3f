/*
 * Moves the hook, draws the line to it and switches the owned models. The throw and the reset
 * change the hook's position, and the late update draws the line to wherever the hook then stands.
 * The owned pole and bait are indices in the key-value store with no copy kept here, so showing
 * and unlocking both start from the stored value.
 */
#include "player/fishing_pole.h"

#include "core/errors.h"
#include "core/transform.h"
#include "engine/engine.h"
#include "ice_cutting/ice_cutter.h"
#include "physics/sphere_collider.h"

namespace {

platform::KeyValueStore& Store() {
    return platform::Engine::Current().Store();
}
}  // namespace

int FishingPole::ActiveFishingPoleIndex() const {
    // With nothing stored yet the index is 0, the first pole.
    return Store().GetInt(kPoleKey, 0);
}
void FishingPole::SetActiveFishingPoleIndex(int index) {
    Store().SetInt(kPoleKey, index);
}
int FishingPole::ActiveBaitIndex() const {
    return Store().GetInt(kBaitKey, 0);
}
void FishingPole::SetActiveBaitIndex(int index) {
    Store().SetInt(kBaitKey, index);
}

void FishingPole::ShowOnly(const std::vector<platform::Ref<platform::GameObject>>& models,
                           int index) {
    for (std::size_t i = 0; i < models.size(); ++i) {
        // An index outside the list equals no `i`, so every model is hidden.
        models[i]->SetActive(static_cast<int>(i) == index);
    }
}

void FishingPole::InitializePoleAndBait() {
    ShowOnly(fishingPoleMeshes, ActiveFishingPoleIndex());
    ShowOnly(baitMeshes, ActiveBaitIndex());
}

void FishingPole::Unlock(const std::vector<platform::Ref<platform::GameObject>>& models,
                         std::string_view key) {
    const int current = Store().GetInt(key, 0);
    if (current < 0 || current >= static_cast<int>(models.size())) {
        return;  // names no model (content changed between versions): nothing to move on from
    }
    // Hidden before the check for a last model: with 3 models and index 2, model 2 goes dark and
    // the stored index stays 2.
    platform::At(models, current)->SetActive(false);
    if (current + 1 >= static_cast<int>(models.size())) {
        return;
    }
    Store().SetInt(key, current + 1);
    platform::At(models, current + 1)->SetActive(true);
}

void FishingPole::UnlockNewFishingPole() {
    Unlock(fishingPoleMeshes, kPoleKey);
}

void FishingPole::UnlockNewBait() {
    Unlock(baitMeshes, kBaitKey);
}

void FishingPole::OnLateUpdate() {
    fishingLine->SetPositionCount(2);
    fishingLine->SetPosition(0, Hook().transform().Position());
    fishingLine->SetPosition(1, FishingPoleEnd().transform().Position());
}

void FishingPole::EnableHookCollider(bool enable) {
    // Looked up at each call; a hook without the collider stops here with its name in the error.
    auto* collider = Hook().GetComponent<platform::SphereCollider>();
    if (collider == nullptr) {
        throw platform::EmptyReferenceError("the hook '" + Hook().Name() +
                                            "' has no sphere collider for fish to sense");
    }
    collider->SetEnabled(enable);
}

void FishingPole::MoveHookToPos() {
    StartRoutine(ThrowHookRoutine());
}

platform::Routine FishingPole::ThrowHookRoutine() {
    co_await platform::Seconds{kThrowDelay};
    // Read after the wait, so a cut must exist by then.
    const glm::vec3 hole = IceCutter::Instance().LastCut->transform().Position();
    // The hole gives x and z only: a hole at (4, 0, 7) sends the hook to (4, -0.25, 7).
    engine().Tweens().MoveTo(Hook().transform(), {hole.x, kHookDepth, hole.z}, kThrowDuration);
}

void FishingPole::ResetHookPos() {
    Hook().transform().SetPosition(FishingPoleEnd().transform().Position());
}
