// A paused engine: the game clock stands still and nothing of the game runs (routines, tweens,
// delayed calls, updates, physics), while input still reaches the widgets; after the pause
// everything goes on exactly where it stopped, as if the paused frames had never been.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "widgets/button.h"
#include "widgets/image.h"
#include "widgets/ui_rect.h"

namespace {

using platform::Routine;

// A routine waiting 0.5 s, a tween over 1 s, a call 0.75 s later and a count of updates, all
// started at once.
class Timed : public platform::Component {
  public:
    // Set only when the routine runs past its wait, so it stays false while the coroutine is
    // suspended.
    bool routineDone = false;
    bool callDone = false;
    int updates = 0;

    void StartAll(platform::Transform& moved) {
        StartRoutine(WaitHalfASecond());
        engine().Tweens().MoveTo(moved, {10.0f, 0.0f, 0.0f}, 1.0f);
        CallLater("Mark", 0.75f);
    }

  protected:
    void OnCreate() override {
        // StartAll schedules this operation by its string, so the name here and the one given to
        // CallLater must stay the same.
        RegisterOperation("Mark", [this] { callDone = true; });
    }
    void OnUpdate() override { ++updates; }

  private:
    Routine WaitHalfASecond() {
        co_await platform::Seconds(0.5f);
        routineDone = true;
    }
};

class EnginePauseTest : public EngineTest {
  protected:
    // A snapshot of all that a pause must hold still. The defaulted comparison is exact,
    // floating-point members included, so even a tiny drift in time or tween position fails a
    // test.
    struct Seen {
        double time;
        long frames;
        bool routineDone;
        bool callDone;
        int updates;
        float tweenX;
        bool operator==(const Seen&) const = default;
    };

    // Also called by hand in the first test, on a second engine, so it must set both pointers anew
    // and start the same work after the same single frame.
    void SetUp() override {
        timed = &Create("Timed").AddComponent<Timed>();
        moved = &Create("Moved").transform();
        Step();
        timed->StartAll(*moved);
    }
    Seen Look() const {
        // The values fill Seen by position, so their order must follow its declaration.
        return {engine->Clock().Time(), engine->Clock().FrameCount(),
                timed->routineDone,     timed->callDone,
                timed->updates,         moved->Position().x};
    }

    // Both pointers refer to objects of the current engine. Once that is reset, Look must not be
    // called until SetUp has run again.
    Timed* timed = nullptr;
    platform::Transform* moved = nullptr;
};

TEST_F(EnginePauseTest, NothingAdvancesWhilePausedAndEverythingGoesOnWhereItStopped) {
    // The same 1.2 s of game time, once straight through and once with a long pause at 0.4 s.
    Step(24);
    const Seen atPause = Look();
    // Makes sure the pause falls in the middle of things: at 0.4 s the 0.5 s wait is still pending
    // and the tween has already moved.
    ASSERT_FALSE(atPause.routineDone);
    ASSERT_GT(atPause.tweenX, 0.0f);
    engine->SetPaused(true);
    // Far more frames than the 48 that finish all the timers after the pause, so a timer still
    // counting would show up here.
    for (int i = 0; i < 200; ++i) {
        engine->Frame(kFrame);
        ASSERT_EQ(Look(), atPause) << "paused frame " << i;
        ASSERT_EQ(engine->Clock().DeltaTime(), 0.0f);
    }
    engine->SetPaused(false);
    Step(48);
    const Seen paused = Look();

    // make_unique builds the new engine before the assignment destroys the old one, so without
    // this reset two would exist at once.
    engine.reset();  // one engine at a time
    engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
    SetUp();
    // 72 = 24 + 48, the unpaused frames of the first run. Seen includes the frame count, so the
    // 200 paused frames must not be counted either.
    Step(72);
    EXPECT_EQ(Look(), paused) << "a run without the pause";
    // Guards against two runs that agree only because neither finished: 1.2 s is past 0.5, 0.75
    // and 1 s.
    EXPECT_TRUE(paused.routineDone);
    EXPECT_TRUE(paused.callDone);
    EXPECT_FLOAT_EQ(paused.tweenX, 10.0f);
}

TEST_F(EnginePauseTest, ChangesTakeEffectAtTheNextFrame) {
    const int updates = timed->updates;
    engine->SetPaused(true);
    engine->SetPaused(false);
    Step();
    EXPECT_EQ(timed->updates, updates + 1) << "a pause undone before a frame is no pause";
    engine->SetPaused(true);
    Step(3);
    EXPECT_EQ(timed->updates, updates + 1);
    engine->SetPaused(false);
    Step();
    // One more update, not four: the three paused frames are not made up for.
    EXPECT_EQ(timed->updates, updates + 2);
}

class PausedInputTest : public EngineTest {
  protected:
    void SetUp() override {
        engine->GetDisplay().SetSize(1000, 1000);
        platform::GameObject& object = Create("Button");
        object.AddComponent<platform::UiRect>().SetSizeDelta({200.0f, 200.0f});
        object.AddComponent<platform::Image>();
        object.AddComponent<platform::Button>().OnClick.Subscribe([this] { ++clicks; });
        platform::TouchInput& touch = engine->GetInput().Touch();
        touch.OnFingerDown.Subscribe([this](const platform::Finger& f) {
            log.push_back("down " + std::to_string(f.index));
        });
        touch.OnFingerUp.Subscribe(
            [this](const platform::Finger& f) { log.push_back("up " + std::to_string(f.index)); });
        Step();
    }

    // Clicks come through the widget and log entries through the touch facade, so comparing them
    // tells which of the two heard a finger.
    int clicks = 0;
    std::vector<std::string> log;
};

TEST_F(PausedInputTest, WidgetsTakePressesWhileTheGameHearsOfNoFinger) {
    platform::Input& input = engine->GetInput();
    engine->SetPaused(true);
    input.QueuePointerDown(1, {500.0f, 500.0f});
    Step();
    input.QueuePointerUp(1, {500.0f, 500.0f});
    Step();
    EXPECT_EQ(clicks, 1) << "the button took the click";
    EXPECT_TRUE(log.empty()) << "the touch facade was told nothing";
    EXPECT_FALSE(input.PointerHeld());

    engine->SetPaused(false);
    // The press made during the pause is dropped, not delivered late.
    Step(2);
    EXPECT_TRUE(log.empty()) << "nor after the pause";
}

TEST_F(PausedInputTest, AFingerDownBeforeThePauseLiftsAfterIt) {
    platform::Input& input = engine->GetInput();
    // This finger misses the button and goes down before the pause, so the touch facade hears it
    // and is still owed an up.
    input.QueuePointerDown(2, {900.0f, 900.0f});
    Step();
    ASSERT_EQ(log, (std::vector<std::string>{"down 2"}));
    engine->SetPaused(true);
    input.QueuePointerMove(2, {880.0f, 900.0f});
    input.QueuePointerUp(2, {880.0f, 900.0f});
    // Down and up are queued before the same frame and must still make one click.
    input.QueuePointerDown(3, {500.0f, 500.0f});
    input.QueuePointerUp(3, {500.0f, 500.0f});
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"down 2"})) << "finger 2's up waits";
    EXPECT_EQ(clicks, 1) << "while finger 3 clicks the button";
    engine->SetPaused(false);
    // Only finger 2's up arrives. Finger 3 went down during the pause, so neither its down nor its
    // up is reported.
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 2", "up 2"}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
