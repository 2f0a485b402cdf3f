// Navigation: building the mesh from marked scene geometry, its queries (nearest point, paths,
// random points) and agents moving over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/prefab.h"
#include "engine/engine.h"
#include "navigation/agent_settings.h"
#include "navigation/nav_mesh.h"
#include "navigation/nav_mesh_agent.h"
#include "navigation/nav_mesh_surface.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::AgentSettings;
using platform::Asset;
using platform::GameObject;
using platform::Mesh;
using platform::MeshFilter;
using platform::NavMesh;
using platform::NavMeshAgent;
using platform::NavMeshBuildSettings;
using platform::NavMeshPath;
using platform::NavMeshPathStatus;
using platform::NavMeshSource;
using platform::NavMeshSurface;
using platform::SharedAgentSettings;

// An axis-aligned rectangle at height y, showing upwards (clockwise seen from above).
Asset<Mesh> Quad(glm::vec2 min, glm::vec2 max, float y = 0.0f) {
    // The second component of the corners is z, not height. Both triangles wind so that (v1 - v0)
    // x (v2 - v0) points to +y, the side the builder takes as walkable;
    // GeometryWithNothingWalkableFailsTheBuild reverses the indices to get the other side.
    auto mesh = Asset<Mesh>::Make();
    mesh->vertices = {{min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Default build settings with one change.
template <class Change>
NavMeshBuildSettings With(Change change) {
    // Starts from the defaults each time, so a case differs from them only in what its function
    // changes.
    NavMeshBuildSettings settings;
    change(settings);
    return settings;
}

// A strip from z -3 to 3 following a height profile of (x, height) points, increasing in x.
Asset<Mesh> Strip(const std::vector<glm::vec2>& profile) {
    auto mesh = Asset<Mesh>::Make();
    // Each profile point gives two vertices, the one at z -3 first, so point i owns vertices 2i
    // and 2i + 1. The index arithmetic below depends on that order.
    for (const glm::vec2& point : profile) {
        mesh->vertices.push_back({point.x, point.y, -3});
        mesh->vertices.push_back({point.x, point.y, 3});
    }
    // Written as i + 1 < size, not i < size - 1, so that an empty profile gives no rounds instead
    // of an unsigned wrap. For i = 1, a is 2 and the triangles are 2, 3, 5 and 2, 5, 4, wound
    // upwards like those of Quad.
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        const std::uint32_t a = 2 * i;  // (x_i, -3); a + 1 is (x_i, 3)
        mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return mesh;
}

// The profile's height at x.
float HeightAlong(const std::vector<glm::vec2>& profile, float x) {
    // Finds the first segment that ends at or after x and interpolates in it. For the ramp {0, 0},
    // {10, 2} and x = 4, t is 0.4 and the height 0.8. Left of the profile t is clamped to 0; right
    // of it the last height is returned, so the profile must hold at least one point.
    for (std::size_t i = 1; i < profile.size(); ++i) {
        if (x <= profile[i].x) {
            const float t = (x - profile[i - 1].x) / (profile[i].x - profile[i - 1].x);
            return glm::mix(profile[i - 1].y, profile[i].y, std::clamp(t, 0.0f, 1.0f));
        }
    }
    return profile.back().y;
}

// With the default settings (cells of 0.5, agent radius 0.5) walkable ground keeps the radius
// and one cell from the edge of a floor. [Units: world units]
constexpr float kInset = 1.0f;
// Mesh heights lie up to one cell height above flat ground. [Units: world units]
constexpr float kAbove = 0.1f + 1e-3f;

// GoogleTest builds a new fixture for every test, so the cached surface starts out null each time.
// Loops over cases inside one test share the fixture and have to clean up between rounds
// themselves, by clearing the scene or by destroying or switching off what they added.
class NavigationTest : public EngineTest {
  protected:
    NavMesh& navMesh() { return engine->Service<NavMesh>(); }

    // The mesh may be null, which gives a marked object with nothing to build from. The scene
    // holds the object, so the returned reference is good only until the object is destroyed or
    // the scene is cleared.
    GameObject& AddSource(Asset<Mesh> mesh, const char* name = "ground") {
        GameObject& object = Create(name);
        object.AddComponent<MeshFilter>().mesh = std::move(mesh);
        object.AddComponent<NavMeshSource>();
        return object;
    }
    // Made on first use and then reused, so a test can change the settings and build again with
    // the same surface. The pointer does not notice when the scene drops the object: after
    // scene().Clear() it must be reset, as BuildStrip does, or not be used again.
    NavMeshSurface& Surface() {
        if (_surface == nullptr) {
            _surface = &Create("navigation").AddComponent<NavMeshSurface>();
        }
        return *_surface;
    }
    bool Build() { return Surface().BuildNavMesh(); }
    // Empties the scene, then builds the mesh of one strip with `profile` (see Strip).
    bool BuildStrip(const std::vector<glm::vec2>& profile, float detailSampleDistance) {
        // The order counts: the scene is emptied, then the pointer to the surface that went with
        // it is dropped so that Surface() makes a new one, and the detail distance is set before
        // the build reads it.
        scene().Clear();
        _surface = nullptr;
        AddSource(Strip(profile));
        Surface().settings.detailSampleDistance = detailSampleDistance;
        return Build();
    }

    // A 20 x 20 field around the origin.
    void BuildField() {
        AddSource(Quad({-10, -10}, {10, 10}));
        // A failed ASSERT leaves only this helper, not the test that called it. The test runs on,
        // so failures after this one may just follow from a field that was not built.
        ASSERT_TRUE(Build());
    }
    NavMeshAgent& AddAgent(glm::vec3 position, float speed = 2.0f) {
        GameObject& fish = Create("fish");
        // Set before the component is added, because an agent places itself on the mesh when it is
        // added, starting from where its object stands at that moment.
        fish.transform().SetPosition(position);
        auto& agent = fish.AddComponent<NavMeshAgent>();
        agent.SetSpeed(speed);
        return agent;
    }
    NavMeshPath PathBetween(glm::vec3 from, glm::vec3 to) {
        NavMeshPath path;
        // The returned bool is dropped: the path's status tells a complete path from a partial
        // one, and a failed call leaves Invalid there with no corners.
        navMesh().CalculatePath(from, to, path);
        return path;
    }

  private:
    NavMeshSurface* _surface = nullptr;
};

// ---- Building -----------------------------------------------------------------------------

TEST_F(NavigationTest, FlatQuadBuildsWalkableGroundInsetFromItsEdges) {
    BuildField();
    EXPECT_TRUE(navMesh().HasData());
    const auto stats = navMesh().Stats();
    EXPECT_GT(stats.polygons, 0u);
    EXPECT_NEAR(stats.bounds.min.x, -10.0f + kInset, 1e-3f);
    EXPECT_NEAR(stats.bounds.max.z, 10.0f - kInset, 1e-3f);
    // The surface lies on the quad, at most one cell height above it.
    const auto hit = navMesh().SamplePosition({3, 1, -4}, 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->position.z, -4.0f, 1e-3f);
    EXPECT_GE(hit->position.y, -1e-3f);
    EXPECT_LE(hit->position.y, kAbove);
}

TEST_F(NavigationTest, SourcesAreTakenInWorldSpaceWithTheirPlacement) {
    // A unit quad scaled 8 times, turned a quarter and moved; a second one mirrored on x.
    GameObject& moved = AddSource(Quad({0, 0}, {1, 1}), "moved");
    moved.transform().SetPosition({100, 2, 0});
    moved.transform().SetLocalScale({8, 1, 8});
    moved.transform().SetEulerAngles({0, 90, 0});
    GameObject& mirrored = AddSource(Quad({0, 0}, {6, 6}), "mirrored");
    mirrored.transform().SetPosition({-50, 0, 0});
    // A scale of -1 turns the winding round as well, so unless the builder makes up for it the
    // faces would show downwards and not be walkable. The quad covers x -56 to -50 and z 0 to 6,
    // and the point probed below is its middle.
    mirrored.transform().SetLocalScale({-1, 1, 1});
    ASSERT_TRUE(Build());
    // Heading 90 turns +z to +x: the quad covers x 100..108, z -8..0.
    const auto onMoved = navMesh().SamplePosition({104, 2, -4}, 0.5f);
    ASSERT_TRUE(onMoved);
    EXPECT_GE(onMoved->position.y, 2.0f - 1e-3f);
    EXPECT_LE(onMoved->position.y, 2.0f + kAbove);
    // Without the turn the quad would cover z 0 to 8 and hold this point, so finding nothing here
    // shows that the rotation was used.
    EXPECT_FALSE(navMesh().SamplePosition({104, 2, 4}, 0.5f));
    EXPECT_TRUE(navMesh().SamplePosition({-53, 0, 3}, 0.5f));
}

TEST_F(NavigationTest, OnlyEnabledSourcesOnActiveObjectsWithAMeshAreBuilt) {
    AddSource(Quad({0, 0}, {10, 10}), "kept");
    AddSource(Quad({20, 0}, {30, 10}), "inactive").SetActive(false);
    AddSource(Quad({40, 0}, {50, 10}), "disabled").GetComponent<NavMeshSource>()->SetEnabled(false);
    GameObject& unmarked = Create("unmarked");
    unmarked.AddComponent<MeshFilter>().mesh = Quad({60, 0}, {70, 10});
    // A marked object without a mesh must be passed over and not fail the build, which still has
    // to succeed for "kept".
    AddSource(nullptr, "no mesh");
    ASSERT_TRUE(Build());
    EXPECT_TRUE(navMesh().SamplePosition({5, 0, 5}, 0.5f));
    // Each probe is the middle of one quad that must be left out, far more than 0.5 from other
    // ground, so a hit could only come from that quad.
    for (const float x : {25.0f, 45.0f, 65.0f}) {
        EXPECT_FALSE(navMesh().SamplePosition({x, 0, 5}, 0.5f)) << "x = " << x;
    }
}

TEST_F(NavigationTest, AFailedBuildSaysWhyAndKeepsTheMeshThereWas) {
    BuildField();
    // A successful rebuild changes the version (see RebuildReplacesTheData), so an equal version
    // after the failures shows that no new data was put in.
    const auto version = navMesh().Version();
    struct Case {
        const char* what;
        NavMeshBuildSettings settings;
        Asset<Mesh> extraMesh;  // added to the field's geometry
        const char* message;
    };
    auto broken = Quad({0, 0}, {1, 1});
    // The quad has vertices 0 to 3, so index 7 lies past the end of the vertex array and has to be
    // caught before it is used.
    broken->indices = {0, 1, 7};
    // The grid limit in numbers: with cells of 0.5, 4096 cells span 2048 units, which the 1e30
    // quad exceeds; with cells of 0.0001 the 20-unit field alone needs 200000 cells a side.
    const Case cases[] = {
        {"zero cell size", With([](auto& s) { s.cellSize = 0.0f; }), nullptr,
         "cellSize must be > 0"},
        {"too little headroom", With([](auto& s) { s.cellHeight = 1.0f; }), nullptr,
         "agentHeight must be >= 3 cell heights"},
        {"slope past vertical", With([](auto& s) { s.agentMaxSlope = 120.0f; }), nullptr,
         "agentMaxSlope must be 0 to 90 degrees"},
        {"no height samples (crashes the library)",
         With([](auto& s) { s.detailSampleDistance = 0.0f; }), nullptr,
         "detailSampleDistance must be >= 0.9 cell sizes"},
        {"malformed mesh", {}, broken, "'extra': mesh triangle 0 uses vertex 7 of 4"},
        // Grids past the range of an int are refused before the library, which crashes on them,
        // sees them.
        {"geometry too wide for the grid",
         {},
         Quad({0, 0}, {1e30f, 1e30f}),
         "at most 4096 cells a side"},
        {"cells too fine for the geometry", With([](auto& s) { s.cellSize = 1e-4f; }), nullptr,
         "at most 4096 cells a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, since an error left by an earlier case could otherwise satisfy
        // the check; the two grid cases even expect the same text.
        engine->Errors().Clear();
        GameObject* extra = c.extraMesh ? &AddSource(c.extraMesh, "extra") : nullptr;
        // The settings are replaced as a whole, which also undoes the change made by the case
        // before.
        Surface().settings = c.settings;
        EXPECT_FALSE(Build());
        EXPECT_TRUE(engine->Errors().Contains(c.message));
        EXPECT_EQ(navMesh().Version(), version);
        EXPECT_TRUE(navMesh().SamplePosition({0, 0, 0}, 0.5f));
        if (extra != nullptr) {
            // Removed at once, so that the next case builds from the field and its own mesh and is
            // not refused because of this one.
            scene().DestroyImmediate(*extra);
        }
    }
}

TEST_F(NavigationTest, GeometryWithNothingWalkableFailsTheBuild) {
    struct Case {
        const char* what;
        Asset<Mesh> mesh;
        const char* message;
    };
    auto downwards = Quad({0, 0}, {10, 10});
    downwards->indices = {0, 2, 1, 0, 3, 2};
    // The narrow quad is 0.8 wide. The agent radius of 0.5 is kept from both of its long edges,
    // which would take 1.0, so no walkable strip is left.
    const Case cases[] = {
        {"no sources", nullptr, "no marked geometry"},
        {"faces showing downwards", downwards, "no walkable surface"},
        {"narrower than the agent", Quad({0, 0}, {0.8f, 10}), "no walkable surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene().Clear();
        engine->Errors().Clear();
        if (c.mesh) {
            AddSource(c.mesh);
        }
        // A new surface is made here and not through Surface(), whose cached pointer would dangle
        // once the scene has been cleared for the next case.
        EXPECT_FALSE(Create("navigation").AddComponent<NavMeshSurface>().BuildNavMesh());
        EXPECT_TRUE(engine->Errors().Contains(c.message));
        EXPECT_FALSE(navMesh().HasData());
    }
}

TEST_F(NavigationTest, RebuildReplacesTheData) {
    GameObject& ground = AddSource(Quad({0, 0}, {10, 10}));
    ASSERT_TRUE(Build());
    const auto first = navMesh().Version();
    // The new ground lies 10 units clear of the old one, so each probe below can be answered by
    // only one of the two builds.
    ground.GetComponent<MeshFilter>()->mesh = Quad({20, 0}, {30, 10});
    ASSERT_TRUE(Build());
    EXPECT_NE(navMesh().Version(), first);
    EXPECT_FALSE(navMesh().SamplePosition({5, 0, 5}, 1.0f));
    EXPECT_TRUE(navMesh().SamplePosition({25, 0, 5}, 1.0f));
}

TEST_F(NavigationTest, DestroyingTheSurfaceThatBuiltTheDataDropsIt) {
    BuildField();
    NavMeshSurface& other = Create("other surface").AddComponent<NavMeshSurface>();
    // Destroy is followed by a Step so that the removal has run before the mesh is looked at. This
    // surface did not build anything, so the data must outlive it: only the end of the surface
    // that made the data may drop it.
    scene().Destroy(other.gameObject());
    Step();
    EXPECT_TRUE(navMesh().HasData()) << "a surface that did not build the data leaves it";

    // Surface() keeps pointing at the destroyed component from here on, so nothing later in this
    // test may call it or Build().
    scene().Destroy(Surface().gameObject());
    Step();
    EXPECT_FALSE(navMesh().HasData());
    EXPECT_FALSE(navMesh().SamplePosition({0, 0, 0}, 1.0f));
}

TEST_F(NavigationTest, LoadingASceneDropsTheOldScenesMesh) {
    BuildField();
    // The new scene's function adds nothing, so the data can only have gone because of the load
    // itself.
    engine->RegisterScene(1, [](platform::Scene&) {});
    engine->LoadSceneImmediately(1);
    EXPECT_FALSE(navMesh().HasData());
}

// ---- Queries ------------------------------------------------------------------------------

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    BuildField();
    struct Case {
        glm::vec3 point;
        float maxDistance;
        bool found;
        glm::vec3 nearest;  // x and z
    };
    // The walkable mesh of the field ends at x = 9. From x = 10.5 that edge is 1.5 away and within
    // the distance of 2; from 11.5 it is 2.5 away and out of reach.
    const Case cases[] = {
        {{0, 3, 0}, 4.0f, true, {0, 0, 0}},      // straight above
        {{0, 3, 0}, 2.0f, false, {}},            // too high for the distance
        {{10.5f, 0, 2}, 2.0f, true, {9, 0, 2}},  // beside the field: its inset edge
        {{11.5f, 0, 2}, 2.0f, false, {}},        // too far beside it
        {{0, 0, 0}, 0.0f, false, {}},            // no distance at all
    };
    for (const Case& c : cases) {
        const auto hit = navMesh().SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found) << c.point.x << ", " << c.point.y;
        if (hit) {
            EXPECT_NEAR(hit->position.x, c.nearest.x, 1e-3f);
            EXPECT_NEAR(hit->position.z, c.nearest.z, 1e-3f);
            EXPECT_NEAR(hit->distance, glm::distance(c.point, hit->position), 1e-4f);
        }
    }
}

TEST_F(NavigationTest, NoPathAcrossAGapOnlyAPartialOneToItsNearSide) {
    // Ground is missing from x -1 to 1, and the inset widens the gap in the mesh to -2 to 2, so
    // the two sides are not joined.
    AddSource(Quad({-10, -5}, {-1, 5}), "west");
    AddSource(Quad({1, -5}, {10, 5}), "east");
    ASSERT_TRUE(Build());

    const NavMeshPath within = PathBetween({-8, 0, -3}, {-3, 0, 3});
    EXPECT_EQ(within.status, NavMeshPathStatus::Complete);
    ASSERT_EQ(within.corners.size(), 2u) << "open ground: one straight segment";
    EXPECT_NEAR(within.Length(), glm::distance(glm::vec2(-8, -3), glm::vec2(-3, 3)), 0.05f);

    NavMeshPath across;
    // A partial path counts as found: the call returns true, and only the status tells the caller
    // that the path stops short of the goal.
    EXPECT_TRUE(navMesh().CalculatePath({-8, 0, 0}, {8, 0, 0}, across));
    EXPECT_EQ(across.status, NavMeshPathStatus::Partial);
    EXPECT_NEAR(across.corners.back().x, -1.0f - kInset, 1e-3f) << "ends at the west side's edge";
}

TEST_F(NavigationTest, PathGoesAroundAHole) {
    // A 20 x 20 field with a 6 x 6 hole in the middle, from four quads.
    AddSource(Quad({-10, -10}, {-3, 10}), "west");
    // The quads meet edge to edge and are built as one floor, so the inset is taken from the outer
    // border and the hole but not from the seams. An inset at the seams would cut the ways round
    // the hole.
    AddSource(Quad({3, -10}, {10, 10}), "east");
    AddSource(Quad({-3, -10}, {3, -3}), "south");
    AddSource(Quad({-3, 3}, {3, 10}), "north");
    ASSERT_TRUE(Build());

    // If the inset hole had square corners at (-4, 4) and (4, 4), the way round would take 2 x
    // 4.47 + 8 = 16.9 units. The cut corners bring it into the 15.5 to 16.5 accepted below.
    const NavMeshPath path = PathBetween({-6, 0, 0}, {6, 0, 0});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 4u);
    // The y of each end is compared with itself, so only x and z count; the mesh may lie a little
    // above the ground.
    ExpectNear(path.corners.front(), {-6, path.corners.front().y, 0});
    ExpectNear(path.corners.back(), {6, path.corners.back().y, 0});
    // Round the inset hole (its corners cut): about 16 units instead of the straight 12.
    EXPECT_NEAR(path.Length(), 16.0f, 0.5f);
    // Every point keeps at least the agent radius from the hole.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // The segments are sampled at quarters, since two corners clear of the hole could still be
        // joined by a line through it. The hole reaches 3 from the origin and the radius adds 0.5;
        // 3.49 leaves 0.01 for rounding. A point is outside the square as soon as either x or z is
        // past the limit.
        for (const float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
            EXPECT_TRUE(std::abs(p.x) >= 3.49f || std::abs(p.z) >= 3.49f)
                << "segment " << i << " comes near the hole at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(NavigationTest, PathEndsTooFarFromTheMeshGiveNoPath) {
    BuildField();
    NavMeshPath path;
    // Filled beforehand to show that a failed call empties the corners and does not leave an older
    // path in place.
    path.corners = {{1, 2, 3}};
    EXPECT_FALSE(navMesh().CalculatePath({0, 0, 0}, {40, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    // This time it is the start that is out of reach, 20 above the field: both ends have to lie
    // near the mesh.
    EXPECT_FALSE(navMesh().CalculatePath({0, 20, 0}, {1, 0, 0}, path));
}

TEST_F(NavigationTest, QueriesWithoutDataFindNothing) {
    NavMeshPath path;
    EXPECT_FALSE(navMesh().HasData());
    EXPECT_FALSE(navMesh().SamplePosition({0, 0, 0}, 10.0f));
    EXPECT_FALSE(navMesh().CalculatePath({0, 0, 0}, {1, 0, 0}, path));
    EXPECT_FALSE(navMesh().RandomPoint(engine->Rng()));
}

TEST_F(NavigationTest, RandomPointsLieOnTheMeshSpreadByArea) {
    AddSource(Quad({0, 0}, {31, 11}), "large");   // inset: 30 x 10
    AddSource(Quad({50, 0}, {61, 11}), "small");  // inset: 10 x 10
    ASSERT_TRUE(Build());
    int onLarge = 0;
    constexpr int kDraws = 2000;
    // With 2000 draws a share near 0.75 scatters by about sqrt(0.75 x 0.25 / 2000) = 0.01, so the
    // 0.04 allowed below is about four times the chance error. A choice that ignored area and gave
    // each quad half of the draws would miss it by far.
    for (int i = 0; i < kDraws; ++i) {
        const auto point = navMesh().RandomPoint(engine->Rng());
        ASSERT_TRUE(point);
        // The point must be on the surface itself, height included, so a hit counts only within
        // 0.01.
        const auto hit = navMesh().SamplePosition(*point, 0.01f);
        ASSERT_TRUE(hit) << point->x << ", " << point->z;
        // The large quad ends at x 31 and the small one starts at 50, so a limit between the two
        // tells them apart.
        onLarge += point->x < 40.0f ? 1 : 0;
    }
    // Three quarters of the area is on the large quad.
    EXPECT_NEAR(static_cast<float>(onLarge) / kDraws, 0.75f, 0.04f);
}

// ---- Agents -------------------------------------------------------------------------------

TEST_F(NavigationTest, AgentReachesItsDestinationAtItsSpeed) {
    BuildField();
    NavMeshAgent& agent = AddAgent({-5, 0, 0}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 1e-3f);

    float previous = agent.RemainingDistance();
    // Ten units at 2 per second take 5 s. After 294 frames of 1/60 s, 9.8 units are walked and 0.2
    // are left, so the agent is just short of arriving, and the 0.2 s stepped afterwards cover the
    // rest. The distance has to shrink in every single frame.
    for (int frame = 0; frame < 294; ++frame) {  // 4.9 s
        Step();
        ASSERT_LT(agent.RemainingDistance(), previous) << "frame " << frame;
        previous = agent.RemainingDistance();
    }
    EXPECT_NEAR(agent.RemainingDistance(), 0.2f, 0.01f);
    EXPECT_FALSE(agent.HasArrived());
    StepSeconds(0.2f);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_TRUE(agent.HasPath()) << "the path is kept after arrival";
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    const glm::vec3 end = agent.transform().Position();
    EXPECT_NEAR(end.x, 5.0f, 1e-3f);
    EXPECT_NEAR(end.z, 0.0f, 1e-3f);
    StepSeconds(1.0f);
    ExpectNear(agent.transform().Position(), end);
}

TEST_F(NavigationTest, AgentStopsAtItsStoppingDistance) {
    BuildField();
    NavMeshAgent& agent = AddAgent({-5, 0, 0}, 4.0f);
    agent.SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // Only 8.5 of the 10 units are walked, which takes about 2.1 s; the rest of the 5 s shows that
    // the agent stays there and does not creep closer.
    StepSeconds(5.0f);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_NEAR(agent.RemainingDistance(), 1.5f, 1e-3f);
    EXPECT_NEAR(agent.transform().Position().x, 3.5f, 1e-3f);
}

TEST_F(NavigationTest, AgentFollowsThePathAroundAHoleAtItsSpeed) {
    AddSource(Quad({-10, -10}, {-3, 10}), "west");
    AddSource(Quad({3, -10}, {10, 10}), "east");
    AddSource(Quad({-3, -10}, {3, -3}), "south");
    AddSource(Quad({-3, 3}, {3, 10}), "north");
    ASSERT_TRUE(Build());
    NavMeshAgent& agent = AddAgent({-6, 0, 0}, 3.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    const float length = agent.RemainingDistance();
    EXPECT_NEAR(length, agent.Path().Length(), 1e-3f);
    // 600 frames are 10 s, enough for 30 units at speed 3 where the path is about 16 long. The
    // limit keeps an agent that never arrives from looping for ever.
    for (int frame = 0; frame < 600 && !agent.HasArrived(); ++frame) {
        Step();
        const glm::vec3 at = agent.transform().Position();
        ASSERT_TRUE(std::abs(at.x) >= 3.0f || std::abs(at.z) >= 3.0f) << at.x << ", " << at.z;
    }
    ASSERT_TRUE(agent.HasArrived());
    // The clock can be read as walking time only because nothing is stepped before the agent sets
    // off. A Step added further up would break this check.
    EXPECT_NEAR(engine->Clock().Time(), length / 3.0f, 2.0f * kFrame);
}

// Strips whose surface the paths follow.
struct StripCase {
    const char* what;
    std::vector<glm::vec2> profile;  // (x, height) along a strip 6 units wide
    float detailSampleDistance;
};
// Both profiles reach their greatest height at index 1, and
// AgentKeepsToTheSurfaceHeightAndFacesItsMotion relies on that when it compares the height reached
// with profile[1].y. A strip whose top comes later would need another check there.
std::vector<StripCase> SlopedStrips() {
    return {
        {"a ramp onto a terrace", {{0, 0}, {10, 2}, {20, 2}}, 3.0f},
        {"a ridge inside one polygon", {{0, 0}, {5, 1}, {10, 0}}, 1.0f},
    };
}

TEST_F(NavigationTest, SurfacePathsTakeOnlyTheRoomTheyNeed) {
    std::vector<StripCase> cases = SlopedStrips();
    cases.push_back(
        {"three ridges", {{0, 0}, {5, 1}, {10, 0}, {15, 1}, {20, 0}, {25, 1}, {30, 0}}, 1.0f});
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(BuildStrip(c.profile, c.detailSampleDistance));
        NavMeshPath path;
        // Two units in from the end is inside the mesh, whose border lies one unit in from the
        // edge of the strip.
        const float endX = c.profile.back().x - 2.0f;
        ASSERT_TRUE(navMesh().CalculateSurfacePath({2, 0, 0}, {endX, 0, 0}, path));
        EXPECT_GT(path.corners.size(), 2u) << "the path bends over the surface";
        // The path is new in every round, so its capacity comes from this one call: the corners
        // have to be stored without spare room.
        EXPECT_EQ(path.corners.capacity(), path.corners.size());
    }
}

TEST_F(NavigationTest, AgentKeepsToTheSurfaceHeightAndFacesItsMotion) {
    for (const StripCase& c : SlopedStrips()) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(BuildStrip(c.profile, c.detailSampleDistance));
        NavMeshAgent& agent = AddAgent({2, 0, 0}, 2.0f);
        // About 17 degrees a frame, so the quarter turn to face +x is finished within the first
        // few frames of the walk.
        agent.SetAngularSpeed(1000.0f);
        // On the mesh surface, which follows the ground within the voxel and detail errors.
        const auto expectOnSurface = [&](glm::vec3 at) {
            // The search box is only 0.01 wide in x and z but reaches 1 in y, so it finds the
            // surface straight above or below the point and not a closer spot further along the
            // slope. A failed ASSERT in this lambda ends the lambda, not the test.
            const auto below = navMesh().FindNearest(at, {0.01f, 1.0f, 0.01f});
            ASSERT_TRUE(below) << "at x = " << at.x;
            ASSERT_NEAR(at.y, below->position.y, 0.01f) << "at x = " << at.x;
            const float ground = HeightAlong(c.profile, at.x);
            ASSERT_NEAR(at.y, ground, 0.35f) << "at x = " << at.x;
        };
        expectOnSurface(agent.transform().Position());  // placed on the mesh when added
        const float endX = c.profile.back().x - 2.0f;
        ASSERT_TRUE(agent.SetDestination({endX, HeightAlong(c.profile, endX), 0}));
        float highest = 0.0f;
        for (int frame = 0; frame < 900 && !agent.HasArrived(); ++frame) {
            Step();
            expectOnSurface(agent.transform().Position());
            highest = std::max(highest, agent.transform().Position().y);
        }
        EXPECT_TRUE(agent.HasArrived());
        EXPECT_GT(highest, c.profile[1].y - 0.05f) << "went over the top";
        // Moving along +x: heading 90.
        EXPECT_NEAR(agent.transform().EulerAngles().y, 90.0f, 0.5f);
    }
}

TEST_F(NavigationTest, AgentTurnsAtItsAngularSpeedOrNotAtAll) {
    BuildField();
    NavMeshAgent& turning = AddAgent({0, 0, -5}, 1.0f);
    turning.SetAngularSpeed(90.0f);
    ASSERT_TRUE(turning.SetDestination({5, 0, -5}));  // heading 90 from 0
    NavMeshAgent& fixed = AddAgent({0, 0, 5}, 1.0f);
    fixed.SetUpdateRotation(false);
    fixed.transform().SetEulerAngles({0, 30, 0});
    ASSERT_TRUE(fixed.SetDestination({5, 0, 5}));
    // Half a second at 90 degrees per second gives 45. By 1.5 s the rate would allow 135, but the
    // turn has to end at the path's heading of 90.
    StepSeconds(0.5f);
    EXPECT_NEAR(turning.transform().EulerAngles().y, 45.0f, 2.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(turning.transform().EulerAngles().y, 90.0f, 0.1f);
    EXPECT_NEAR(fixed.transform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_GT(fixed.transform().Position().x, 1.0f) << "it still moves";
}

TEST_F(NavigationTest, AgentTurnsBackWhenSomethingElseTurnsItsObject) {
    BuildField();
    struct Case {
        const char* what;
        glm::vec3 holderAngles;  // of the fish's parent
        glm::vec3 turnedTo;      // world angles something else sets once the agent faces +x
    };
    // In the tilt case the heading is already right and only the pitch is off, so comparing
    // headings alone would miss it. Under the tilted parent the turn has to be worked out in world
    // space, as the local angles differ from the world ones.
    const Case cases[] = {
        {"a heading, at the root", {}, {0, 0, 0}},
        {"a tilt, at the root", {}, {20, 90, 0}},
        {"a heading, under a tilted parent", {10, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& holder = Create("holder");
        holder.transform().SetEulerAngles(c.holderAngles);
        GameObject& fish = Create("fish", &holder.transform());
        fish.transform().SetPosition({-8, 0, 0});
        auto& agent = fish.AddComponent<NavMeshAgent>();
        agent.SetSpeed(1.0f);
        // The goal is 16 s away at speed 1, so the agent is still under way, with a heading to
        // turn to, during the 3 s that each case takes.
        ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
        StepSeconds(1.5f);
        ExpectNear(fish.transform().Forward(), {1, 0, 0});
        fish.transform().SetEulerAngles(c.turnedTo);
        Step();
        // One frame later the object still has to be visibly off: the agent turns back at its
        // angular speed and does not snap to the heading.
        EXPECT_GT(glm::distance(fish.transform().Forward(), glm::vec3(1, 0, 0)), 0.01f);
        StepSeconds(1.5f);
        ExpectNear(fish.transform().Forward(), {1, 0, 0});
        scene().DestroyImmediate(holder);
    }
}

// A finished turn leaves the object at exactly the rotation that looks along the path, signed
// zeros included, whichever way the heading points.
TEST_F(NavigationTest, AgentEndsItsTurnExactlyOnItsHeading) {
    BuildField();
    const glm::vec3 start{0, 0, 0};
    for (const glm::vec3 target :
         {glm::vec3{5, 0, 3}, glm::vec3{-5, 0, 3}, glm::vec3{4, 0, -6}, glm::vec3{-4, 0, -6},
          glm::vec3{-6, 0, 0}, glm::vec3{0, 0, -6}}) {
        SCOPED_TRACE(target.x);
        SCOPED_TRACE(target.z);
        NavMeshAgent& agent = AddAgent(start, 1.0f);
        // About 1667 degrees a frame, more than any turn needs, so a single Step completes it.
        agent.SetAngularSpeed(100000.0f);
        ASSERT_TRUE(agent.SetDestination(target));
        const auto& corners = agent.Path().corners;
        ASSERT_GE(corners.size(), 2u);
        const glm::vec3 ahead = corners[1] - corners[0];
        // The y is set to 0 because the expected rotation is a level one, even where the two
        // corners differ in height. It is worked out before the Step, while the path still begins
        // at the start.
        const glm::quat heading = platform::LookRotation({ahead.x, 0.0f, ahead.z});
        Step();  // turns at once, still short of the next corner
        const glm::quat rotation = agent.transform().Rotation();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rotation[i], heading[i]) << "component " << i;
            // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign bit has to be compared on its
            // own.
            EXPECT_EQ(std::signbit(rotation[i]), std::signbit(heading[i])) << "component " << i;
        }
        // Each round adds another agent at the same start; the finished one is switched off so
        // that it does not walk on beside the next.
        agent.gameObject().SetActive(false);
    }
}

TEST_F(NavigationTest, DisabledAgentLeavesItsObjectToOthers) {
    BuildField();
    NavMeshAgent& agent = AddAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(10);
    // Disabling takes the agent off the mesh and drops its path. The calls below then have to be
    // refused, not stored for the time when it is enabled again.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent.Warp({0, 0, 0}));
    const glm::vec3 stopped = agent.transform().Position();
    Step(10);
    ExpectNear(agent.transform().Position(), stopped);

    // Set positions, tweens and parents move it as they like, off the mesh too.
    agent.transform().SetPosition({3, 4, 3});
    Step(5);
    ExpectNear(agent.transform().Position(), {3, 4, 3});
    engine->Tweens().MoveTo(agent.transform(), {30, 6, 0}, 0.5f);
    StepSeconds(0.6f);
    ExpectNear(agent.transform().Position(), {30, 6, 0});
    GameObject& hook = Create("hook");
    hook.transform().SetPosition({1, 1, 1});
    // Parented with the default argument, the fish keeps its world place, so the hook's move by
    // (1, 2, 0) carries it from (30, 6, 0) to (31, 8, 0).
    agent.transform().SetParent(&hook.transform());
    hook.transform().SetPosition({2, 3, 1});
    Step(3);
    ExpectNear(agent.transform().Position(), {31, 8, 0});
}

TEST_F(NavigationTest, ReenabledAgentSnapsOntoTheMeshFromWhereItIs) {
    BuildField();
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    agent.SetEnabled(false);
    agent.transform().SetPosition({3, 2.5f, -4});
    // Enabling looks for the mesh from where the object stands now, 2.5 above the ground, and not
    // from where the agent stood when it was disabled.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    const glm::vec3 placed = agent.transform().Position();
    EXPECT_NEAR(placed.x, 3.0f, 1e-3f);
    EXPECT_NEAR(placed.z, -4.0f, 1e-3f);
    EXPECT_LE(placed.y, kAbove);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.SetDestination({3, 0, 4}));
    // From z -4 to 4 are 8 units, which take 4 s at speed 2; the 0.1 s is slack.
    StepSeconds(4.1f);
    EXPECT_TRUE(agent.HasArrived());
}

TEST_F(NavigationTest, AgentFarFromTheMeshStaysPutUntilItComesNear) {
    BuildField();
    NavMeshAgent& agent = AddAgent({40, 0, 0});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    Step(5);
    ExpectNear(agent.transform().Position(), {40, 0, 0});
    // Two units from the mesh's edge at x = 9. A Step does not pull an agent without a goal onto
    // the mesh; it is SetDestination that puts it on the nearest point and plans from there.
    agent.transform().SetPosition({11, 1, 0});
    Step();
    ExpectNear(agent.transform().Position(), {11, 1, 0});  // standing: left where it was put
    EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().x, 10.0f - kInset, 1e-3f);
}

TEST_F(NavigationTest, ArrivedAgentLeavesItsObjectToOthersUntilItSetsOff) {
    BuildField();
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({1, 0, 0}));
    StepSeconds(1.0f);
    ASSERT_TRUE(agent.HasArrived());
    // After arrival a move made by something else is kept. An agent still under way replans and
    // returns to the surface instead (see MovingAnEnabledAgentReplansFromTheNewPlace).
    agent.transform().SetPosition({2, 3, 2});
    Step(5);
    ExpectNear(agent.transform().Position(), {2, 3, 2});
    ASSERT_TRUE(agent.SetDestination({2, 0, 4}));
    EXPECT_NEAR(agent.RemainingDistance(), 2.0f, 1e-3f) << "set off from where it was put";
    StepSeconds(1.1f);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_LE(agent.transform().Position().y, kAbove);
}

TEST_F(NavigationTest, AgentAddedBeforeTheBuildPlacesItselfAfterIt) {
    AddSource(Quad({-10, -10}, {10, 10}));
    NavMeshAgent& agent = AddAgent({2, 1, 2});
    EXPECT_FALSE(agent.IsOnNavMesh());
    ASSERT_TRUE(Build());
    EXPECT_TRUE(agent.SetDestination({2, 0, 6})) << "placed when asked to go";
    Step();
    EXPECT_LE(agent.transform().Position().y, kAbove);
}

TEST_F(NavigationTest, DestinationsOffTheMesh) {
    AddSource(Quad({-10, -5}, {-1, 5}), "west");
    AddSource(Quad({1, -5}, {10, 5}), "east");
    ASSERT_TRUE(Build());
    struct Case {
        const char* what;
        glm::vec3 target;
        bool found;
        NavMeshPathStatus status;
        glm::vec3 stop;  // x and z where the agent ends
    };
    const Case cases[] = {
        {"beside the field: its nearest point",
         {-5, 0, 8},
         true,
         NavMeshPathStatus::Complete,
         {-5, 0, 5.0f - kInset}},
        {"above the field: the point below",
         {-3, 3, 0},
         true,
         NavMeshPathStatus::Complete,
         {-3, 0, 0}},
        {"across the gap: the nearest reachable point",
         {5, 0, 0},
         true,
         NavMeshPathStatus::Partial,
         {-1.0f - kInset, 0, 0}},
        {"far from any mesh: refused", {-5, 0, 30}, false, NavMeshPathStatus::Invalid, {-7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new agent for every case, fast enough to cover 15 units in the 3 s, where the longest
        // walk is 5. In the refused case the expected stop is the start itself.
        NavMeshAgent& agent = AddAgent({-7, 0, 0}, 5.0f);
        EXPECT_EQ(agent.SetDestination(c.target), c.found);
        EXPECT_EQ(agent.PathStatus(), c.status);
        StepSeconds(3.0f);
        const glm::vec3 at = agent.transform().Position();
        EXPECT_NEAR(at.x, c.stop.x, 1e-3f);
        EXPECT_NEAR(at.z, c.stop.z, 1e-3f);
        scene().DestroyImmediate(agent.gameObject());
    }
}

TEST_F(NavigationTest, AFailedDestinationDropsTheOldPath) {
    BuildField();
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // A refused goal also cancels the one before it, so the agent stands still and does not walk
    // on to x = 5.
    EXPECT_FALSE(agent.SetDestination({50, 0, 0}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    Step(10);
    EXPECT_NEAR(agent.transform().Position().x, 0.0f, 1e-3f);
}

TEST_F(NavigationTest, MovingAnEnabledAgentReplansFromTheNewPlace) {
    BuildField();
    struct Case {
        const char* what;
        void (*move)(platform::Transform& fish, platform::Transform& holder);
    };
    // Each move takes the fish from about (-5, 0, 0) to about (5, 1, -6).
    const Case cases[] = {
        {"a set position, as a spawner or a tween makes",
         [](platform::Transform& fish, platform::Transform&) {
             fish.SetPosition({5, 1, -6});
         }},
        {"a new parent, keeping the local placement",
         [](platform::Transform& fish, platform::Transform& holder) {
             // The fish was at the root, so its local position is still about (-5, 0, 0); under a
             // holder at (10, 1, -6) that lands at about (5, 1, -6).
             holder.SetPosition({10, 1, -6});
             fish.SetParent(&holder, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent& agent = AddAgent({-5, 0, 0});
        GameObject& holder = Create("holder");
        ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
        Step();
        c.move(agent.transform(), holder.transform());
        Step();
        // From z -6 to the goal at z 0 are 6 units, less one frame at speed 2: the Step that
        // notices the move also walks on from the new place.
        EXPECT_NEAR(agent.RemainingDistance(), 6.0f - 2.0f * kFrame, 0.01f);
        EXPECT_NEAR(agent.transform().Position().z, -6.0f + 2.0f * kFrame, 1e-3f);
        EXPECT_LE(agent.transform().Position().y, kAbove) << "back on the surface";
        scene().DestroyImmediate(agent.gameObject());
        scene().DestroyImmediate(holder);
    }
}

TEST_F(NavigationTest, AgentTakenFromItsParentReplansFromTheNewPlace) {
    BuildField();
    NavMeshAgent& agent = AddAgent({-5, 0, 0});
    GameObject& holder = Create("holder");
    holder.transform().SetPosition({0, 1, -3});
    // The fish keeps its world place under the holder, so its local z becomes 0 - (-3) = 3, and
    // that is the world z it has once the parent is taken away below.
    agent.transform().SetParent(&holder.transform());
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step();
    ASSERT_NEAR(agent.transform().Position().z, 0.0f, 1e-3f);

    // Keeping its local placement, it lands 3 further along z at the root.
    agent.transform().SetParent(nullptr, false);
    Step();
    const glm::vec3 at = agent.transform().Position();
    EXPECT_NEAR(at.z, 3.0f, 0.05f) << "walks on from where it landed";
    EXPECT_LE(at.y, kAbove) << "back on the surface";
    EXPECT_NEAR(agent.RemainingDistance(), glm::distance(at, glm::vec3(5, 0, 0)), 1e-3f);
}

TEST_F(NavigationTest, RebuildingTheMeshReplansAgentsOnTheNewOne) {
    GameObject& ground = AddSource(Quad({-10, -10}, {10, 10}));
    ASSERT_TRUE(Build());
    NavMeshAgent& agent = AddAgent({-6, 0, 0});
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    Step();
    // The field now has a wall of missing ground across the straight line.
    ground.GetComponent<MeshFilter>()->mesh = Quad({-10, -10}, {-1, 10});
    AddSource(Quad({-1, 2}, {10, 10}), "north");
    AddSource(Quad({1, -10}, {10, 2}), "east");
    ASSERT_TRUE(Build());
    Step();
    EXPECT_GT(agent.RemainingDistance(), 12.5f) << "goes round by the north";
    StepSeconds(12.0f);
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_NEAR(agent.transform().Position().x, 6.0f, 1e-3f);
}

TEST_F(NavigationTest, WarpMovesAtOnceAndDropsThePath) {
    BuildField();
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.Warp({-4, 3, 7}));
    EXPECT_FALSE(agent.HasPath());
    const glm::vec3 at = agent.transform().Position();
    EXPECT_NEAR(at.x, -4.0f, 1e-3f);
    EXPECT_NEAR(at.z, 7.0f, 1e-3f);
    EXPECT_LE(at.y, kAbove);
    // This point is 31 units from the mesh. The refused warp has to leave the agent where the last
    // one put it and not move it part of the way.
    EXPECT_FALSE(agent.Warp({40, 0, 0}));
    ExpectNear(agent.transform().Position(), at);
    Step(5);
    ExpectNear(agent.transform().Position(), at);
}

TEST_F(NavigationTest, AgentsOfEqualSettingsShareOneCopyAndEachChangeStaysItsOwn) {
    BuildField();
    const platform::Prefab slowFish("fish", [](GameObject& root) {
        auto& agent = root.AddComponent<NavMeshAgent>();
        agent.SetSpeed(1.5f);
        agent.SetRadius(0.25f);
    });
    std::vector<NavMeshAgent*> agents;
    for (const float z : {-4.0f, 0.0f, 4.0f}) {
        GameObject& fish = scene().Instantiate(slowFish, {-5, 0, z}, platform::kIdentityRotation);
        agents.push_back(fish.GetComponent<NavMeshAgent>());
    }
    // The prefab does not set the 120 and the 0, so they have to equal what a new agent starts
    // with; if those defaults change, this line has to follow or no holders are found.
    const AgentSettings slow{&navMesh(), 1.5f, 120.0f, 0.0f, 0.25f};
    EXPECT_EQ(SharedAgentSettings::HoldersOf(slow), 3u) << "one copy, with the engine's mesh";

    // Agents share a copy until one of them changes: the setter moves this agent to other settings
    // and leaves the two others on the old copy.
    agents[0]->SetSpeed(3.0f);
    EXPECT_EQ(SharedAgentSettings::HoldersOf(slow), 2u);
    for (NavMeshAgent* agent : agents) {
        ASSERT_TRUE(agent->SetDestination(agent->transform().Position() + glm::vec3(8, 0, 0)));
    }
    // In 1 s the changed agent goes from x -5 to -2 and the others to -3.5. Had the setter written
    // into the shared copy, all three would be at -2.
    StepSeconds(1.0f);
    EXPECT_NEAR(agents[0]->transform().Position().x, -2.0f, 0.1f) << "the changed one is faster";
    for (NavMeshAgent* agent : {agents[1], agents[2]}) {
        EXPECT_EQ(agent->Speed(), 1.5f);
        EXPECT_EQ(agent->Radius(), 0.25f);
        EXPECT_NEAR(agent->transform().Position().x, -3.5f, 0.1f);
    }

    agents[0]->SetSpeed(1.5f);
    EXPECT_EQ(SharedAgentSettings::HoldersOf(slow), 3u) << "equal again: shared again";
    for (NavMeshAgent* agent : agents) {
        scene().DestroyImmediate(agent->gameObject());
    }
    EXPECT_EQ(SharedAgentSettings::HoldersOf(slow), 0u) << "the last agent lets the copy go";
}

TEST_F(NavigationTest, AgentUnderParentsMovesInWorldSpace) {
    BuildField();
    struct Case {
        const char* what;
        glm::vec3 outerPosition, outerAngles, outerScale;  // the level's placement
        glm::vec3 innerPosition, innerAngles, innerScale;  // a holder under it
    };
    const Case cases[] = {
        {"moved", {0, 0, 3}, {}, {1, 1, 1}, {}, {}, {1, 1, 1}},
        {"turned and stretched", {2, 1, -1}, {0, 90, 0}, {2, 1, 0.5f}, {}, {}, {1, 1, 1}},
        {"two levels deep",
         {1, 0, 1},
         {0, 30, 0},
         {1.5f, 1, 1.5f},
         {-2, 0.5f, 0},
         {10, 45, 0},
         {1, 2, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& level = Create("level");
        level.transform().SetPosition(c.outerPosition);
        level.transform().SetEulerAngles(c.outerAngles);
        level.transform().SetLocalScale(c.outerScale);
        GameObject& holder = Create("holder", &level.transform());
        holder.transform().SetLocalPosition(c.innerPosition);
        holder.transform().SetLocalEulerAngles(c.innerAngles);
        holder.transform().SetLocalScale(c.innerScale);
        GameObject& fish = Create("fish", &holder.transform());
        fish.transform().SetPosition({-5, 0, 0});
        auto& agent = fish.AddComponent<NavMeshAgent>();
        agent.SetSpeed(2.0f);
        // The goal and the speed are in world units whatever the parents' scale and turn: 2.5 s at
        // speed 2 are 5 of the 10 units, which puts the fish at x 0 in every case.
        ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
        StepSeconds(2.5f);
        EXPECT_NEAR(fish.transform().Position().x, 0.0f, 0.05f) << "halfway";
        EXPECT_NEAR(fish.transform().Position().z, 0.0f, 1e-3f);
        // Moving the level afterwards does not move the agent off its path.
        level.transform().SetPosition(c.outerPosition + glm::vec3(0, 0, 3));
        StepSeconds(3.0f);
        EXPECT_TRUE(agent.HasArrived());
        EXPECT_NEAR(fish.transform().Position().x, 5.0f, 1e-3f);
        EXPECT_NEAR(fish.transform().Position().z, 0.0f, 1e-3f);
        EXPECT_LE(fish.transform().Position().y, kAbove);
        scene().DestroyImmediate(level);
    }
}

TEST_F(NavigationTest, SettingsBelowZeroAreTakenAsZero) {
    BuildField();
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    agent.SetSpeed(-3.0f);
    agent.SetAngularSpeed(-1.0f);
    agent.SetRadius(-1.0f);
    agent.SetStoppingDistance(-2.0f);
    EXPECT_EQ(agent.Speed(), 0.0f);
    EXPECT_EQ(agent.AngularSpeed(), 0.0f);
    EXPECT_EQ(agent.Radius(), 0.0f);
    EXPECT_EQ(agent.StoppingDistance(), 0.0f);
    // A speed of 0 does not make the agent refuse a goal; it accepts the path and makes no
    // progress along it. Had -3 been kept, it could have walked backwards.
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    Step(10);
    EXPECT_NEAR(agent.transform().Position().x, 0.0f, 1e-3f);
}

}  // namespace
