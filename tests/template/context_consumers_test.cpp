// The components and the action that reach the game context through the template's game
// manager: state bindings, the property event trigger and the reset action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state_machine_fixture.h"
#include "template/context_property_event_trigger.h"
#include "template/game_state_binding.h"
#include "template/reset_context_action.h"

namespace template_test {
namespace {

// ---- State bindings ----

class GameStateBindingTest : public StateMachineTest {
  protected:
    GameStateBindingTest() { PlaceManager(); }

    // A binding of `stateId` whose lists log "<name> enter" and "<name> exit".
    GameStateBinding& Bind(std::int32_t stateId, std::int32_t priority, const std::string& name) {
        platform::GameObject& holder = Create(name.c_str());
        // The holder stays inactive while the fields are set, because the creation hook registers
        // with whatever StateId and priority it finds then.
        holder.SetActive(false);
        auto& binding = holder.AddComponent<GameStateBinding>();
        binding.StateId = stateId;
        binding.priority = priority;
        binding.EnterEvent().Subscribe([this, name] { seen.push_back(name + " enter"); });
        binding.ExitEvent().Subscribe([this, name] { seen.push_back(name + " exit"); });
        holder.SetActive(true);  // creation hook: registers
        return binding;
    }
};

// Registering alone logs nothing. The enter and exit of state 0 are expected only once a frame has
// run and the state has moved on to 100.
TEST_F(GameStateBindingTest, TheFirstBindingInitialisesTheManagerAndRegisters) {
    Bind(0, 0, "menu");
    EXPECT_EQ(Manager().Context().GetInt("score"), 0);
    EXPECT_TRUE(seen.empty());
    Step();
    Manager().SetGameState(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"menu enter", "menu exit"}));
    EXPECT_TRUE(engine->Errors().Empty());
}

// The two bindings with priority 5 keep their creation order, and -3 overtakes both although it
// was created second. The binding with priority 11 is expected not to run at all.
TEST_F(GameStateBindingTest, BindingsRunByPriorityThenCreationOrder) {
    Bind(100, 5, "first 5");
    Bind(100, -3, "-3");
    Bind(100, 5, "second 5");
    Bind(100, 11, "11");
    Manager().SetGameState(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"-3 enter", "first 5 enter", "second 5 enter"}));
}

// After the logged error the test passes through two real states, to show that the binding was not
// attached to some other state instead.
TEST_F(GameStateBindingTest, AnUnknownStateIsLoggedAndNothingIsRegistered) {
    Bind(150, 0, "lost");
    ASSERT_EQ(engine->Errors().Entries().size(), 1u);
    EXPECT_EQ(engine->Errors().Entries()[0].message,
              "State not found! - probably not added to States Manager");
    Manager().SetGameState(100);
    Manager().SetGameState(101);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(State(100)->OnStateEnter().empty());
}

// Id 9 fails in a different way from 150 above: it is used as a list index, so the error is about
// the index and the lookup message must not appear.
TEST_F(GameStateBindingTest, AReservedIdBeyondTheListIsAnIndexErrorInTheCreationHook) {
    Bind(9, 0, "beyond");
    EXPECT_TRUE(engine->Errors().Contains("index 9"));
    EXPECT_FALSE(engine->Errors().Contains("State not found!"));
}

TEST_F(GameStateBindingTest, ADestroyedBindingUnregistersBothLists) {
    GameStateBinding& gone = Bind(100, 0, "gone");
    Bind(100, 0, "kept");
    scene().Destroy(gone.gameObject());
    // Destroy takes effect with the frame, so the step is needed before the lists are checked.
    Step();
    Manager().SetGameState(100);
    // Leaving 100 exercises the exit list too; the size checks then show that one entry is left in
    // each, not merely a silent one.
    Manager().SetGameState(101);
    EXPECT_EQ(seen, (std::vector<std::string>{"kept enter", "kept exit"}));
    EXPECT_EQ(State(100)->OnStateEnter().size(), 1u);
    EXPECT_EQ(State(100)->OnStateExit().size(), 1u);
}

// Uses a bare engine without the fixture, so no manager was placed. The hook's failure ends up in
// the engine's error log and does not reach the caller.
TEST(GameStateBindingWithoutManagerTest, FailsOnTheEmptyManagerReference) {
    platform::Engine engine;
    engine.GetScene().CreateObject("binding").AddComponent<GameStateBinding>();
    EXPECT_TRUE(engine.Errors().Contains("GameManagerBase"));
}

// ---- Property event trigger ----

class ContextPropertyEventTriggerTest : public StateMachineTest {
  protected:
    ContextPropertyEventTriggerTest() {
        PlaceManager();
        Manager();
    }

    // A trigger watching `id` for the authored value, logging what it raises.
    ContextPropertyEventTrigger& Watch(std::string id, ValueType type, std::string value,
                                       bool always = false, bool listenForInt = true) {
        platform::GameObject& holder = Create("trigger");
        // As in Bind, the trigger must be filled in before activation, since its creation hook
        // looks up the watched id.
        holder.SetActive(false);
        auto& trigger = holder.AddComponent<ContextPropertyEventTrigger>();
        trigger.m_alwaysTriggerOnChange = always;
        trigger.m_attributeCheck = GameContextPropertyBase(std::move(id), type, std::move(value));
        trigger.m_onPropertyChange.Subscribe([this] { seen.push_back("changed"); });
        // An integer listener makes the trigger convert the value, which fails for other kinds, so
        // tests on such values can leave it out.
        if (listenForInt) {
            trigger.m_onPropertyChangeInt.Subscribe(
                [this](std::int32_t value) { seen.push_back(std::to_string(value)); });
        }
        holder.SetActive(true);
        return trigger;
    }
};

// The authored text " +3 " counts as 3 despite the spaces and sign. Writing 3 a second time fires
// again, so a write matters even when the value does not change, and the plain event comes before
// the integer one.
TEST_F(ContextPropertyEventTriggerTest, FiresOnEveryWriteOfTheAwaitedValue) {
    Watch("score", ValueType::Int, " +3 ");
    Context().SetValue("score", 2);
    EXPECT_TRUE(seen.empty());
    Context().SetValue("score", 3);
    Context().SetValue("score", 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"changed", "3", "changed", "3"}));
}

// The awaited 3 is never written, yet both writes fire. AddToInt counts as a write and reports the
// sum, 1 + 1 = 2.
TEST_F(ContextPropertyEventTriggerTest, AlwaysFiresOnEveryWrite) {
    Watch("score", ValueType::Int, "3", true);
    Context().SetValue("score", 1);
    Context().AddToInt("score", 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"changed", "1", "changed", "2"}));
}

TEST_F(ContextPropertyEventTriggerTest, ComparesTheTextFormsOfTheValues) {
    struct Case {
        const char* id;
        ValueType type;
        const char* awaited;
        GameContextValue written;
        bool fires;
    };
    // The awaited type need not be the property's own: "title" is watched as Bool and Int here.
    // "0.50" matches 0.5f because the authored text is read as a float first, while "Pike" and
    // "pike" differ by case.
    const Case cases[] = {
        {"speed", ValueType::Float, "0.50", 0.5f, true},
        {"speed", ValueType::Float, "0.5", 0.25f, false},
        {"title", ValueType::String, "Pike", "Pike", true},
        {"title", ValueType::String, "Pike", "pike", false},
        {"title", ValueType::Bool, "true", true, true},  // the bool's text form "True"
        {"title", ValueType::Int, "7", "7", true},       // a text that reads like the number
    };
    for (const auto& [id, type, awaited, written, fires] : cases) {
        SCOPED_TRACE(std::string(id) + " awaiting " + awaited + ", written " + written.ToText());
        auto& trigger = Watch(id, type, awaited, false, false);
        // The log is shared by the whole test, so entries of the previous case have to go.
        seen.clear();
        Context().SetValue(id, written);
        EXPECT_EQ(seen, fires ? std::vector<std::string>{"changed"} : std::vector<std::string>{});
        // Removed at once, without waiting for a frame; otherwise this trigger would also hear the
        // next case's write to the same id.
        scene().DestroyImmediate(trigger.gameObject());
    }
}

// "changed" is logged before the throw, so the plain event has already gone out when the
// conversion fails, and the exception travels through SetValue to the writer.
TEST_F(ContextPropertyEventTriggerTest, IntegerEventOnAnotherKindIsAConversionError) {
    Watch("speed", ValueType::Float, "2", true);
    EXPECT_THROW(Context().SetValue("speed", 2.0f), platform::InvalidConversionError);
    EXPECT_EQ(seen, (std::vector<std::string>{"changed"}));
}

TEST_F(ContextPropertyEventTriggerTest, WithoutIntegerListenersNoConversionIsAttempted) {
    Watch("speed", ValueType::Float, "2", true, false);
    EXPECT_NO_THROW(Context().SetValue("speed", 2.0f));
    EXPECT_EQ(seen, (std::vector<std::string>{"changed"}));
}

// The id is looked up when the trigger is created. Adding a property with that id later does not
// attach the trigger, and the failed lookup logs no error.
TEST_F(ContextPropertyEventTriggerTest, AnUnknownIdWatchesNothing) {
    Watch("missing", ValueType::Int, "0", true);
    Context().AddProperty(std::make_shared<GameContextProperty>("missing", 0));
    Context().SetValue("missing", 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(ContextPropertyEventTriggerTest, ADestroyedTriggerIsNotCalledAgain) {
    auto& trigger = Watch("score", ValueType::Int, "1", true);
    scene().Destroy(trigger.gameObject());
    Step();
    Context().SetValue("score", 1);
    EXPECT_TRUE(seen.empty());
    // Checks the property's event directly, which an empty log alone would not prove.
    EXPECT_FALSE(Context().GetProperty("score")->OnPropertyChanged.HasSubscribers());
}

// ---- Reset action ----

TEST_F(ContextPropertyEventTriggerTest, ResetActionRestoresTheAuthoredValues) {
    Context().SetValue("score", 8);
    Context().SetValue("title", "Perch");
    ResetContextAction reset;
    reset.Invoke();
    EXPECT_EQ(Context().GetInt("score"), 0);
    EXPECT_EQ(Context().GetValue<std::string>("title"), "Ice");
}

// The reset writes 0 to "score", which meets the condition of the transition from 100 to 0. No
// frame runs between Invoke and the check, so the change happens within the write itself. The
// score is set to 4 beforehand because the condition would otherwise already hold on entering 100.
TEST_F(ContextPropertyEventTriggerTest, ResetActionWritesDriveTransitions) {
    AddTransition(WhenInt(100, 0, "score", CompareOperation::Equals, 0));
    Step();
    Context().SetValue("score", 4);
    Manager().SetGameState(100);
    ResetContextAction().Invoke();
    EXPECT_EQ(Manager().CurrentGameState(), State(0));
}

}  // namespace
}  // namespace template_test
