// The object pool: fresh and reused copies, hooks on taking and giving back, the template's
// placement given again, prewarming, several templates, and copies destroyed meanwhile.
#include <gtest/gtest.h>

#include <set>

#include <glm/gtc/quaternion.hpp>

#include "core/object_pool.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;
using platform::ObjectPool;
using platform::Prefab;

// Counts its hooks and remembers where its object stood when it was created.
class Swimmer : public platform::Component {
  public:
    // A fresh copy shows created 1 and enabled 1, a reused one created 1 and enabled 2, so the
    // counters tell the two apart.
    int created = 0;
    int enabled = 0;
    int disabled = 0;
    glm::vec3 positionAtCreate{0.0f};

  protected:
    void OnCreate() override {
        ++created;
        // Takes the world position, so a copy placed only after its hooks ran would leave the
        // wrong place here.
        positionAtCreate = transform().Position();
    }
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

class ObjectPoolTest : public EngineTest {
  protected:
    // Both objects stand in the fixture's scene, so ObjectCount is 2 before the pool builds a
    // copy.
    ObjectPoolTest() : pool(Create("pool").AddComponent<ObjectPool>()), level(Create("level")) {}

    // The copy must have a Swimmer, as the builders of both templates see to.
    static Swimmer& SwimmerOf(GameObject& copy) { return *copy.GetComponent<Swimmer>(); }

    // A template that stands 5 units up, at scale 2.
    const Prefab fish{"Fish", [](GameObject& root) {
                          root.AddComponent<Swimmer>();
                          root.transform().SetLocalPosition({0, 5, 0});
                          root.transform().SetLocalScale(glm::vec3(2.0f));
                      }};
    // Adds the same component as the fish and sets no placement, so only the name and the template
    // tell a crab from a fish.
    const Prefab crab{"Crab", [](GameObject& root) { root.AddComponent<Swimmer>(); }};
    ObjectPool& pool;
    GameObject& level;
};

TEST_F(ObjectPoolTest, AFreshCopyIsBuiltActiveUnderTheParentAtTheTemplatesPlacement) {
    GameObject& copy = pool.Get(fish, &level.transform());
    EXPECT_EQ(copy.Name(), "Fish");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.transform().Parent(), &level.transform());
    EXPECT_EQ(copy.transform().LocalPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(SwimmerOf(copy).created, 1);
    EXPECT_EQ(SwimmerOf(copy).enabled, 1);
    EXPECT_EQ(pool.OutCount(), 1);
    EXPECT_EQ(pool.WaitingCount(fish), 0);
}

TEST_F(ObjectPoolTest, AReleasedCopyWaitsInactiveAndIsReusedWithTheTemplatesPlacement) {
    GameObject& copy = pool.Get(fish, &level.transform());
    // Moved and shrunk on purpose: values left over from the first use would fail the placement
    // checks after the second Get.
    copy.transform().SetLocalPosition({7, 7, 7});
    copy.transform().SetLocalScale(glm::vec3(0.1f));

    pool.Release(copy);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.transform().Parent(), &pool.transform());
    // Release switches the copy off, which runs its disable hook once, and moves it under the
    // pool's own transform.
    EXPECT_EQ(SwimmerOf(copy).disabled, 1);
    EXPECT_EQ(pool.WaitingCount(fish), 1);
    EXPECT_EQ(pool.OutCount(), 0);

    // A second parent shows that each Get sets the parent anew and does not bring back the first
    // one.
    GameObject* parent = &Create("other parent");
    GameObject& again = pool.Get(fish, &parent->transform());
    EXPECT_EQ(&again, &copy);
    EXPECT_TRUE(again.ActiveInHierarchy());
    EXPECT_EQ(again.transform().Parent(), &parent->transform());
    EXPECT_EQ(again.transform().LocalPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(again.transform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(SwimmerOf(again).created, 1);  // created once, enabled again
    EXPECT_EQ(SwimmerOf(again).enabled, 2);
    EXPECT_EQ(pool.WaitingCount(fish), 0);
}

TEST_F(ObjectPoolTest, TakingAtAWorldPlacementSetsItBeforeTheHooksRun) {
    // Moves the parent so that world and local positions differ. Taken as local, {1, 2, 3} would
    // end up at 101, 2, 3 in the world.
    level.transform().SetPosition({100, 0, 0});
    const glm::quat heading = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    GameObject& copy = pool.Get(fish, {1, 2, 3}, heading, &level.transform());
    ExpectNear(copy.transform().Position(), {1, 2, 3});
    ExpectNear(SwimmerOf(copy).positionAtCreate, {1, 2, 3});
    EXPECT_NEAR(copy.transform().EulerAngles().y, 90.0f, 1e-3f);
    pool.Release(copy);
    // The reused copy has to take a world placement as a fresh one does, here with no parent
    // given.
    EXPECT_EQ(&pool.Get(fish, {4, 5, 6}, heading), &copy);
    ExpectNear(copy.transform().Position(), {4, 5, 6});
}

TEST_F(ObjectPoolTest, TemplatesAreKeptApart) {
    GameObject& aFish = pool.Get(fish);
    GameObject& aCrab = pool.Get(crab);
    pool.Release(aFish);
    EXPECT_EQ(pool.WaitingCount(crab), 0);
    // A fish is waiting but no crab is, so the pool has to build a crab and not hand out the fish.
    GameObject& anotherCrab = pool.Get(crab);
    EXPECT_NE(&anotherCrab, &aFish);
    EXPECT_NE(&anotherCrab, &aCrab);
    EXPECT_EQ(anotherCrab.Name(), "Crab");
    EXPECT_EQ(&pool.Get(fish), &aFish);
}

TEST_F(ObjectPoolTest, PrewarmedCopiesRunNoHookUntilTaken) {
    pool.Prewarm(fish, 3);
    EXPECT_EQ(pool.WaitingCount(fish), 3);
    // The number is how many copies should be waiting, not how many to add: 3 waiting already
    // cover 2.
    pool.Prewarm(fish, 2);  // already enough
    EXPECT_EQ(pool.WaitingCount(fish), 3);
    EXPECT_EQ(scene().ObjectCount(), 5u);  // pool, level and three copies

    std::set<GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = pool.Get(fish, &level.transform());
        EXPECT_EQ(SwimmerOf(copy).created, 1);
        // A count of 0 shows that the copy was not switched on and off again while it was
        // prewarmed.
        EXPECT_EQ(SwimmerOf(copy).disabled, 0);
        EXPECT_EQ(copy.transform().LocalPosition(), glm::vec3(0, 5, 0));
        // A set drops repeated addresses, so a size of 3 proves that three different copies were
        // handed out.
        taken.insert(&copy);
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(scene().ObjectCount(), 5u);  // nothing built beyond the prewarmed ones
    EXPECT_THROW(pool.Prewarm(fish, -1), platform::EngineError);
}

TEST_F(ObjectPoolTest, ReleasingTwiceKeepsOneWaitingEntry) {
    GameObject& copy = pool.Get(fish);
    pool.Release(copy);
    // A second entry for the same copy would let two later calls of Get hand one object to two
    // users.
    pool.Release(copy);
    EXPECT_EQ(pool.WaitingCount(fish), 1);
    EXPECT_EQ(SwimmerOf(copy).disabled, 1);
    EXPECT_EQ(&pool.Get(fish), &copy);
    EXPECT_NE(&pool.Get(fish), &copy);  // the second is fresh
}

TEST_F(ObjectPoolTest, ReleasingAnObjectThePoolDidNotHandOutThrows) {
    GameObject& stranger = Create("stranger");
    EXPECT_THROW(pool.Release(stranger), platform::EngineError);
    // The refused object must be left as it was, so the pool has to check ownership before it
    // switches anything off.
    EXPECT_TRUE(stranger.ActiveSelf());
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhileOutOrWaitingAreForgotten) {
    GameObject& out = pool.Get(fish);
    GameObject& waiting = pool.Get(fish);
    pool.Release(waiting);
    // One copy goes while out and the other while waiting, so both counts have to drop their
    // entry. They are read after a frame has run.
    scene().Destroy(out);
    scene().Destroy(waiting);
    Step();
    EXPECT_EQ(pool.OutCount(), 0);
    EXPECT_EQ(pool.WaitingCount(fish), 0);
    GameObject& fresh = pool.Get(fish);
    // A new object may get the address of a freed one, so the test looks at its life and its hook
    // count and compares no addresses.
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_EQ(SwimmerOf(fresh).created, 1);
}

TEST_F(ObjectPoolTest, AnEmptyTemplateThrows) {
    EXPECT_THROW(pool.Get(Prefab{}), platform::EmptyReferenceError);
}

}  // namespace
