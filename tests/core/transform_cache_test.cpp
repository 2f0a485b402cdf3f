// Transforms: cached world values follow every local, ancestor and parent change, and the
// change count grows exactly when the world placement may have moved.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;
using platform::Transform;

using TransformCacheTest = EngineTest;

// Each case changes only the root of a three-level chain and reads the leaf, two levels down. The
// leaf starts at (0, 0, 2): moving root by 5 in x gives (5, 0, 2), heading 90 turns +z to +x for
// (2, 0, 0), and scale 3 gives (0, 0, 6).
TEST_F(TransformCacheTest, AncestorChangesReachCachedDescendants) {
    struct Case {
        const char* name;
        void (*change)(Transform&);
        glm::vec3 leafPosition;
    };
    const Case cases[] = {
        {"position",
         [](Transform& t) {
             t.SetLocalPosition({5, 0, 0});
         },
         {5, 0, 2}},
        {"rotation",
         [](Transform& t) {
             t.SetLocalEulerAngles({0, 90, 0});
         },
         {2, 0, 0}},
        {"scale",
         [](Transform& t) {
             t.SetLocalScale({3, 3, 3});
         },
         {0, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = Create("root");
        GameObject& middle = Create("middle", &root.transform());
        GameObject& leaf = Create("leaf", &middle.transform());
        middle.transform().SetLocalPosition({0, 0, 1});
        leaf.transform().SetLocalPosition({0, 0, 1});
        // This read is needed for more than its value: it has the leaf's world position worked out
        // before the change. Without it, the read below would be the first and could not show a
        // stale cache.
        ExpectNear(leaf.transform().Position(), {0, 0, 2});
        c.change(root.transform());
        ExpectNear(leaf.transform().Position(), c.leafPosition);
    }
}

TEST_F(TransformCacheTest, ReparentingRefreshesTheSubtree) {
    GameObject& a = Create("a");
    GameObject& b = Create("b");
    b.transform().SetPosition({10, 0, 0});
    GameObject& child = Create("child", &a.transform());
    GameObject& grandchild = Create("grandchild", &child.transform());
    grandchild.transform().SetLocalPosition({0, 1, 0});
    ExpectNear(grandchild.transform().Position(), {0, 1, 0});

    // Passing false keeps the local values, so the subtree jumps to b: 10 from b plus grandchild's
    // own (0, 1, 0). With the default, the world position would have stayed at (0, 1, 0).
    child.transform().SetParent(&b.transform(), false);
    ExpectNear(grandchild.transform().Position(), {10, 1, 0});
    // Moving the old parent no longer moves the subtree; moving the new one does.
    a.transform().SetPosition({-5, 0, 0});
    ExpectNear(grandchild.transform().Position(), {10, 1, 0});
    b.transform().SetPosition({0, 0, 3});
    ExpectNear(grandchild.transform().Position(), {0, 1, 3});
    // Checks the opposite conversion as well: grandchild's own world position must map to its
    // local origin, which fails if the inverse still belongs to an earlier placement.
    ExpectNear(grandchild.transform().InverseTransformPoint({0, 1, 3}), {0, 0, 0});
}

TEST_F(TransformCacheTest, WorldScaleIsTheProductOfTheScalesAbove) {
    GameObject& root = Create("root");
    GameObject& middle = Create("middle", &root.transform());
    GameObject& leaf = Create("leaf", &middle.transform());
    root.transform().SetLocalScale({2, 1, 1});
    middle.transform().SetLocalScale({1, 3, 1});
    leaf.transform().SetLocalScale({1, 1, 0.5f});
    // Multiplied axis by axis: x is 2 * 1 * 1, y is 1 * 3 * 1 and z is 1 * 1 * 0.5. Nothing is
    // rotated here, so the axes don't mix.
    ExpectNear(leaf.transform().LossyScale(), {2, 3, 0.5f});
    // An ancestor's later change and a new parent both show at once.
    root.transform().SetLocalScale({4, 1, 1});
    ExpectNear(leaf.transform().LossyScale(), {4, 3, 0.5f});
    leaf.transform().SetParent(&root.transform(), false);
    // Moving directly under root leaves out middle's factor of 3, so y falls back to 1. With no
    // parent at all, only the leaf's own scale is left.
    ExpectNear(leaf.transform().LossyScale(), {4, 1, 0.5f});
    leaf.transform().SetParent(nullptr, false);
    ExpectNear(leaf.transform().LossyScale(), {1, 1, 0.5f});
}

TEST_F(TransformCacheTest, ChangeCountGrowsOnlyWhenPlacementMayHaveChanged) {
    GameObject& parent = Create("parent");
    GameObject& child = Create("child", &parent.transform());
    GameObject& other = Create("other");
    Transform& t = child.transform();

    const auto seen = t.ChangeCount();
    EXPECT_EQ(t.ChangeCount(), seen) << "reading twice is not a change";
    t.SetLocalPosition(t.LocalPosition());
    EXPECT_EQ(t.ChangeCount(), seen) << "setting the same value is not a change";

    // Takes a new starting count for each change, so the cases don't depend on each other. It asks
    // only for growth, not for a step of one, so code using the count should compare it for
    // difference and not count changes with it.
    const auto grows = [&](const char* what, auto&& change) {
        const auto before = t.ChangeCount();
        change();
        EXPECT_GT(t.ChangeCount(), before) << what;
    };
    grows("own position", [&] { t.SetLocalPosition({1, 0, 0}); });
    grows("own rotation", [&] { t.SetEulerAngles({0, 45, 0}); });
    grows("own scale", [&] { t.SetLocalScale({2, 2, 2}); });
    grows("parent moved", [&] { parent.transform().SetPosition({0, 4, 0}); });
    // Two moves with no read in between may be counted as one or as two; either passes.
    grows("parent moved twice", [&] {
        parent.transform().SetPosition({0, 5, 0});
        parent.transform().SetPosition({0, 6, 0});
    });
    // The local position (1, 0, 0) is kept, so the world position goes from (1, 6, 0) under parent
    // to (1, 0, 0) under other, a real move.
    grows("new parent", [&] { t.SetParent(&other.transform(), false); });
    EXPECT_EQ(t.ChangeCount(), t.ChangeCount());
}

// Changes and reads interleaved at random over a small tree, each read checked against the world
// position composed from the local values: cached values must never go stale, however the reads
// and changes fall between levels.
TEST_F(TransformCacheTest, RandomChangesAndReadsAlwaysMatchTheLocalValues) {
    std::vector<Transform*> nodes{&Create("root").transform()};
    for (int i = 1; i < 7; ++i) {
        // Builds a binary tree by index: nodes 1 and 2 go under 0, 3 and 4 under 1, 5 and 6 under
        // 2. That gives three levels, with siblings that a change on one branch must leave alone.
        nodes.push_back(&Create("node", nodes[(i - 1) / 2]).transform());
    }
    // Works out the expected position from local values alone, without the cached world values
    // under test. Going up, each ancestor scales the point, then rotates it, then adds its own
    // position; another order would give a different point.
    const auto composed = [](const Transform& t) {
        glm::vec3 point = t.LocalPosition();
        for (const Transform* at = t.Parent(); at != nullptr; at = at->Parent()) {
            point = at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * point);
        }
        return point;
    };
    // The fixed seed makes a failing run repeatable, and the traced step number tells where it
    // went wrong.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 6);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (int step = 0; step < 400; ++step) {
        Transform& node = *nodes[pick(random)];
        switch (step % 3) {
            case 0:
                // Braces evaluate their elements from left to right, so x, y and z take the random
                // numbers in a fixed order.
                node.SetLocalPosition({value(random), value(random), value(random)});
                break;
            case 1:
                node.SetLocalEulerAngles({0.0f, value(random) * 90.0f, 0.0f});
                break;
            case 2: {
                SCOPED_TRACE(step);
                ExpectNear(node.Position(), composed(node));
                break;
            }
        }
    }
    // The reads in the loop hit random nodes, so a last pass covers all seven, including those
    // changed but not read since.
    for (const Transform* node : nodes) {
        ExpectNear(node->Position(), composed(*node));
    }
}

}  // namespace
