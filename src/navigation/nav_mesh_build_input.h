// What a navigation-mesh build takes: world-space triangles and the settings of the voxel build
// (cell sizes, the agent the walkable area is made for, region and simplification limits).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "geometry/mesh.h"

namespace platform {

// ---- Geometry ----

// Triangles in world space, wound clockwise seen from the side they show (as in Mesh). Faces
// that show upwards, no steeper than the slope limit, are walkable; the rest only block.
struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // triples into `vertices`

    // Appends the mesh placed by `localToWorld`; a mirroring placement keeps the shown side.
    // Throws IndexOutOfRangeError, adding nothing, for a mesh whose triangles are malformed.
    void Add(const Mesh& mesh, const glm::mat4& localToWorld);
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// ---- Settings ----

// How walkable voxels are grouped into regions before they become polygons.
enum class NavMeshPartition {
    Watershed,  // tidiest polygons, slowest build
    Monotone,   // fastest; long thin polygons on open ground
    Layers,     // in between
};

// Values are checked by the build; one out of its limit fails the build with a message naming it.
struct NavMeshBuildSettings {
    // Horizontal voxel size: finer follows edges more closely and costs build time roughly with
    // the square of 1 / cellSize. [Units: world units; Limit: > 0]
    float cellSize = 0.5f;
    // Vertical voxel size. Mesh heights may lie up to one cell height above the geometry, on a
    // slope also its rise over one cell size. [Units: world units; Limit: > 0]
    float cellHeight = 0.1f;
    // The walkable area keeps this far from walls, and one cell more from drops such as the
    // outer edge of a floor or a hole in it. [Units: world units; Limit: >= 0]
    float agentRadius = 0.5f;
    // Headroom the agent needs. [Units: world units; Limit: >= 3 cell heights]
    float agentHeight = 2.0f;
    // Highest ledge the agent steps over. [Units: world units; Limit: >= 0]
    float agentMaxClimb = 0.4f;
    // Steepest walkable face. [Units: degrees; Limit: 0 to 90]
    float agentMaxSlope = 45.0f;
    // Walkable islands smaller than this are dropped. [Units: square world units; Limit: >= 0]
    float minRegionArea = 2.0f;
    // Regions smaller than this are merged into neighbours. [Units: square world units;
    // Limit: >= 0]
    float mergeRegionArea = 20.0f;
    // Longest polygon edge along a border; 0 for no limit. [Units: world units; Limit: >= 0]
    float maxEdgeLength = 12.0f;
    // How far simplified borders may stray from the voxel outline. [Units: cells; Limit: >= 0]
    float maxEdgeError = 1.3f;
    // Spacing of height samples along and inside polygons. (The navigation library crashes
    // without samples, so 0 is refused.) [Units: world units; Limit: >= 0.9 cell sizes]
    float detailSampleDistance = 3.0f;
    // Largest height error the detail mesh may keep. [Units: world units; Limit: >= 0]
    float detailMaxError = 0.1f;
    NavMeshPartition partition = NavMeshPartition::Watershed;
};

}  // namespace platform
