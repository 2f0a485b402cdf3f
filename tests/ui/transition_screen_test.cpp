// The transition screen's routine: its timings, the blocker, the image's scales, hiding itself
// without touching a hide callback, and starting again on every enable.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "ui_scene_fixture.h"

namespace {

using platform::GameObject;

class TransitionScreenTest : public UiSceneTest {
  protected:
    void SetUp() override {
        platform::Scene::BuildScope scope(scene());
        AddHud();
        manager = &AddUiManager();
        screen = &AddTransitionScreen(manager->gameObject());
    }

    GameObject& Blocker() const { return screen->transform().GetChild(0).gameObject(); }
    float ImageScale() const { return screen->transform().GetChild(1).LocalScale().x; }
    bool Shown() const { return screen->gameObject().ActiveSelf(); }

    UIManager* manager = nullptr;
    TransitionScreen* screen = nullptr;
};

TEST_F(TransitionScreenTest, ChildrenAreLookedUpWhenCreated) {
    manager->ShowScreen<TransitionScreen>();
    EXPECT_EQ(screen->blockerImage.Get(), &Blocker());
    EXPECT_EQ(screen->transitionImage.Get(), &screen->transform().GetChild(1).gameObject());
}

TEST_F(TransitionScreenTest, RoutineShrinksBlocksGrowsAndHidesAfterTwoPointTwoSeconds) {
    manager->ShowScreen<TransitionScreen>();
    EXPECT_FLOAT_EQ(ImageScale(), 1.5f);  // at once
    EXPECT_FALSE(Blocker().ActiveSelf());

    StepSeconds(0.5f);
    EXPECT_GT(ImageScale(), 0.2f);
    EXPECT_LT(ImageScale(), 1.5f);
    StepSeconds(0.45f);
    EXPECT_FALSE(Blocker().ActiveSelf());

    StepSeconds(0.05f);  // 1 s: the shrink is done and the blocker shows
    EXPECT_FLOAT_EQ(ImageScale(), 0.2f);
    EXPECT_TRUE(Blocker().ActiveSelf());
    StepSeconds(0.15f);
    EXPECT_TRUE(Blocker().ActiveSelf());

    StepSeconds(0.05f);  // 1.2 s: the blocker goes and the image starts to grow
    EXPECT_FALSE(Blocker().ActiveSelf());
    StepSeconds(0.5f);
    EXPECT_GT(ImageScale(), 0.2f);
    EXPECT_LT(ImageScale(), 3.0f);
    StepSeconds(0.45f);
    EXPECT_TRUE(Shown());

    StepSeconds(0.05f);  // 2.2 s
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Blocker().ActiveSelf());
}

TEST_F(TransitionScreenTest, GrowTweenRunsOnAfterTheScreenHidItself) {
    manager->ShowScreen<TransitionScreen>();
    StepSeconds(2.2f);
    ASSERT_FALSE(Shown());
    StepSeconds(1.0f);  // the 2 s grow tween began at 1.2 s
    EXPECT_FLOAT_EQ(ImageScale(), 3.0f);
}

TEST_F(TransitionScreenTest, HideScreenAfterTheScreenHidItselfRunsTheStoredCallback) {
    int runs = 0;
    manager->ShowScreen<TransitionScreen>([&] { ++runs; });
    StepSeconds(2.2f);
    ASSERT_FALSE(Shown());
    EXPECT_EQ(runs, 0);  // hiding itself neither ran nor cleared it
    manager->HideScreen<TransitionScreen>();
    EXPECT_EQ(runs, 1);
    manager->HideScreen<TransitionScreen>();
    EXPECT_EQ(runs, 1);
}

TEST_F(TransitionScreenTest, EveryShowingStartsTheRoutineAgain) {
    manager->ShowScreen<TransitionScreen>();
    StepSeconds(0.5f);
    manager->HideScreen<TransitionScreen>();
    StepSeconds(0.5f);

    manager->ShowScreen<TransitionScreen>();
    EXPECT_FLOAT_EQ(ImageScale(), 1.5f);  // step 1 at once
    StepSeconds(0.95f);
    EXPECT_FALSE(Blocker().ActiveSelf());  // the first run would have blocked at 1 s
    StepSeconds(0.05f);
    EXPECT_TRUE(Blocker().ActiveSelf());
    StepSeconds(1.15f);
    EXPECT_TRUE(Shown());
    StepSeconds(0.05f);  // 2.2 s after the second showing
    EXPECT_FALSE(Shown());
}

TEST_F(TransitionScreenTest, StartTransitionRunsBesideTheRunningRoutine) {
    manager->ShowScreen<TransitionScreen>();
    StepSeconds(0.5f);
    screen->StartTransition();
    EXPECT_FLOAT_EQ(ImageScale(), 1.5f);
    StepSeconds(1.7f);  // 2.2 s after the first start: that routine hides the screen
    EXPECT_FALSE(Shown());
    // Hiding stopped the second routine as well: showing again starts a single fresh one.
    manager->ShowScreen<TransitionScreen>();
    StepSeconds(0.6f);  // past the second routine's own end
    EXPECT_TRUE(Shown());
    StepSeconds(1.6f);
    EXPECT_FALSE(Shown());
}

TEST(TransitionScreenSetupTest, FewerThanTwoChildrenIsReportedWhenCreated) {
    platform::Engine engine;
    GameObject& object = engine.GetScene().CreateObject("Transition");
    engine.GetScene().CreateObject("OnlyChild", &object.transform());
    object.AddComponent<TransitionScreen>();
    EXPECT_TRUE(engine.Errors().Contains(
        "transition screen 'Transition' needs two child objects (the blocker, then the scaling "
        "image) but has 1"));
}

}  // namespace
