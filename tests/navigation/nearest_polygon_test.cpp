// The nearest-polygon search: its shortcut for points on the mesh must give exactly what the
// library's search over the whole box gives, on open ground, steps, slopes and stacked floors.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "navigation/nav_mesh_build_input.h"
#include "navigation/nav_mesh_builder.h"
#include "navigation/nearest_polygon.h"

namespace {

using platform::FindNearestPolygon;
using platform::FindNearestPolygonInBox;
using platform::NavMeshGeometry;
using platform::NavMeshPartition;
using platform::NearestPolygon;

// Appends a quad over the corners given clockwise seen from above (so that it faces up).
void AddQuad(NavMeshGeometry& geometry, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    geometry.vertices.insert(geometry.vertices.end(), {a, b, c, d});
    geometry.indices.insert(geometry.indices.end(),
                            {first, first + 1, first + 2, first, first + 2, first + 3});
}
void AddFloor(NavMeshGeometry& geometry, glm::vec2 min, glm::vec2 max, float y) {
    AddQuad(geometry, {min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y});
}

// A wide open floor (long thin polygons once partitioned), with a low step the agent climbs, a
// high block it does not, a slope, and a bridge over the floor with headroom beneath.
NavMeshGeometry Course() {
    NavMeshGeometry geometry;
    AddFloor(geometry, {-60, -60}, {60, 60}, 0.0f);
    AddFloor(geometry, {-40, -40}, {-30, -30}, 0.3f);
    AddFloor(geometry, {-20, -40}, {-10, -30}, 1.5f);
    AddQuad(geometry, {0, 0, -40}, {0, 0, -30}, {10, 3, -30}, {10, 3, -40});
    AddFloor(geometry, {10, -40}, {20, -30}, 3.0f);
    AddFloor(geometry, {-30, 10}, {30, 16}, 3.5f);
    return geometry;
}

// The course's mesh and a query over it.
class NearestPolygonTest : public ::testing::TestWithParam<NavMeshPartition> {
  protected:
    void SetUp() override {
        platform::NavMeshBuildSettings settings;
        settings.partition = GetParam();
        platform::NavMeshTileData tile = platform::BuildNavMeshTile(Course(), settings);
        ASSERT_TRUE(tile.bytes) << tile.error;
        ASSERT_TRUE(dtStatusSucceed(_mesh->init(tile.bytes.get(), tile.size, DT_TILE_FREE_DATA)));
        tile.bytes.release();
        ASSERT_TRUE(dtStatusSucceed(_query->init(_mesh.get(), 64)));
    }

    const dtNavMeshQuery& Query() const { return *_query; }
    const dtQueryFilter& Filter() const { return _filter; }

  private:
    struct MeshFree {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };
    std::unique_ptr<dtNavMesh, MeshFree> _mesh{dtAllocNavMesh()};
    std::unique_ptr<dtNavMeshQuery, QueryFree> _query{dtAllocNavMeshQuery()};
    dtQueryFilter _filter;
};

TEST_P(NearestPolygonTest, PicksWhatTheWholeBoxPicksEverywhere) {
    const glm::vec3 boxes[] = {{5, 5, 5}, {2, 0.5f, 2}, {12, 1, 12}, {0.005f, 5, 0.005f}};
    const float heights[] = {-6, -1, -0.2f, 0, 0.1f, 0.35f, 1, 1.5f, 1.9f, 2.5f, 3.1f, 3.5f, 6};
    int onSurface = 0;
    int elsewhere = 0;
    for (const glm::vec3& box : boxes) {
        for (float x = -66.0f; x <= 66.0f; x += 2.3f) {
            for (float z = -66.0f; z <= 66.0f; z += 1.9f) {
                for (const float y : heights) {
                    const glm::vec3 point(x, y, z);
                    const NearestPolygon expected =
                        FindNearestPolygonInBox(Query(), Filter(), point, box);
                    const NearestPolygon found = FindNearestPolygon(Query(), Filter(), point, box);
                    ASSERT_EQ(found.ref, expected.ref) << x << " " << y << " " << z;
                    if (expected.ref == 0) {
                        continue;
                    }
                    // Bit for bit: the path that follows starts from this point.
                    ASSERT_EQ(found.point.x, expected.point.x) << x << " " << y << " " << z;
                    ASSERT_EQ(found.point.y, expected.point.y) << x << " " << y << " " << z;
                    ASSERT_EQ(found.point.z, expected.point.z) << x << " " << y << " " << z;
                    ASSERT_EQ(found.overPolygon, expected.overPolygon);
                    ++(found.overPolygon && found.point.y - y < 0.5f && y - found.point.y < 0.5f
                           ? onSurface
                           : elsewhere);
                }
            }
        }
    }
    // Both ways through the search were taken, many times.
    EXPECT_GT(onSurface, 5000);
    EXPECT_GT(elsewhere, 5000);
}

// Finely, where the floor's mesh stops short of the high block and of the slope: there a point
// lies inside polygons' bounds but over none of them, and the nearest edge may belong to a
// polygon whose bounds the point is outside.
TEST_P(NearestPolygonTest, PicksWhatTheWholeBoxPicksBesideHoles) {
    const glm::vec2 corners[] = {{-20, -40}, {-10, -30}, {0, -30}, {10, -40}};
    for (const glm::vec2 corner : corners) {
        for (float x = corner.x - 2.0f; x <= corner.x + 2.0f; x += 0.13f) {
            for (float z = corner.y - 2.0f; z <= corner.y + 2.0f; z += 0.17f) {
                for (const float y : {0.0f, 0.2f, 0.45f}) {
                    const glm::vec3 point(x, y, z);
                    const glm::vec3 box(5, 5, 5);
                    const NearestPolygon expected =
                        FindNearestPolygonInBox(Query(), Filter(), point, box);
                    const NearestPolygon found = FindNearestPolygon(Query(), Filter(), point, box);
                    ASSERT_EQ(found.ref, expected.ref) << x << " " << y << " " << z;
                    ASSERT_EQ(found.point.x, expected.point.x) << x << " " << y << " " << z;
                    ASSERT_EQ(found.point.z, expected.point.z) << x << " " << y << " " << z;
                }
            }
        }
    }
}

TEST_P(NearestPolygonTest, FindsNothingWhereTheBoxMeetsNoPolygon) {
    EXPECT_EQ(FindNearestPolygon(Query(), Filter(), {0, 20, 0}, {5, 5, 5}).ref, 0u);
    EXPECT_EQ(FindNearestPolygon(Query(), Filter(), {80, 0, 0}, {5, 5, 5}).ref, 0u);
}

INSTANTIATE_TEST_SUITE_P(Partitions, NearestPolygonTest,
                         ::testing::Values(NavMeshPartition::Watershed,
                                           NavMeshPartition::Monotone));

}  // namespace
