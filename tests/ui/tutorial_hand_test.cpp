// The tutorial's hand: where its fingertip goes over a cycle of moves (pressing and dragging in
// the walking area, then tapping the target), and the component that places its own rectangle so.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/tutorial_hand.h"
#include "ui_scene_fixture.h"

namespace {

using platform::PixelRect;

// A walking area at the bottom in the middle and a button at the bottom right, as in the game.
const PixelRect kWalk{{330.0f, 120.0f}, {750.0f, 540.0f}};
// The walking area ends at x = 750 and the button starts at x = 760, so no point lies in both. The
// pose checks rely on this gap to tell the two places apart.
const PixelRect kButton{{760.0f, 220.0f}, {1040.0f, 510.0f}};

// What the hand should be doing at one moment of the cycle.
struct PoseCase {
    float time;
    bool onButton;  // else in the walking area
    bool pressed;
};

TEST(TutorialHandPoseTest, PressesAndDragsInTheWalkingAreaThenTapsTheButton) {
    // The hand is down from 0.4 s to 1.8 s for the drag, up by 2.3 s, over the button by 3.1 s,
    // and down again at 3.3 s and 3.7 s: two taps with a lift between them at 3.5 s.
    const PoseCase cases[] = {
        {0.0f, false, false}, {0.4f, false, true},  {0.9f, false, true}, {1.4f, false, true},
        {1.8f, false, true},  {2.3f, false, false}, {3.1f, true, false}, {3.3f, true, true},
        {3.5f, true, false},  {3.7f, true, true},   {4.2f, true, false},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.time);
        const HandPose pose = TutorialHandPoseAt(c.time, kWalk, kButton);
        EXPECT_EQ(kButton.Contains(pose.tip), c.onButton);
        EXPECT_EQ(kWalk.Contains(pose.tip), !c.onButton);
        // Pressing shows only in the scale: a lifted hand has scale 1, a pressed one
        // kTutorialHandPressScale.
        EXPECT_NEAR(pose.scale, c.pressed ? kTutorialHandPressScale : 1.0f, 1e-4f);
    }
}

TEST(TutorialHandPoseTest, WhilePressedInTheWalkingAreaItStaysThereAndDragsForward) {
    const glm::vec2 pressedAt = TutorialHandPoseAt(0.4f, kWalk, kButton).tip;
    // Samples the whole drag at steps of 0.05 s, since a path could leave the area between the few
    // moments of the table above.
    for (float t = 0.4f; t <= 2.3f; t += 0.05f) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(kWalk.Contains(TutorialHandPoseAt(t, kWalk, kButton).tip));
    }
    const glm::vec2 dragged = TutorialHandPoseAt(1.4f, kWalk, kButton).tip;
    // The area is 420 pixels high, so the fingertip must have risen by more than 105 pixels
    // between 0.4 s and 1.4 s.
    EXPECT_GT(dragged.y - pressedAt.y, 0.25f * kWalk.Height()) << "forward is up the screen";
}

TEST(TutorialHandPoseTest, MovesRepeatEveryCycleAndPassSmoothlyFromEndToStart) {
    for (const float t : {0.0f, 1.0f, 3.3f}) {
        const HandPose once = TutorialHandPoseAt(t, kWalk, kButton);
        // The negative shift checks that times before zero wrap into the cycle too. The tolerance
        // of a hundredth of a pixel allows for float rounding in the sums.
        for (const float shift :
             {kTutorialHandCycle, 3.0f * kTutorialHandCycle, -kTutorialHandCycle}) {
            const HandPose again = TutorialHandPoseAt(t + shift, kWalk, kButton);
            EXPECT_NEAR(again.tip.x, once.tip.x, 1e-2f) << t << " + " << shift;
            EXPECT_NEAR(again.tip.y, once.tip.y, 1e-2f) << t << " + " << shift;
        }
    }
    // Consecutive poses 1/60 s apart never jump across the screen, the wrap included.
    glm::vec2 last = TutorialHandPoseAt(0.0f, kWalk, kButton).tip;
    // 600 frames at 1/60 s cover ten seconds. The limit of 40 pixels a frame still allows a quick
    // move, up to 2400 pixels a second.
    for (int frame = 1; frame <= 2 * 60 * 5; ++frame) {
        const glm::vec2 tip =
            TutorialHandPoseAt(static_cast<float>(frame) / 60.0f, kWalk, kButton).tip;
        ASSERT_LT(glm::distance(tip, last), 40.0f) << "frame " << frame;
        last = tip;
    }
}

TEST(TutorialHandPoseTest, FollowsTheTargetWhereverItIs) {
    // A target high on the left, far from both usual rectangles; 3.3 s is the first tap, when the
    // fingertip has to be on it.
    const PixelRect elsewhere{{40.0f, 1500.0f}, {240.0f, 1700.0f}};
    EXPECT_TRUE(elsewhere.Contains(TutorialHandPoseAt(3.3f, kWalk, elsewhere).tip));
}

// Runs the real component against the same two rectangles, so that its placement can be compared
// with the pose function directly.
class TutorialHandTest : public UiSceneTest {
  protected:
    void SetUp() override {
        platform::Scene::BuildScope scope(scene());
        platform::GameObject& screen = Create("Screen");
        // Stretched over its whole parent with no size offset, the screen gives its children the
        // display's own pixel coordinates.
        screen.AddComponent<platform::UiRect>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        screen.GetComponent<platform::UiRect>()->SetSizeDelta({0.0f, 0.0f});
        walk = &Place(screen, "Walk", kWalk);
        button = &Place(screen, "Button", kButton);
        handRect = &Create("Hand", &screen.transform()).AddComponent<platform::UiRect>();
        // The pivot is the fingertip: 40% across the rectangle, on its top edge.
        handRect->SetPivot({0.4f, 1.0f});
        hand = &handRect->gameObject().AddComponent<TutorialHand>();
        hand->walkArea = walk;
        hand->target = button;
    }
    // With anchors and pivot at the bottom left, the anchored position is the rectangle's lower
    // corner. kWalk becomes position (330, 120) and size (420, 420).
    platform::UiRect& Place(platform::GameObject& parent, const char* name, const PixelRect& at) {
        auto& rect = Create(name, &parent.transform()).AddComponent<platform::UiRect>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(at.min);
        rect.SetSizeDelta(at.Size());
        return rect;
    }
    // Where the hand's pivot (its fingertip) is on screen.
    glm::vec2 Fingertip() const {
        // The pivot is a fraction of the size: a box 100 by 200 at the origin has its fingertip at
        // (40, 200).
        const PixelRect box = handRect->ScreenRect();
        return box.min + handRect->Pivot() * box.Size();
    }

    platform::UiRect* walk = nullptr;
    platform::UiRect* button = nullptr;
    platform::UiRect* handRect = nullptr;
    TutorialHand* hand = nullptr;
};

TEST_F(TutorialHandTest, PlacesItsFingertipAtThePoseOfTheTimeSinceItWasShown) {
    StepSeconds(3.3f);
    // The hand has been shown since the clock started, so the clock's time is its age. Reading it
    // avoids assuming that the frames add up to exactly 3.3 s.
    const float shownFor = static_cast<float>(engine->Clock().Time());
    const HandPose pose = TutorialHandPoseAt(shownFor, kWalk, kButton);
    EXPECT_NEAR(Fingertip().x, pose.tip.x, 1e-2f);
    EXPECT_NEAR(Fingertip().y, pose.tip.y, 1e-2f);
    // At 3.3 s the hand is pressed, so this also proves that the press scale reaches the
    // rectangle's size.
    EXPECT_NEAR(handRect->Size().x, hand->size.x * pose.scale, 1e-2f);
    EXPECT_TRUE(kButton.Contains(Fingertip()));

    // Shown again, it starts over in the walking area.
    hand->gameObject().SetActive(false);
    // No frame is stepped before the check, so enabling the hand must itself place it; otherwise
    // it would still be on the button.
    hand->gameObject().SetActive(true);
    EXPECT_TRUE(kWalk.Contains(Fingertip()));
}

TEST_F(TutorialHandTest, StandsStillWhileTheGameClockDoes) {
    StepSeconds(1.0f);
    const glm::vec2 before = Fingertip();
    // The frames go on but game time does not, so the position has to come from the scaled clock
    // and not from a count of updates.
    engine->Clock().SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(Fingertip(), before);
}

}  // namespace
