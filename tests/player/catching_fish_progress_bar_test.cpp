// The catch gauge's value: fill and clamping, the fixed drain of an active gauge, and the two
// class-wide events raised once per reaching full (checked before the drain) or empty (after it).
#include "player/catching_fish_progress_bar.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "widgets/image.h"

namespace {

// Holds one gauge with its image and nothing else, so no tap, HUD or fishing flow touches the
// value. It starts inactive at 0.5, and a test that wants draining or events must call Activate
// itself.
class CatchingFishProgressBarTest : public EngineTest {
  protected:
    CatchingFishProgressBarTest() {
        platform::Scene::BuildScope scope(scene());
        platform::GameObject& object = Create("Gauge");
        image = &object.AddComponent<platform::Image>();
        bar = &object.AddComponent<CatchingFishProgressBar>();
        bar->fill = image;
        // Fill adds to the present value, so emptying first makes the start 0.5 whatever the image
        // held.
        bar->Empty();
        bar->Fill(0.5f);
    }

    float Value() const { return image->FillAmount(); }
    // Sets the value exactly.
    void SetValue(float value) {
        bar->Empty();
        bar->Fill(value);
    }

    CatchingFishProgressBar* bar = nullptr;
    platform::Image* image = nullptr;
    int filled = 0;
    int emptied = 0;
    platform::Connection onFilled = CatchingFishProgressBar::OnFilled.Connect([this] { ++filled; });
    platform::Connection onEmptied =
        CatchingFishProgressBar::OnEmptied.Connect([this] { ++emptied; });
};

TEST_F(CatchingFishProgressBarTest, FillAddsAndClampsToZeroToOne) {
    struct Case {
        float start;
        float amount;
        float result;
    };
    // 0.9 + 0.2 and 0.1 - 0.3 leave the range and stop at 1 and 0; a negative amount is accepted
    // and takes away.
    const Case cases[] = {
        {0.5f, 0.2f, 0.7f}, {0.9f, 0.2f, 1.0f}, {0.1f, -0.3f, 0.0f}, {1.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SetValue(c.start);
        bar->Fill(c.amount);
        EXPECT_FLOAT_EQ(Value(), c.result) << c.start << " + " << c.amount;
    }
    bar->Empty();
    EXPECT_EQ(Value(), 0.0f);
}

TEST_F(CatchingFishProgressBarTest, AnInactiveGaugeNeitherDrainsNorRaises) {
    StepSeconds(3.0f);
    EXPECT_EQ(Value(), 0.5f);
    // Both ends are held for several frames, as the checks for full and empty must also rest while
    // the gauge is inactive.
    SetValue(1.0f);
    Step(3);
    SetValue(0.0f);
    Step(3);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(emptied, 0);
}

TEST_F(CatchingFishProgressBarTest, AnActiveGaugeDrainsAtPointSevenPerSecondToEmptyOnce) {
    SetValue(0.7f);
    bar->Activate(true);
    StepSeconds(0.5f);
    EXPECT_NEAR(Value(), 0.35f, 1e-4f);
    // After 0.95 seconds 0.7 - 0.665 = 0.035 is left; the next 0.1 seconds would take 0.07, so the
    // value stops at 0.
    StepSeconds(0.45f);
    EXPECT_EQ(emptied, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Value(), 0.0f) << "never below 0";
    EXPECT_EQ(emptied, 1);
    StepSeconds(2.0f);
    EXPECT_EQ(emptied, 1) << "once per reaching empty";
    EXPECT_EQ(filled, 0);
}

TEST_F(CatchingFishProgressBarTest, TheDrainIgnoresTheStoredDepletionSpeed) {
    bar->SetDepletionSpeed(0.05f);
    bar->Activate(true);
    StepSeconds(0.5f);
    // 0.5 - 0.7 * 0.5 = 0.15; a drain at the stored 0.05 would have left 0.475.
    EXPECT_NEAR(Value(), 0.15f, 1e-4f);
    EXPECT_EQ(bar->DepletionSpeed(), 0.05f);
}

TEST_F(CatchingFishProgressBarTest, FullIsCheckedBeforeTheDrain) {
    bar->Activate(true);
    SetValue(1.0f);
    Step();
    EXPECT_EQ(filled, 1) << "raised although the same frame drained it below 1";
    EXPECT_LT(Value(), 1.0f);
}

TEST_F(CatchingFishProgressBarTest, EmptyIsCheckedAfterTheDrain) {
    bar->Activate(true);
    SetValue(0.005f);  // less than one frame's drain
    Step();
    EXPECT_EQ(emptied, 1) << "raised in the frame that drained it";
}

TEST_F(CatchingFishProgressBarTest, FilledAgainOnlyAfterDroppingBelowFull) {
    bar->Activate(true);
    // Each frame drains about 0.012 after its check, but the refill comes before the next check,
    // so none of them sees the gauge below full and the event is not raised again.
    for (int frame = 0; frame < 5; ++frame) {  // topped up before every check
        bar->Fill(1.0f);
        Step();
    }
    EXPECT_EQ(filled, 1);
    Step();  // a check that finds it below full
    bar->Fill(1.0f);
    Step();
    EXPECT_EQ(filled, 2);
}

TEST_F(CatchingFishProgressBarTest, EmptiedAgainOnlyAfterRisingAboveEmpty) {
    bar->Activate(true);
    SetValue(0.0f);
    Step(5);
    EXPECT_EQ(emptied, 1);
    // 0.05 less one frame's 0.012 stays above zero, which lets the event fire again; the following
    // 0.1 seconds take 0.07 and empty the gauge.
    bar->Fill(0.05f);  // above empty after the next drain
    Step();
    EXPECT_EQ(emptied, 1);
    StepSeconds(0.1f);
    EXPECT_EQ(emptied, 2);
}

TEST_F(CatchingFishProgressBarTest, AHandlerThatFailsDoesNotMakeTheEventRepeat) {
    platform::Connection failing =
        CatchingFishProgressBar::OnFilled.Connect([] { throw std::runtime_error("broken"); });
    bar->Activate(true);
    SetValue(1.0f);
    // Had the exception ended the update before the drain and before the event was marked as
    // raised, the gauge would still be full and raise it again in the next two frames.
    Step(3);
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(engine->Errors().Contains("broken"));
    EXPECT_EQ(engine->Errors().Entries().size(), 1u);
}

}  // namespace
