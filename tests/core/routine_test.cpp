// Routines: every wait, nesting, stopping (by the owner, by deactivation, by destruction, by
// the routine itself) and errors inside routines; delayed calls by name, and the frame they run in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::Routine;

class Host : public Component {
  public:
    std::vector<std::string> log;
    bool flag = false;

    Routine WaitSeconds(float seconds) {
        log.push_back("begin");
        co_await platform::Seconds(seconds);
        log.push_back("end");
    }

    Routine FrameByFrame() {
        // The start notes frame0 and the next two frames note frame1 and frame2. The third frame
        // only ends the routine, so it is still running after two.
        for (int i = 0; i < 3; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await platform::NextFrame();
        }
    }

    Routine WaitFlag() {
        co_await platform::Until([this] { return flag; });
        log.push_back("flag");
    }

    Routine Inner() {
        log.push_back("inner-begin");
        co_await platform::NextFrame();
        log.push_back("inner-end");
    }

    Routine Outer() {
        log.push_back("outer-begin");
        co_await platform::Run(Inner());
        log.push_back("outer-end");
    }

    Routine StopsItself() {
        log.push_back("before");
        // A coroutine frame must not be destroyed while its own code is running, so the stop has
        // to wait until the body is suspended again.
        StopAllRoutines();
        log.push_back("after-stop");  // runs on to the next wait
        co_await platform::NextFrame();
        log.push_back("never");
    }

    Routine Throws() {
        log.push_back("throwing");
        // Waiting first makes the error come up while a frame is being run and not inside
        // StartRoutine.
        co_await platform::NextFrame();
        throw platform::FormatError("bad text");
    }

    Routine PhysicsThenEnd() {
        co_await platform::NextPhysicsStep();
        log.push_back("physics");
        // This wait begins during a physics step and is met at the end of the same frame.
        co_await platform::EndOfFrame();
        log.push_back("end-of-frame");
    }
};

class RoutineTest : public EngineTest {
  protected:
    Host& host = Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    host.StartRoutine(host.WaitSeconds(1.0f));
    // No frame has been run yet, so the note comes from StartRoutine itself.
    EXPECT_EQ(host.log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, SecondsWaitOnGameTime) {
    host.StartRoutine(host.WaitSeconds(0.5f));
    // Game time is now about 0.49 s, just short of the 0.5 s asked for; one more step of 0.01 s
    // brings the wait to its end.
    StepSeconds(0.49f, 0.01f);
    EXPECT_EQ(host.log.size(), 1u);
    Step(1, 0.01f);
    EXPECT_EQ(host.log.back(), "end");
}

TEST_F(RoutineTest, SecondsFollowTheTimeScale) {
    // At scale 0 game time stands still, so thirty frames bring the wait no nearer to its end.
    engine->Clock().SetTimeScale(0.0f);
    host.StartRoutine(host.WaitSeconds(0.1f));
    Step(30);
    EXPECT_EQ(host.log.size(), 1u);
    engine->Clock().SetTimeScale(2.0f);
    Step(4, 0.0125f);  // 4 * 0.025 s of game time
    EXPECT_EQ(host.log.back(), "end");
}

TEST_F(RoutineTest, ZeroSecondsStillWaitForTheNextFrame) {
    host.StartRoutine(host.WaitSeconds(0.0f));
    // A zero wait is still a wait, unlike Until, which goes straight on when its condition already
    // holds.
    EXPECT_EQ(host.log.size(), 1u);
    Step();
    EXPECT_EQ(host.log.back(), "end");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    host.StartRoutine(host.FrameByFrame());
    EXPECT_EQ(host.log, std::vector<std::string>{"frame0"});
    Step();
    EXPECT_EQ(host.log.back(), "frame1");
    Step();
    EXPECT_EQ(host.log.back(), "frame2");
}

TEST_F(RoutineTest, UntilTestsOncePerFrameAndSkipsWhenAlreadyTrue) {
    host.StartRoutine(host.WaitFlag());
    Step(3);
    EXPECT_TRUE(host.log.empty());
    host.flag = true;
    Step();
    EXPECT_EQ(host.log, std::vector<std::string>{"flag"});
    // The flag is still set from before, so this routine runs to its end inside StartRoutine.
    host.StartRoutine(host.WaitFlag());
    EXPECT_EQ(host.log.size(), 2u);  // condition held at once: no wait
}

TEST_F(RoutineTest, NestedRoutineStartsAtOnceAndResumesTheOuterWhenDone) {
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // The inner routine ends in this frame and the outer one goes on in the same frame, without
    // waiting for another.
    Step();
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, StoppingTheOuterStopsTheNested) {
    // The handle belongs to the outer routine. Stopping it has to reach the inner one too, which
    // is the one actually waiting.
    const auto handle = host.StartRoutine(host.Outer());
    host.StopRoutine(handle);
    Step(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    EXPECT_FALSE(host.IsRoutineRunning(handle));
}

TEST_F(RoutineTest, RoutineThatStopsItselfRunsToItsNextWaitOnly) {
    host.StartRoutine(host.StopsItself());
    // The first frame would already note "never" if the stop were lost.
    Step(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"before", "after-stop"}));
    EXPECT_EQ(engine->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    host.StartRoutine(host.FrameByFrame());
    // Switching off the component alone leaves its routine running, so frame1 is still noted.
    host.SetEnabled(false);
    Step();
    EXPECT_EQ(host.log.back(), "frame1");
    // Switching the object off ends the routine for good. Had it gone on after the object came
    // back, frame2 would follow.
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(host.log.back(), "frame1");
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    host.StartRoutine(host.FrameByFrame());
    scene().Destroy(host.gameObject());
    Step(3);
    EXPECT_EQ(engine->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedAndLogged) {
    host.gameObject().SetActive(false);
    const auto handle = host.StartRoutine(host.FrameByFrame());
    EXPECT_FALSE(handle);
    // The empty log also shows that calling FrameByFrame runs none of its body; only an accepted
    // start does.
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(engine->Errors().Contains("inactive"));
}

TEST_F(RoutineTest, ErrorEndsTheRoutineAndIsLogged) {
    host.StartRoutine(host.Throws());
    Step(2);
    EXPECT_TRUE(engine->Errors().Contains("bad text"));
    EXPECT_EQ(engine->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, PhysicsStepAndEndOfFrameWaits) {
    host.StartRoutine(host.PhysicsThenEnd());
    Step(1, 0.01f);  // no physics step yet in half a step
    EXPECT_TRUE(host.log.empty());
    Step(1, 0.01f);
    // Two frames of 0.01 s make up one physics step, and both waits end within the second frame.
    EXPECT_EQ(host.log, (std::vector<std::string>{"physics", "end-of-frame"}));
}

// ---- Delayed calls ------------------------------------------------------------------------

// Writes its number into a shared list once a frame.
class Ticker : public Component {
  public:
    // The frame keeps a reference to the list, so the list has to outlive every frame that resumes
    // this routine.
    Routine TickEachFrame(std::vector<int>& out, int number) {
        while (true) {
            co_await platform::NextFrame();
            out.push_back(number);
        }
    }
};

TEST_F(RoutineTest, DueRoutinesResumeInStartOrderAfterOthersEnd) {
    std::vector<int> ticks;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 6; ++i) {
        tickers.push_back(&Create("ticker").AddComponent<Ticker>());
        tickers.back()->StartRoutine(tickers.back()->TickEachFrame(ticks, i));
    }
    // Leaves gaps in the middle of the running routines. Filling a gap with the last entry would
    // give 0, 5, 2, 3 and break the start order.
    tickers[1]->StopAllRoutines();
    tickers[4]->StopAllRoutines();
    Step();
    EXPECT_EQ(ticks, (std::vector<int>{0, 2, 3, 5}));

    // Routines started later come after those already running.
    tickers[4]->StartRoutine(tickers[4]->TickEachFrame(ticks, 4));
    // Started after number 4 although its component is older, so the order follows the start of
    // the routine and not the age of its owner.
    tickers[1]->StartRoutine(tickers[1]->TickEachFrame(ticks, 1));
    ticks.clear();
    Step();
    EXPECT_EQ(ticks, (std::vector<int>{0, 2, 3, 5, 4, 1}));
}

TEST_F(RoutineTest, HandlesNameTheirOwnRoutineWhileOthersFinishAndGo) {
    std::vector<platform::RoutineHandle> quick;
    std::vector<platform::RoutineHandle> slow;
    for (int i = 0; i < 4; ++i) {
        // Quick and slow routines alternate on one component, so the finished ones drop out from
        // between those that go on.
        quick.push_back(host.StartRoutine(host.WaitSeconds(0.0f)));
        slow.push_back(host.StartRoutine(host.FrameByFrame()));
    }
    Step(2);  // the quick ones finish and are dropped
    // After two frames the slow routines wait for their third, so all four are still running until
    // this one is stopped.
    host.StopRoutine(slow[2]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(host.IsRoutineRunning(quick[i]));
        EXPECT_EQ(host.IsRoutineRunning(slow[i]), i != 2);
    }
    const platform::RoutineHandle later = host.StartRoutine(host.FrameByFrame());
    EXPECT_TRUE(host.IsRoutineRunning(later));
    // Neither an empty handle nor one just past the newest id may be taken for a running routine.
    EXPECT_FALSE(host.IsRoutineRunning({}));
    EXPECT_FALSE(host.IsRoutineRunning({later.id + 1}));
    host.StopRoutine({later.id + 1});  // no such routine: nothing happens
    EXPECT_TRUE(host.IsRoutineRunning(later));
}

class Caller : public Component {
  public:
    std::vector<std::string> calls;

  protected:
    void OnCreate() override {
        // Registered on creation, so the names can be used as soon as AddComponent has returned.
        RegisterOperation("Ping", [this] { calls.push_back("ping"); });
        RegisterOperation("Pong", [this] { calls.push_back("pong"); });
    }
};

// Makes one zero-delay call from the phase it is armed for, in the next frame, and notes the
// frame that made the call and the frame that ran it.
class FrameCaller : public Component {
  public:
    enum class Phase { Update, LateUpdate, Routine };
    // Here and below, -1 means that it has not happened yet; otherwise the value is the clock's
    // frame count at that moment.
    long madeIn = -1;
    long ranIn = -1;

    void Arm(Phase phase) {
        // The routine starts now but waits a frame, while the other phases only set a flag for
        // their hook. All three therefore make the call in the next frame.
        if (phase == Phase::Routine) {
            StartRoutine(CallInTheNextFrame());
        } else {
            _armed = phase;
        }
    }

  protected:
    void OnCreate() override {
        RegisterOperation("Note", [this] { ranIn = engine().Clock().FrameCount(); });
    }
    void OnUpdate() override { CallIfArmed(Phase::Update); }
    void OnLateUpdate() override { CallIfArmed(Phase::LateUpdate); }

  private:
    Routine CallInTheNextFrame() {
        co_await platform::NextFrame();
        Call();
    }
    void CallIfArmed(Phase phase) {
        if (_armed == phase) {
            // Cleared so that the call is made once; otherwise every later frame would call again
            // and overwrite madeIn.
            _armed.reset();
            Call();
        }
    }
    void Call() {
        madeIn = engine().Clock().FrameCount();
        CallLater("Note", 0.0f);
    }

    std::optional<Phase> _armed;
};

class DelayedCallTest : public EngineTest {
  protected:
    Caller& caller = Create("caller").AddComponent<Caller>();
};

TEST_F(DelayedCallTest, RunsOnceAfterItsDelayInDueOrder) {
    // Scheduled in the reverse of the due order, so running calls in the order they were made
    // would give "pong" first.
    caller.CallLater("Pong", 0.2f);
    caller.CallLater("Ping", 0.1f);
    StepSeconds(0.15f, 0.01f);
    EXPECT_EQ(caller.calls, std::vector<std::string>{"ping"});
    StepSeconds(1.0f, 0.01f);
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"ping", "pong"}));
}

TEST_F(DelayedCallTest, ZeroDelayRunsOnTheNextFrame) {
    caller.CallLater("Ping", 0.0f);
    // Even with no delay, CallLater does not run the operation inside itself.
    EXPECT_TRUE(caller.calls.empty());
    Step();
    EXPECT_EQ(caller.calls.size(), 1u);
}

TEST_F(DelayedCallTest, AZeroDelayCallMadeDuringAFrameRunsInTheNextFrame) {
    using Phase = FrameCaller::Phase;
    const struct {
        const char* where;
        Phase phase;
    } cases[] = {
        {"in an update", Phase::Update},
        {"in a late update", Phase::LateUpdate},
        {"inside a routine", Phase::Routine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case gets its own component, so the frame numbers of an earlier case cannot pass
        // for those of this one.
        auto& frameCaller = Create("frame caller").AddComponent<FrameCaller>();
        frameCaller.Arm(c.phase);
        Step();
        // The later checks compare with madeIn, so the case stops here if the call was not made.
        // Made in frame n, it has to run in frame n + 1.
        ASSERT_EQ(frameCaller.madeIn, engine->Clock().FrameCount()) << "made in the frame just run";
        EXPECT_EQ(frameCaller.ranIn, -1) << "never in the frame that made it";
        Step();
        EXPECT_EQ(frameCaller.ranIn, frameCaller.madeIn + 1);
    }
}

TEST_F(DelayedCallTest, RunsWhileInactiveAndTwiceWhenScheduledTwice) {
    caller.CallLater("Ping", 0.1f);
    caller.CallLater("Ping", 0.1f);
    // Unlike routines, delayed calls go on when the object is switched off.
    caller.gameObject().SetActive(false);
    StepSeconds(0.2f);
    // The same name and delay given twice stay two separate calls.
    EXPECT_EQ(caller.calls.size(), 2u);
}

TEST_F(DelayedCallTest, DestroyingTheComponentCancelsItsCalls) {
    caller.CallLater("Ping", 0.1f);
    scene().Destroy(caller);
    StepSeconds(0.5f);
    // The component is destroyed, so the test reads the error log and not its list of calls.
    EXPECT_EQ(engine->Errors().Entries().size(), 0u);
}

TEST_F(DelayedCallTest, UnknownOperationIsLogged) {
    caller.CallLater("Missing", 0.1f);
    // No frame has been run, so the name is looked up when the call is made and not when it falls
    // due.
    EXPECT_TRUE(engine->Errors().Contains("no operation of that name"));
}

TEST_F(DelayedCallTest, RegisteringANameAgainReplacesItsOperation) {
    Host& other = Create("other").AddComponent<Host>();
    other.StartRoutine(other.FrameByFrame());  // has routines, no operations
    // "Ping" is registered on the other component only: each component has its own set of names.
    other.CallLater("Ping", 0.1f);
    EXPECT_TRUE(engine->Errors().Contains("no operation of that name"));

    caller.RegisterOperation("Ping", [&] { caller.calls.push_back("replaced"); });
    caller.CallLater("Ping", 0.0f);
    Step();
    // The old operation is replaced and not joined by the new one, so "ping" does not appear as
    // well.
    EXPECT_EQ(caller.calls, std::vector<std::string>{"replaced"});
}

}  // namespace
