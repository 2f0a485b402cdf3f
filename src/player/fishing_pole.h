// The character's fishing pole: which of several pole and bait models the player owns, kept in
// the key-value store and unlocked one at a time.
#pragma once

#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

class FishingPole : public platform::Component {
  public:
    // ---- Set in the scene ----
    // Pole models; index i is pole number i.
    std::vector<platform::Ref<platform::GameObject>> fishingPoleMeshes;
    // Bait models; index i is bait number i.
    std::vector<platform::Ref<platform::GameObject>> baitMeshes;

    // ---- Owned models, read from and written to the store at every access ----
    int ActiveFishingPoleIndex() const;
    void SetActiveFishingPoleIndex(int index);
    int ActiveBaitIndex() const;
    void SetActiveBaitIndex(int index);

    // Shows the stored pole and bait models and hides the others.
    void InitializePoleAndBait();
    // Advance to the next model; past the last one the index stays and no model is shown.
    void UnlockNewFishingPole();
    void UnlockNewBait();

  private:
    static void ShowOnly(const std::vector<platform::Ref<platform::GameObject>>& models, int index);
    static void Unlock(const std::vector<platform::Ref<platform::GameObject>>& models,
                       std::string_view key);
};
