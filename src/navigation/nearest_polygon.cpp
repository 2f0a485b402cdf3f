#include "navigation/nearest_polygon.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Half-width of the column around the point whose polygons are scored. [Units: world units]
constexpr float kColumnHalfWidth = 0.01f;
// A point outside a polygon seen from above but closer than this to its edges might score as
// no distance; such points take the library's whole search. [Units: square world units]
constexpr float kNearEdgeSquared = 1e-6f;
// Most tiles one search box meets (as the library's own search).
constexpr int kMaxTiles = 32;

enum class Verdict { Passed, Found, Unsure };

// Scores polygons as the library's nearest-polygon search does, in its order, and stops at the
// first that scores no distance (the point over it within climbing height). The library scores
// every polygon whose bounds meet the box, finding the nearest point on each (along the height
// detail of the edges, for one the point is not over), and keeps the first of the lowest score;
// on a large open mesh of long thin polygons the box meets dozens. Here a polygon the point is
// outside seen from above is passed over after a cheap test that it cannot score nothing.
class Scan {
  public:
    Scan(const dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec3 center)
        : _query(query), _filter(filter), _center(center) {}

    const NearestPolygon& Found() const { return _found; }

    // The tile's polygons whose bounds meet the box, in the order of its bounding-volume tree.
    Verdict Tile(const dtMeshTile& tile, const float* low, const float* high) {
        if (tile.bvTree == nullptr) {
            return Verdict::Unsure;
        }
        const float* tileLow = tile.header->bmin;
        const float* tileHigh = tile.header->bmax;
        const float factor = tile.header->bvQuantFactor;
        std::array<unsigned short, 3> quantLow;
        std::array<unsigned short, 3> quantHigh;
        for (int axis = 0; axis < 3; ++axis) {
            const float from = dtClamp(low[axis], tileLow[axis], tileHigh[axis]) - tileLow[axis];
            const float to = dtClamp(high[axis], tileLow[axis], tileHigh[axis]) - tileLow[axis];
            quantLow[axis] = static_cast<unsigned short>(factor * from) & 0xfffe;
            quantHigh[axis] = static_cast<unsigned short>(factor * to + 1) | 1;
        }
        const dtPolyRef base = _query.getAttachedNavMesh()->getPolyRefBase(&tile);
        const dtBVNode* node = &tile.bvTree[0];
        const dtBVNode* end = &tile.bvTree[tile.header->bvNodeCount];
        while (node < end) {
            const bool overlap =
                dtOverlapQuantBounds(quantLow.data(), quantHigh.data(), node->bmin, node->bmax);
            const bool leaf = node->i >= 0;
            if (leaf && overlap) {
                const dtPoly& polygon = tile.polys[node->i];
                if (Passes(polygon)) {
                    const Verdict verdict =
                        Polygon(tile, polygon, base | static_cast<dtPolyRef>(node->i));
                    if (verdict != Verdict::Passed) {
                        return verdict;
                    }
                }
            }
            node += overlap || leaf ? 1 : -node->i;
        }
        return Verdict::Passed;
    }

  private:
    // The default filter's rule: some included flag, no excluded one.
    bool Passes(const dtPoly& polygon) const {
        return (polygon.flags & _filter.getIncludeFlags()) != 0 &&
               (polygon.flags & _filter.getExcludeFlags()) == 0;
    }

    Verdict Polygon(const dtMeshTile& tile, const dtPoly& polygon, dtPolyRef ref) {
        std::array<float, 3 * DT_VERTS_PER_POLYGON> corners;
        const int count = polygon.vertCount;
        for (int i = 0; i < count; ++i) {
            dtVcopy(&corners[3 * i], &tile.verts[polygon.verts[i] * 3]);
        }
        if (polygon.getType() != DT_POLYTYPE_GROUND) {
            return Verdict::Unsure;
        }
        if (!dtPointInPolygon(&_center.x, corners.data(), count)) {
            // Its nearest point lies on its outline, at least the distance seen from above away.
            for (int i = 0; i < count; ++i) {
                float along = 0.0f;
                const float* from = &corners[3 * i];
                const float* to = &corners[3 * ((i + 1) % count)];
                if (dtDistancePtSegSqr2D(&_center.x, from, to, along) < kNearEdgeSquared) {
                    return Verdict::Unsure;
                }
            }
            return Verdict::Passed;
        }
        NearestPolygon nearest{ref, _center, false};
        _query.closestPointOnPoly(ref, &_center.x, &nearest.point.x, &nearest.overPolygon);
        if (!nearest.overPolygon) {
            return Verdict::Unsure;
        }
        // The library's score of a polygon the point is over, to the bit.
        const float above = std::abs(_center.y - nearest.point.y) - tile.header->walkableClimb;
        if ((above > 0.0f ? above * above : 0.0f) > 0.0f) {
            return Verdict::Passed;
        }
        _found = nearest;
        return Verdict::Found;
    }

    const dtNavMeshQuery& _query;
    const dtQueryFilter& _filter;
    glm::vec3 _center;
    NearestPolygon _found;
};

}  // namespace

NearestPolygon FindNearestPolygonInBox(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                       glm::vec3 center, glm::vec3 halfExtents) {
    NearestPolygon nearest;
    const dtStatus status = query.findNearestPoly(&center.x, &halfExtents.x, &filter, &nearest.ref,
                                                  &nearest.point.x, &nearest.overPolygon);
    if (dtStatusFailed(status)) {
        nearest.ref = 0;
    }
    return nearest;
}

NearestPolygon FindNearestPolygon(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                  glm::vec3 center, glm::vec3 halfExtents) {
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    if (mesh == nullptr || !dtVisfinite(&center.x) || !dtVisfinite(&halfExtents.x)) {
        return FindNearestPolygonInBox(query, filter, center, halfExtents);
    }
    // A polygon that scores no distance holds the point in its bounds seen from above, so a
    // narrow column of the box's height meets all of those, in the box's order. The tiles it
    // meets, row by row, as the library visits them.
    const glm::vec3 reach(std::min(halfExtents.x, kColumnHalfWidth), halfExtents.y,
                          std::min(halfExtents.z, kColumnHalfWidth));
    glm::vec3 low;
    glm::vec3 high;
    dtVsub(&low.x, &center.x, &reach.x);
    dtVadd(&high.x, &center.x, &reach.x);
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    mesh->calcTileLoc(&low.x, &fromX, &fromY);
    mesh->calcTileLoc(&high.x, &toX, &toY);
    Scan scan(query, filter, center);
    std::array<const dtMeshTile*, kMaxTiles> tiles;
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            const int count = mesh->getTilesAt(x, y, tiles.data(), kMaxTiles);
            for (int i = 0; i < count; ++i) {
                switch (scan.Tile(*tiles[i], &low.x, &high.x)) {
                    case Verdict::Found:
                        return scan.Found();
                    case Verdict::Unsure:
                        return FindNearestPolygonInBox(query, filter, center, halfExtents);
                    case Verdict::Passed:
                        break;
                }
            }
        }
    }
    // No polygon under the point within climbing height: the nearest of the others.
    return FindNearestPolygonInBox(query, filter, center, halfExtents);
}

}  // namespace platform
