// Owned pole and bait models: shown from the store, unlocked one at a time, kept across runs.
#include "player/fishing_pole.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Ref;

class FishingPoleTest : public EngineTest {
  protected:
    FishingPoleTest() {
        pole = &Create("Pole").AddComponent<FishingPole>();
        for (int i = 0; i < 3; ++i) {
            pole->fishingPoleMeshes.emplace_back(&Create("pole", &pole->transform()));
        }
        for (int i = 0; i < 2; ++i) {
            pole->baitMeshes.emplace_back(&Create("bait", &pole->transform()));
        }
    }

    static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& models) {
        std::vector<bool> shown;
        for (const auto& model : models) {
            shown.push_back(model->ActiveSelf());
        }
        return shown;
    }

    FishingPole* pole = nullptr;
};

TEST_F(FishingPoleTest, FirstRunShowsModelZeroOfEach) {
    pole->InitializePoleAndBait();
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(pole->baitMeshes), (std::vector<bool>{true, false}));
}

TEST_F(FishingPoleTest, UnlocksAdvanceOneAtATimeAndStopAtTheLast) {
    pole->InitializePoleAndBait();
    pole->UnlockNewFishingPole();
    pole->UnlockNewFishingPole();
    EXPECT_EQ(engine->Store().GetInt("ActiveFishingPoleIndex"), 2);
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{false, false, true}));
    pole->UnlockNewFishingPole();  // past the last: hidden, index kept
    EXPECT_EQ(engine->Store().GetInt("ActiveFishingPoleIndex"), 2);
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{false, false, false}));
    pole->InitializePoleAndBait();  // the next start shows it again
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{false, false, true}));
}

TEST_F(FishingPoleTest, PoleAndBaitUnlockIndependently) {
    pole->InitializePoleAndBait();
    pole->UnlockNewBait();
    EXPECT_EQ(Shown(pole->fishingPoleMeshes), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(pole->baitMeshes), (std::vector<bool>{false, true}));
    EXPECT_EQ(pole->ActiveFishingPoleIndex(), 0);
    EXPECT_EQ(pole->ActiveBaitIndex(), 1);
}

TEST_F(FishingPoleTest, StoredIndexOutsideTheListShowsNoModel) {
    engine->Store().SetInt("ActiveBaitIndex", 5);
    pole->InitializePoleAndBait();
    EXPECT_EQ(Shown(pole->baitMeshes), (std::vector<bool>{false, false}));
}

}  // namespace
