// The order of component hooks: creation before start on a scene load, a component enabled
// mid-frame starting next frame, disable and destroy on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::GameObject;

// Records component hooks as text in one global log and compares that log with the exact sequence
// expected. Recorder components write the entries, the fixture empties the log between phases, and
// the tests drive the engine by stepping frames, loading scenes, or enabling, pausing and
// destroying things. Small helper components make such changes from inside an update, to show what
// still happens in the running frame and what waits for the next. The log is shared by all
// recorders, so an entry's position shows order across components and objects.
std::vector<std::string> g_log;

// Records every hook it receives as "<label>:<hook>".
class Recorder : public Component {
  public:
    explicit Recorder(std::string label) : _label(std::move(label)) {}

  protected:
    void OnCreate() override { g_log.push_back(_label + ":create"); }
    void OnEnable() override { g_log.push_back(_label + ":enable"); }
    void OnStart() override { g_log.push_back(_label + ":start"); }
    void OnUpdate() override { g_log.push_back(_label + ":update"); }
    void OnLateUpdate() override { g_log.push_back(_label + ":late"); }
    void OnDisable() override { g_log.push_back(_label + ":disable"); }
    void OnDestroy() override { g_log.push_back(_label + ":destroy"); }

  private:
    std::string _label;
};

class HookOrderTest : public EngineTest {
  protected:
    // The log is global and outlives a single test, so entries left by an earlier test must go
    // first.
    HookOrderTest() { g_log.clear(); }
    // Returns the log and leaves it empty, so each expectation covers only the hooks since the
    // previous call. Tests also call it just to drop the entries of their setup.
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

// Creation and enabling run in pairs, component by component, once the scene is built. Starts wait
// for the first step, where both run before either update.
TEST_F(HookOrderTest, SceneLoadRunsEveryCreationBeforeAnyStart) {
    engine->RegisterScene(0, [](platform::Scene& scene) {
        scene.CreateObject("a").AddComponent<Recorder>("a");
        GameObject& b = scene.CreateObject("b");
        b.AddComponent<Recorder>("b");
        // Hooks wait until the whole scene is built, so fields set after adding are seen.
        EXPECT_TRUE(g_log.empty());
    });
    engine->LoadSceneImmediately(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update",
                                                "a:late", "b:late"}));
}

// Outside a scene build, adding a component creates and enables it at once, without a step. Only
// the start waits for the frame.
TEST_F(HookOrderTest, ComponentAddedDuringFrameStartsAndUpdatesNextFrame) {
    Step();
    Create("late").AddComponent<Recorder>("x");
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:create", "x:enable"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:start", "x:update", "x:late"}));
}

// Enables a sibling component from its own update, in the middle of a frame.
class EnablerOnUpdate : public Component {
  public:
    Component* target = nullptr;

  protected:
    void OnUpdate() override {
        if (target != nullptr && !target->Enabled()) {
            target->SetEnabled(true);
        }
    }
};

// The enabler is added first, so its update runs before the recorder's turn would come. Even so,
// the frame logs only r:enable: a component enabled during the updates gets neither a late update
// nor a start until the next frame.
TEST_F(HookOrderTest, ComponentEnabledByAnUpdateStartsNextFrame) {
    GameObject& object = Create("o");
    auto& enabler = object.AddComponent<EnablerOnUpdate>();
    auto& recorder = object.AddComponent<Recorder>("r");
    recorder.SetEnabled(false);
    enabler.target = &recorder;
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:enable"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:start", "r:update", "r:late"}));
}

// Adding creates and enables the component before SetEnabled(false) can act, hence the enable and
// disable pair. Two frames then pass without a start, which follows once the component is enabled
// again.
TEST_F(HookOrderTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    GameObject& object = Create("o");
    Recorder& recorder = object.AddComponent<Recorder>("r");
    recorder.SetEnabled(false);
    Step(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:create", "r:enable", "r:disable"}));
    recorder.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:enable", "r:start", "r:update", "r:late"}));
}

// Neither adding the component nor a whole frame brings it a hook while its object is inactive.
// The first activation creates it; later ones only enable it, so creation happens once.
TEST_F(HookOrderTest, InactiveObjectIsCreatedOnFirstActivation) {
    GameObject& object = Create("o");
    object.SetActive(false);
    object.AddComponent<Recorder>("r");
    Step();
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:create", "r:enable"}));
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:disable", "r:enable"}));
}

// The doomed objects still get both updates of their last frame. Then the hooks go through the
// tree in two passes, parent before child: both are disabled before either is destroyed.
TEST_F(HookOrderTest, DestroyTakesEffectAtEndOfFrameWithDisableThenDestroy) {
    GameObject& parent = Create("parent");
    parent.AddComponent<Recorder>("p");
    Create("child", &parent.transform()).AddComponent<Recorder>("c");
    Step();
    Take();
    const platform::Ref<GameObject> handle(&parent);
    scene().Destroy(parent);
    EXPECT_TRUE(handle);  // still there until the frame ends
    Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"p:update", "c:update", "p:late", "c:late", "p:disable",
                                        "c:disable", "p:destroy", "c:destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

// A component with no every-frame hooks, which the frame loops stop visiting.
class Silent : public Component {};

// In its update, destroys one object at once and adds a recorder to another.
class DestroyerOnUpdate : public Component {
  public:
    GameObject* victim = nullptr;
    GameObject* host = nullptr;

  protected:
    void OnUpdate() override {
        if (victim != nullptr) {
            // The exchange clears victim before the destruction, so later updates find null and
            // neither destroy nor add anything again.
            scene().DestroyImmediate(*std::exchange(victim, nullptr));
            host->AddComponent<Recorder>("added");
        }
    }
};

TEST_F(HookOrderTest, UpdatesKeepCreationOrderAcrossSkippedAndDestroyedComponents) {
    GameObject& first = Create("first");
    first.AddComponent<Recorder>("a");
    first.AddComponent<Silent>();
    GameObject& doomed = Create("doomed");
    doomed.AddComponent<Recorder>("d");
    GameObject& last = Create("last");
    last.AddComponent<Silent>();
    last.AddComponent<Recorder>("b");
    Step(2);  // the silent ones are found out and dropped
    Take();

    // This destruction is deferred, so d still updates in the coming frame, in its usual place
    // between a and b.
    scene().Destroy(doomed);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:update", "d:update", "b:update", "a:late",
                                                "d:late", "b:late", "d:disable", "d:destroy"}));

    // Destroyed at once by an earlier update: skipped; added by it: waits for the next frame.
    auto& destroyer = Create("destroyer").AddComponent<DestroyerOnUpdate>();
    // Created after the destroyer, so its update would come later in the same pass. That lets the
    // destruction prevent it.
    GameObject& second = Create("second");
    second.AddComponent<Recorder>("d2");
    destroyer.victim = &second;
    destroyer.host = &first;
    Take();
    Step();
    // All starts run before the first update, so d2 starts although it is destroyed in that same
    // frame. Its disable and destroy come in the middle of the updates, right where the destroyer
    // runs, and the added recorder is created there too but gets no late update yet.
    EXPECT_EQ(Take(), (std::vector<std::string>{"d2:start", "a:update", "b:update", "d2:disable",
                                                "d2:destroy", "added:create", "added:enable",
                                                "a:late", "b:late"}));
    Step();
    // The added recorder updates after b, although it sits on the first object: order follows the
    // creation of components, not the position of their objects.
    EXPECT_EQ(Take(), (std::vector<std::string>{"added:start", "a:update", "b:update",
                                                "added:update", "a:late", "b:late", "added:late"}));
}

TEST_F(HookOrderTest, DestroyingAComponentTheLoopsNoLongerVisitKeepsTheOthersUpdating) {
    auto& alone = Create("alone").AddComponent<Silent>();
    GameObject& doomed = Create("doomed");
    doomed.AddComponent<Silent>();
    GameObject& kept = Create("kept");
    kept.AddComponent<Recorder>("a");
    kept.AddComponent<Recorder>("b");
    // The silent ones leave the frame's lists, which close up: the recorders take their places.
    Step(2);
    Take();
    // Each destruction takes effect at the end of a frame; the frame after it shows the loss.
    const auto updatesAfterTheDestruction = [&] {
        Step(2);
        return Take();
    };
    // Two identical frames: a lost or doubled update in either one, or a swap of a and b, would
    // show.
    const std::vector<std::string> twoFrames{"a:update", "b:update", "a:late", "b:late",
                                             "a:update", "b:update", "a:late", "b:late"};

    scene().Destroy(alone);
    EXPECT_EQ(updatesAfterTheDestruction(), twoFrames) << "a component destroyed on its own";
    scene().Destroy(doomed);
    EXPECT_EQ(updatesAfterTheDestruction(), twoFrames) << "a component destroyed with its object";
}

// Pauses its own updates on request; the test resumes them.
class Pausable : public Recorder {
  public:
    using Recorder::Recorder;
    void Pause(bool paused) { SetUpdatesPaused(paused); }
};

TEST_F(HookOrderTest, PausedUpdatesAreSkippedAndResumeInCreationOrder) {
    GameObject& object = Create("object");
    auto& first = object.AddComponent<Pausable>("a");
    object.AddComponent<Recorder>("b");
    Step();
    // Pausing holds back the late update as well as the update, but leaves the component enabled,
    // so no disable hook is involved.
    first.Pause(true);
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:update", "b:late"}));

    // Disabled while paused: still skipped once enabled again, until resumed.
    first.SetEnabled(false);
    first.SetEnabled(true);
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:update", "b:late"}));
    // After resuming, a comes before b again: the pause has not cost it its place in the order.
    first.Pause(false);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late"}));

    // Resuming does not bring an update to a disabled component.
    first.SetEnabled(false);
    first.Pause(true);
    first.Pause(false);
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:update", "b:late"}));
}

TEST_F(HookOrderTest, DelayedDestroyWaitsForGameTime) {
    GameObject& object = Create("o");
    const platform::Ref<GameObject> handle(&object);
    scene().Destroy(object, 0.5f);
    // The delay is 0.5 seconds. At 0.45 the object must still exist, and the next 0.1 brings the
    // time to 0.55, past the delay.
    StepSeconds(0.45f);
    EXPECT_TRUE(handle);
    StepSeconds(0.1f);
    EXPECT_FALSE(handle);
}

// The object is inactive before the recorder is added, so creation never ran. Destruction then
// skips the disable and destroy hooks too, so OnDestroy can rely on an earlier OnCreate.
TEST_F(HookOrderTest, DestroyHookNeverRunsForAComponentThatWasNeverCreated) {
    GameObject& object = Create("o");
    object.SetActive(false);
    object.AddComponent<Recorder>("r");
    scene().DestroyImmediate(object);
    EXPECT_TRUE(Take().empty());
}

TEST_F(HookOrderTest, SceneLoadDestroysTheOldSceneAtTheEndOfTheFrame) {
    engine->RegisterScene(0, [](platform::Scene& scene) {
        scene.CreateObject("first").AddComponent<Recorder>("first");
    });
    engine->RegisterScene(1, [](platform::Scene& scene) {
        scene.CreateObject("second").AddComponent<Recorder>("second");
    });
    engine->LoadSceneImmediately(0);
    Step();
    Take();
    // Only requests the load, so the build index is still 0 right after it. The old scene finishes
    // its frame and is destroyed before the new one is created, and the new recorder's start is
    // left for the following frame.
    engine->LoadScene(1);
    EXPECT_EQ(engine->GetScene().BuildIndex(), 0);
    Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"first:update", "first:late", "first:disable",
                                        "first:destroy", "second:create", "second:enable"}));
    EXPECT_EQ(engine->GetScene().BuildIndex(), 1);
}

TEST_F(HookOrderTest, UnknownSceneIndexIsLoggedAndKeepsTheScene) {
    engine->LoadScene(7);
    Step();
    EXPECT_TRUE(engine->Errors().Contains("no such build index"));
}

// Throws from its update.
class Thrower : public Component {
  protected:
    void OnUpdate() override { throw platform::IndexOutOfRangeError("boom"); }
};

// The throwing component is created first, so its update fails before the good one's turn in each
// frame. The good one still gets both hooks, and the logged error names the hook, the object and
// the message.
TEST_F(HookOrderTest, ErrorInOneCallbackDoesNotStopTheNext) {
    Create("bad").AddComponent<Thrower>();
    Create("good").AddComponent<Recorder>("good");
    Step();
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"good:update", "good:late"}));
    ASSERT_FALSE(engine->Errors().Empty());
    EXPECT_TRUE(engine->Errors().Contains("OnUpdate of 'bad': boom"));
}

}  // namespace
