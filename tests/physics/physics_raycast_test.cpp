// Physics queries: raycasts (nearest hit, distance, layer mask, trigger rule), mesh colliders,
// colliders following their transforms, and sphere overlaps.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/engine.h"
#include "physics/box_collider.h"
#include "physics/mesh_collider.h"
#include "physics/physics_world.h"
#include "physics/sphere_collider.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::GameObject;
using platform::LayerBit;
using platform::MeshCollider;
using platform::QueryTriggers;
using platform::Ray;
using platform::SphereCollider;

// Bullet finds convex surfaces by iteration: points are close, not exact. [Units: world units]
constexpr float kSurfaceTolerance = 2e-3f;

// Most tests query straight after changing the scene, without a step in between, so they also hold
// the queries to bringing colliders up to date by themselves.
class PhysicsRaycastTest : public EngineTest {
  protected:
    platform::PhysicsWorld& physics() { return engine->Physics(); }

    // With the default radius of 1 a sphere's near surface lies one unit before its centre: placed
    // at z = 5, it is met at distance 4 from the origin. The collider is returned, and callers
    // reach its object through gameObject().
    SphereCollider& MakeSphere(const char* name, glm::vec3 position, float radius = 1.0f) {
        GameObject& object = Create(name);
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    // The name of the object the ray hits, or "" for none.
    std::string HitName(const Ray& ray, float distance = platform::kMaxRaycastDistance,
                        std::uint32_t mask = platform::kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore) {
        // The defaults ignore triggers and accept every layer, so a test about triggers must pass
        // Collide itself.
        const auto hit = physics().Raycast(ray, distance, mask, triggers);
        return hit ? hit->collider->gameObject().Name() : "";
    }

    // It starts at the origin with unit length along +z, so a hit's distance equals the z
    // coordinate of the point met.
    const Ray _forward{glm::vec3(0.0f), glm::vec3(0, 0, 1)};
};

// Along +z from the origin: a trigger at 2, a sphere on layer 3 at 4, a box at 9.5.
class RaycastFilterTest : public PhysicsRaycastTest {
  protected:
    // The distances follow from centre minus extent: the trigger 3 - 1 = 2, "near" 5 - 1 = 4, and
    // the box, one unit wide by default, 10 - 0.5 = 9.5. Tests find these objects again by name,
    // so the names must stay distinct.
    RaycastFilterTest() {
        MakeSphere("trigger", {0, 0, 3}).SetIsTrigger(true);
        MakeSphere("near", {0, 0, 5}).gameObject().SetLayer(3);
        GameObject& far = Create("far");
        far.transform().SetPosition({0, 0, 10});
        far.AddComponent<BoxCollider>();
    }
};

// Each case changes the ray, the reach, the mask or the trigger rule against the same three
// objects, so the expected name shows which filter decided.
TEST_F(RaycastFilterTest, ReturnsTheNearestHitThatPassesTheFilters) {
    struct Case {
        const char* what;
        Ray ray;
        float distance;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* expected;  // "" for no hit
        float expectedDistance;
    };
    const Ray forward = _forward;
    // Some rows need their geometry. The ray at y = 2.5 clears the spheres, which reach up to 1,
    // and the box, which reaches 0.5. The one starting at z = 5 sits inside "near", which is not
    // reported from within, so it goes on to the box face: 9.5 - 5 = 4.5. A zero direction or a
    // zero distance gives no hit and no error.
    const Case cases[] = {
        {"triggers ignored", forward, 100, platform::kAllLayers, QueryTriggers::Ignore, "near", 4},
        {"triggers seen", forward, 100, platform::kAllLayers, QueryTriggers::Collide, "trigger", 2},
        {"layer 3 masked out", forward, 100, ~LayerBit(3), QueryTriggers::Ignore, "far", 9.5f},
        {"only layer 3", forward, 100, LayerBit(3), QueryTriggers::Collide, "near", 4},
        {"empty mask", forward, 100, 0, QueryTriggers::Collide, "", 0},
        {"just short", forward, 3.9f, platform::kAllLayers, QueryTriggers::Ignore, "", 0},
        {"just long enough", forward, 4.1f, platform::kAllLayers, QueryTriggers::Ignore, "near", 4},
        {"zero distance", forward, 0, platform::kAllLayers, QueryTriggers::Collide, "", 0},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), 100, platform::kAllLayers,
         QueryTriggers::Collide, "", 0},
        {"passing beside", Ray({0, 2.5f, 0}, {0, 0, 1}), 100, platform::kAllLayers,
         QueryTriggers::Collide, "", 0},
        {"starting inside near", Ray({0, 0, 5}, {0, 0, 1}), 100, platform::kAllLayers,
         QueryTriggers::Ignore, "far", 4.5f},
        {"zero direction", Ray({0, 0, 0}, {0, 0, 0}), 100, platform::kAllLayers,
         QueryTriggers::Collide, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics().Raycast(c.ray, c.distance, c.mask, c.triggers);
        // The conversion to std::string makes this compare text; two character pointers would
        // compare addresses. A mismatch ends the whole test, so later rows do not run.
        ASSERT_EQ(hit.has_value(), std::string(c.expected) != "");
        if (hit) {
            EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
            EXPECT_NEAR(hit->distance, c.expectedDistance, kSurfaceTolerance);
            // The expected point is computed from the ray, so a right distance with a point off
            // the ray still fails. The single normal below serves because every row that hits
            // travels along +z; a row with another direction would need its own.
            ExpectNear(hit->point, c.ray.GetPoint(c.expectedDistance), kSurfaceTolerance);
            ExpectNear(hit->normal, {0, 0, -1}, kSurfaceTolerance);
        }
    }
}

TEST_F(PhysicsRaycastTest, TheTriggerHitIsNamedWhateverElseIsTestedAfterIt) {
    // Triggers are tested one after another through one stand-in shape: the hit names the
    // trigger that was met, not one tested later. "grazer" lies beside the ray, whose path
    // crosses its box before the hit but misses its sphere.
    for (const bool hitFirst : {true, false}) {
        SCOPED_TRACE(hitFirst ? "hit trigger created first" : "grazer created first");
        GameObject& group = Create("group");
        for (int i = 0; i < 2; ++i) {
            // With hitFirst true, i = 0 makes "hit" and i = 1 "grazer"; with false the order is
            // reversed. Both orders are needed because a wrong name could show in only one of
            // them.
            const bool isHit = (i == 0) == hitFirst;
            // The grazer's centre is sqrt(0.8² + 0.8²) = 1.13 from the ray, more than its radius
            // of 1. Its box spans -0.2 to 1.8 in x and y and starts at z = 2, so the ray enters
            // that box before it reaches "hit" at z = 4.
            SphereCollider& sphere = MakeSphere(
                isHit ? "hit" : "grazer", isHit ? glm::vec3(0, 0, 5) : glm::vec3(0.8f, 0.8f, 3));
            sphere.SetIsTrigger(true);
            sphere.transform().SetParent(&group.transform());
        }
        EXPECT_EQ(HitName(_forward, 100, platform::kAllLayers, QueryTriggers::Collide), "hit");
        // The same trap for overlaps: the query's bounding box meets the grazer's, but their
        // centres are sqrt(0.64 + 0.64 + 1) = 1.51 apart, just over the radii's sum of 1.5. "hit"
        // is only 1 away. Moving either sphere slightly can break this narrow gap.
        const auto touched =
            physics().OverlapSphere({0, 0, 4}, 0.5f, platform::kAllLayers, QueryTriggers::Collide);
        ASSERT_EQ(touched.size(), 1u);
        EXPECT_EQ(touched[0]->gameObject().Name(), "hit");
        // Destroying the group takes both spheres with it. It must happen at once, since no frame
        // runs before the next round creates objects of the same names.
        scene().DestroyImmediate(group);
    }
}

// Disabling the component and deactivating its object are two separate ways out of the queries;
// each must let the ray through to what lies behind, and enabling again must undo it. The trigger
// at 2 never appears because HitName ignores triggers by default.
TEST_F(RaycastFilterTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    scene().FindObject("near")->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName(_forward), "far");
    scene().FindObject("far")->SetActive(false);
    EXPECT_EQ(HitName(_forward), "");
    scene().FindObject("near")->GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(HitName(_forward), "near");
}

// ---- Following the transform --------------------------------------------------------------

TEST_F(PhysicsRaycastTest, CollidersFollowTheirObjectsPositionRotationAndScale) {
    SphereCollider& sphere = MakeSphere("sphere", {0, 0, 5});
    // The step lets the world settle the sphere at its first place, so the query after the move
    // must notice the change rather than see a new collider.
    Step();
    // Moved between steps: a query sees the new placement at once.
    sphere.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(HitName(_forward), "");
    EXPECT_EQ(HitName(Ray({3, 0, -10}, {0, 0, 1})), "sphere");

    // The world radius is the radius times the largest axis of the lossy scale.
    GameObject& parent = Create("parent");
    parent.transform().SetPosition({0, 10, 0});
    parent.transform().SetLocalScale({1, 3, 1});
    // With false the sphere keeps its local scale of 1 and takes on the parent's (1, 3, 1), giving
    // a world radius of 3. Had its world scale been kept, the radius would stay 1 and the distance
    // below would be 4 instead of 2.
    sphere.transform().SetParent(&parent.transform(), false);
    sphere.transform().SetLocalPosition({0, 0, 5});
    const auto scaled = physics().Raycast(Ray({0, 10, 0}, {0, 0, 1}));
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(scaled->distance, 5 - 3, kSurfaceTolerance);

    // A box centred off its object, turned a quarter about y: its long local x axis lies along z.
    GameObject& turned = Create("turned");
    turned.transform().SetPosition({20, 0, 0});
    turned.transform().SetEulerAngles({0, 90, 0});
    auto& box = turned.AddComponent<BoxCollider>();
    box.SetSize({4, 1, 1});
    box.SetCenter({1, 0, 0});  // local +x is world -z after the turn
    // In local x the box runs from 1 - 2 = -1 to 1 + 2 = 3, which after the turn is world z from 1
    // down to -3. Coming from z = 10, the ray meets the end at z = 1.
    const auto alongLength = physics().Raycast(Ray({20, 0, 10}, {0, 0, -1}));
    ASSERT_TRUE(alongLength);
    ExpectNear(alongLength->point, {20, 0, 1}, kSurfaceTolerance);
    ExpectNear(alongLength->normal, {0, 0, 1}, kSurfaceTolerance);
    // At z = -1, the middle of the turned box, the width is the local z size of 1, so x runs from
    // 19.5 to 20.5. An unturned box would be missed here, as its z only spans -0.5 to 0.5.
    const auto acrossWidth = physics().Raycast(Ray({10, 0, -1}, {1, 0, 0}));
    ASSERT_TRUE(acrossWidth);
    ExpectNear(acrossWidth->point, {19.5f, 0, -1}, kSurfaceTolerance);
}

TEST_F(PhysicsRaycastTest, ShapeChangesAreSeenAtTheNextQuery) {
    SphereCollider& sphere = MakeSphere("sphere", {0, 0, 5});
    ASSERT_TRUE(physics().Raycast(_forward));
    sphere.SetRadius(2.0f);
    EXPECT_NEAR(physics().Raycast(_forward)->distance, 3, kSurfaceTolerance);
    sphere.SetCenter({0, 3, 0});  // now from y = 1 to 5: the ray passes below
    EXPECT_FALSE(physics().Raycast(_forward));
    sphere.SetIsTrigger(true);
    sphere.SetCenter({0, 0, 0});
    // The sphere is back on the ray, so only the trigger flag can hide it; the next query, which
    // accepts triggers, confirms this.
    EXPECT_FALSE(physics().Raycast(_forward));
    EXPECT_TRUE(physics().Raycast(_forward, 100, platform::kAllLayers, QueryTriggers::Collide));
}

// A refused size throws and leaves the previous value in place. Only negative values are tried,
// not zero.
TEST_F(PhysicsRaycastTest, InvalidSizesAreRefused) {
    SphereCollider& sphere = MakeSphere("sphere", {0, 0, 5});
    EXPECT_THROW(sphere.SetRadius(-1.0f), platform::EngineError);
    EXPECT_EQ(sphere.Radius(), 1.0f);
    auto& box = sphere.gameObject().AddComponent<BoxCollider>();
    EXPECT_THROW(box.SetSize({1, -1, 1}), platform::EngineError);
    EXPECT_THROW(physics().OverlapSphere({0, 0, 0}, -1.0f), platform::EngineError);
}

// ---- Mesh colliders -----------------------------------------------------------------------

// A unit square in the local xz plane at y = 0, from (0, 0) to (1, 1), as two triangles.
platform::Asset<platform::Mesh> SquareMesh() {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    // Both triangles share the diagonal from (0, 0) to (1, 1) and are wound so that the cross
    // product of their first two edges points to +y.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

TEST_F(PhysicsRaycastTest, MeshColliderIsHitOnItsTrianglesInWorldPlacement) {
    GameObject& piece = Create("piece");
    piece.transform().SetPosition({2, 1, 3});
    piece.transform().SetLocalScale({2, 0.1f, 2});  // covers x 2..4, z 3..5 at y = 1
    piece.AddComponent<platform::MeshFilter>().mesh = SquareMesh();
    piece.AddComponent<MeshCollider>();  // takes the filter's mesh

    // In the mesh's own coordinates this is x = (3.5 - 2) / 2 = 0.75 and z = (4.25 - 3) / 2 =
    // 0.625, inside the second triangle. The height is 1 + 0 * 0.1 = 1, hence the distance 10 - 1
    // = 9.
    const auto hit = physics().Raycast(Ray({3.5f, 10, 4.25f}, {0, -1, 0}), 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "piece");
    ExpectNear(hit->point, {3.5f, 1, 4.25f});
    EXPECT_NEAR(hit->distance, 9, 1e-4f);
    ExpectNear(hit->normal, {0, 1, 0});
    // From below the normal faces the ray as well.
    ExpectNear(physics().Raycast(Ray({3, -5, 4}, {0, 1, 0}))->normal, {0, -1, 0});
    EXPECT_FALSE(physics().Raycast(Ray({4.5f, 10, 4}, {0, -1, 0})));  // beside the square
}

TEST_F(PhysicsRaycastTest, MirroredMeshColliderIsHitWhereItsMeshIsDrawn) {
    // Like the bottom face of a cut piece: scaled (-1, -1, -1) and turned 180 degrees about y,
    // which together mirror only y: the square lies at y = 1 over x 0..1, z 0..1.
    GameObject& root = Create("root");
    root.transform().SetPosition({0, 1, 0});
    GameObject& bottom = Create("bottom", &root.transform());
    bottom.transform().SetLocalScale({-1, -1, -1});
    bottom.transform().SetLocalEulerAngles({0, 180, 0});
    bottom.AddComponent<MeshCollider>().SetSharedMesh(SquareMesh());
    const auto hit = physics().Raycast(Ray({0.25f, 10, 0.75f}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {0.25f, 1, 0.75f});
    // The square would lie here if the scale were applied without the turn, or the turn without
    // the scale.
    EXPECT_FALSE(physics().Raycast(Ray({-0.25f, 10, -0.75f}, {0, -1, 0})));
}

TEST_F(PhysicsRaycastTest, OnlyEnabledMeshCollidersOfAPieceAreHit) {
    GameObject& piece = Create("piece");
    GameObject& top = Create("top", &piece.transform());
    top.transform().SetLocalPosition({0, 1, 0});
    top.AddComponent<MeshCollider>().SetSharedMesh(SquareMesh());
    GameObject& bottom = Create("bottom", &piece.transform());
    auto& bottomCollider = bottom.AddComponent<MeshCollider>();
    bottomCollider.SetSharedMesh(SquareMesh());
    bottomCollider.SetEnabled(false);
    // From below the ray meets the bottom square at y = 0 before the top one at y = 1, so "top"
    // can be the answer only while the bottom collider is left out.
    const Ray up({0.5f, -5, 0.5f}, {0, 1, 0});
    EXPECT_EQ(HitName(up), "top");
    bottomCollider.SetEnabled(true);
    EXPECT_EQ(HitName(up), "bottom");
}

TEST_F(PhysicsRaycastTest, BadMeshesAreReportedAndCollideWithNothing) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;
        const char* message;
    };
    // Three vertices allow indices 0 to 2, so the 3 at position 2 is outside. The other rows fail
    // on the count, which must be a multiple of three and not zero.
    const Case cases[] = {
        {"index outside", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 3}, "triangle index 2 is 3"},
        {"no triangles", {{0, 0, 0}}, {}, "0 triangle indices"},
        {"broken triangle", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1}, "2 triangle indices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message from an earlier round could satisfy the checks below.
        engine->Errors().Clear();
        GameObject& object = Create("bad");
        auto mesh = platform::Asset<platform::Mesh>::Make();
        mesh->vertices = c.vertices;
        mesh->indices = c.indices;
        object.AddComponent<MeshCollider>().SetSharedMesh(mesh);
        // This query builds the shape and thereby reports the bad mesh, so it has to come before
        // the checks of the error log.
        EXPECT_FALSE(physics().Raycast(Ray({0.7f, 5, 0.5f}, {0, -1, 0})));
        EXPECT_TRUE(engine->Errors().Contains("mesh collider of 'bad': ")) << c.message;
        EXPECT_TRUE(engine->Errors().Contains(c.message));
        scene().DestroyImmediate(object);
    }
    engine->Errors().Clear();
    Create("no mesh").AddComponent<MeshCollider>();
    Step(1, platform::GameClock::kFixedDeltaTime);  // a physics step builds the shape too
    EXPECT_TRUE(engine->Errors().Contains("mesh collider of 'no mesh': no mesh"));
}

TEST_F(PhysicsRaycastTest, FixedMeshStartsColliding) {
    GameObject& object = Create("late");
    auto& collider = object.AddComponent<MeshCollider>();
    const Ray down({0.5f, 5, 0.5f}, {0, -1, 0});
    // This query has already tried to build a shape without a mesh; that failure must not stick
    // once a mesh is set.
    EXPECT_FALSE(physics().Raycast(down));  // no mesh yet
    collider.SetSharedMesh(SquareMesh());
    EXPECT_TRUE(physics().Raycast(down));
}

// ---- Sphere overlaps ----------------------------------------------------------------------

TEST_F(PhysicsRaycastTest, OverlapSphereListsTouchingCollidersOnce) {
    // Two spheres of radius 1 touch when their centres are less than 2 apart: 1.5 does, 3.5 does
    // not. The object at x = -1.2 touches with both shapes, as its box's near face is at -0.7.
    MakeSphere("touching", {1.5f, 0, 0});
    MakeSphere("apart", {3.5f, 0, 0});
    MakeSphere("masked", {0, 1.5f, 0}).gameObject().SetLayer(5);
    MakeSphere("trigger", {0, -1.5f, 0}).SetIsTrigger(true);
    GameObject& twoShapes = Create("two shapes");
    twoShapes.transform().SetPosition({-1.2f, 0, 0});
    twoShapes.AddComponent<SphereCollider>();
    twoShapes.AddComponent<BoxCollider>();

    // A multiset leaves the order of the results open yet shows a collider listed twice. The
    // suffix tells the two shapes of one object apart.
    const auto names = [](const std::vector<platform::Ref<Collider>>& found) {
        std::multiset<std::string> result;
        for (const auto& collider : found) {
            result.insert(collider->gameObject().Name() + "/" +
                          (dynamic_cast<BoxCollider*>(collider.Get()) ? "box" : "sphere"));
        }
        return result;
    };
    EXPECT_EQ(
        names(physics().OverlapSphere({0, 0, 0}, 1.0f, ~LayerBit(5))),
        (std::multiset<std::string>{"touching/sphere", "two shapes/sphere", "two shapes/box"}));
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 1.0f, platform::kAllLayers,
                                            QueryTriggers::Collide)),
              (std::multiset<std::string>{"touching/sphere", "two shapes/sphere", "two shapes/box",
                                          "masked/sphere", "trigger/sphere"}));
}

}  // namespace
