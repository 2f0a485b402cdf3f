// The engine's navigation mesh: walkable polygons built at run time from world-space triangles,
// and the queries asked of it (nearest point, path, random point). One per engine, reached with
// EngineCore::Service<NavMesh>(); a NavMeshSurface builds it and drops it when destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "geometry/mesh.h"
#include "navigation/nav_mesh_build_input.h"
#include "navigation/path_corners.h"

namespace platform {

class EngineCore;
class Random;

// ---- Query results ----

// A point on the mesh found by a query.
struct NavMeshHit {
    glm::vec3 position{0.0f};  // on the mesh surface [Units: world units]
    float distance = 0.0f;     // from the queried point [Units: world units]
};

enum class NavMeshPathStatus : std::uint8_t {
    Complete,  // ends at the target (its nearest point on the mesh)
    Partial,   // the target cannot be reached: ends at the reachable point nearest to it
    Invalid,   // no path: no mesh, or an end too far from the mesh
};

// A path over the mesh as straight segments between its corners.
struct NavMeshPath {
    PathCorners corners;  // start, turning points, end; empty when Invalid
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    // Sum of the segment lengths. [Units: world units]
    float Length() const;
};

// What the current data holds, for tests and tools.
struct NavMeshStats {
    std::size_t polygons = 0;
    std::size_t vertices = 0;
    Bounds bounds;  // of the polygons [Units: world units]
};

class NavMesh {
  public:
    // Default search box for a query's ends, and the one agents use: half-size around the point.
    // A point within 5 units of an agent on the mesh always finds the mesh. [Units: world units]
    static inline const glm::vec3 kDefaultSearchHalfExtents{5.0f, 5.0f, 5.0f};

    // Made by EngineCore::Service<NavMesh>(); starts without data.
    explicit NavMesh(EngineCore& engineCore);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // ---- Data ----
    // Builds from the triangles and replaces the current data. On a failure (a setting out of
    // its limit, no triangles, nothing walkable) logs why, keeps the current data, returns false.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    // Drops the data; every query then finds nothing.
    void Clear();
    bool HasData() const;
    // Changes at every successful build and every clear of data; agents place themselves anew
    // when it does.
    std::uint32_t Version() const { return _version; }
    NavMeshStats Stats() const;
    // The engine the mesh belongs to.
    EngineCore& Engine() const { return _engineCore; }

    // ---- Queries ----
    // The nearest point on the mesh no farther than `maxDistance` from `point`.
    // [Units: world units; Limit: maxDistance > 0]
    std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance) const;
    // The nearest point on the mesh inside the box of half-size `halfExtents` around `point`.
    std::optional<NavMeshHit> FindNearest(glm::vec3 point,
                                          glm::vec3 halfExtents = kDefaultSearchHalfExtents) const;
    // The shortest path between the mesh points nearest to `from` and `to`, each searched for in
    // a box of half-size `halfExtents`. Fills `path` (reusing its storage); true for a complete
    // or partial path.
    bool CalculatePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path,
                       glm::vec3 halfExtents = kDefaultSearchHalfExtents) const;
    // As CalculatePath, with more points: where the path crosses from polygon to polygon and
    // where it bends over the surface, so that straight steps between points keep to the
    // mesh's surface. What agents follow.
    bool CalculateSurfacePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path,
                              glm::vec3 halfExtents = kDefaultSearchHalfExtents) const;
    // A point drawn uniformly by area over the whole mesh; nothing without data.
    std::optional<glm::vec3> RandomPoint(Random& random) const;

  private:
    struct State;

    bool FindPath(glm::vec3 from, glm::vec3 to, NavMeshPath& path, glm::vec3 halfExtents,
                  bool followSurface) const;

    EngineCore& _engineCore;
    std::unique_ptr<State> _state;  // library objects; null without data
    std::uint32_t _version = 0;
};

}  // namespace platform
