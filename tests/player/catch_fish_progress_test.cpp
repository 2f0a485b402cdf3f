// Taps on the catch gauge in the game scene: showing resets it to idle and half full, the first
// tap starts it and the catching animation, every tap adds the tuning record's amount, a hidden
// gauge hears no taps; and the prepared per-fish drain speed.
#include "player/catch_fish_progress.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animation/animator.h"
#include "game_manager/game_manager.h"
#include "player/catching_fish_progress_bar.h"
#include "player/player_fishing.h"
#include "support/phase_scene.h"
#include "ui/hud.h"
#include "widgets/image.h"

namespace {

// Runs the gauge inside the whole game scene, so taps, HUD, fishing flow and animator all take
// part. Tests that look at the gauge alone show it with ShowGauge; those that follow it to full or
// empty call Bite, because hiding it afterwards is the fishing flow's work.
class CatchFishProgressTest : public PhaseSceneTest {
  protected:
    CatchFishProgressTest() {
        levels = {Sublevel{{MakeObjective(1, FishColorTarget::Any, FishSize::Small)}}};
        LoadScene();
        DismissBubble();
        // This is the running game's own config, so an amount written here by a test is used by
        // the next tap.
        config = GameManager::Instance().gameConfig.Get();
        progress = Hud::Instance().catchingfishProgress->GetComponent<CatchFishProgress>();
        bar = progress->catchingFishProgressBar.Get();
    }

    void ShowGauge(bool show) { Hud::Instance().ShowCatchingFishProgress(show); }
    // A fish takes the hook: the fishing flow remembers it and the HUD shows the gauge.
    void Bite() { Fish::FishCaught.Raise(MakeFish(FishColor::Blue, FishSize::Small)); }
    float Value() const { return bar->fill->FillAmount(); }
    static bool Catching() { return PlayerFishing::Instance().animator->GetBool("CatchFish"); }

    GameConfig* config = nullptr;
    CatchFishProgress* progress = nullptr;
    CatchingFishProgressBar* bar = nullptr;
    int filled = 0;
    int emptied = 0;
    // The events belong to the class and not to one gauge. The counters are declared above the
    // connections, so they are initialised before a handler can use them.
    platform::Connection onFilled = CatchingFishProgressBar::OnFilled.Connect([this] { ++filled; });
    platform::Connection onEmptied =
        CatchingFishProgressBar::OnEmptied.Connect([this] { ++emptied; });
};

TEST_F(CatchFishProgressTest, TheGaugeIsFoundOnItsObjectAndHiddenAtTheStart) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(&bar->gameObject(), &progress->gameObject());
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf());
}

TEST_F(CatchFishProgressTest, WithoutATapTheShownGaugeStaysHalfFullAndQuiet) {
    ShowGauge(true);
    EXPECT_FALSE(bar->IsActive());
    EXPECT_EQ(Value(), 0.5f);
    // At 0.7 per second a draining gauge would go from 0.5 to empty in about 0.7 seconds, so three
    // seconds are ample to show that nothing drains before a tap.
    StepSeconds(3.0f);
    EXPECT_EQ(Value(), 0.5f);
    EXPECT_EQ(filled + emptied, 0);
    EXPECT_FALSE(Catching());
}

TEST_F(CatchFishProgressTest, TheFirstTapStartsTheGaugeAndTheCatchingAnimationAndFills) {
    ShowGauge(true);
    config->fillAmountOnTap = 0.2f;
    Tap();
    EXPECT_TRUE(bar->IsActive());
    EXPECT_TRUE(Catching());
    const float drainPerFrame = CatchingFishProgressBar::kDrainPerSecond * kFrame;
    EXPECT_NEAR(Value(), 0.7f - drainPerFrame, 1e-5f);  // filled, then that frame's drain

    config->fillAmountOnTap = 0.05f;  // read at every tap
    Tap();
    // The first tap left 0.7 less one frame of drain; this one adds 0.05 and costs two more
    // frames, since the gauge is already running.
    EXPECT_NEAR(Value(), 0.75f - 3 * drainPerFrame, 1e-5f);
}

TEST_F(CatchFishProgressTest, OneTapThenNothingEmptiesInAboutASecondOnce) {
    Bite();
    config->fillAmountOnTap = 0.2f;
    Tap();
    // The tap leaves a little under 0.7, so about 0.02 remains after this step and the next one
    // passes zero.
    StepSeconds(0.95f);
    EXPECT_EQ(emptied, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(filled, 0);
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf()) << "the flow hides it";
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(CatchFishProgressTest, FastTapsFillTheGaugeAndAnOverfillRaisesFilledOnce) {
    Bite();
    config->fillAmountOnTap = 0.2f;
    for (int tap = 0; tap < 3; ++tap) {  // 0.5 + 0.6 minus about 0.07 of drain: clamped at 1
        Tap();
    }
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(emptied, 0);
    EXPECT_FALSE(Hud::Instance().catchingfishProgress->ActiveSelf()) << "the flow hides it";
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(CatchFishProgressTest, AHiddenGaugeHearsNoTapsAndShowingAgainResetsIt) {
    ShowGauge(true);
    config->fillAmountOnTap = 0.2f;
    Tap();
    ShowGauge(false);
    const float value = Value();
    Tap();
    // Frames pass during a tap, so exact equality also shows that a hidden gauge does not drain.
    EXPECT_EQ(Value(), value);
    ShowGauge(true);
    EXPECT_FALSE(bar->IsActive());
    EXPECT_EQ(Value(), 0.5f);
}

TEST_F(CatchFishProgressTest, ASetFishStoresASizeScaledDrainSpeedThatTheDrainIgnores) {
    config->catchDefaultDepletionSpeed = 0.3f;
    config->catchDepletionSpeedReferenceFishScale = 2.0f;
    Fish& fish = MakeFish(FishColor::Blue, FishSize::Big);
    fish.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    progress->SetFish(fish);
    EXPECT_EQ(progress->Fish(), &fish);
    // The fish counts with the length of its scale vector: (2, 2, 2) gives sqrt(12), about 3.46,
    // so the stored speed is 0.3 * 3.46 / 2, about 0.52.
    EXPECT_NEAR(bar->DepletionSpeed(), 0.3f * std::sqrt(12.0f) / 2.0f, 1e-5f);

    ShowGauge(true);
    // A zero amount lets the tap start the gauge without filling it, so the value below shows the
    // drain alone.
    config->fillAmountOnTap = 0.0f;
    Tap();
    StepSeconds(0.5f);
    // The fixed drain leaves about 0.14 here; the stored 0.52 would have left about 0.23.
    EXPECT_NEAR(Value(), 0.5f - CatchingFishProgressBar::kDrainPerSecond * (0.5f + kFrame), 1e-4f);
}

}  // namespace
