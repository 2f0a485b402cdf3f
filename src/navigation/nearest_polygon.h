// The polygon nearest to a point within a search box, exactly as the navigation library's
// nearest-polygon search picks it, found at a fraction of its cost when the point lies on the
// mesh: paths start and end with this search.
#pragma once

#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

namespace platform {

struct NearestPolygon {
    dtPolyRef ref = 0;         // 0 when no polygon meets the box
    glm::vec3 point{0.0f};     // the library's nearest point on it
    bool overPolygon = false;  // the point lies inside the polygon seen from above
};

// The library's pick for the box of half-size `halfExtents` around `center`.
NearestPolygon FindNearestPolygon(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                  glm::vec3 center, glm::vec3 halfExtents);

// The same search made over the whole box at once: what FindNearestPolygon falls back to.
NearestPolygon FindNearestPolygonInBox(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                       glm::vec3 center, glm::vec3 halfExtents);

}  // namespace platform
