/*
 * Checks the settings and triangles, takes them through Recast from voxels to polygons, and has
 * Detour pack the result into one block of tile bytes. BuildNavMeshTile drives it: each Check
 * function returns a fault or an empty string, MakeConfig turns world units into the cell counts
 * Recast works in, and the stages then feed one another, so their order is fixed. A stage that
 * fails ends the build through Failure, which adds the errors BuildContext has kept. The Recast
 * objects in between belong to LibraryPtr, so an early return frees them too.
 */
#include "navigation/nav_mesh_builder.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

namespace platform {

void NavMeshTileDataFree::operator()(unsigned char* data) const {
    dtFree(data);
}

namespace {

// Polygon flag every walkable polygon carries; the default query filter passes it.
constexpr unsigned short kWalkableFlag = 1;
// Most corners a polygon may have (the navigation library's own limit).
constexpr int kMaxVerticesPerPolygon = 6;

// Keeps the library's error messages of one build.
class BuildContext final : public rcContext {
  public:
    // The argument switches logging on; without it Recast would not call doLog and Errors() would
    // stay empty.
    BuildContext() : rcContext(true) {}
    const std::string& Errors() const { return _errors; }

  protected:
    // Recast sends its progress and warning messages here as well; those are dropped, and errors
    // are joined with "; ".
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) {
            _errors += (_errors.empty() ? "" : "; ") + std::string(message, length);
        }
    }

  private:
    std::string _errors;
};

// The release function is part of the type, so each Recast type is tied to its own rcFree function
// and no deleter has to be passed along with the pointer.
template <class T, void (*Free)(T*)>
struct LibraryFree {
    void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using LibraryPtr = std::unique_ptr<T, LibraryFree<T, Free>>;

// The first setting out of its limit, as a message; empty when all are within.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    struct Limit {
        const char* name;
        bool ok;
        const char* expected;
    };
    // Order matters for the message: cellSize and cellHeight stand before the settings measured
    // against them, so a NaN cellSize is named itself rather than detailSampleDistance. The slope
    // needs no isfinite, as NaN and infinity already fail its two comparisons. With a cellSize of
    // 0.5, detailSampleDistance must be at least 0.45.
    const Limit limits[] = {
        {"cellSize", std::isfinite(s.cellSize) && s.cellSize > 0.0f, "> 0"},
        {"cellHeight", std::isfinite(s.cellHeight) && s.cellHeight > 0.0f, "> 0"},
        {"agentRadius", std::isfinite(s.agentRadius) && s.agentRadius >= 0.0f, ">= 0"},
        {"agentHeight", std::isfinite(s.agentHeight) && s.agentHeight >= 3.0f * s.cellHeight,
         ">= 3 cell heights"},
        {"agentMaxClimb", std::isfinite(s.agentMaxClimb) && s.agentMaxClimb >= 0.0f, ">= 0"},
        {"agentMaxSlope", s.agentMaxSlope >= 0.0f && s.agentMaxSlope <= 90.0f, "0 to 90 degrees"},
        {"minRegionArea", std::isfinite(s.minRegionArea) && s.minRegionArea >= 0.0f, ">= 0"},
        {"mergeRegionArea", std::isfinite(s.mergeRegionArea) && s.mergeRegionArea >= 0.0f, ">= 0"},
        {"maxEdgeLength", std::isfinite(s.maxEdgeLength) && s.maxEdgeLength >= 0.0f, ">= 0"},
        {"maxEdgeError", std::isfinite(s.maxEdgeError) && s.maxEdgeError >= 0.0f, ">= 0"},
        {"detailSampleDistance",
         std::isfinite(s.detailSampleDistance) && s.detailSampleDistance >= 0.9f * s.cellSize,
         ">= 0.9 cell sizes"},
        {"detailMaxError", std::isfinite(s.detailMaxError) && s.detailMaxError >= 0.0f, ">= 0"},
    };
    for (const Limit& limit : limits) {
        if (!limit.ok) {
            return std::string("navigation build setting ") + limit.name + " must be " +
                   limit.expected;
        }
    }
    return {};
}

// The first fault of the triangles, as a message; empty when they can be built.
std::string CheckGeometry(const NavMeshGeometry& geometry) {
    // TriangleCount rounds down, so one or two stray indices also end here. Once this and the
    // index check below have passed, there is at least one vertex, which CheckGridSize and
    // MakeConfig rely on when they take the first.
    if (geometry.TriangleCount() == 0) {
        return "no marked geometry to build the navigation mesh from";
    }
    if (geometry.indices.size() % 3 != 0) {
        return "navigation geometry has " + std::to_string(geometry.indices.size()) +
               " indices, not a whole number of triangles";
    }
    for (std::size_t i = 0; i < geometry.indices.size(); ++i) {
        if (geometry.indices[i] >= geometry.vertices.size()) {
            return "navigation geometry triangle " + std::to_string(i / 3) + " uses vertex " +
                   std::to_string(geometry.indices[i]) + " of " +
                   std::to_string(geometry.vertices.size());
        }
    }
    // Vertices that no triangle uses are checked too, because the bounds are taken over the whole
    // array.
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        const glm::vec3& v = geometry.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "navigation geometry vertex " + std::to_string(i) + " is not finite";
        }
    }
    return {};
}

// Largest voxel grid a build makes, in cells a side: 2,048 world units at the default cell size
// of 0.5. Larger grids take minutes and gigabytes, and past the range of an int the library's
// own size arithmetic overflows. [Limit: cells]
constexpr double kMaxGridCellsPerSide = 4096.0;

// Whether the geometry's horizontal extent fits the grid at this cell size.
std::string CheckGridSize(const NavMeshGeometry& geometry, float cellSize) {
    // Worked in doubles so that the difference of two huge float coordinates stays finite and can
    // be compared before anything becomes an int. At a cell size of 0.25, 1024 units give exactly
    // 4096 cells and pass, while 1100 give 4400 and are refused.
    glm::dvec3 low(geometry.vertices.front());
    glm::dvec3 high = low;
    for (const glm::vec3& v : geometry.vertices) {
        low = glm::min(low, glm::dvec3(v));
        high = glm::max(high, glm::dvec3(v));
    }
    const double width = (high.x - low.x) / cellSize;
    const double depth = (high.z - low.z) / cellSize;
    if (width > kMaxGridCellsPerSide || depth > kMaxGridCellsPerSide) {
        return "navigation geometry spans " + std::to_string(high.x - low.x) + " x " +
               std::to_string(high.z - low.z) + " world units, " + std::to_string(width) + " x " +
               std::to_string(depth) + " cells of " + std::to_string(cellSize) + "; at most " +
               std::to_string(static_cast<int>(kMaxGridCellsPerSide)) +
               " cells a side can be built";
    }
    return {};
}

// Expects settings and geometry that passed the checks. Height and radius round up, so the agent
// gets at least the room it asks for, and climb rounds down, so it never steps higher than
// allowed: at a cell size of 0.5 a radius of 0.6 becomes 2 cells, and at a cell height of 0.1 a
// climb of 0.45 becomes 4.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const NavMeshGeometry& geometry) {
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    config.maxSimplificationError = s.maxEdgeError;
    // Region limits are counted in cells, so areas are divided by the area of one: at a cell size
    // of 0.5 that is 0.25, and a minRegionArea of 2 becomes 8 cells.
    const float cellArea = s.cellSize * s.cellSize;
    config.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
    config.mergeRegionArea = static_cast<int>(s.mergeRegionArea / cellArea);
    config.maxVertsPerPoly = kMaxVerticesPerPolygon;
    config.detailSampleDist = s.detailSampleDistance;
    config.detailSampleMaxError = s.detailMaxError;
    rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), config.bmin,
                 config.bmax);
    // Recast's height is the number of cells along z, not the vertical extent.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Watershed grows its regions from the distance field, so that has to be built first; the other
// two do without it. Layers takes no merge size, so mergeRegionArea has no effect there. The 0 is
// the border width, as this single tile has no neighbours to overlap.
bool BuildRegions(BuildContext& context, rcCompactHeightfield& field, const rcConfig& config,
                  NavMeshPartition partition) {
    switch (partition) {
        case NavMeshPartition::Watershed:
            return rcBuildDistanceField(&context, field) &&
                   rcBuildRegions(&context, field, 0, config.minRegionArea, config.mergeRegionArea);
        case NavMeshPartition::Monotone:
            return rcBuildRegionsMonotone(&context, field, 0, config.minRegionArea,
                                          config.mergeRegionArea);
        case NavMeshPartition::Layers:
            return rcBuildLayerRegions(&context, field, 0, config.minRegionArea);
    }
    return false;
}

// The result keeps null bytes and a size of 0. The context gathers errors over the whole build, so
// one logged by an earlier stage appears as well.
NavMeshTileData Failure(std::string error, const BuildContext& context) {
    NavMeshTileData failed;
    failed.error = context.Errors().empty() ? std::move(error) : error + ": " + context.Errors();
    return failed;
}

}  // namespace

NavMeshTileData BuildNavMeshTile(const NavMeshGeometry& geometry,
                                 const NavMeshBuildSettings& settings) {
    BuildContext context;
    // The checks build on each other: CheckGridSize divides by cellSize and reads the first
    // vertex, so settings and geometry must have passed before it runs.
    if (std::string fault = CheckSettings(settings); !fault.empty()) {
        return Failure(std::move(fault), context);
    }
    if (std::string fault = CheckGeometry(geometry); !fault.empty()) {
        return Failure(std::move(fault), context);
    }
    if (std::string fault = CheckGridSize(geometry, settings.cellSize); !fault.empty()) {
        return Failure(std::move(fault), context);
    }
    const rcConfig config = MakeConfig(settings, geometry);
    // A glm::vec3 is three floats in a row, so Recast can read the vertex array as plain floats.
    const float* vertices = &geometry.vertices[0].x;
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.TriangleCount());
    const std::vector<int> triangles(geometry.indices.begin(), geometry.indices.end());

    // Voxels: walkable faces marked by slope, spans the agent cannot stand on filtered out.
    LibraryPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return Failure("navigation build could not make its voxel grid", context);
    }
    // Marking only touches faces within the slope limit. The rest keep RC_NULL_AREA and are still
    // rasterised, which is how walls come to block.
    std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount,
                            triangles.data(), triangleCount, areas.data());
    // The climb serves here as a merge threshold: where spans in a column merge and their tops are
    // no further apart than this, the walkable mark wins.
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles.data(), areas.data(),
                              triangleCount, *solid, config.walkableClimb)) {
        return Failure("navigation build could not rasterise the geometry", context);
    }
    // This filter can make spans walkable again, so it runs before the two that only take the mark
    // away.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    // Open space: eroded by the agent radius, split into regions, outlined and made polygons.
    LibraryPtr<rcCompactHeightfield, rcFreeCompactHeightfield> open(rcAllocCompactHeightfield());
    // The calls run left to right and stop at the first failure. Erosion has to precede the
    // regions, which are then formed from the area already shrunk by the agent radius.
    if (!open ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid,
                                   *open) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *open) ||
        !BuildRegions(context, *open, config, settings.partition)) {
        return Failure("navigation build could not partition the walkable area", context);
    }
    LibraryPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *open, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        return Failure("navigation build could not outline the walkable area", context);
    }
    LibraryPtr<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        return Failure("navigation build could not make polygons", context);
    }
    // An empty mesh counts as success for Recast. Detour would refuse it later, and the message
    // there would wrongly blame the number of vertices.
    if (polygons->npolys == 0) {
        return Failure("no walkable surface among " + std::to_string(triangleCount) +
                           " triangles (walkable faces show upwards, wound clockwise seen from "
                           "above, no steeper than agentMaxSlope, wider than the agent)",
                       context);
    }
    LibraryPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *open, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return Failure("navigation build could not sample heights", context);
    }
    // Recast leaves the flags at 0, and a query filter passes only polygons that share a flag with
    // it, so unflagged ones would never be found.
    for (int i = 0; i < polygons->npolys; ++i) {
        polygons->flags[i] = kWalkableFlag;
    }

    // The parameters only point into polygons and detail, so both must live until
    // dtCreateNavMeshData has copied them. Vertices stay in cells, which bmin, cs and ch turn into
    // world positions, while the agent's sizes are given in world units, unlike in config. Fields
    // not set here stay zero, so the tile sits at 0, 0 and has no off-mesh links.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // FindNearestPolygon walks this tree; without it, it would fall back to the library's full
    // search.
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    NavMeshTileData tile;
    // Detour numbers a tile's vertices with 16 bits and refuses 65535 or more; larger cells give a
    // coarser outline with fewer of them.
    if (!dtCreateNavMeshData(&params, &bytes, &tile.size)) {
        return Failure("navigation data cannot hold " + std::to_string(polygons->nverts) +
                           " vertices in one tile; use a larger cellSize",
                       context);
    }
    // The tile owns Detour's allocation from here on; its size was already written by the call
    // above.
    tile.bytes.reset(bytes);
    return tile;
}

}  // namespace platform
