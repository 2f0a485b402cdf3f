// The character's fishing pole: draws the line from the pole's tip to the hook, throws the hook
// into the latest hole and puts it back on the tip, switches the hook's collider, and shows
// which of several pole and bait models the player owns (kept in the key-value store and
// unlocked one at a time).
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "core/component.h"
#include "core/game_object.h"
#include "core/object.h"
#include "core/routine.h"
#include "render_model/line_renderer.h"

class FishingPole : public platform::Component {
  public:
    // ---- Throw tunables ----
    // Wait before the hook flies, then the flight's length. [Units: seconds]
    static constexpr float kThrowDelay = 0.5f;
    static constexpr float kThrowDuration = 0.5f;
    // World height the hook is thrown to, whatever the height of the hole. [Units: world units]
    static constexpr float kHookDepth = -0.25f;

    // ---- Line look ----
    // A thin line, hanging slightly between the pole's tip and the hook. [Units: world units]
    static constexpr float kLineWidth = 0.012f;
    static constexpr float kLineSag = 0.06f;
    static constexpr glm::vec4 kLineColor{0.95f, 0.95f, 0.92f, 1.0f};

    // ---- Set in the scene ----
    // The fishing line: point 0 at the hook, point 1 at the pole's tip.
    platform::Ref<platform::LineRenderer> fishingLine;
    // The tip of the pole, where the line starts and where the hook rests.
    platform::Ref<platform::GameObject> fishingPoleEnd;
    // The hook: tagged "Hook", with the sphere collider that fish sense.
    platform::Ref<platform::GameObject> hook;
    // Pole models; index i is pole number i.
    std::vector<platform::Ref<platform::GameObject>> fishingPoleMeshes;
    // Bait models; index i is bait number i.
    std::vector<platform::Ref<platform::GameObject>> baitMeshes;

    platform::GameObject& Hook() const { return *hook; }
    platform::GameObject& FishingPoleEnd() const { return *fishingPoleEnd; }

    // ---- Hook ----
    // Switches the hook's sphere collider, so that fish sense the hook or not.
    void EnableHookCollider(bool enable);
    // Starts ThrowHookRoutine.
    void MoveHookToPos();
    // Waits kThrowDelay, then moves the hook under the cutter's latest cut (read at that moment)
    // to height kHookDepth in kThrowDuration; ends without waiting for the move.
    platform::Routine ThrowHookRoutine();
    // Puts the hook on the pole's tip at once (a running throw keeps moving it until it ends).
    void ResetHookPos();

    // ---- Owned models, read from and written to the store at every access ----
    // Store keys of the owned pole and bait (integers, 0-based).
    static constexpr std::string_view kPoleKey = "ActiveFishingPoleIndex";
    static constexpr std::string_view kBaitKey = "ActiveBaitIndex";
    int ActiveFishingPoleIndex() const;
    void SetActiveFishingPoleIndex(int index);
    int ActiveBaitIndex() const;
    void SetActiveBaitIndex(int index);

    // Shows the stored pole and bait models and hides the others.
    void InitializePoleAndBait();
    // Advance to the next model; past the last one the index stays and no model is shown. A
    // stored index that names no model stays as it is.
    void UnlockNewFishingPole();
    void UnlockNewBait();

  protected:
    // Redraws the line while the pole is shown, after routines and tweens have moved the hook.
    void OnLateUpdate() override;

  private:
    static void ShowOnly(const std::vector<platform::Ref<platform::GameObject>>& models, int index);
    static void Unlock(const std::vector<platform::Ref<platform::GameObject>>& models,
                       std::string_view key);
};
