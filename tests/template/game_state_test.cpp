// The state machine's authored parts: state callbacks by priority, ids, comparing conditions,
// transitions and the transition search of the states manager.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "template/game_states_manager.h"
#include "template_assets.h"

namespace template_test {
namespace {

using platform::Asset;
using platform::EventList;

// Event lists that record their name when raised, kept at stable addresses.
class Recorder {
  public:
    // A deque leaves its elements in place when it grows at the end, where a vector could move
    // them and leave the returned references dangling. The handler holds its own copy of the name
    // but points back to this recorder, which must outlive the raises.
    EventList& Make(std::string name) {
        EventList& event = _events.emplace_back();
        event.Subscribe([this, name] { seen.push_back(name); });
        return event;
    }
    // Names in the order the lists were raised; tests clear it between rounds.
    std::vector<std::string> seen;

  private:
    std::deque<EventList> _events;
};

// ---- State callbacks ----

TEST(GameStateTest, EntryActionsRunByPriorityThenRegistrationOrder) {
    GameState state;
    Recorder recorder;
    // Lower numbers run first, and the two entries at 5 keep the order in which they were
    // registered.
    state.RegisterStateEnterEvent(recorder.Make("first 5"), 5);
    state.RegisterStateEnterEvent(recorder.Make("-3"), -3);
    state.RegisterStateEnterEvent(recorder.Make("second 5"), 5);
    state.RegisterStateEnterEvent(recorder.Make("-10"), -10);
    state.RegisterStateEnterEvent(recorder.Make("10"), 10);
    // 11 and -11 are left out of the result while 10 and -10 run, so the range of priorities that
    // takes effect is -10 to 10 with both ends included.
    state.RegisterStateEnterEvent(recorder.Make("11"), 11);
    state.RegisterStateEnterEvent(recorder.Make("-11"), -11);
    state.InvokeStateEnter();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"-10", "-3", "first 5", "second 5", "10"}));
}

// Exit is invoked first, against the order of registration. With one shared list, each invocation
// would log both names and give four entries.
TEST(GameStateTest, EnterAndExitListsAreSeparate) {
    GameState state;
    Recorder recorder;
    state.RegisterStateEnterEvent(recorder.Make("enter"), 0);
    state.RegisterStateExitEvent(recorder.Make("exit"), 0);
    state.InvokeStateExit();
    state.InvokeStateEnter();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"exit", "enter"}));
}

// States without callbacks are normal, so entering or leaving one must work with nothing
// registered.
TEST(GameStateTest, InvokingAnEmptyListDoesNothing) {
    GameState state;
    EXPECT_NO_THROW(state.InvokeStateEnter());
    EXPECT_NO_THROW(state.InvokeStateExit());
}

// The same event may be registered more than once, and one call removes one registration. Of the
// three entries two are left, and "twice" still runs once, after "other" with its lower priority.
TEST(GameStateTest, UnregisterRemovesTheFirstRegistrationOfThatEventOnly) {
    GameState state;
    Recorder recorder;
    EventList& twice = recorder.Make("twice");
    state.RegisterStateEnterEvent(twice, 1);
    state.RegisterStateEnterEvent(recorder.Make("other"), 0);
    state.RegisterStateEnterEvent(twice, 2);
    state.UnregisterStateEnterEvent(twice);
    // The exit list never had it, and a never-registered event changes nothing.
    state.UnregisterStateExitEvent(twice);
    state.UnregisterStateEnterEvent(recorder.Make("never"));
    state.InvokeStateEnter();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"other", "twice"}));
    // The size confirms that the two calls that matched nothing removed nothing: three
    // registrations less one.
    EXPECT_EQ(state.OnStateEnter().size(), 2u);
}

// Covers a state on which nothing has been registered; reading the entry list afterwards still
// gives an empty one.
TEST(GameStateTest, UnregisteringFromAListNeverCreatedDoesNothing) {
    GameState state;
    EventList event;
    EXPECT_NO_THROW(state.UnregisterStateEnterEvent(event));
    EXPECT_NO_THROW(state.UnregisterStateExitEvent(event));
    EXPECT_TRUE(state.OnStateEnter().empty());
}

// The removal already shows in the running round: "removed" is due later at priority 1, yet it
// does not run. "added" gets priority -5, ahead of the callback now running, and is first heard in
// the second round.
TEST(GameStateTest, ChangesDuringAnInvocationApplyFromTheNextOne) {
    GameState state;
    Recorder recorder;
    EventList& removed = recorder.Make("removed");
    EventList& added = recorder.Make("added");
    EventList changer;
    changer.Subscribe([&] {
        recorder.seen.push_back("changer");
        state.UnregisterStateEnterEvent(removed);
        state.RegisterStateEnterEvent(added, -5);
    });
    state.RegisterStateEnterEvent(changer, 0);
    state.RegisterStateEnterEvent(removed, 1);
    state.InvokeStateEnter();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"changer"}));
    // Taken out before the second round, since it would otherwise run again and register "added"
    // once more.
    state.UnregisterStateEnterEvent(changer);
    recorder.seen.clear();
    state.InvokeStateEnter();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"added"}));
}

// Ordinary ids start at 100, so index 3 gives 100 + 3 = 103. A reserved state's id is its index.
TEST(GameStateTest, IdFromIndexDependsOnTheReservedFlag) {
    const GameState ordinary;
    const ReservedGameState reserved;
    EXPECT_FALSE(ordinary.IsReservedFlag());
    EXPECT_TRUE(reserved.IsReservedFlag());
    EXPECT_EQ(ordinary.GetIdFromIndex(3), 103);
    EXPECT_EQ(reserved.GetIdFromIndex(3), 3);
}

// ---- Conditions ----

// A context with an integer "count", a float "depth" and a text "name".
class StateConditionTest : public ::testing::Test {
  protected:
    // Tests overwrite "count" and "depth" before comparing, while "name" serves a read of the
    // wrong kind. The states manager tests build on the same context and rely on "count" being 5.
    StateConditionTest() {
        context.Initialize({Collection({Declare("count", ValueType::Int, "5"),
                                        Declare("depth", ValueType::Float, "0.5"),
                                        Declare("name", ValueType::String, "x")})});
    }
    GameContextBase context;
};

TEST_F(StateConditionTest, IntegerComparisons) {
    struct Case {
        std::int32_t stored;
        CompareOperation operation;
        std::int32_t compared;
        bool holds;
    };
    // 5 against 5 holds for Equals alone, so both other operations are strict. Smallest against
    // largest would go wrong if the comparison subtracted, as the difference does not fit into 32
    // bits. Operations outside the enum hold for nothing: 3 fails with equal numbers, and -1 fails
    // with 5 against 4.
    const Case cases[] = {
        {4, CompareOperation::LessThan, 5, true},
        {5, CompareOperation::LessThan, 5, false},
        {5, CompareOperation::Equals, 5, true},
        {6, CompareOperation::Equals, 5, false},
        {6, CompareOperation::MoreThan, 5, true},
        {5, CompareOperation::MoreThan, 5, false},
        {std::numeric_limits<std::int32_t>::min(), CompareOperation::LessThan,
         std::numeric_limits<std::int32_t>::max(), true},
        {5, static_cast<CompareOperation>(3), 5, false},
        {5, static_cast<CompareOperation>(-1), 4, false},
    };
    for (const auto& [stored, operation, compared, holds] : cases) {
        context.SetValue("count", stored);
        // ToName prints a plain number for an operation without a name, so the rows with cast
        // values still give a readable message.
        EXPECT_EQ(IntCondition("count", operation, compared)->CheckCondition(context), holds)
            << stored << ' ' << platform::ToName(operation) << ' ' << compared;
    }
}

TEST_F(StateConditionTest, FloatComparisons) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float stored;
        CompareOperation operation;
        float compared;
        bool holds;
    };
    // nextafter gives the neighbouring float on either side of 0.5, which shows that Equals has no
    // tolerance. Negative and positive zero count as equal. The built-in operators return false
    // for <, == and > when either side is not-a-number, so a comparison made with them alone would
    // fail three of the rows below.
    const Case cases[] = {
        {0.5f, CompareOperation::Equals, 0.5f, true},
        {std::nextafter(0.5f, 1.0f), CompareOperation::Equals, 0.5f, false},
        {std::nextafter(0.5f, 0.0f), CompareOperation::Equals, 0.5f, false},
        {0.25f, CompareOperation::LessThan, 0.5f, true},
        {0.75f, CompareOperation::MoreThan, 0.5f, true},
        {-0.0f, CompareOperation::Equals, 0.0f, true},
        // Not-a-number lies below every number and equals itself.
        {kNan, CompareOperation::LessThan, -1e30f, true},
        {kNan, CompareOperation::Equals, kNan, true},
        {kNan, CompareOperation::MoreThan, 0.5f, false},
        {1.0f, CompareOperation::MoreThan, kNan, true},
        {1.0f, CompareOperation::Equals, kNan, false},
        {0.5f, static_cast<CompareOperation>(7), 0.5f, false},
    };
    for (const auto& [stored, operation, compared, holds] : cases) {
        context.SetValue("depth", stored);
        EXPECT_EQ(FloatCondition("depth", operation, compared)->CheckCondition(context), holds)
            << stored << ' ' << platform::ToName(operation) << ' ' << compared;
    }
}

// A condition that cannot read its property throws and does not simply count as unmet. The kinds
// must match exactly: a float condition fails on the integer "count" too, although 5 could be
// written as a float.
TEST_F(StateConditionTest, ComparingReadsStrictly) {
    EXPECT_THROW(IntCondition("depth", CompareOperation::Equals, 0)->CheckCondition(context),
                 platform::InvalidConversionError);
    EXPECT_THROW(FloatCondition("count", CompareOperation::Equals, 0)->CheckCondition(context),
                 platform::InvalidConversionError);
    EXPECT_THROW(IntCondition("name", CompareOperation::Equals, 0)->CheckCondition(context),
                 platform::InvalidConversionError);
    EXPECT_THROW(IntCondition("missing", CompareOperation::Equals, 0)->CheckCondition(context),
                 platform::EmptyReferenceError);
}

// ---- Transitions ----

TEST_F(StateConditionTest, TransitionHoldsWhenAllConditionsHoldAndStopsAtTheFirstThatDoesNot) {
    // With no conditions at all there is nothing to fail, so the transition holds.
    EXPECT_TRUE(GameStateTransition(0, 1, true).CheckTransition(context));

    std::vector<std::string> checked;
    // The callbacks in m_conditions are checked before the authored conditions passed here, in the
    // order they were added.
    GameStateTransition transition(0, 1, true,
                                   {IntCondition("count", CompareOperation::Equals, 5),
                                    IntCondition("missing", CompareOperation::Equals, 5)});
    transition.m_conditions.push_back([&](const GameContextBase&) {
        checked.push_back("first callback");
        return true;
    });
    transition.m_conditions.push_back([&](const GameContextBase&) {
        checked.push_back("second callback");
        return false;
    });
    // The second callback fails, so the authored condition on "missing" is never read.
    EXPECT_FALSE(transition.CheckTransition(context));
    EXPECT_EQ(checked, (std::vector<std::string>{"first callback", "second callback"}));

    // Without the failing callback the check moves on to the authored conditions: "count" equals 5
    // and holds, then the read of "missing" throws, and the error leaves CheckTransition.
    transition.m_conditions.pop_back();
    EXPECT_THROW(transition.CheckTransition(context), platform::EmptyReferenceError);
}

// A null entry among the authored conditions is not skipped, in contrast to a null collection,
// which the search passes over.
TEST_F(StateConditionTest, AnEmptyAuthoredConditionIsAnError) {
    const GameStateTransition transition(0, 1, true, {nullptr});
    EXPECT_THROW(transition.CheckTransition(context), platform::EmptyReferenceError);
}

// ---- The states manager ----

// Two reserved states (ids 0, 1) and two ordinary ones (ids 100, 101).
class GameStatesManagerTest : public StateConditionTest {
  protected:
    // The context comes from the base fixture, so searches can use conditions on "count" and
    // "depth".
    GameStatesManagerTest() {
        manager.ReservedStates = {Asset<ReservedGameState>::Make(),
                                  Asset<ReservedGameState>::Make()};
        manager.States = {Asset<GameState>::Make(), Asset<GameState>::Make()};
    }
    // Both helpers return the base type, so reserved and ordinary states can be compared with what
    // the manager returns.
    Asset<GameState> Reserved(std::size_t index) const { return manager.ReservedStates[index]; }
    Asset<GameState> Ordinary(std::size_t index) const { return manager.States[index]; }

    // Runs the search from `current`; the id found, or -1.
    std::int32_t Search(const Asset<GameState>& current) {
        // Starts from a value that is no id here, so a failed search that leaves the out parameter
        // unwritten is noticed: the result would be false while the id is not -1.
        std::int32_t id = 12345;
        const bool found = manager.CheckTransitions(context, current, id);
        EXPECT_EQ(found, id != -1);
        return id;
    }
    // Each collection goes behind the ones added before, so the order of the calls is the order of
    // the search.
    Asset<GameStateTransitionsCollection> AddCollection(std::vector<GameStateTransition> list) {
        auto collection = Asset<GameStateTransitionsCollection>::Make(std::move(list));
        manager.TransitionsCollections.push_back(collection);
        return collection;
    }

    GameStatesManager manager;
};

TEST_F(GameStatesManagerTest, GetStateByIdWithOrdinaryIdsWrappingEvery100) {
    struct Case {
        std::int32_t id;
        Asset<GameState> expected;
    };
    // 200 and 301 leave the remainders 0 and 1 and name the same states as 100 and 101. 102 and
    // 199 give the indices 2 and 99, past the two ordinary states, and yield an empty asset
    // without an error.
    const Case cases[] = {
        {0, Reserved(0)},   {1, Reserved(1)},   {100, Ordinary(0)}, {101, Ordinary(1)},
        {200, Ordinary(0)}, {301, Ordinary(1)}, {102, nullptr},     {199, nullptr},
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(manager.GetState(id), expected) << "id " << id;
    }
}

// Ids below 100 are plain indices into the reserved list, which has two entries. 2, 99 and -1 lie
// outside it and throw, whereas an ordinary id past its list only gives an empty asset.
TEST_F(GameStatesManagerTest, ReservedIdBeyondTheListIsAnIndexError) {
    EXPECT_THROW(manager.GetState(2), platform::IndexOutOfRangeError);
    EXPECT_THROW(manager.GetState(99), platform::IndexOutOfRangeError);
    EXPECT_THROW(manager.GetState(-1), platform::IndexOutOfRangeError);
}

// An ordinary state gives 100 plus its index and a reserved one its bare index. A state in neither
// list gives -1, and so does null.
TEST_F(GameStatesManagerTest, GetStateIndexSearchesOrdinaryThenReservedStates) {
    EXPECT_EQ(manager.GetStateIndex(Reserved(1)), 1);
    EXPECT_EQ(manager.GetStateIndex(Ordinary(1)), 101);
    EXPECT_EQ(manager.GetStateIndex(Asset<GameState>::Make()), -1);
    EXPECT_EQ(manager.GetStateIndex(nullptr), -1);
    // A reserved state in the ordinary list keeps its bare index.
    const Asset<GameState> misplaced = Asset<ReservedGameState>::Make();
    // It becomes the third ordinary entry, at index 2. The id follows from the state's own
    // reserved flag and not from the list it was found in, so the result is 2 and not 102.
    manager.States.push_back(misplaced);
    EXPECT_EQ(manager.GetStateIndex(misplaced), 2);
}

// Both transitions leave 100 and qualify; the one in the collection added first decides, so the
// result is 1 and not 0.
TEST_F(GameStatesManagerTest, EarlierQualifyingTransitionWins) {
    AddCollection({GameStateTransition(100, 1, true)});
    AddCollection({GameStateTransition(100, 0, true)});
    EXPECT_EQ(Search(Ordinary(0)), 1);
}

TEST_F(GameStatesManagerTest, LaterTransitionsAreNotEvaluatedOnceOneQualifies) {
    int evaluated = 0;
    GameStateTransition later(100, 0, true);
    // Holds whenever it is evaluated, so a count of 0 means that the search ended earlier and not
    // that the condition failed.
    later.m_conditions.push_back([&](const GameContextBase&) { return ++evaluated > 0; });
    AddCollection({GameStateTransition(100, 1, true), later});
    EXPECT_EQ(Search(Ordinary(0)), 1);
    EXPECT_EQ(evaluated, 0);
}

// Each row breaks one requirement and meets the others. In the last row "count" is 5, which is not
// more than 5.
TEST_F(GameStatesManagerTest, TransitionSearchSkipsWhatDoesNotQualify) {
    struct Case {
        const char* what;
        GameStateTransition skipped;
    };
    const Case cases[] = {
        {"target is the current state", GameStateTransition(100, 100, true)},
        {"not automatic", GameStateTransition(100, 1, false)},
        {"leaves another state", GameStateTransition(101, 1, true)},
        {"condition does not hold", WhenInt(100, 1, "count", CompareOperation::MoreThan, 5)},
    };
    for (const auto& [what, skipped] : cases) {
        SCOPED_TRACE(what);
        // Clears the qualifying transition that the previous row added, which would otherwise
        // answer this row's first search.
        manager.TransitionsCollections.clear();
        AddCollection({skipped});
        EXPECT_EQ(Search(Ordinary(0)), -1);
        // The search goes on to later transitions.
        AddCollection({GameStateTransition(100, 0, true)});
        EXPECT_EQ(Search(Ordinary(0)), 0);
    }
}

// The first search has no collections to look through. In the second, GetStateIndex would give -1
// for the null state, so a transition authored as leaving -1 would match if the search did not
// stop beforehand.
TEST_F(GameStatesManagerTest, NoSearchWithoutACurrentStateOrCollections) {
    EXPECT_EQ(Search(Ordinary(0)), -1);
    AddCollection({GameStateTransition(-1, 0, true)});
    EXPECT_EQ(Search(nullptr), -1);
}

// A null collection at the front neither fails nor ends the search. The match behind it also shows
// a transition leading from a reserved state to an ordinary one.
TEST_F(GameStatesManagerTest, EmptyCollectionsAreSkipped) {
    manager.TransitionsCollections.push_back(nullptr);
    AddCollection({GameStateTransition(0, 101, true)});
    EXPECT_EQ(Search(Reserved(0)), 101);
}

// "depth" holds a float and the condition reads an integer. The error is passed on to the caller
// and the transition is not just treated as one that does not hold.
TEST_F(GameStatesManagerTest, ConditionFailureEndsTheSearch) {
    AddCollection({WhenInt(100, 1, "depth", CompareOperation::Equals, 0)});
    std::int32_t id = 0;
    EXPECT_THROW(manager.CheckTransitions(context, Ordinary(0), id),
                 platform::InvalidConversionError);
}

}  // namespace
}  // namespace template_test
