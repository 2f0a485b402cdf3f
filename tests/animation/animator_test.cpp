// Animator: parameters by name and id, unknown parameters, checked controller content,
// transitions (boolean, float, any-state, exit time, one per frame), state behaviours, root
// motion, playback speed, the enabled flag and normalised time.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "animation/animator.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::AnimationController;
using platform::AnimationParameter;
using platform::AnimationState;
using platform::AnimationTransition;
using platform::Animator;
using platform::AnimatorStateInfo;
using platform::Asset;
using platform::GameObject;
using platform::StateBehaviour;
using platform::TransitionCondition;

// Walking speed per unit of "Forward". [Units: world units/s]
constexpr float kWalkSpeed = 2.0f;
// Turn rate per unit of "Turn". [Units: degrees/s]
constexpr float kTurnRate = 90.0f;

// Writes "enter Name" and "exit Name@normalisedTime" into a shared journal.
class JournalBehaviour : public StateBehaviour {
  public:
    // The journal is held by reference, so it must outlive the frames in which the behaviour can
    // be called. Several behaviours can share one, which records the order of calls across states.
    explicit JournalBehaviour(std::vector<std::string>& journal) : _journal(journal) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override {
        _journal.push_back("enter " + state.name);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override {
        // std::to_string writes six decimals, and the expected strings below rely on it: a
        // finished clip reads "@1.000000".
        _journal.push_back("exit " + state.name + "@" + std::to_string(state.normalizedTime));
    }

  private:
    std::vector<std::string>& _journal;
};

// Fails on leaving its state but not on entering it, so a test can get into the state normally and
// then watch the exit go wrong.
class ThrowingBehaviour : public StateBehaviour {
  public:
    void OnStateExit(Animator&, const AnimatorStateInfo&) override {
        throw std::runtime_error("cheer exit failed");
    }
};

// A character-like controller: idle, walking with root motion, fishing, catching and a
// non-looping cheer entered from any state.
AnimationController CharacterController() {
    AnimationController controller;
    controller.name = "Character";
    controller.parameters = {
        AnimationParameter::Float("Forward"), AnimationParameter::Float("Turn"),
        AnimationParameter::Bool("IsFishing"), AnimationParameter::Bool("CatchFish"),
        AnimationParameter::Bool("Cheer")};
    // After the name come the clip's length in seconds, whether it loops and the state's speed,
    // then root motion and behaviours.
    AnimationState walk{"Walk", 1.0f, true, 1.0f, {"Forward", kWalkSpeed, "Turn", kTurnRate}, {}};
    // Tests reach into this list by position (0 is Idle, 1 Walk, 2 Fishing, 4 Cheer), and the
    // first entry is the default state. Reordering it changes what they test.
    controller.states = {{"Idle", 2.0f, true, 1.0f, {}, {}},
                         walk,
                         {"Fishing", 1.0f, true, 1.0f, {}, {}},
                         {"Catching", 1.0f, true, 1.0f, {}, {}},
                         {"Cheer", 1.5f, false, 1.0f, {}, {}}};
    // An empty source name means any state, and the last braces hold the exit time, empty for
    // none. Positions matter here as well: tests replace or erase entries 1, 2 and 7, and where
    // two transitions out of one state are open, the earlier one is taken.
    controller.transitions = {
        {"", "Cheer", {TransitionCondition::IsTrue("Cheer")}, {}},
        {"Idle", "Walk", {TransitionCondition::Greater("Forward", 0.1f)}, {}},
        {"Walk", "Idle", {TransitionCondition::Less("Forward", 0.1f)}, {}},
        {"Idle", "Fishing", {TransitionCondition::IsTrue("IsFishing")}, {}},
        {"Fishing", "Catching", {TransitionCondition::IsTrue("CatchFish")}, {}},
        {"Fishing", "Idle", {TransitionCondition::IsFalse("IsFishing")}, {}},
        {"Catching", "Idle", {TransitionCondition::IsFalse("IsFishing")}, {}},
        {"Cheer", "Idle", {TransitionCondition::IsFalse("Cheer")}, {}},
    };
    return controller;
}

// One looping state with root motion, so that walking never ends by a transition.
AnimationController TreadmillController(bool looping = true, float stateSpeed = 1.0f) {
    AnimationController controller;
    controller.name = "Treadmill";
    // The state's root motion reads these two by name, so they have to be float parameters.
    controller.parameters = {AnimationParameter::Float("Forward"),
                             AnimationParameter::Float("Turn")};
    controller.states = {
        {"Walk", 1.0f, looping, stateSpeed, {"Forward", kWalkSpeed, "Turn", kTurnRate}, {}}};
    return controller;
}

class AnimatorTest : public EngineTest {
  protected:
    AnimatorTest() : character(Create("Player")), animator(character.AddComponent<Animator>()) {}

    // Gives the animator the controller and runs the frame that starts it.
    void Play(AnimationController controller) {
        // Each call wraps the controller in a new asset, so even equal content counts as a new
        // controller. Afterwards the default state has been entered and its clip is one frame in,
        // which the expected times below include.
        animator.SetController(Asset<AnimationController>::Make(std::move(controller)));
        Step();
    }
    std::string StateName() const { return animator.CurrentStateInfo().name; }
    // Counts the whole engine's log, so an error from any other object would show up in the count
    // too.
    std::size_t ErrorCount() const { return engine->Errors().Entries().size(); }

    // Declared before `animator` because members are initialised in this order and the animator is
    // added to this object.
    GameObject& character;
    Animator& animator;
};

// ---- Parameters ----

TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
    AnimationController controller = CharacterController();
    // Two parameters with defaults other than zero and false, so that a start value taken from the
    // controller can be told from plain zeroing.
    controller.parameters.push_back(AnimationParameter::Float("Blend", 0.75f));
    controller.parameters.push_back(AnimationParameter::Bool("Ready", true));
    Play(controller);
    EXPECT_EQ(animator.GetFloat("Forward"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Cheer"));
    EXPECT_EQ(animator.GetFloat("Blend"), 0.75f);
    EXPECT_TRUE(animator.GetBool("Ready"));
}

TEST_F(AnimatorTest, NameAndIdReachTheSameValue) {
    Play(CharacterController());
    // Being constexpr shows that an id comes from the name alone, without an animator or a
    // controller, so content code can compute it at compile time.
    static constexpr int kForwardId = Animator::ParameterId("Forward");
    const int cheerId = Animator::ParameterId("Cheer");
    EXPECT_NE(kForwardId, Animator::ParameterId("Turn"));

    animator.SetFloat(kForwardId, 0.6f);
    EXPECT_EQ(animator.GetFloat("Forward"), 0.6f);
    animator.SetFloat("Forward", -1.0f);
    EXPECT_EQ(animator.GetFloat(kForwardId), -1.0f);
    // "Turn" was never set; a write that landed on the neighbouring parameter would show here.
    EXPECT_EQ(animator.GetFloat("Turn"), 0.0f);

    animator.SetBool(cheerId, true);
    EXPECT_TRUE(animator.GetBool("Cheer"));
    animator.SetBool("Cheer", false);
    EXPECT_FALSE(animator.GetBool(cheerId));
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(AnimatorTest, AnUnknownParameterIsLoggedOncePerIdAndIgnored) {
    Play(CharacterController());
    // A valid value set beforehand and read again at the end shows that the ignored writes did not
    // land on another parameter.
    animator.SetFloat("Forward", 0.5f);
    animator.SetFloat("Speed", 3.0f);
    // ASSERT, because the later counts build on this one entry.
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(engine->Errors().Contains("animator on 'Player'"));
    EXPECT_TRUE(engine->Errors().Contains("'Character' has no parameter 'Speed'"));

    // The same parameter again, by name or by id, set or read: no new entry.
    animator.SetFloat("Speed", 4.0f);
    animator.SetFloat(Animator::ParameterId("Speed"), 4.0f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(ErrorCount(), 1u);

    // Another unknown id is its own entry, named by id.
    EXPECT_FALSE(animator.GetBool(12345));
    EXPECT_EQ(ErrorCount(), 2u);
    EXPECT_TRUE(engine->Errors().Contains("no parameter with id 12345"));
    EXPECT_EQ(animator.GetFloat("Forward"), 0.5f);
}

// What one animator has logged is its own: neither another animator, nor one made where a
// destroyed one was, nor the same animator after a new controller counts it as logged.
TEST_F(AnimatorTest, AnUnknownParameterIsLoggedOncePerAnimatorAndController) {
    Play(CharacterController());
    animator.SetFloat("Speed", 3.0f);
    ASSERT_EQ(ErrorCount(), 1u);
    auto& other = Create("Other").AddComponent<Animator>();
    // The very same asset, so a record of logged ids kept with the controller instead of the
    // animator would leave the count at 1.
    other.SetController(animator.Controller());
    other.SetFloat("Speed", 3.0f);
    EXPECT_EQ(ErrorCount(), 2u);

    // Each object is gone before the next is made, so a new animator may well get the old one's
    // address; a record kept by address would then swallow its entry. These animators have no
    // controller, yet each still logs once: 2 + 3 = 5.
    for (int round = 0; round < 3; ++round) {
        GameObject& object = Create("Again");
        object.AddComponent<Animator>().SetFloat("Speed", 3.0f);
        scene().DestroyImmediate(object);
    }
    EXPECT_EQ(ErrorCount(), 5u);

    // The content equals the first controller's, but it is a new asset and the record starts
    // again.
    Play(CharacterController());
    animator.SetFloat("Speed", 3.0f);
    EXPECT_EQ(ErrorCount(), 6u);
}

TEST_F(AnimatorTest, AParameterUsedAsTheOtherKindIsLoggedOnceAndIgnored) {
    Play(CharacterController());
    animator.SetFloat("Forward", 0.5f);
    // Two writes and a read of "Forward" as a boolean make one entry, and reading "Cheer" as a
    // float makes the second. A read of the wrong kind gives false or 0, and the stored value
    // stays as it was.
    animator.SetBool("Forward", false);
    animator.SetBool("Forward", false);
    EXPECT_FALSE(animator.GetBool("Forward"));
    EXPECT_EQ(animator.GetFloat("Forward"), 0.5f);
    EXPECT_EQ(animator.GetFloat("Cheer"), 0.0f);
    EXPECT_EQ(ErrorCount(), 2u);
    EXPECT_TRUE(engine->Errors().Contains("'Forward' is a float parameter, used as a boolean one"));
    EXPECT_TRUE(engine->Errors().Contains("'Cheer' is a boolean parameter, used as a float one"));
}

TEST_F(AnimatorTest, WithoutAControllerParametersAreLoggedAndNothingPlays) {
    // Without a controller there is no parameter to hold the value, so it reads back as 0 and the
    // frames that follow move nothing.
    animator.SetFloat("Forward", 1.0f);
    Step(10);
    EXPECT_EQ(animator.GetFloat("Forward"), 0.0f);
    EXPECT_TRUE(engine->Errors().Contains("no controller; parameter 'Forward' ignored"));
    EXPECT_EQ(StateName(), "");
    EXPECT_EQ(character.transform().Position(), glm::vec3(0.0f));
}

// ---- Controller content ----

struct BadContent {
    const char* what;
    // A plain function pointer, so the lambdas in the cases cannot capture anything; they change
    // the controller they are handed.
    void (*spoil)(AnimationController&);
    const char* message;
};

class AnimatorBadContentTest : public AnimatorTest,
                               public ::testing::WithParamInterface<BadContent> {};

TEST_P(AnimatorBadContentTest, IsRefusedWithTheFieldAndKeepsTheControllerItHad) {
    Play(CharacterController());
    // Brings the animator into a state and a parameter value that are not the defaults. A refused
    // controller that had been partly applied would show as "Idle" or as 0.
    animator.SetFloat("Forward", 0.5f);
    Step();
    ASSERT_EQ(StateName(), "Walk");
    const auto before = animator.Controller();

    AnimationController bad = CharacterController();
    GetParam().spoil(bad);
    // Caught by hand instead of with EXPECT_THROW because the message matters: it has to name the
    // controller and the field.
    try {
        animator.SetController(Asset<AnimationController>::Make(bad));
        FAIL() << "accepted " << GetParam().what;
    } catch (const platform::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("animation controller 'Character'"),
                  std::string::npos);
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(animator.Controller(), before);
    EXPECT_EQ(StateName(), "Walk");
    EXPECT_EQ(animator.GetFloat("Forward"), 0.5f);
}

// Indices refer to the lists in CharacterController. Some edits break more than the field they aim
// at: renaming state 2 to "Idle" also leaves the transitions of "Fishing" without their state, and
// emptying the states does so for every named one. The expected text must still appear in the
// message then, so the order of the checks in SetController matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBadContentTest,
    ::testing::Values(
        BadContent{"no states", [](AnimationController& c) { c.states.clear(); },
                   "states: is empty"},
        BadContent{"a zero clip length", [](AnimationController& c) { c.states[1].clipLength = 0; },
                   "states[1].clipLength: is 0.000000; expected a length > 0 seconds"},
        BadContent{"a negative state speed", [](AnimationController& c) { c.states[0].speed = -1; },
                   "states[0].speed"},
        BadContent{"a state name used twice",
                   [](AnimationController& c) { c.states[2].name = "Idle"; },
                   "states[2].name: 'Idle' is used twice"},
        BadContent{"a parameter name used twice",
                   [](AnimationController& c) { c.parameters[1].name = "Forward"; },
                   "parameters[1].name: 'Forward' has the same id as parameters[0]"},
        BadContent{"an unknown default state",
                   [](AnimationController& c) { c.defaultState = "Swim"; },
                   "defaultState: no state named 'Swim'"},
        BadContent{"a transition to an unknown state",
                   [](AnimationController& c) { c.transitions[1].to = "Run"; },
                   "transitions[1].to: no state named 'Run'"},
        BadContent{"a transition from an unknown state",
                   [](AnimationController& c) { c.transitions[1].from = "Run"; },
                   "transitions[1].from: no state named 'Run'"},
        BadContent{"a condition on an unknown parameter",
                   [](AnimationController& c) { c.transitions[0].conditions[0].parameter = "Win"; },
                   "transitions[0].conditions[0].parameter: no boolean parameter named 'Win'"},
        BadContent{"a float test of a boolean",
                   [](AnimationController& c) {
                       // "Cheer" exists but is a boolean, so it is the parameter's kind that is
                       // refused here, not its name.
                       c.transitions[1].conditions[0] = TransitionCondition::Greater("Cheer", 0);
                   },
                   "parameter 'Cheer' is not a float parameter"},
        BadContent{"root motion on a boolean",
                   [](AnimationController& c) { c.states[1].rootMotion.turnParameter = "Cheer"; },
                   "states[1].rootMotion.turnParameter: parameter 'Cheer' is not a float"},
        BadContent{"a transition that would always fire",
                   [](AnimationController& c) { c.transitions[2].conditions.clear(); },
                   "transitions[2]: has neither conditions nor an exit time"},
        BadContent{"an exit time past the end of a non-looping clip",
                   [](AnimationController& c) { c.transitions[7].exitTime = 1.5f; },
                   "from the non-looping state 'Cheer'; expected at most 1"},
        BadContent{"a missing behaviour",
                   [](AnimationController& c) { c.states[4].behaviours.push_back(nullptr); },
                   "states[4].behaviours[0]: is empty"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts no spaces in these names: "no states" becomes "nostates". Two cases
        // must not end up equal once stripped. The cast is needed because std::isalnum is
        // undefined for negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(AnimatorTest, TakesASnapshotOfTheController) {
    auto controller = Asset<AnimationController>::Make(TreadmillController());
    animator.SetController(controller);
    // Emptied after the animator took it: one that still read the asset would have no state to
    // play and no "Forward" to set.
    controller->states.clear();
    controller->parameters.clear();
    animator.SetFloat("Forward", 1.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(StateName(), "Walk");
    // Half a second at 2 units a second is 1 unit. Play is not used here, so the frame that starts
    // the state counts as walking too.
    EXPECT_NEAR(character.transform().Position().z, 0.5f * kWalkSpeed, 1e-4f);
}

// Animators of one controller may share what they resolved from it, but each plays the
// controller as it stood when it took it, with its own parameter values.
struct LaterTakerCase {
    const char* what;
    std::function<void(AnimationController&)> edit;  // made between the two SetController calls
    float laterDistance;                             // the later animator's walk in 0.5 s
    const char* laterState;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct;
// otherwise a failing case would be printed as raw bytes.
void PrintTo(const LaterTakerCase& c, std::ostream* os) {
    *os << c.what;
}

class AnimatorLaterTakerTest : public AnimatorTest,
                               public ::testing::WithParamInterface<LaterTakerCase> {};

TEST_P(AnimatorLaterTakerTest, PlaysTheControllerAsItWasWhenTaken) {
    auto controller = Asset<AnimationController>::Make(TreadmillController());
    animator.SetController(controller);
    // Edits the same asset between the two takers. What the first one resolved may be reused for
    // the second only if nothing changed in between.
    GetParam().edit(*controller);
    auto& later = Create("Later").AddComponent<Animator>();
    later.SetController(controller);
    animator.SetFloat("Forward", 1.0f);
    later.SetFloat("Forward", 1.0f);
    StepSeconds(0.5f);
    // The first animator is expected to walk 1 unit in every case, whatever the edit did to the
    // asset.
    EXPECT_EQ(StateName(), "Walk");
    EXPECT_NEAR(character.transform().Position().z, 0.5f * kWalkSpeed, 1e-4f);
    EXPECT_EQ(later.CurrentStateInfo().name, GetParam().laterState);
    EXPECT_NEAR(later.transform().Position().z, GetParam().laterDistance, 1e-4f);
}

// The cases change a number of the state, a number of its root motion, its name and its
// behaviours. If a comparison skipped one of these, the later animator would get the old snapshot
// and that case would fail. Doubling either speed gives 0.5 s * 4 = 2 units, which is kWalkSpeed.
INSTANTIATE_TEST_SUITE_P(
    Edits, AnimatorLaterTakerTest,
    ::testing::Values(
        LaterTakerCase{"unchanged", [](AnimationController&) {}, 0.5f * kWalkSpeed, "Walk"},
        LaterTakerCase{"state speed doubled",
                       [](AnimationController& c) { c.states.front().speed = 2.0f; }, kWalkSpeed,
                       "Walk"},
        LaterTakerCase{"forward speed doubled",
                       [](AnimationController& c) {
                           c.states.front().rootMotion.forwardSpeed = 2.0f * kWalkSpeed;
                       },
                       kWalkSpeed, "Walk"},
        LaterTakerCase{"state renamed",
                       [](AnimationController& c) { c.states.front().name = "Stroll"; },
                       0.5f * kWalkSpeed, "Stroll"},
        LaterTakerCase{"behaviour that stops the walk added",
                       [](AnimationController& c) {
                           class Halt : public StateBehaviour {
                             public:
                               void OnStateEnter(Animator& animator,
                                                 const AnimatorStateInfo&) override {
                                   // The expected distance is 0, so the enter callback has to run
                                   // before the first frame's root motion; a single frame of
                                   // walking would already exceed the tolerance.
                                   animator.SetSpeed(0.0f);
                               }
                           };
                           // If both animators shared a snapshot after this edit, the first one
                           // would be halted as well.
                           c.states.front().behaviours.push_back(std::make_shared<Halt>());
                       },
                       0.0f, "Walk"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(AnimatorTest, AnimatorsOfEqualControllersKeepTheirOwnValuesAndTimes) {
    auto& other = Create("Other").AddComponent<Animator>();
    // Two assets with equal content, so anything the animators share because of that equality must
    // not include values or times.
    animator.SetController(Asset<AnimationController>::Make(CharacterController()));
    other.SetController(Asset<AnimationController>::Make(CharacterController()));
    animator.SetFloat("Forward", 1.0f);
    animator.SetBool("Cheer", true);
    StepSeconds(0.5f);
    EXPECT_EQ(StateName(), "Cheer");
    EXPECT_EQ(other.CurrentStateInfo().name, "Idle");
    EXPECT_EQ(other.GetFloat("Forward"), 0.0f);
    EXPECT_FALSE(other.GetBool("Cheer"));
    // Half a second into Idle's clip of 2 s is 0.25.
    EXPECT_NEAR(other.CurrentStateInfo().normalizedTime, 0.5f / 2.0f, 1e-3f);
    EXPECT_EQ(other.transform().Position(), glm::vec3(0.0f));
}

// Animators share what they resolved from one controller asset, yet each reports the asset it
// was given: equal assets stay apart.
TEST_F(AnimatorTest, EachAnimatorReportsTheControllerAssetItWasGiven) {
    auto first = Asset<AnimationController>::Make(TreadmillController());
    auto equal = Asset<AnimationController>::Make(TreadmillController());
    auto& same = Create("Same").AddComponent<Animator>();
    auto& other = Create("Other").AddComponent<Animator>();
    animator.SetController(first);
    // `same` holds the identical asset and `other` merely an equal one. The comparisons below are
    // between assets, so reporting a shared equal one in its place would fail.
    same.SetController(first);
    other.SetController(equal);
    EXPECT_EQ(animator.Controller(), first);
    EXPECT_EQ(same.Controller(), first);
    EXPECT_EQ(other.Controller(), equal);

    // Giving up the controller on one animator must not take it from the other that holds it.
    animator.SetController(nullptr);
    EXPECT_FALSE(animator.Controller());
    EXPECT_EQ(same.Controller(), first);
}

// What animators of one controller share lasts while any of them holds it: animators destroyed
// or given another controller leave the rest playing, and a later taker finds it again.
TEST_F(AnimatorTest, TheLastAnimatorOfAControllerKeepsPlayingIt) {
    auto treadmill = Asset<AnimationController>::Make(TreadmillController());
    GameObject& gone = Create("Gone");
    gone.AddComponent<Animator>().SetController(treadmill);
    auto& switched = Create("Switched").AddComponent<Animator>();
    switched.SetController(treadmill);
    animator.SetController(treadmill);
    scene().DestroyImmediate(gone);
    switched.SetController(Asset<AnimationController>::Make(CharacterController()));
    // By now `animator` is the last holder: one was destroyed and one switched away. Letting go of
    // the old controller before taking the new one would drop what it is about to use.
    animator.SetController(treadmill);  // the same controller again
    animator.SetFloat("Forward", 1.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(StateName(), "Walk");
    EXPECT_EQ(animator.Controller(), treadmill);
    EXPECT_GT(character.transform().Position().z, 0.0f);
    EXPECT_EQ(switched.CurrentStateInfo().name, "Idle");

    auto& later = Create("Later").AddComponent<Animator>();
    // Taken while `animator` still holds it, so the shared part passes from one holder to the next
    // before the first lets go.
    later.SetController(treadmill);
    animator.SetController(nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(later.CurrentStateInfo().name, "Walk");
    EXPECT_EQ(later.Controller(), treadmill);
    EXPECT_TRUE(engine->Errors().Empty());
}

// Each controller brings its own parameters at their defaults, whatever the one before held.
TEST_F(AnimatorTest, ReplacingTheControllerGivesItsParametersTheirDefaults) {
    Play(TreadmillController());
    // Left at 1 so that a value carried over into the next controller's "Forward" would be seen.
    animator.SetFloat("Forward", 1.0f);
    AnimationController larger = CharacterController();
    larger.parameters.push_back(AnimationParameter::Float("Blend", 0.75f));
    Play(larger);
    EXPECT_EQ(animator.GetFloat("Forward"), 0.0f);
    EXPECT_EQ(animator.GetFloat("Blend"), 0.75f);
    // Changed from its default so that the last Play can show it returning to 0.75, although the
    // same content has been played before.
    animator.SetFloat("Blend", 0.25f);

    // States alone make a valid controller. With no parameters at all, storage left over from the
    // larger one would show as an old "Blend" value.
    AnimationController none;
    none.name = "Still";
    none.states = {{"Rest", 1.0f, true, 1.0f, {}, {}}};
    Play(none);
    EXPECT_EQ(animator.GetFloat("Blend"), 0.0f);  // unknown now: logged and ignored
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(StateName(), "Rest");

    Play(larger);
    EXPECT_EQ(animator.GetFloat("Blend"), 0.75f);
}

TEST_F(AnimatorTest, AnEmptyControllerStopsPlaying) {
    Play(TreadmillController());
    // Set after Play has run its frame, so no walking has happened before the controller is taken
    // away and the position can be compared exactly.
    animator.SetFloat("Forward", 1.0f);
    animator.SetController(nullptr);
    Step(30);
    EXPECT_EQ(StateName(), "");
    EXPECT_EQ(character.transform().Position(), glm::vec3(0.0f));
}

// ---- Transitions ----

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    AnimationController controller = CharacterController();
    EXPECT_EQ(StateName(), "");
    animator.SetController(Asset<AnimationController>::Make(controller));
    // The state is reported as soon as the controller is set, without a frame; its enter callbacks
    // wait for the first update.
    EXPECT_EQ(StateName(), "Idle");  // the first state
    // Make was given a copy, so this edit reaches the animator only through the second
    // SetController.
    controller.defaultState = "Fishing";
    animator.SetController(Asset<AnimationController>::Make(controller));
    EXPECT_EQ(StateName(), "Fishing");
}

TEST_F(AnimatorTest, BooleanConditionsMoveBetweenStates) {
    Play(CharacterController());
    animator.SetBool("IsFishing", true);
    EXPECT_EQ(StateName(), "Idle");  // transitions are checked in the animator's update
    Step();
    EXPECT_EQ(StateName(), "Fishing");
    animator.SetBool("CatchFish", true);
    Step();
    EXPECT_EQ(StateName(), "Catching");
    // "CatchFish" stays true, but no transition out of Idle asks for it, so the character comes to
    // rest there.
    animator.SetBool("IsFishing", false);
    Step();
    EXPECT_EQ(StateName(), "Idle");
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictly) {
    Play(CharacterController());
    // The same literal as in the controller, so the two floats are exactly equal and the
    // comparison really is at the boundary. Between the two strict tests neither transition fires
    // at 0.1, and the state stays whatever it was.
    animator.SetFloat("Forward", 0.1f);  // not greater than 0.1
    Step();
    EXPECT_EQ(StateName(), "Idle");
    animator.SetFloat("Forward", 0.11f);
    Step();
    EXPECT_EQ(StateName(), "Walk");
    animator.SetFloat("Forward", 0.1f);  // not less than 0.1
    Step();
    EXPECT_EQ(StateName(), "Walk");
    animator.SetFloat("Forward", 0.05f);
    Step();
    EXPECT_EQ(StateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsFireFromEveryStateButNotIntoThemselves) {
    // Cheer is not among the starts; the check after the loop covers it. A new controller each
    // round puts the parameters back to their defaults, so "Cheer" is false until it is set again.
    for (const char* start : {"Idle", "Walk", "Fishing", "Catching"}) {
        AnimationController controller = CharacterController();
        controller.defaultState = start;
        animator.SetController(Asset<AnimationController>::Make(controller));
        // Any-state transitions come before the state's own: "Forward" would also leave Idle.
        animator.SetFloat("Forward", 1.0f);
        animator.SetBool("Cheer", true);
        Step();
        EXPECT_EQ(StateName(), "Cheer") << "from " << start;
    }
    // "Cheer" is still true, so the any-state transition's condition holds in each of these
    // frames. 0.75 s of a 1.5 s clip is 0.5; re-entering the state would have kept the time near
    // 0.
    StepSeconds(0.75f);
    EXPECT_EQ(StateName(), "Cheer");
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.5f, 0.02f);  // not restarted
}

TEST_F(AnimatorTest, AtMostOneTransitionFiresPerFrame) {
    AnimationController controller = CharacterController();
    // Completes a chain Idle, Walk, Fishing, Catching whose conditions are all true at once below,
    // so that just the limit of one transition a frame spreads it over three steps.
    controller.transitions.push_back(
        {"Walk", "Fishing", {TransitionCondition::IsTrue("IsFishing")}, {}});
    controller.transitions.erase(controller.transitions.begin() + 2);  // Walk -> Idle
    Play(controller);
    animator.SetFloat("Forward", 1.0f);
    animator.SetBool("IsFishing", true);
    animator.SetBool("CatchFish", true);
    // From Idle both Walk and Fishing are open now; Walk is listed first and is taken.
    Step();
    EXPECT_EQ(StateName(), "Walk");
    Step();
    EXPECT_EQ(StateName(), "Fishing");
    Step();
    EXPECT_EQ(StateName(), "Catching");
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionUntilTheClipHasPlayed) {
    AnimationController controller = CharacterController();
    // No conditions, just an exit time, counted in clip lengths: 1.0 of Cheer's clip is 1.5 s. The
    // index holds only until the erase below moves the later entries down.
    controller.transitions[7] = {"Cheer", "Idle", {}, 1.0f};  // leave when the cheer has played
    controller.transitions.push_back(
        {"Idle", "Walk", {TransitionCondition::Greater("Forward", 0.1f)}, 0.5f});
    controller.transitions.erase(controller.transitions.begin() + 1);  // the plain Idle -> Walk
    Play(controller);
    animator.SetBool("Cheer", true);
    Step();
    // Cleared while the cheer plays; left true, the any-state transition would start it again as
    // soon as Idle is reached.
    animator.SetBool("Cheer", false);
    // 1.4 s is about 0.93 of the clip, and the next 0.15 s takes it past the end.
    StepSeconds(1.4f);
    EXPECT_EQ(StateName(), "Cheer");
    StepSeconds(0.15f);
    EXPECT_EQ(StateName(), "Idle");

    // Exit time and a condition: both must hold. Idle's clip lasts 2 s.
    animator.SetFloat("Forward", 1.0f);
    // Idle has been playing for about 0.05 s already, so this reaches 0.95 s, just short of the
    // exit time of 0.5 * 2 s = 1 s. The 0.15 s after it crosses that.
    StepSeconds(0.9f);
    EXPECT_EQ(StateName(), "Idle");
    StepSeconds(0.15f);
    EXPECT_EQ(StateName(), "Walk");
}

// ---- State behaviours ----

TEST_F(AnimatorTest, BehavioursAreToldOnceWhenTheirStateIsEnteredAndLeft) {
    std::vector<std::string> journal;
    AnimationController controller = CharacterController();
    controller.states[4].behaviours.push_back(std::make_shared<JournalBehaviour>(journal));
    Play(controller);
    animator.SetBool("Cheer", true);
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"enter Cheer"});
    StepSeconds(2.0f);  // the clip has ended, the state holds while "Cheer" is true
    // 2 s is longer than the clip of 1.5 s: reaching the end tells the behaviours nothing, and the
    // time stops at 1, as the exit entry below shows.
    EXPECT_EQ(journal.size(), 1u);
    animator.SetBool("Cheer", false);
    Step();
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Cheer", "exit Cheer@1.000000"}));
    // Thirty more frames in Idle must bring no further call for the state that was left.
    Step(30);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(AnimatorTest, TheDefaultStateIsEnteredOnTheFirstUpdate) {
    std::vector<std::string> journal;
    AnimationController controller = CharacterController();
    controller.states[0].behaviours.push_back(std::make_shared<JournalBehaviour>(journal));
    animator.SetController(Asset<AnimationController>::Make(controller));
    // Setting the controller calls no behaviour, even though the state's name can be read by then.
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"enter Idle"});
    animator.SetBool("IsFishing", true);
    Step();
    // Two frames of 1/60 s over a clip of 2 s give 0.016667. The second frame is counted because
    // the clip advances before the transitions are checked.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "exit Idle@0.016667"}));
}

TEST_F(AnimatorTest, AFailingBehaviourIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> journal;
    AnimationController controller = CharacterController();
    // The failing behaviour comes first, so the journal's entry for the same exit shows that the
    // rest of the list still ran.
    controller.states[4].behaviours = {std::make_shared<ThrowingBehaviour>(),
                                       std::make_shared<JournalBehaviour>(journal)};
    controller.states[0].behaviours = {std::make_shared<JournalBehaviour>(journal)};
    Play(controller);
    // Drops the "enter Idle" from Play, so the expected list starts with the first transition.
    journal.clear();
    animator.SetBool("Cheer", true);
    Step();
    animator.SetBool("Cheer", false);
    Step();
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_TRUE(engine->Errors().Contains("cheer exit failed"));
    // A state entered by a transition starts at 0 in that frame. Cheer then gets one frame before
    // it is left: 1/60 s over 1.5 s is 0.011111. The closing "enter Idle" shows that the failed
    // exit did not stop the transition.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle@0.016667", "enter Cheer",
                                                 "exit Cheer@0.011111", "enter Idle"}));
}

// Swaps the animator's controller from inside an exit callback, as content code might, then
// writes to itself: the animator must keep it alive although only the old controller owned it.
class SwapControllerBehaviour : public StateBehaviour {
  public:
    explicit SwapControllerBehaviour(std::vector<std::string>& journal) : _journal(journal) {}
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override {
        // Replaces the snapshot that owns this behaviour. The lines after it use members, which
        // works only while the animator still holds the behaviour for the running callback.
        animator.SetController(Asset<AnimationController>::Make(TreadmillController()));
        _swaps.push_back(state.name);
        _journal.push_back("swapped after " + _swaps.back());
    }

  private:
    std::vector<std::string>& _journal;
    std::vector<std::string> _swaps;
};

TEST_F(AnimatorTest, ABehaviourMayReplaceTheController) {
    std::vector<std::string> journal;
    AnimationController controller = CharacterController();
    // The swap comes before the journal in the list, so an "exit Cheer" entry would mean that the
    // old controller's callbacks went on after it was replaced.
    controller.states[4].behaviours = {std::make_shared<SwapControllerBehaviour>(journal),
                                       std::make_shared<JournalBehaviour>(journal)};
    controller.states[0].behaviours = {std::make_shared<JournalBehaviour>(journal)};
    Play(std::move(controller));  // the animator's snapshot is the only owner of the behaviours
    animator.SetBool("Cheer", true);
    Step();
    animator.SetBool("Cheer", false);
    Step();
    // The old controller's remaining callbacks are skipped; the new one starts afresh.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "exit Idle@0.016667", "enter Cheer",
                                                 "swapped after Cheer"}));
    // The interrupted transition was heading for "Idle", a state the new controller does not have;
    // the treadmill's first state plays instead.
    EXPECT_EQ(StateName(), "Walk");
    EXPECT_EQ(animator.Controller()->name, "Treadmill");
    EXPECT_TRUE(engine->Errors().Empty());
}

// ---- Root motion and playback speed ----

TEST_F(AnimatorTest, WalkingMovesForwardAtForwardTimesTheStateSpeedAndStopsAtZero) {
    Play(TreadmillController());
    animator.SetFloat("Forward", 0.5f);
    StepSeconds(1.0f);
    EXPECT_NEAR(character.transform().Position().z, 0.5f * kWalkSpeed, 1e-4f);

    // A yaw of 90 degrees turns forward from +z to +x. From here x grows and z keeps the 1 unit
    // walked before.
    character.transform().SetEulerAngles({0, 90, 0});  // facing +x
    animator.SetFloat("Forward", 1.0f);
    StepSeconds(1.0f);
    const glm::vec3 afterTurn = character.transform().Position();
    EXPECT_NEAR(afterTurn.x, kWalkSpeed, 1e-4f);
    EXPECT_NEAR(afterTurn.z, 0.5f * kWalkSpeed, 1e-4f);
    EXPECT_NEAR(afterTurn.y, 0.0f, 1e-6f);

    animator.SetFloat("Forward", -1.0f);  // backwards
    StepSeconds(0.5f);
    // 2 units forward less 0.5 s * 2 backwards leaves 1.
    EXPECT_NEAR(character.transform().Position().x, 0.5f * kWalkSpeed, 1e-4f);

    animator.SetFloat("Forward", 0.0f);
    const glm::vec3 stopped = character.transform().Position();
    StepSeconds(1.0f);
    // Compared exactly: with "Forward" at 0 the position must not drift even by rounding.
    EXPECT_EQ(character.transform().Position(), stopped);
}

TEST_F(AnimatorTest, TurningRotatesAboutTheVerticalAtTurnTimesTheRate) {
    Play(TreadmillController());
    animator.SetFloat("Turn", 1.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(character.transform().EulerAngles().y, kTurnRate, 0.01f);
    animator.SetFloat("Turn", -0.5f);
    StepSeconds(1.0f);
    // 90 degrees from the first second less 45 from the next leaves 45; the angles stay small
    // enough that no wrapping at 180 or 360 interferes.
    EXPECT_NEAR(character.transform().EulerAngles().y, kTurnRate * 0.5f, 0.01f);
}

TEST_F(AnimatorTest, RootMotionMovesAChildInWorldSpace) {
    GameObject& rig = Create("Rig");
    rig.transform().SetPosition({10, 0, 0});
    rig.transform().SetEulerAngles({0, 180, 0});
    // With false the child keeps its local values, so it moves to the rig's place at x = 10 and
    // takes on its half turn. Root motion applied in local space, without the parent's rotation,
    // would not come out as -z in the world.
    character.transform().SetParent(&rig.transform(), false);  // faces -z in the world
    Play(TreadmillController());
    animator.SetFloat("Forward", 1.0f);
    StepSeconds(1.0f);
    const glm::vec3 position = character.transform().Position();
    EXPECT_NEAR(position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(position.z, -kWalkSpeed, 1e-4f);
}

struct SpeedCase {
    float animatorSpeed;
    float stateSpeed;
    float factor;  // expected scaling of state time and distance
};

class AnimatorSpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeedTest, PlaybackAndStateSpeedScaleTimeAndRootMotion) {
    Play(TreadmillController(true, GetParam().stateSpeed));
    // Play's frame has already moved the clip on, at the state's own speed, so the start is
    // subtracted. The position needs no such correction because "Forward" was still 0 in that
    // frame.
    const float startTime = animator.CurrentStateInfo().normalizedTime;
    animator.SetSpeed(GetParam().animatorSpeed);
    animator.SetFloat("Forward", 1.0f);
    StepSeconds(2.0f);
    // The clip is 1 s long and loops, so the time is simply seconds times factor: 2 s at a factor
    // of 1.5 give 3 loops and 6 units.
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime - startTime, 2.0f * GetParam().factor,
                1e-4f);
    EXPECT_NEAR(character.transform().Position().z, 2.0f * kWalkSpeed * GetParam().factor, 1e-4f);
}

// The factor is the product of both speeds, 0.5 * 3 = 1.5, with a negative animator speed counted
// as 0 first.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 1.0f, 1.0f}, SpeedCase{0.5f, 1.0f, 0.5f},
                                           SpeedCase{0.0f, 1.0f, 0.0f},
                                           SpeedCase{-1.0f, 1.0f, 0.0f},  // taken as 0
                                           SpeedCase{1.0f, 2.0f, 2.0f},
                                           SpeedCase{0.5f, 3.0f, 1.5f}));

// Animators playing alike share what they play by, yet a speed set on one reaches no other, and
// the speed stays through controllers given and taken away.
TEST_F(AnimatorTest, SpeedIsEachAnimatorsOwnAndOutlastsItsController) {
    auto treadmill = Asset<AnimationController>::Make(TreadmillController());
    GameObject& otherCharacter = Create("Other");
    auto& other = otherCharacter.AddComponent<Animator>();
    animator.SetController(treadmill);
    other.SetController(treadmill);
    animator.SetSpeed(0.5f);
    animator.SetFloat("Forward", 1.0f);
    other.SetFloat("Forward", 1.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(other.Speed(), 1.0f);
    EXPECT_NEAR(character.transform().Position().z, 0.5f * kWalkSpeed, 1e-3f);
    EXPECT_NEAR(otherCharacter.transform().Position().z, kWalkSpeed, 1e-3f);

    // Both animators now have equal speeds and the same controller, so they may share again;
    // taking the controller from one must leave the other's speed alone.
    other.SetSpeed(0.5f);  // now alike
    animator.SetController(nullptr);
    EXPECT_EQ(animator.Speed(), 0.5f);
    EXPECT_EQ(other.Speed(), 0.5f);
    animator.SetController(treadmill);
    // The controller came back with its parameters at their defaults, so "Forward" has to be set
    // again, while the speed of 0.5 is still in force.
    animator.SetFloat("Forward", 1.0f);
    StepSeconds(1.0f);
    // 1 unit from the first second plus 1 from the second makes 2. The other went 2 at full speed
    // and then 1 at half, which makes 3.
    EXPECT_NEAR(character.transform().Position().z, kWalkSpeed, 1e-3f);
    EXPECT_NEAR(otherCharacter.transform().Position().z, 1.5f * kWalkSpeed, 1e-3f);
}

TEST_F(AnimatorTest, ANegativeSpeedIsTakenAsZero) {
    // No controller is set in this test: the speed belongs to the animator and can be set before
    // anything plays.
    animator.SetSpeed(-2.0f);
    EXPECT_EQ(animator.Speed(), 0.0f);
    animator.SetSpeed(0.5f);
    EXPECT_EQ(animator.Speed(), 0.5f);
}

// ---- Enabled flag ----

TEST_F(AnimatorTest, ADisabledAnimatorDoesNothing) {
    Play(CharacterController());
    animator.SetFloat("Forward", 1.0f);
    Step();
    ASSERT_EQ(StateName(), "Walk");
    const glm::vec3 position = character.transform().Position();
    const float time = animator.CurrentStateInfo().normalizedTime;

    animator.SetEnabled(false);
    // Its any-state transition would fire in the next update, so staying in "Walk" for 60 frames
    // shows that transitions stand still along with time and root motion.
    animator.SetBool("Cheer", true);  // parameters still take values
    Step(60);
    EXPECT_EQ(StateName(), "Walk");
    EXPECT_EQ(animator.CurrentStateInfo().normalizedTime, time);
    EXPECT_EQ(character.transform().Position(), position);
    EXPECT_TRUE(animator.GetBool("Cheer"));

    animator.SetEnabled(true);
    Step(2);  // started again in the next frame
    EXPECT_EQ(StateName(), "Cheer");
}

// ---- Normalised time ----

TEST_F(AnimatorTest, LoopingTimeCountsLoopsAndOtherClipsStopAtOne) {
    for (const bool looping : {true, false}) {
        // A new controller on the same animator starts the clip from 0, so the second round does
        // not inherit the first one's 2.5 loops.
        Play(TreadmillController(looping));
        StepSeconds(2.5f - kFrame);  // Play ran the first frame
        const AnimatorStateInfo info = animator.CurrentStateInfo();
        EXPECT_EQ(info.looping, looping);
        EXPECT_EQ(info.length, 1.0f);
        // The looping time is not wrapped: 2.5 means two full loops and a half, not 0.5. The other
        // clip stays at its end.
        EXPECT_NEAR(info.normalizedTime, looping ? 2.5f : 1.0f, 1e-4f);
    }
}

}  // namespace
