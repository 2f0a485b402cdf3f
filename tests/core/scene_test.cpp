// Scene objects: activation in the hierarchy, lookups, handles after destruction, templates.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;

// Holds two numbers so a test can tell when OnCreate ran: value is set from outside, and created
// keeps whatever value held at the moment of the hook. If the hook ran before value was set,
// created would stay 0.
class Marker : public Component {
  public:
    int value = 0;
    int created = 0;

  protected:
    void OnCreate() override { created = value; }
};

// Adds no members, only a type of its own: a lookup for Marker finds it too, while a lookup for
// SpecialMarker passes over plain Markers.
class SpecialMarker : public Marker {};

using SceneTest = EngineTest;

TEST_F(SceneTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& root = Create("root");
    GameObject& middle = Create("middle", &root.transform());
    GameObject& leaf = Create("leaf", &middle.transform());
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    // Middle is switched off while root is off as well, so turning root back on must not be enough
    // to make leaf active: one inactive ancestor still blocks it.
    middle.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    middle.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject& hidden = Create("hidden");
    hidden.SetActive(false);
    GameObject& object = Create("object");
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.ActiveInHierarchy());
    // The object's own active flag was never touched, only its parent was, so leaving the hidden
    // parent makes it active again without a call to SetActive.
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
}

TEST_F(SceneTest, FindFirstObjectOfTypeSeesOnlyActiveObjectsInCreationOrder) {
    GameObject& first = Create("first");
    first.AddComponent<Marker>().value = 1;
    GameObject& second = Create("second");
    second.AddComponent<SpecialMarker>().value = 2;
    EXPECT_EQ(scene().FindFirstObjectOfType<Marker>()->value, 1);
    EXPECT_EQ(scene().FindFirstObjectOfType<SpecialMarker>()->value, 2);
    first.SetActive(false);
    // With first inactive, the search for Marker moves on to second and accepts its SpecialMarker,
    // because derived types count as matches.
    EXPECT_EQ(scene().FindFirstObjectOfType<Marker>()->value, 2);
    second.SetActive(false);
    EXPECT_EQ(scene().FindFirstObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, FindFirstObjectOfTypeFollowsCreationOrderRatherThanTheHierarchy) {
    // The hierarchy runs front, its child, back; the markers were added back, child, front.
    GameObject& front = Create("front");
    GameObject& back = Create("back");
    back.AddComponent<Marker>().value = 1;
    GameObject& child = Create("child", &front.transform());
    child.AddComponent<SpecialMarker>().value = 2;
    front.AddComponent<Marker>().value = 3;
    // Front was created first and also leads the hierarchy, so ordering by object or by tree walk
    // would return 3. Getting 1 shows that the order in which the components were added decides.
    EXPECT_EQ(scene().FindFirstObjectOfType<Marker>()->value, 1);
    // Moving an object does not change its components' place in the order.
    back.transform().SetParent(&child.transform());
    EXPECT_EQ(scene().FindFirstObjectOfType<Marker>()->value, 1);
    // This removes only the marker; the object back stays in the tree. The check waits for a frame
    // after Destroy, then expects the next marker in order, child's 2.
    scene().Destroy(*back.GetComponent<Marker>());
    Step();
    EXPECT_EQ(scene().FindFirstObjectOfType<Marker>()->value, 2);
    child.SetActive(false);
    EXPECT_EQ(scene().FindFirstObjectOfType<Marker>()->value, 3);
    // Child holds the one SpecialMarker and is inactive. Front's marker is active but of the base
    // type, so it doesn't answer this lookup.
    EXPECT_EQ(scene().FindFirstObjectOfType<SpecialMarker>(), nullptr);
}

TEST_F(SceneTest, ComponentsInChildrenAreDepthFirstAndCanIncludeInactive) {
    GameObject& root = Create("root");
    GameObject& a = Create("a", &root.transform());
    GameObject& a1 = Create("a1", &a.transform());
    GameObject& b = Create("b", &root.transform());
    int next = 1;
    // Numbers the objects in depth-first order: root 1, a 2, a1 3, b 4. A breadth-first walk would
    // give 1, 2, 4, 3 and fail the last check.
    for (GameObject* object : {&root, &a, &a1, &b}) {
        object->AddComponent<Marker>().value = next++;
    }
    a.SetActive(false);
    auto values = [](const std::vector<Marker*>& found) {
        std::vector<int> out;
        for (Marker* marker : found) {
            out.push_back(marker->value);
        }
        return out;
    };
    // Switching a off also drops a1, whose own flag is still on, which leaves 1 and 4. The result
    // includes the object the search starts from.
    EXPECT_EQ(values(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 4}));
    EXPECT_EQ(values(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SceneTest, HandlesBecomeEmptyOnceTheTargetIsDestroyed) {
    GameObject& object = Create("object");
    Marker& marker = object.AddComponent<Marker>();
    const Ref<GameObject> objectRef(&object);
    const Ref<Marker> markerRef(&marker);
    // The transform is never destroyed by name here; its handle must empty because it goes
    // together with its object.
    const Ref<platform::Transform> transformRef(&object.transform());
    EXPECT_TRUE(markerRef == Ref<Marker>(&marker));
    scene().DestroyImmediate(object);
    // From here on object and marker refer to destroyed things, so the checks go through the
    // handles alone.
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(markerRef == nullptr);
    EXPECT_TRUE(transformRef == nullptr);
    // Use of an empty handle throws instead of writing through an old pointer.
    EXPECT_THROW(markerRef->value = 1, platform::EmptyReferenceError);
    // A handle whose target has gone equals one that was never set, so callers needn't tell the
    // two apart.
    EXPECT_TRUE(Ref<Marker>() == markerRef);
}

TEST_F(SceneTest, HandlesStayEmptyWhenNewObjectsTakeThePlaceOfDestroyedOnes) {
    std::vector<Ref<Marker>> stale;
    for (int i = 0; i < 50; ++i) {
        GameObject& object = Create("old");
        stale.emplace_back(&object.AddComponent<Marker>());
        // Each object goes before the next is made, so its memory may be handed out again at once.
        // A handle that trusted the address alone could then mistake a newcomer for its old
        // target.
        scene().DestroyImmediate(object);
    }
    std::vector<Ref<Marker>> fresh;
    for (int i = 0; i < 50; ++i) {
        fresh.emplace_back(&Create("new").AddComponent<Marker>());
    }
    for (const auto& ref : stale) {
        EXPECT_TRUE(ref == nullptr);
    }
    for (const auto& ref : fresh) {
        EXPECT_NE(ref.Get(), nullptr);
    }
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = Create("object");
    Marker& marker = object.AddComponent<Marker>();
    const Ref<Marker> markerRef(&marker);
    scene().Destroy(marker);
    Step();
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    // Components aren't counted, so the object alone gives 1. This also relies on the fixture's
    // scene starting out with no objects.
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

TEST_F(SceneTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject& parent = Create("parent");
    GameObject& child = Create("child", &parent.transform());
    Create("sibling", &parent.transform());
    scene().DestroyImmediate(child);
    // ASSERT stops the test here on a wrong count, before GetChild(0) relies on it. Sibling has
    // moved from index 1 to 0, so index 1 is now out of range.
    ASSERT_EQ(parent.transform().ChildCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0).gameObject().Name(), "sibling");
    EXPECT_THROW(parent.transform().GetChild(1), platform::IndexOutOfRangeError);
}

TEST_F(SceneTest, InstantiateBuildsAFreshCopyWithFieldsSetBeforeItsHooks) {
    // The builder fills in a root that Instantiate has already made, so it runs anew for each
    // copy. Hooks of components added inside it wait until the fields are set, for the root and
    // for the part below it alike.
    const platform::Prefab prefab("Marked", [](GameObject& root) {
        root.AddComponent<Marker>().value = 7;
        platform::Scene& scene = root.scene();
        scene.CreateObject("part", &root.transform()).AddComponent<Marker>().value = 8;
    });
    GameObject& parent = Create("parent");
    GameObject& copy =
        scene().Instantiate(prefab, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent.transform());
    EXPECT_EQ(copy.Name(), "Marked");
    // Reads created rather than value: 7 proves that OnCreate saw the builder's assignment, where
    // a hook run inside AddComponent would have recorded 0.
    EXPECT_EQ(copy.GetComponent<Marker>()->created, 7);
    EXPECT_EQ(copy.transform().GetChild(0).gameObject().GetComponent<Marker>()->created, 8);
    EXPECT_EQ(copy.transform().Position(), glm::vec3(1, 2, 3));
    GameObject& second = scene().Instantiate(prefab);
    EXPECT_NE(&second, &copy);
    EXPECT_THROW(scene().Instantiate(platform::Prefab()), platform::EmptyReferenceError);
}

TEST_F(SceneTest, FindObjectByName) {
    GameObject& root = Create("root");
    Create("needle", &root.transform());
    // Needle sits below root, so the search must reach children and not only top-level objects. An
    // unknown name gives null instead of throwing.
    EXPECT_NE(scene().FindObject("needle"), nullptr);
    EXPECT_EQ(scene().FindObject("missing"), nullptr);
}

TEST_F(SceneTest, CannotParentAnObjectUnderItsOwnDescendant) {
    GameObject& root = Create("root");
    GameObject& child = Create("child", &root.transform());
    // Accepting this would close a loop, root under child under root, and a walk up the parents
    // would never reach a null parent.
    EXPECT_THROW(root.transform().SetParent(&child.transform()), platform::EngineError);
}

TEST_F(SceneTest, ClonesShareTheirNameAndTagUntilOneChangesIts) {
    const platform::Prefab prefab("Clone", [](GameObject&) {});
    GameObject& first = scene().Instantiate(prefab);
    GameObject& second = scene().Instantiate(prefab);
    EXPECT_TRUE(first.CompareTag("Untagged"));
    first.SetName("renamed");
    first.SetTag("Hook");
    EXPECT_EQ(first.Name(), "renamed");
    EXPECT_EQ(second.Name(), "Clone");
    EXPECT_TRUE(first.CompareTag("Hook"));
    EXPECT_TRUE(second.CompareTag("Untagged"));
    EXPECT_EQ(scene().FindObject("renamed"), &first);
    second.SetTag("Hook");
    // Compares addresses, not text: once both tags read "Hook" they must be the same stored copy,
    // even though they were set separately.
    EXPECT_EQ(&first.Tag(), &second.Tag());
}

TEST_F(SceneTest, ObjectCountFollowsCreationAndDestructionOfSubtrees) {
    const std::size_t before = scene().ObjectCount();
    GameObject& root = Create("root");
    GameObject& child = Create("child", &root.transform());
    Create("grandchild", &child.transform());
    Create("other");
    EXPECT_EQ(scene().ObjectCount(), before + 4);
    scene().DestroyImmediate(child);
    // Destroying child takes grandchild with it, so the count drops by two, from before + 4 to
    // before + 2. Root and other remain, and the later loss of root leaves just other.
    EXPECT_EQ(scene().ObjectCount(), before + 2);
    scene().Destroy(root);
    Step();
    EXPECT_EQ(scene().ObjectCount(), before + 1);
}

// Makes another of itself, on a new root, whenever it is destroyed.
class Respawner : public Component {
  public:
    // Counted in the constructor and destructor rather than in hooks, so it also notices
    // components freed without OnDestroy. It is static, so it outlives the engine and can be read
    // after the reset.
    static inline int alive = 0;
    Respawner() { ++alive; }
    ~Respawner() override { --alive; }

  protected:
    void OnDestroy() override { scene().CreateObject("respawned").AddComponent<Respawner>(); }
};

TEST_F(SceneTest, ObjectsThatDestroyHooksKeepMakingGoWithTheScene) {
    Create("first").AddComponent<Respawner>();
    // Clear has to return even though every destroyed Respawner adds another object; waiting for
    // an empty scene would never end.
    scene().Clear();
    EXPECT_GE(scene().ObjectCount(), 1u) << "each round of clearing makes one more";
    // The scene goes with the engine, so scene() must not be used after this. A count of 0 is
    // reachable only if OnDestroy no longer runs, since each call would add a new Respawner.
    engine.reset();
    EXPECT_EQ(Respawner::alive, 0) << "freed without hooks when the scene goes";
}

}  // namespace
