// Input: the touch facade's finger events and tap rule, several fingers at once, the primary
// pointer's state, and input that goes on when a handler fails.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Finger;

// The fixture subscribes to all four finger events and logs them into one list, so a test can
// check the order across event kinds as well as their number. A test queues raw pointer input,
// calls Step to run a frame, and then reads the log through Take, Count or seen itself. Nothing
// queued shows up in the log before the next Step.
class InputTest : public EngineTest {
  protected:
    // The finger is held by value, so an entry keeps the positions and age it had at the moment of
    // the event, whatever happens to the touch later.
    struct Seen {
        std::string kind;
        Finger finger;
    };

    InputTest() {
        // Makes one handler per event kind. The inner lambda copies the kind pointer, which stays
        // valid because the callers pass string literals.
        auto record = [this](const char* kind) {
            return [this, kind](const Finger& finger) { seen.push_back({kind, finger}); };
        };
        touch().OnFingerDown.Subscribe(record("down"));
        touch().OnFingerUpdate.Subscribe(record("update"));
        touch().OnFingerUp.Subscribe(record("up"));
        touch().OnFingerTap.Subscribe(record("tap"));
    }

    platform::Input& input() { return engine->GetInput(); }
    platform::TouchInput& touch() { return input().Touch(); }

    // The events seen so far as "kind finger", then forgotten.
    std::vector<std::string> Take() {
        std::vector<std::string> kinds;
        for (const Seen& event : seen) {
            kinds.push_back(event.kind + " " + std::to_string(event.finger.index));
        }
        seen.clear();
        return kinds;
    }
    // Unlike Take, this leaves the log as it is, so a test that counts in several rounds has to
    // clear seen between them.
    int Count(const std::string& kind) const {
        int count = 0;
        for (const Seen& event : seen) {
            count += event.kind == kind ? 1 : 0;
        }
        return count;
    }

    std::vector<Seen> seen;
};

using Events = std::vector<std::string>;

TEST_F(InputTest, OneFingerGetsDownUpdatesEveryFrameThenUpAndTap) {
    input().QueuePointerDown(1, {100, 200});
    Step();
    EXPECT_EQ(Take(), (Events{"down 1", "update 1"}));
    Step();
    EXPECT_EQ(Take(), (Events{"update 1"}));  // held still: an update all the same
    input().QueuePointerMove(1, {105, 210});
    Step();
    ASSERT_EQ(seen.size(), 1u);
    // Copied out of the log because the Take below empties it.
    const Finger moved = seen[0].finger;
    EXPECT_EQ(moved.screenPosition, glm::vec2(105, 210));
    // The last position is the one from the frame before. The finger was held still in that frame,
    // so it equals the start here.
    EXPECT_EQ(moved.lastScreenPosition, glm::vec2(100, 200));
    EXPECT_EQ(moved.startScreenPosition, glm::vec2(100, 200));
    // The age is zero in the down frame and two frames have passed since, which gives 2 * kFrame.
    EXPECT_NEAR(moved.age, 2 * kFrame, 1e-5);
    Take();
    input().QueuePointerUp(1, {106, 211});
    Step();
    // The frame of the lift still gives an update, then the up, then the tap. The touch ended
    // about 12.5 pixels from its start, within the default movement limit.
    EXPECT_EQ(Take(), (Events{"update 1", "up 1", "tap 1"}));
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(touch().Fingers().empty());
}

// Handlers may rely on an update between down and up, even when the whole touch falls between two
// frames.
TEST_F(InputTest, DownAndUpInOneFrameStillGiveOneUpdateBeforeTheUp) {
    input().QueuePointerDown(4, {10, 10});
    input().QueuePointerUp(4, {12, 10});
    Step();
    EXPECT_EQ(Take(), (Events{"down 4", "update 4", "up 4", "tap 4"}));
}

TEST_F(InputTest, TapNeedsAShortAndStillTouch) {
    struct Case {
        const char* name;
        float seconds;      // between the down frame and the up frame (unscaled)
        float strayPixels;  // farthest point of the path from the start
        float endPixels;    // where it lifts, from the start
        float timeScale;
        bool tap;
    };
    // The rows close in on the default limits from both sides: 0.24 seconds taps and 0.26 does
    // not, 24 pixels tap and 26 do not. In the half-speed row only 0.13 seconds of game time pass,
    // yet the touch is still too long.
    const Case cases[] = {
        {"short and still", 0.24f, 0, 0, 1, true},
        {"too long", 0.26f, 0, 0, 1, false},
        {"moved just within", 0.10f, 24, 24, 1, true},
        {"moved too far", 0.10f, 26, 26, 1, false},
        {"strayed and came back", 0.10f, 40, 0, 1, false},
        {"slow game time does not shorten the touch", 0.26f, 0, 0, 0.5f, false},
        {"paused game time does not stop the clock", 0.24f, 0, 0, 0, true},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++finger;
        engine->Clock().SetTimeScale(c.timeScale);
        const glm::vec2 start{500, 500};
        input().QueuePointerDown(finger, start);
        Step();
        // The move and the lift are handled in the same frame, so the path has to be measured per
        // queued event. In the row that strays 40 pixels and returns, a check made only on the
        // final position would see no movement and report a tap.
        if (c.strayPixels > 0) {
            input().QueuePointerMove(finger, start + glm::vec2(0, c.strayPixels));
        }
        input().QueuePointerUp(finger, start + glm::vec2(0, c.endPixels));
        // The release is handled in a frame that lasts c.seconds, which makes that the length of
        // the touch.
        Step(1, c.seconds);
        EXPECT_EQ(Count("up"), 1);
        EXPECT_EQ(Count("tap"), c.tap ? 1 : 0);
        seen.clear();
    }
}

TEST_F(InputTest, TapThresholdsAreSettings) {
    // Each half of this test depends on one setting. A touch of 0.3 seconds would be too long
    // under the default limit, so this tap shows that the longer time is in use.
    touch().Settings().tapThreshold = 0.5f;
    touch().Settings().tapMovementThreshold = 5.0f;
    input().QueuePointerDown(1, {0, 0});
    Step();
    input().QueuePointerUp(1, {4, 0});
    Step(1, 0.3f);
    EXPECT_EQ(Count("tap"), 1);
    seen.clear();
    input().QueuePointerDown(1, {0, 0});
    Step();
    // Six pixels pass the new limit of 5 but not the default one, and 0.1 seconds is short enough
    // for both, so only the movement setting can stop this tap.
    input().QueuePointerUp(1, {6, 0});
    Step(1, 0.1f);
    EXPECT_EQ(Count("tap"), 0);
}

TEST_F(InputTest, SeveralFingersEachGetAnUpdateEveryFrameInTheOrderTheyWentDown) {
    input().QueuePointerDown(7, {10, 10});
    Step();
    input().QueuePointerDown(3, {20, 20});
    Step();
    EXPECT_EQ(Take(), (Events{"down 7", "update 7", "down 3", "update 7", "update 3"}));
    // Finger 3 has the lower index and now also moves first in the queue, yet finger 7 is still
    // updated first: only the order of the downs counts.
    input().QueuePointerMove(3, {25, 25});
    input().QueuePointerMove(7, {15, 15});
    Step();
    EXPECT_EQ(Take(), (Events{"update 7", "update 3"}));
    const auto fingers = touch().Fingers();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].screenPosition, glm::vec2(15, 15));
    EXPECT_EQ(fingers[1].screenPosition, glm::vec2(25, 25));
    // The first finger lifts: its last update comes with its up; the other goes on.
    input().QueuePointerUp(7, {15, 15});
    Step();
    // One finger's update, up and tap are all sent before the next finger's update, so the events
    // are grouped by finger and not by kind.
    EXPECT_EQ(Take(), (Events{"update 7", "up 7", "tap 7", "update 3"}));
    Step();
    EXPECT_EQ(Take(), (Events{"update 3"}));
}

TEST_F(InputTest, SecondDownOfATouchingFingerLiftsItFirst) {
    input().QueuePointerDown(1, {10, 10});
    Step();
    Take();
    input().QueuePointerDown(1, {300, 300});
    Step();
    // The old touch ends with its full sequence although no up was queued for it. It still counts
    // as a tap, so the jump to (300, 300) belongs to the new touch and not to the old one's path.
    ASSERT_EQ(Take(), (Events{"update 1", "up 1", "tap 1", "down 1", "update 1"}));
    EXPECT_EQ(touch().Fingers().size(), 1u);
    EXPECT_EQ(touch().Fingers()[0].startScreenPosition, glm::vec2(300, 300));
}

TEST_F(InputTest, MovesAndUpsOfFingersNotTouchingAreIgnored) {
    input().QueuePointerMove(9, {10, 10});
    input().QueuePointerUp(9, {10, 10});
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(input().PointerReleasedThisFrame());
    // Stray moves and ups are dropped silently, unlike positions that are not finite, which leave
    // a message.
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(InputTest, PositionsThatAreNotNumbersAreDroppedWithAMessage) {
    input().QueuePointerDown(1, {std::nanf(""), 10});
    Step();
    // The down itself is dropped, so no touch begins and no later events follow from it.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(engine->Errors().Contains("not a finite number"));
}

TEST_F(InputTest, PrimaryPointerIsTheFingerThatTouchedAlone) {
    input().QueuePointerDown(1, {10, 20});
    Step();
    EXPECT_TRUE(input().PointerPressedThisFrame());
    EXPECT_TRUE(input().PointerHeld());
    EXPECT_EQ(input().PointerPosition(), glm::vec2(10, 20));
    input().QueuePointerDown(2, {500, 500});  // a second finger is not the primary pointer
    input().QueuePointerMove(1, {30, 40});
    Step();
    EXPECT_FALSE(input().PointerPressedThisFrame());
    EXPECT_EQ(input().PointerPosition(), glm::vec2(30, 40));
    input().QueuePointerUp(1, {31, 41});
    Step();
    EXPECT_TRUE(input().PointerReleasedThisFrame());
    EXPECT_FALSE(input().PointerHeld());
    EXPECT_EQ(input().PointerPosition(), glm::vec2(31, 41));
    // The primary finger has lifted, but a new touch does not take its place while another finger
    // is down.
    input().QueuePointerDown(3, {0, 0});  // finger 2 still touches
    Step();
    EXPECT_FALSE(input().PointerPressedThisFrame());
    EXPECT_FALSE(input().PointerReleasedThisFrame());
    // Queued events are handled in order, so fingers 2 and 3 are gone by the time finger 4 goes
    // down. It therefore touches alone and becomes the primary pointer within the same frame.
    input().QueuePointerUp(2, {0, 0});
    input().QueuePointerUp(3, {0, 0});
    input().QueuePointerDown(4, {1, 2});
    Step();
    EXPECT_TRUE(input().PointerPressedThisFrame());
}

// Reads the pointer in its update, as game components do.
class PressWatcher : public platform::Component {
  public:
    std::vector<bool> pressed;

  protected:
    // Adds one entry per update, so the position in the list tells the frame.
    void OnUpdate() override { pressed.push_back(engine().GetInput().PointerPressedThisFrame()); }
};

TEST_F(InputTest, PressedThisFrameHoldsForUpdatesOfThatFrameOnly) {
    auto& watcher = Create("watcher").AddComponent<PressWatcher>();
    Step();
    input().QueuePointerDown(1, {10, 10});
    input().QueuePointerUp(1, {10, 10});  // a press and release within one frame still counts
    Step(2);
    // The first entry comes from the frame before the press, the other two from Step(2). The flag
    // is set for the frame that handles the press and cleared for the next, even though the finger
    // lifted in that same frame.
    EXPECT_EQ(watcher.pressed, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, FailingHandlerIsLoggedAndInputGoesOn) {
    touch().OnFingerDown.Subscribe([](const Finger& finger) {
        if (finger.index == 1) {
            throw std::runtime_error("handler broke");
        }
    });
    input().QueuePointerDown(1, {10, 10});
    input().QueuePointerDown(2, {20, 20});
    Step();
    EXPECT_TRUE(engine->Errors().Contains("handler broke"));
    // The failure for finger 1 costs neither finger an event. Both downs were queued for this
    // frame, and they are sent before the first update.
    EXPECT_EQ(Take(), (Events{"down 1", "down 2", "update 1", "update 2"}));
}

// A handler that queues input cannot lengthen the frame it runs in: the up it adds during the down
// is handled one Step later, with the usual update before it.
TEST_F(InputTest, InputQueuedByAHandlerWaitsForTheNextFrame) {
    touch().OnFingerDown.Subscribe([this](const Finger& finger) {
        if (finger.index == 1) {
            input().QueuePointerUp(1, finger.screenPosition);
        }
    });
    input().QueuePointerDown(1, {10, 10});
    Step();
    EXPECT_EQ(Take(), (Events{"down 1", "update 1"}));
    Step();
    EXPECT_EQ(Take(), (Events{"update 1", "up 1", "tap 1"}));
}

}  // namespace
