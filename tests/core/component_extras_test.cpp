// What a component gains on first use (routines, a sleep until its object moves, named
// operations), in every order: each keeps working once the others come.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Routine;

// Checks that three optional abilities of a component work together in whatever order they are
// first used. The test walks the orders and their prefixes, and the fixture's Check applies each
// sequence to a fresh component, steps the engine and compares the component's log with what the
// sequence should produce. The log is the only evidence, so it is cleared before each measured
// step.
class ExtrasUser : public platform::Component {
  public:
    std::vector<std::string> log;

    void Sleep() { SleepUntilMoved(); }
    Routine Ticks() {
        while (true) {
            co_await platform::NextFrame();
            log.push_back("tick");
        }
    }

  protected:
    void OnUpdate() override { log.push_back("update"); }
};

enum class FirstUse { Sleep, Routine, Operation };

const char* NameOf(FirstUse use) {
    switch (use) {
        case FirstUse::Sleep:
            return "sleep";
        case FirstUse::Routine:
            return "routine";
        case FirstUse::Operation:
            return "operation";
    }
    return "";
}

class ComponentExtrasTest : public EngineTest {
  protected:
    // Applies `uses` in order to a started component, then checks each of them.
    void Check(const std::vector<FirstUse>& uses) {
        const auto has = [&](FirstUse use) {
            return std::find(uses.begin(), uses.end(), use) != uses.end();
        };
        platform::GameObject& object = Create("user");
        ExtrasUser& user = object.AddComponent<ExtrasUser>();
        // Starts the component first, so the uses below are applied to one that is already
        // running.
        Step();
        for (const FirstUse use : uses) {
            switch (use) {
                case FirstUse::Sleep:
                    user.Sleep();
                    break;
                case FirstUse::Routine:
                    user.StartRoutine(user.Ticks());
                    break;
                case FirstUse::Operation:
                    user.RegisterOperation("Ping", [&user] { user.log.push_back("ping"); });
                    break;
            }
        }
        user.log.clear();
        if (has(FirstUse::Operation)) {
            user.CallLater("Ping", 0.0f);
        }
        Step();
        // Within one frame the log shows the update, then the resumed routine, then the delayed
        // call. A sleeper loses only its update: after Sleep and Routine the frame logs just a
        // tick.
        std::vector<std::string> expected;
        if (!has(FirstUse::Sleep)) {
            expected.push_back("update");
        }
        if (has(FirstUse::Routine)) {
            expected.push_back("tick");
        }
        if (has(FirstUse::Operation)) {
            expected.push_back("ping");
        }
        EXPECT_EQ(user.log, expected);

        // A move wakes a sleeper; stopping the routines leaves only the updates.
        object.transform().SetPosition({1.0f, 0.0f, 0.0f});
        // Must come before the step, or a running routine would add a tick. The ping does not
        // return either, as CallLater asked for a single call.
        user.StopAllRoutines();
        user.log.clear();
        Step();
        EXPECT_EQ(user.log, (std::vector<std::string>{"update"}));
        scene().Destroy(object);
        Step();
    }
};

// The array starts in enum order, which is sorted, so next_permutation passes through all six
// orders before it returns false. With three prefixes each, that makes 18 checks.
TEST_F(ComponentExtrasTest, EachFirstUseKeepsWorkingWhateverComesBeforeOrAfter) {
    std::array<FirstUse, 3> order{FirstUse::Sleep, FirstUse::Routine, FirstUse::Operation};
    do {
        for (std::size_t count = 1; count <= order.size(); ++count) {
            const std::vector<FirstUse> uses(order.begin(), order.begin() + count);
            std::string trace;
            for (const FirstUse use : uses) {
                trace += std::string(NameOf(use)) + " ";
            }
            SCOPED_TRACE(trace);
            Check(uses);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
