// The hook's clean-up: showing the hook's rig again removes the fish still hanging from it.
#include "player/fishing_hook.h"

#include <gtest/gtest.h>

#include "fish/fish.h"
#include "support/engine_fixture.h"

namespace {

// Builds a rig with the hook below it and an anchor below the hook. The first test switches the
// rig and not the hook, so the hook becomes active through its parent.
class FishingHookTest : public EngineTest {
  protected:
    FishingHookTest() {
        rig = &Create("Rig");
        hook = &Create("Hook", &rig->transform());
        hook->AddComponent<FishingHook>();
        anchor = &Create("CaughtFishParent", &hook->transform());
    }

    // A fish that neither starts nor swims, on a new object under `parent`.
    platform::Ref<Fish> FishUnder(platform::GameObject* parent) {
        Fish& fish = Create("Fish", parent ? &parent->transform() : nullptr).AddComponent<Fish>();
        // Just the component is switched off; the object stays active, and the hook's clean-up
        // goes by the object, so it still finds this fish.
        fish.SetEnabled(false);
        return fish;
    }

    platform::GameObject* rig = nullptr;
    platform::GameObject* hook = nullptr;
    platform::GameObject* anchor = nullptr;
};

TEST_F(FishingHookTest, BecomingActiveRemovesTheFishOnTheHookAndBelowIt) {
    platform::Ref<Fish> onHook = FishUnder(hook);
    platform::Ref<Fish> hanging = FishUnder(anchor);
    platform::Ref<Fish> elsewhere = FishUnder(nullptr);
    rig->SetActive(false);
    // Removal waits for the end of a frame, so without this step a fish removed by hiding would
    // still be there at the check.
    Step();
    EXPECT_TRUE(onHook && hanging) << "hiding removes nothing";
    rig->SetActive(true);
    EXPECT_TRUE(onHook && hanging) << "removed at the end of the frame";
    Step();
    EXPECT_FALSE(onHook);
    EXPECT_FALSE(hanging);
    EXPECT_TRUE(elsewhere);
}

TEST_F(FishingHookTest, FishOnInactiveObjectsUnderTheHookAreKept) {
    platform::GameObject& stored = Create("Stored", &anchor->transform());
    platform::Ref<Fish> kept = FishUnder(&stored);
    stored.SetActive(false);
    hook->GetComponent<FishingHook>()->RemoveFishFromHook();
    // Gives a deferred removal the frame it would need, so that the fish surviving means
    // something.
    Step();
    EXPECT_TRUE(kept);
}

}  // namespace
