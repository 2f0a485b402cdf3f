// Transform watchers: told once of the next change of the world placement (own, an ancestor's, a
// new parent) or of the layer, never of a setting that changes nothing, and never after they or
// the transform are gone; and components that sleep until their object moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;
using platform::Transform;

class CountingWatcher final : public platform::TransformWatcher {
  public:
    int told = 0;

  private:
    void OnTransformChanged() override { ++told; }
};

using TransformWatchTest = EngineTest;

TEST_F(TransformWatchTest, EachChangeOfPlacementOrLayerTellsOnceUntilWatchedAgain) {
    struct Case {
        const char* name;
        void (*change)(GameObject& watched, GameObject& parent, GameObject& other);
    };
    const Case cases[] = {
        {"own position",
         [](GameObject& w, GameObject&, GameObject&) {
             w.transform().SetLocalPosition({1, 0, 0});
         }},
        {"own rotation",
         [](GameObject& w, GameObject&, GameObject&) {
             w.transform().SetLocalEulerAngles({0, 30, 0});
         }},
        {"own scale",
         [](GameObject& w, GameObject&, GameObject&) {
             w.transform().SetLocalScale({2, 2, 2});
         }},
        {"parent's position",
         [](GameObject&, GameObject& p, GameObject&) {
             p.transform().SetLocalPosition({0, 3, 0});
         }},
        {"new parent", [](GameObject& w, GameObject&,
                          GameObject& o) { w.transform().SetParent(&o.transform()); }},
        {"layer", [](GameObject& w, GameObject&, GameObject&) { w.SetLayer(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = Create("parent");
        GameObject& watched = Create("watched", &parent.transform());
        GameObject& other = Create("other");
        other.transform().SetPosition({7, 0, 0});
        CountingWatcher watcher;
        watched.transform().Watch(watcher);
        EXPECT_TRUE(watcher.Watching());
        c.change(watched, parent, other);
        EXPECT_EQ(watcher.told, 1);
        EXPECT_FALSE(watcher.Watching());
        // Told once: later changes are not news until it watches again.
        watched.transform().SetLocalPosition({9, 9, 9});
        EXPECT_EQ(watcher.told, 1);
        watched.transform().Watch(watcher);
        watched.transform().SetLocalPosition({8, 8, 8});
        EXPECT_EQ(watcher.told, 2);
    }
}

TEST_F(TransformWatchTest, SettingsThatChangeNothingAreNotNews) {
    GameObject& object = Create("object");
    object.transform().SetLocalPosition({1, 2, 3});
    object.SetLayer(2);
    CountingWatcher watcher;
    object.transform().Watch(watcher);
    object.transform().SetLocalPosition({1, 2, 3});
    object.SetLayer(2);
    object.transform().SetParent(nullptr);
    EXPECT_EQ(watcher.told, 0);
    EXPECT_TRUE(watcher.Watching());
}

TEST_F(TransformWatchTest, ADirtyTransformIsWatchedFromItsNextChange) {
    // Watching a transform whose world values are out of date still sees the next change, even
    // when only an ancestor changes.
    GameObject& parent = Create("parent");
    GameObject& child = Create("child", &parent.transform());
    parent.transform().SetLocalPosition({1, 0, 0});  // child dirty, never read
    CountingWatcher watcher;
    child.transform().Watch(watcher);
    parent.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(watcher.told, 1);
}

TEST_F(TransformWatchTest, WatchersAndTransformsLeaveEachOtherWhenGone) {
    GameObject& object = Create("object");
    CountingWatcher kept;
    {
        CountingWatcher gone;
        object.transform().Watch(gone);
        object.transform().Watch(kept);
    }
    object.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(kept.told, 1);

    CountingWatcher orphan;
    GameObject& doomed = Create("doomed");
    doomed.transform().Watch(orphan);
    scene().DestroyImmediate(doomed);
    EXPECT_FALSE(orphan.Watching());
    orphan.Unwatch();  // nothing left to leave
}

TEST_F(TransformWatchTest, WatchersOutlastTheMakingOfTheMatrices) {
    // A conversion makes the matrices the first time; watchers from before and after are told,
    // leave, and are left when the transform goes, as without matrices.
    GameObject& object = Create("object");
    CountingWatcher before, after, gone;
    object.transform().Watch(before);
    object.transform().Watch(gone);
    object.transform().SetLocalPosition({1, 0, 0});
    ASSERT_EQ(before.told, 1);
    object.transform().Watch(before);
    object.transform().Watch(gone);
    ExpectNear(object.transform().TransformPoint({0, 0, 1}), {1, 0, 1});
    object.transform().Watch(after);
    gone.Unwatch();
    object.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(before.told, 2);
    EXPECT_EQ(after.told, 1);
    EXPECT_EQ(gone.told, 1);
    ExpectNear(object.transform().InverseTransformPoint({2, 0, 1}), {0, 0, 1});

    object.transform().Watch(before);
    scene().DestroyImmediate(object);
    EXPECT_FALSE(before.Watching());
}

// Records its updates; sleeps after each one until its object moves.
class MoveSleeper : public platform::Component {
  public:
    explicit MoveSleeper(std::vector<std::string>& log, std::string label)
        : _log(log), _label(std::move(label)) {}

  protected:
    void OnUpdate() override {
        _log.push_back(_label);
        SleepUntilMoved();
    }

  private:
    std::vector<std::string>& _log;
    std::string _label;
};

// Moves its object in its update while `move` is set.
class Mover : public platform::Component {
  public:
    bool move = false;

  protected:
    void OnUpdate() override {
        if (move) {
            transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(1, 0, 0));
        }
    }
};

TEST_F(TransformWatchTest, ASleepingComponentWakesWhenItsObjectMovesAndKeepsItsTurn) {
    std::vector<std::string> log;
    GameObject& parent = Create("parent");
    GameObject& object = Create("object", &parent.transform());
    object.AddComponent<MoveSleeper>(log, "first");
    Mover& mover = object.AddComponent<Mover>();
    object.AddComponent<MoveSleeper>(log, "last");
    Step(2);  // start, then the first updates
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    log.clear();
    Step(3);
    EXPECT_TRUE(log.empty());

    // A move between frames wakes both for the next frame, in creation order.
    parent.transform().SetLocalPosition({0, 5, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    log.clear();

    // A move during the frame wakes the one whose turn is still to come in that frame, and the
    // one whose turn has passed in the next.
    mover.move = true;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"last"}));
    mover.move = false;
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    Step(2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
