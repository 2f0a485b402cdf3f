// Routine records: deep nesting and the order frames go in, errors of routines started from
// inside another routine, a component's list of routines while frames' destructors edit it, and
// Until conditions that end with their frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::Routine;

// Runs an action when the frame holding it goes.
class OnFrameEnd {
  public:
    explicit OnFrameEnd(std::function<void()> action) : _action(std::move(action)) {}
    // A copy would run the action a second time from its own destructor.
    OnFrameEnd(const OnFrameEnd&) = delete;
    OnFrameEnd& operator=(const OnFrameEnd&) = delete;
    // Runs both when the body finishes and when a waiting frame is destroyed. Destructors are
    // noexcept by default, so an action that throws would end the program.
    ~OnFrameEnd() { _action(); }

  private:
    std::function<void()> _action;
};

class RecordHost : public Component {
  public:
    std::vector<std::string> log;
    bool flag = false;

    // Nests `depth` routines, each noting its begin, end and the end of its frame.
    Routine Nest(int depth) {
        // Declared before the other steps so that it is destroyed as the body is left: "gone"
        // comes after "end" when the routine finishes, and alone when it is stopped.
        const OnFrameEnd gone([this, depth] { log.push_back("gone" + std::to_string(depth)); });
        log.push_back("begin" + std::to_string(depth));
        if (depth > 1) {
            // The inner routine starts at once and this one goes on only when it is done, so the
            // single real wait is the one at depth 1.
            co_await platform::Run(Nest(depth - 1));
        } else {
            co_await platform::NextFrame();
        }
        log.push_back("end" + std::to_string(depth));
    }

    Routine ThrowsAtOnce() {
        log.push_back("inner-throws");
        throw platform::FormatError("inner failed");
        // Not reached, but it makes the function a coroutine. Without it the throw would come out
        // of the plain call, before StartRoutine had a routine to run.
        co_return;
    }

    Routine StartsAFailingOneThenFails() {
        // The inner error goes to the error log and does not come out of StartRoutine, so the next
        // line still runs.
        StartRoutine(ThrowsAtOnce());
        log.push_back("outer-goes-on");
        co_await platform::NextFrame();
        throw platform::FormatError("outer failed");
    }

    Routine FailsInside() {
        co_await platform::NextFrame();
        throw platform::FormatError("nested failed");
    }

    Routine RunsAFailingOne() {
        // The nested error ends this frame as well, so the line below must not run.
        co_await platform::Run(FailsInside());
        log.push_back("never");
    }

    // The name is taken by value so that it lives in the frame; a reference to a temporary
    // argument would dangle after the first wait.
    Routine Ticks(std::string name) {
        while (true) {
            co_await platform::NextFrame();
            log.push_back(name);
        }
    }

    // Waits a frame; when its frame goes, runs `whenGone`.
    Routine WaitsThen(std::function<void()> whenGone) {
        const OnFrameEnd gone(std::move(whenGone));
        co_await platform::NextFrame();
        co_await platform::NextFrame();
    }

    Routine WaitsForFlag() {
        std::string seen = "flag";  // the condition reads the frame's own state
        // The condition refers to a string inside this frame, so it may be tested only while the
        // frame exists.
        co_await platform::Until([this, &seen] {
            log.push_back("tested");
            return flag && !seen.empty();
        });
        log.push_back(seen);
    }
};

class RoutineRecordTest : public EngineTest {
  protected:
    // The base class is built first, so Create works here. Each test gets a new fixture and so
    // starts with an empty log.
    RecordHost& host = Create("host").AddComponent<RecordHost>();
};

TEST_F(RoutineRecordTest, DeepNestingEndsOutwardInOrder) {
    host.StartRoutine(host.Nest(4));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin4", "begin3", "begin2", "begin1"}));
    host.log.clear();
    // One frame is enough: the wait at depth 1 ends, and each outer routine goes on in that same
    // frame.
    Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"end1", "gone1", "end2", "gone2", "end3", "gone3",
                                                  "end4", "gone4"}));
    EXPECT_EQ(engine->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineRecordTest, StoppingADeepStackDestroysTheInnermostFrameFirst) {
    const auto handle = host.StartRoutine(host.Nest(4));
    host.log.clear();
    host.StopRoutine(handle);
    // There are no "end" notes because the bodies are not resumed; their frames are only
    // destroyed, from the inside out.
    EXPECT_EQ(host.log, (std::vector<std::string>{"gone1", "gone2", "gone3", "gone4"}));
    Step(2);
    EXPECT_EQ(host.log.size(), 4u);
}

TEST_F(RoutineRecordTest, AnErrorOfARoutineStartedInsideAnotherIsItsOwn) {
    host.StartRoutine(host.StartsAFailingOneThenFails());
    EXPECT_EQ(host.log, (std::vector<std::string>{"inner-throws", "outer-goes-on"}));
    EXPECT_TRUE(engine->Errors().Contains("inner failed"));
    // The outer routine is still at its first wait here, so its own error can only come with the
    // next frame.
    EXPECT_FALSE(engine->Errors().Contains("outer failed"));
    Step();
    EXPECT_TRUE(engine->Errors().Contains("outer failed"));
    EXPECT_EQ(engine->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineRecordTest, AnErrorInANestedRoutineEndsTheWholeStack) {
    host.StartRoutine(host.RunsAFailingOne());
    Step(3);
    EXPECT_TRUE(engine->Errors().Contains("nested failed"));
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(engine->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineRecordTest, ARoutineStartedWhileStoppingAllKeepsRunning) {
    // The action runs while StopAllRoutines destroys this frame, so a routine is added to the list
    // that is being cleared. It must survive, while "early" must not.
    host.StartRoutine(host.WaitsThen([this] { host.StartRoutine(host.Ticks("late")); }));
    host.StartRoutine(host.Ticks("early"));
    host.StopAllRoutines();
    Step(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"late", "late"}));
}

TEST_F(RoutineRecordTest, AFrameThatStopsTheNextRoutineWhileStoppingAllEndsBoth) {
    platform::RoutineHandle next;
    // Captured by reference because the handle is filled in only on the next line, well before the
    // action runs.
    host.StartRoutine(host.WaitsThen([&] { host.StopRoutine(next); }));
    next = host.StartRoutine(host.Ticks("next"));
    // Shows that the clearing goes on past the entry that the action has already stopped.
    const auto after = host.StartRoutine(host.Ticks("after"));
    host.StopAllRoutines();
    Step(2);
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(host.IsRoutineRunning(next));
    EXPECT_FALSE(host.IsRoutineRunning(after));
    EXPECT_EQ(engine->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineRecordTest, AnUntilConditionIsNotTestedOnceItsRoutineStops) {
    const auto handle = host.StartRoutine(host.WaitsForFlag());
    Step();
    // Tested once when the wait began and once in the frame that followed.
    EXPECT_EQ(host.log, (std::vector<std::string>{"tested", "tested"}));
    host.StopRoutine(handle);
    // A condition still kept somewhere would now hold and add to the log, so the count has to stay
    // at 2.
    host.flag = true;
    Step(2);
    EXPECT_EQ(host.log.size(), 2u);
}

TEST_F(RoutineRecordTest, AnUntilConditionSeesItsFrameUntilItHolds) {
    host.StartRoutine(host.WaitsForFlag());
    Step();
    host.flag = true;
    Step();
    // The third test finds the flag set, and the body goes on in that same frame.
    EXPECT_EQ(host.log, (std::vector<std::string>{"tested", "tested", "tested", "flag"}));
    scene().Destroy(host.gameObject());
    Step();
}

}  // namespace
