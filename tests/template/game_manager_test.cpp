// The template's game manager: initialisation through Instance, the delayed entry into state 0,
// state changes on request and on context writes, nested changes and the failure cases.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "state_machine_fixture.h"

namespace template_test {
namespace {

using platform::Asset;
using StatePair = std::pair<std::int32_t, std::int32_t>;  // previous and new state ids

// A manager that counts its initialisations.
class CountingManager : public GameManagerBase {
  public:
    // Counts before calling the base version, which still has to run: Context() throws until the
    // manager is initialised.
    void Initialize() override {
        ++initializations;
        GameManagerBase::Initialize();
    }
    int initializations = 0;
};

class GameManagerBaseTest : public StateMachineTest {
  protected:
    // Places and initialises a manager, records its state changes and lets it enter state 0.
    void Start() {
        // The listener is in place before Step, so the entry into state 0 is logged as well. Both
        // logs are then cleared, and a test sees only the changes it causes. Callbacks and
        // transitions that should apply from the first state on are set up before Start.
        PlaceManager();
        Manager().OnGamestateChanged.Subscribe(
            [this](Asset<GameState> previous, Asset<GameState> current) {
                // A missing state is logged as -1, as in {-1, 0} for the very first entry.
                changes.emplace_back(IdOf(previous), IdOf(current));
            });
        Step();
        changes.clear();
        seen.clear();
    }
    std::vector<StatePair> changes;
};

// ---- Initialisation ----

TEST_F(GameManagerBaseTest, InstanceInitialisesTheManagerOnce) {
    // Placing the component does not initialise it. The first call of Instance does, and until
    // then Context() throws; the second call returns the same manager and leaves the count at 1.
    CountingManager& placed = PlaceManager<CountingManager>();
    EXPECT_EQ(placed.initializations, 0);
    EXPECT_THROW(placed.Context(), platform::EmptyReferenceError);
    EXPECT_EQ(GameManagerBase::Instance().Get(), &placed);
    EXPECT_EQ(GameManagerBase::Instance().Get(), &placed);
    EXPECT_EQ(placed.initializations, 1);
    EXPECT_EQ(Context().GetInt("score"), 0);
    EXPECT_FLOAT_EQ(Context().GetFloat("speed"), 1.5f);
}

// An inactive object hides its manager: Instance returns an empty reference, the same as with no
// manager at all, and does not initialise the hidden one.
TEST_F(GameManagerBaseTest, InstanceIsEmptyWithoutAManagerOnAnActiveObject) {
    EXPECT_FALSE(GameManagerBase::Instance());
    CountingManager& hidden = PlaceManager<CountingManager>();
    hidden.gameObject().SetActive(false);
    EXPECT_FALSE(GameManagerBase::Instance());
    EXPECT_EQ(hidden.initializations, 0);
}

// Initialising leaves the current state empty until a frame has passed. A listener added in
// between still hears the first entry, reported with -1 as the previous id. No exit callback runs,
// as there is no state to leave.
TEST_F(GameManagerBaseTest, FirstStateIsEnteredOnALaterFrame) {
    Watch(0);
    PlaceManager();
    std::vector<StatePair> changed;
    Manager().OnGamestateChanged.Subscribe(
        [&](Asset<GameState> previous, Asset<GameState> current) {
            changed.emplace_back(IdOf(previous), IdOf(current));
        });
    EXPECT_FALSE(Manager().CurrentGameState());
    EXPECT_TRUE(seen.empty());
    Step();
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"enter 0"}));
    EXPECT_EQ(changed, (std::vector<StatePair>{{-1, 0}}));
}

// Building the context raises change events before there is a current state. Neither these nor the
// entry into state 0 may evaluate a transition; the first write after that does, exactly once.
TEST_F(GameManagerBaseTest, InitialisingEventsReachNoTransitionSearch) {
    int searched = 0;
    GameStateTransition counted(0, 100, true);
    // Counts each evaluation and returns false, because the incremented counter is not below 0.
    // The transition is therefore not taken and the state stays 0.
    counted.m_conditions.push_back([&](const GameContextBase&) { return ++searched < 0; });
    AddTransition(counted);
    PlaceManager();
    Manager();
    Step();
    EXPECT_EQ(searched, 0);
    Context().SetValue("score", 1);
    EXPECT_EQ(searched, 1);
}

// A destroyed manager must not remain as the instance. After the Step, Instance is empty, and the
// next manager placed gets its own initialisation and its own delayed entry into state 0.
TEST_F(GameManagerBaseTest, ANewManagerFoundAfterTheOldOneWasDestroyedIsInitialisedAgain) {
    CountingManager& first = PlaceManager<CountingManager>();
    Manager();
    scene().Destroy(first.gameObject());
    Step();
    EXPECT_FALSE(GameManagerBase::Instance());
    CountingManager& second = PlaceManager<CountingManager>();
    EXPECT_EQ(GameManagerBase::Instance().Get(), &second);
    EXPECT_EQ(second.initializations, 1);
    Step();
    EXPECT_EQ(second.CurrentGameState(), State(0));
}

// The component is added by hand to a bare object, with no state machine set up for it. The error
// surfaces in Instance, because that call runs the initialisation.
TEST_F(GameManagerBaseTest, InitialisingWithoutAStateMachineIsAnError) {
    Create("manager").AddComponent<GameManagerBase>();
    EXPECT_THROW(GameManagerBase::Instance(), platform::EmptyReferenceError);
}

// ---- Requested changes ----

TEST_F(GameManagerBaseTest, SetGameStateExitsEntersAndReports) {
    Watch(0);
    Watch(100);
    Start();
    // The order is exit of the old state, entry into the new one, then one report with both ids.
    Manager().SetGameState(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"exit 0", "enter 100"}));
    EXPECT_EQ(changes, (std::vector<StatePair>{{0, 100}}));
    EXPECT_EQ(Manager().CurrentGameState(), State(100));
}

// The current state gets no shortcut: its exit and entry callbacks both run, and the report names
// it twice as {0, 0}.
TEST_F(GameManagerBaseTest, AskingForTheCurrentStateExitsAndReentersIt) {
    Watch(0);
    Start();
    Manager().SetGameState(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"exit 0", "enter 0"}));
    EXPECT_EQ(changes, (std::vector<StatePair>{{0, 0}}));
}

// 201 leaves a remainder of 1 when divided by 100, so it names the ordinary state at index 1,
// whose own id is 101.
TEST_F(GameManagerBaseTest, OrdinaryIdsWrapEvery100) {
    Start();
    Manager().SetGameState(201);
    EXPECT_EQ(Manager().CurrentGameState(), State(101));
}

// Two kinds of miss: 150 is an ordinary id without a state, so the result is false and the state
// found before is cleared from the out parameter. 5 is a reserved id past the end of the list and
// throws.
TEST_F(GameManagerBaseTest, GetStateTellsWhetherTheIdNamesAState) {
    Start();
    Asset<GameState> state;
    EXPECT_TRUE(Manager().GetState(100, state));
    EXPECT_EQ(state, State(100));
    EXPECT_FALSE(Manager().GetState(150, state));
    EXPECT_FALSE(state);
    EXPECT_THROW(Manager().GetState(5, state), platform::IndexOutOfRangeError);
}

// The exit callbacks run before the id is looked up. After the throw, state 0 has therefore been
// exited but is still the current state, and no change is reported; a caller that catches the
// error has to reckon with that.
TEST_F(GameManagerBaseTest, ReservedIdBeyondTheListFailsAfterTheExit) {
    Watch(0);
    Start();
    EXPECT_THROW(Manager().SetGameState(7), platform::IndexOutOfRangeError);
    EXPECT_EQ(seen, (std::vector<std::string>{"exit 0"}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
}

// Unlike a reserved id past the list, an ordinary id without a state completes the change: the
// current state becomes empty and the report is {0, -1}.
TEST_F(GameManagerBaseTest, OrdinaryIdNamingNoStateLeavesNoCurrentState) {
    Watch(0);
    AddTransition(GameStateTransition(-1, 100, true));  // must not match "no state"
    Start();
    Manager().SetGameState(150);
    EXPECT_EQ(seen, (std::vector<std::string>{"exit 0"}));
    EXPECT_EQ(changes, (std::vector<StatePair>{{0, -1}}));
    EXPECT_FALSE(Manager().CurrentGameState());
    // The next context change finds no transition.
    Context().SetValue("score", 1);
    EXPECT_FALSE(Manager().CurrentGameState());
    EXPECT_EQ(changes.size(), 1u);
}

// ---- Changes on context writes ----

TEST_F(GameManagerBaseTest, AContextWriteTakesTheTransitionAtOnce) {
    // Traced: 2 is not more than 2, so the state stays 0. Adding 1 gives 3 and leads to 100, where
    // 3 is not more than 4. Writing 5 then leads to 101.
    AddTransition(WhenInt(0, 100, "score", CompareOperation::MoreThan, 2));
    AddTransition(WhenInt(100, 101, "score", CompareOperation::MoreThan, 4));
    Start();
    Context().SetValue("score", 2);
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
    Context().AddToInt("score", 1);
    EXPECT_EQ(Manager().CurrentGameState(), State(100));
    Context().SetValue("score", 5);
    EXPECT_EQ(Manager().CurrentGameState(), State(101));
    EXPECT_EQ(changes, (std::vector<StatePair>{{0, 100}, {100, 101}}));
}

// The 3 already meets the condition, but without a current state the write starts nothing.
// Entering state 0 does not make up for it: the state stays 0 after the Step.
TEST_F(GameManagerBaseTest, TransitionsWaitForTheFirstState) {
    AddTransition(WhenInt(0, 100, "score", CompareOperation::MoreThan, 2));
    PlaceManager();
    Context().SetValue("score", 3);
    EXPECT_FALSE(Manager().CurrentGameState());
    Step();
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
}

// Floats near 0.5 lie about 0.00000006 apart, so 0.5000001f is a different value from 0.5f.
// Equality allows no tolerance, and only the exact value takes the transition.
TEST_F(GameManagerBaseTest, AFloatConditionHoldsOnlyForExactlyTheValue) {
    AddTransition(GameStateTransition(0, 100, true,
                                      {FloatCondition("speed", CompareOperation::Equals, 0.5f)}));
    Start();
    Context().SetValue("speed", 0.5000001f);
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
    Context().SetValue("speed", 0.5f);
    EXPECT_EQ(Manager().CurrentGameState(), State(100));
}

// The condition reads speed, a float, as an integer. The transition search runs inside the write,
// so its error reaches the caller of SetValue.
TEST_F(GameManagerBaseTest, AStrictReadFailureInAConditionStopsTheWrite) {
    AddTransition(WhenInt(0, 100, "speed", CompareOperation::MoreThan, 0));
    Start();
    EXPECT_THROW(Context().SetValue("speed", 2.0f), platform::InvalidConversionError);
    // The value was stored before the search failed; the state did not change.
    EXPECT_FLOAT_EQ(Context().GetFloat("speed"), 2.0f);
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
}

// State 100 must already be current while its entry actions run, or the write inside the action
// would find no transition leaving 100. The inner change exits 100 and enters 101 in full before
// the action goes on to log "after the write".
TEST_F(GameManagerBaseTest, AChangeFromAnEntryActionRunsInsideTheOuterChange) {
    AddTransition(WhenInt(100, 101, "score", CompareOperation::Equals, 1));
    State(100)->RegisterStateEnterEvent(Action("enter 100",
                                               [this] {
                                                   Context().SetValue("score", 1);
                                                   seen.push_back("after the write");
                                               }),
                                        0);
    State(100)->RegisterStateExitEvent(Action("exit 100"), 0);
    State(101)->RegisterStateEnterEvent(Action("enter 101"), 0);
    Start();
    Manager().SetGameState(100);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"enter 100", "exit 100", "enter 101", "after the write"}));
    // The inner change reports first; the outer one then reports its own previous state and the
    // state current after the inner change.
    EXPECT_EQ(changes, (std::vector<StatePair>{{100, 101}, {0, 101}}));
    EXPECT_EQ(Manager().CurrentGameState(), State(101));
}

}  // namespace
}  // namespace template_test
