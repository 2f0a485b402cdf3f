// Which component classes the frame's update lists take in, and that every class with an update
// gets it, whatever the way it declares the hook.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::GameObject;

std::vector<std::string> g_hookCalls;

class NoHooks : public Component {
  protected:
    void OnStart() override {}
};
class NoHooksToo : public NoHooks {};

class ProtectedUpdate : public Component {
  protected:
    void OnUpdate() override { g_hookCalls.push_back("protected:update"); }
};

class PrivateLateUpdate : public Component {
    void OnLateUpdate() override { g_hookCalls.push_back("private:late"); }
};

class PublicHooks : public Component {
  public:
    void OnUpdate() override { g_hookCalls.push_back("public:update"); }
    void OnLateUpdate() override { g_hookCalls.push_back("public:late"); }
};

// Inherit the hooks of a class between them and Component without declaring them.
class InheritsProtected final : public ProtectedUpdate {};
class InheritsPrivate : public PrivateLateUpdate {};
class InheritsPublic : public PublicHooks {};

// Runs its own update once, then the base's, which tells the frame the class has none.
class HandsOverToBase : public Component {
  protected:
    void OnUpdate() override {
        g_hookCalls.push_back("handover:update");
        Component::OnUpdate();
    }
};

template <class T>
constexpr std::pair<bool, bool> HooksOf() {
    constexpr auto hooks = Component::EveryFrameHooksOf<T>();
    return {hooks.update, hooks.lateUpdate};
}

// What the lists take in, without running a hook: a class left out never gets its hook.
static_assert(HooksOf<Component>() == std::pair{false, false});
static_assert(HooksOf<NoHooks>() == std::pair{false, false});
static_assert(HooksOf<NoHooksToo>() == std::pair{false, false});
static_assert(HooksOf<ProtectedUpdate>() == std::pair{true, false});
static_assert(HooksOf<PrivateLateUpdate>() == std::pair{false, true});
static_assert(HooksOf<PublicHooks>() == std::pair{true, true});
static_assert(HooksOf<InheritsProtected>() == std::pair{true, false});
static_assert(HooksOf<InheritsPrivate>() == std::pair{false, true});
static_assert(HooksOf<InheritsPublic>() == std::pair{true, true});
static_assert(HooksOf<HandsOverToBase>() == std::pair{true, false});

class EveryFrameHooksTest : public EngineTest {
  protected:
    EveryFrameHooksTest() { g_hookCalls.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_hookCalls, {}); }
};

TEST_F(EveryFrameHooksTest, EveryWayOfDeclaringAHookGetsItInCreationOrder) {
    GameObject& first = Create("first");
    first.AddComponent<NoHooks>();
    first.AddComponent<InheritsPublic>();
    first.AddComponent<NoHooksToo>();
    first.AddComponent<PrivateLateUpdate>();
    GameObject& second = Create("second");
    second.AddComponent<InheritsProtected>();
    second.AddComponent<NoHooks>();
    second.AddComponent<InheritsPrivate>();
    second.AddComponent<ProtectedUpdate>();
    const std::vector<std::string> frame{"public:update", "protected:update", "protected:update",
                                         "public:late",   "private:late",     "private:late"};
    Step();
    EXPECT_EQ(Take(), frame);
    Step();
    EXPECT_EQ(Take(), frame);

    // Added later, after a silent one: after the others.
    GameObject& third = Create("third");
    third.AddComponent<NoHooks>();
    third.AddComponent<PublicHooks>();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"public:update", "protected:update",
                                                "protected:update", "public:update", "public:late",
                                                "private:late", "private:late", "public:late"}));
}

TEST_F(EveryFrameHooksTest, AClassHandingItsUpdateToTheBaseLeavesAfterOneUpdate) {
    GameObject& object = Create("object");
    object.AddComponent<HandsOverToBase>();
    object.AddComponent<ProtectedUpdate>();
    Step(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"handover:update", "protected:update",
                                                "protected:update", "protected:update"}));
}

TEST_F(EveryFrameHooksTest, DestroyingComponentsOutsideTheListsLeavesTheOthersUpdating) {
    GameObject& object = Create("object");
    auto& silent = object.AddComponent<NoHooks>();
    auto& handover = object.AddComponent<HandsOverToBase>();
    object.AddComponent<PublicHooks>();
    Step(2);  // the hand-over has left the list by now
    Take();
    scene().Destroy(silent);
    scene().Destroy(handover);
    Step();
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"public:update", "public:late"}));
}

}  // namespace
