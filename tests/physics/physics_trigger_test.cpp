// Trigger contacts: OnTriggerEnter and OnTriggerExit once per contact on both objects, which pairs
// produce them, contacts ended by colliders leaving the world, and the callback boundary.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "physics/box_collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace {

using platform::Collider;
using platform::Component;
using platform::GameObject;
using platform::SphereCollider;

std::vector<std::string> g_log;

// Records "<object> enter|exit <other object>".
class ContactRecorder : public Component {
  protected:
    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

  private:
    void Record(const char* what, Collider& other) {
        g_log.push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
    }
};

using Log = std::vector<std::string>;

class PhysicsTriggerTest : public EngineTest {
  public:  // reached by the cases of table tests
    PhysicsTriggerTest() { g_log.clear(); }
    using EngineTest::Create;
    using EngineTest::scene;

    // An object with a sphere collider and a recorder.
    SphereCollider& MakeSphere(const char* name, glm::vec3 position, float radius, bool isTrigger) {
        GameObject& object = Create(name);
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(isTrigger);
        object.AddComponent<ContactRecorder>();
        return sphere;
    }
    // A fish's trigger volume at the origin and a small solid hook away from it.
    void MakeFishAndHook() {
        fish = &MakeSphere("fish", {0, 0, 0}, 1.0f, true);
        hook = &MakeSphere("hook", {5, 0, 0}, 0.1f, false);
    }
    void MoveHook(float x) { hook->transform().SetPosition({x, 0, 0}); }
    // Runs frames of one fixed physics step each.
    void StepPhysics(int steps = 1) { Step(steps, platform::GameClock::kFixedDeltaTime); }
    Log Take() { return std::exchange(g_log, {}); }

    SphereCollider* fish = nullptr;
    SphereCollider* hook = nullptr;
};

TEST_F(PhysicsTriggerTest, EnterAndExitOncePerContactOnBothObjectsTriggerFirst) {
    MakeFishAndHook();
    StepPhysics(3);
    EXPECT_EQ(Take(), Log{});

    MoveHook(0.5f);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
    for (const float x : {0.6f, 0.0f, -0.8f}) {
        MoveHook(x);
        StepPhysics();
    }
    EXPECT_EQ(Take(), Log{});  // still inside

    MoveHook(5.0f);
    StepPhysics(2);
    EXPECT_EQ(Take(), (Log{"fish exit hook", "hook exit fish"}));

    // The trigger moving onto the hook starts a contact just the same.
    fish->transform().SetPosition({4.5f, 0, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
}

TEST_F(PhysicsTriggerTest, ContactsNeedTheShapesToTouchNotJustTheirBoxes) {
    MakeFishAndHook();
    // Inside the sphere's bounding box, outside the sphere.
    hook->transform().SetPosition({0.85f, 0.85f, 0});
    StepPhysics();
    EXPECT_EQ(Take(), Log{});
    hook->transform().SetPosition({0.7f, 0.7f, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
}

TEST_F(PhysicsTriggerTest, TwoSolidsOrTwoTriggersProduceNoContacts) {
    MakeSphere("solid a", {0, 0, 0}, 1.0f, false);
    MakeSphere("solid b", {0.5f, 0, 0}, 1.0f, false);
    MakeSphere("trigger a", {10, 0, 0}, 1.0f, true);
    MakeSphere("trigger b", {10.5f, 0, 0}, 1.0f, true);
    StepPhysics(2);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(engine->Physics().Stats().nearbyPairs, 0u);
}

TEST_F(PhysicsTriggerTest, ABoxSolidIsSensedByATriggerSphere) {
    fish = &MakeSphere("fish", {0, 0, 0}, 1.0f, true);
    GameObject& ice = Create("ice");
    ice.transform().SetPosition({0, 3, 0});
    ice.AddComponent<platform::BoxCollider>().SetSize({10, 1, 10});
    StepPhysics();
    EXPECT_EQ(Take(), Log{});
    ice.transform().SetPosition({0, 1.4f, 0});  // bottom face at y = 0.9
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter ice"}));
}

// ---- Leaving the world --------------------------------------------------------------------

TEST_F(PhysicsTriggerTest, ContactsEndWhenAColliderLeavesTheWorld) {
    struct Case {
        const char* what;
        void (*leave)(PhysicsTriggerTest& test);
        Log expected;
    };
    const Case cases[] = {
        {"hook collider disabled",
         [](PhysicsTriggerTest& t) { t.hook->SetEnabled(false); },
         {"fish exit hook", "hook exit fish"}},
        {"fish trigger disabled",
         [](PhysicsTriggerTest& t) { t.fish->SetEnabled(false); },
         {"fish exit hook", "hook exit fish"}},
        {"hook made a trigger too",
         [](PhysicsTriggerTest& t) { t.hook->SetIsTrigger(true); },
         {"fish exit hook", "hook exit fish"}},
        {"hook object deactivated",
         [](PhysicsTriggerTest& t) { t.hook->gameObject().SetActive(false); },
         {"fish exit hook"}},
        {"fish object deactivated",
         [](PhysicsTriggerTest& t) { t.fish->gameObject().SetActive(false); },
         {"hook exit fish"}},
        {"hook's parent deactivated",
         [](PhysicsTriggerTest& t) {
             GameObject& rod = t.Create("rod");
             t.hook->transform().SetParent(&rod.transform());
             rod.SetActive(false);
         },
         {"fish exit hook"}},
        {"hook object destroyed",
         [](PhysicsTriggerTest& t) { t.scene().Destroy(t.hook->gameObject()); },
         {"fish exit hook"}},
        {"fish object destroyed at once",
         [](PhysicsTriggerTest& t) { t.scene().DestroyImmediate(t.fish->gameObject()); },
         {"hook exit fish"}},
        {"hook collider destroyed",
         [](PhysicsTriggerTest& t) { t.scene().Destroy(*t.hook); },
         {"fish exit hook"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
        g_log.clear();
        MakeFishAndHook();
        MoveHook(0.5f);
        StepPhysics();
        ASSERT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
        c.leave(*this);
        StepPhysics(2);  // delayed destruction happens at the end of the frame
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(engine->Physics().Stats().contacts, 0u);
        EXPECT_TRUE(engine->Errors().Empty());
    }
}

TEST_F(PhysicsTriggerTest, ARejoiningColliderEntersAgainAtTheNextStep) {
    MakeFishAndHook();
    MoveHook(0.5f);
    StepPhysics();
    hook->SetEnabled(false);
    Take();
    hook->SetEnabled(true);
    EXPECT_EQ(Take(), Log{});
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
}

// ---- Who is told --------------------------------------------------------------------------

class Thrower : public Component {
  protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad bite"); }
};

TEST_F(PhysicsTriggerTest, OnlyEnabledComponentsAreToldAndAnErrorStopsOnlyItsOwnHook) {
    fish = &MakeSphere("fish", {0, 0, 0}, 1.0f, true);
    GameObject& hookObject = Create("hook");
    hookObject.transform().SetPosition({0.5f, 0, 0});
    hookObject.AddComponent<Thrower>();
    hookObject.AddComponent<SphereCollider>().SetRadius(0.1f);
    hookObject.AddComponent<ContactRecorder>();
    hookObject.AddComponent<ContactRecorder>().SetEnabled(false);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
    EXPECT_TRUE(engine->Errors().Contains("OnTriggerEnter of 'hook'"));
    EXPECT_TRUE(engine->Errors().Contains("bad bite"));
}

// Disables the hook's collider as soon as it enters.
class HookDropper : public Component {
  public:
    SphereCollider* hook = nullptr;

  protected:
    void OnTriggerEnter(Collider&) override { hook->SetEnabled(false); }
};

TEST_F(PhysicsTriggerTest, AContactEndedInsideItsEnterIsNotAnnouncedFurther) {
    MakeFishAndHook();
    fish->gameObject().AddComponent<HookDropper>().hook = hook;
    MoveHook(0.5f);
    StepPhysics(2);
    // The hook's side was never told of the contact, so it hears no end either.
    EXPECT_EQ(Take(), (Log{"fish enter hook", "fish exit hook"}));
}

TEST_F(PhysicsTriggerTest, CollidersOfOneObjectOrOneRigidBodyDoNotSenseEachOther) {
    GameObject& fishObject = Create("fish");
    fishObject.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
    fishObject.AddComponent<SphereCollider>().SetIsTrigger(true);
    fishObject.AddComponent<platform::BoxCollider>();  // its body
    fishObject.AddComponent<ContactRecorder>();
    GameObject& tail = Create("tail", &fishObject.transform());
    tail.AddComponent<SphereCollider>();
    tail.AddComponent<ContactRecorder>();
    StepPhysics(2);
    EXPECT_EQ(Take(), Log{});

    GameObject& other = Create("other fish");
    other.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
    other.AddComponent<SphereCollider>();
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter other fish"}));
}

TEST_F(PhysicsTriggerTest, LayerPairsCanBeKeptApart) {
    MakeFishAndHook();
    fish->gameObject().SetLayer(1);
    hook->gameObject().SetLayer(2);
    platform::PhysicsWorld& physics = engine->Physics();
    physics.SetLayerCollision(2, 1, false);
    EXPECT_FALSE(physics.LayersCollide(1, 2));
    EXPECT_TRUE(physics.LayersCollide(1, 1));
    MoveHook(0.5f);
    StepPhysics();
    EXPECT_EQ(Take(), Log{});

    physics.SetLayerCollision(1, 2, true);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
    // Moving the hook to a layer kept apart ends the contact.
    physics.SetLayerCollision(1, 3, false);
    hook->gameObject().SetLayer(3);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish exit hook", "hook exit fish"}));

    EXPECT_THROW(physics.SetLayerCollision(0, 32, true), platform::IndexOutOfRangeError);
    EXPECT_THROW(physics.SetLayerCollision(-1, 0, true), platform::IndexOutOfRangeError);
}

TEST_F(PhysicsTriggerTest, ALayerChangeIsSeenWhateverTheColliderDidBeforeIt) {
    // A layer change reaches the next sync whether the collider stood still (watching its
    // transform), had just moved (not watching until the next sync) or had been synced by a
    // query since it moved (still not watching).
    struct Case {
        const char* name;
        bool moveFirst;
        bool queryBetween;
    };
    const Case cases[] = {
        {"standing still", false, false},
        {"moved in the same frame", true, false},
        {"moved, then synced by a raycast", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFishAndHook();
        platform::PhysicsWorld& physics = engine->Physics();
        physics.SetLayerCollision(0, 3, false);
        MoveHook(0.5f);
        StepPhysics();
        EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
        StepPhysics(3);

        if (c.moveFirst) {
            MoveHook(0.4f);  // still inside the fish
        }
        // Straight down onto the hook, past the fish's trigger.
        const platform::Ray down{{0.4f, 5, 0}, {0, -1, 0}};
        const auto hitsHook = [&](std::uint32_t mask) {
            return physics.Raycast(down, 10.0f, mask, platform::QueryTriggers::Ignore).has_value();
        };
        if (c.queryBetween) {
            EXPECT_TRUE(hitsHook(platform::kAllLayers));
        }
        hook->gameObject().SetLayer(3);
        // Queries see the new layer at once.
        EXPECT_FALSE(hitsHook(~platform::LayerBit(3)));
        EXPECT_TRUE(hitsHook(platform::LayerBit(3)));
        StepPhysics();
        EXPECT_EQ(Take(), (Log{"fish exit hook", "hook exit fish"}));

        hook->gameObject().SetLayer(0);
        StepPhysics();
        EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
        scene().DestroyImmediate(fish->gameObject());
        scene().DestroyImmediate(hook->gameObject());
        Take();
    }
}

TEST_F(PhysicsTriggerTest, StillCollidersAreSeenAgainWhenTheyOrTheirParentsMoveOrResize) {
    // Colliders that stood still for many steps are looked at again after any change that
    // touches their placement or shape.
    GameObject& rig = Create("rig");
    fish = &MakeSphere("fish", {0, 0, 0}, 1.0f, true);
    fish->transform().SetParent(&rig.transform());
    hook = &MakeSphere("hook", {5, 0, 0}, 0.1f, false);
    StepPhysics(5);
    EXPECT_EQ(Take(), Log{});

    rig.transform().SetPosition({4.5f, 0, 0});  // the fish's parent carries it to the hook
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
    StepPhysics(5);
    fish->SetRadius(0.2f);  // shrinks away from the still hook
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish exit hook", "hook exit fish"}));
    StepPhysics(5);
    rig.transform().SetLocalScale({4, 4, 4});  // grows back through the parent's scale
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
}

TEST_F(PhysicsTriggerTest, AStillColliderTakingALeaversPlaceIsSeenWhenItMoves) {
    // Three still colliders of one kind and one of the other far away; the first or the middle
    // one leaves, and the last one, filed in its place, then moves onto the lone one.
    struct Case {
        const char* what;
        bool triggersLeave;  // the three are triggers (else solids)
        int leaver;
    };
    for (const Case c : {Case{"first trigger", true, 0}, Case{"middle trigger", true, 1},
                         Case{"first solid", false, 0}, Case{"middle solid", false, 1}}) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
        g_log.clear();
        const char* names[] = {"a", "b", "c"};
        std::vector<SphereCollider*> three;
        for (int i = 0; i < 3; ++i) {
            three.push_back(&MakeSphere(names[i], {0, 10.0f * i, 0}, 0.5f, c.triggersLeave));
        }
        MakeSphere("lone", {50, 0, 0}, 0.5f, !c.triggersLeave);
        StepPhysics(3);
        three[c.leaver]->SetEnabled(false);
        StepPhysics(3);
        three[2]->transform().SetPosition({50.5f, 0, 0});
        StepPhysics();
        const Log expected = c.triggersLeave ? Log{"c enter lone", "lone enter c"}
                                             : Log{"lone enter c", "c enter lone"};
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(PhysicsTriggerTest, AColliderTakingALeaversPlaceKeepsItsLayerAndScale) {
    // "c", filed last on its own layer at three times the size, takes the first one's place.
    std::vector<SphereCollider*> three;
    for (const char* name : {"a", "b", "c"}) {
        three.push_back(&MakeSphere(name, {0, 10.0f * three.size(), 0}, 0.5f, true));
    }
    three[2]->gameObject().SetLayer(4);
    three[2]->transform().SetLocalScale(glm::vec3(3.0f));
    MakeSphere("lone", {51.2f, 0, 0}, 0.1f, false);
    MakeSphere("kept apart", {48.8f, 0, 0}, 0.1f, false).gameObject().SetLayer(5);
    engine->Physics().SetLayerCollision(4, 5, false);
    StepPhysics(3);
    three[0]->SetEnabled(false);
    StepPhysics(3);
    three[2]->transform().SetPosition({50, 0, 0});  // 1.2 from both: within 1.5 + 0.1
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"c enter lone", "lone enter c"}));
}

TEST_F(PhysicsTriggerTest, ANearPairIsTestedWhicheverSideThenMovesIntoContact) {
    // One side comes near (boxes overlapping, shapes apart), then one side closes in alone.
    struct Case {
        const char* what;
        bool hookComesNear;  // else the fish comes near the hook
        bool hookClosesIn;   // else the fish closes in on the still hook
    };
    for (const Case c :
         {Case{"hook near, hook closes", true, true}, Case{"hook near, fish closes", true, false},
          Case{"fish near, hook closes", false, true},
          Case{"fish near, fish closes", false, false}}) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{});
        g_log.clear();
        MakeFishAndHook();
        StepPhysics(2);
        // 1.5 apart: 0.4 between the shapes, well within the broadphase margins.
        if (c.hookComesNear) {
            MoveHook(1.5f);
        } else {
            fish->transform().SetPosition({3.5f, 0, 0});
        }
        StepPhysics(2);
        ASSERT_EQ(engine->Physics().Stats().nearbyPairs, 1u);
        ASSERT_EQ(Take(), Log{});
        // Closing moves short enough that the mover keeps its broadphase box (it is not filed
        // anew, so only the pair's own test can find the contact).
        const float fishX = c.hookComesNear ? 0.0f : 3.5f;
        if (c.hookClosesIn) {
            MoveHook(fishX + 0.5f);
        } else {
            fish->transform().SetPosition({fishX + 0.45f, 0, 0});
        }
        StepPhysics();
        EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
    }
}

TEST_F(PhysicsTriggerTest, AnOffCentreVolumeFollowsItsCentreAsItsObjectTurns) {
    MakeFishAndHook();
    MoveHook(2.0f);
    StepPhysics();
    EXPECT_EQ(Take(), Log{}) << "1 from the fish's origin, the hook is 1 too far";
    fish->SetCenter({2, 0, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
    fish->transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish exit hook", "hook exit fish"})) << "the centre turned to -2";
    MoveHook(-2.0f);
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish enter hook", "hook enter fish"}));
    fish->SetCenter({0, 0, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Log{"fish exit hook", "hook exit fish"})) << "back at the origin";
}

// ---- Many trigger volumes -----------------------------------------------------------------

// Counts the contacts its object is in.
class ContactCounter : public Component {
  public:
    int contacts = 0;
    int enters = 0;

  protected:
    void OnTriggerEnter(Collider&) override {
        ++contacts;
        ++enters;
    }
    void OnTriggerExit(Collider&) override { --contacts; }
};

TEST_F(PhysicsTriggerTest, ThousandOverlappingMovingTriggersAreNeverPairedWithEachOther) {
    constexpr int kSide = 10;
    constexpr float kSpacing = 0.5f;  // far less than a volume's diameter: all overlap
    constexpr float kRadius = 1.0f;
    constexpr float kHookRadius = 0.1f;
    std::vector<GameObject*> fishes;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            for (int z = 0; z < kSide; ++z) {
                GameObject& object = Create("fish");
                object.transform().SetPosition(glm::vec3(x, y, z) * kSpacing);
                auto& volume = object.AddComponent<SphereCollider>();
                volume.SetRadius(kRadius);
                volume.SetIsTrigger(true);
                fishes.push_back(&object);
            }
        }
    }
    GameObject& hookObject = Create("hook");
    const glm::vec3 hookPosition{2.31f, 2.17f, 2.09f};
    hookObject.transform().SetPosition(hookPosition);
    hookObject.AddComponent<SphereCollider>().SetRadius(kHookRadius);
    auto& counter = hookObject.AddComponent<ContactCounter>();

    platform::PhysicsWorld& physics = engine->Physics();
    constexpr int kSteps = 30;
    for (int step = 0; step < kSteps; ++step) {
        for (GameObject* fish : fishes) {
            fish->transform().SetPosition(fish->transform().Position() + glm::vec3(0.013f, 0, 0));
        }
        StepPhysics();
        const platform::PhysicsStats stats = physics.Stats();
        ASSERT_EQ(stats.colliders, fishes.size() + 1);
        // Only fish near the hook are paired, and only those pairs are tested.
        EXPECT_LE(stats.nearbyPairs, fishes.size());
        EXPECT_LE(stats.pairTestsLastStep, stats.nearbyPairs);
    }
    int touching = 0;
    int nearlyTouching = 0;  // within rounding of the boundary
    for (GameObject* fish : fishes) {
        const float distance = glm::distance(fish->transform().Position(), hookPosition);
        touching += distance < kRadius + kHookRadius - 1e-3f ? 1 : 0;
        nearlyTouching += distance < kRadius + kHookRadius + 1e-3f ? 1 : 0;
    }
    ASSERT_GT(touching, 0);
    EXPECT_GE(counter.contacts, touching);
    EXPECT_LE(counter.contacts, nearlyTouching);
    EXPECT_EQ(physics.Stats().contacts, static_cast<std::size_t>(counter.contacts));
    EXPECT_GT(counter.enters, counter.contacts);  // the school swept past: some left
}

}  // namespace
