#include "navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "core/engine_core.h"
#include "core/random.h"
#include "navigation/nav_mesh_builder.h"
#include "navigation/nearest_polygon.h"

namespace platform {

namespace {

// Search nodes of one path query: enough for a corridor of many hundreds of polygons.
constexpr int kMaxSearchNodes = 2048;
// Longest polygon corridor of a path; a longer one ends early as a partial path.
constexpr int kMaxCorridorPolygons = 256;
// Points of one path before surface points: a turn or a crossing per polygon, and the ends.
constexpr int kMaxPathPoints = 2 * kMaxCorridorPolygons + 2;
// Crossings this close to a segment's ends (as a fraction of it) are its ends.
constexpr float kOnEnd = 1e-4f;
// Bends in the surface smaller than this get no point of their own. [Units: world units]
constexpr float kBendTolerance = 0.005f;
// Path points closer than this are one, as in Detour. [Units: square world units]
constexpr float kSamePoint = (1.0f / 16384.0f) * (1.0f / 16384.0f);

// Where segment a-b crosses segment p-q seen from above: the fraction along each (x along a-b,
// y along p-q); nothing when they are parallel. The game's own arithmetic rather than Detour's:
// Debian builds Detour with fused multiply-adds on arm64, whose roundings differ from x86_64's,
// and the simulation must be the same on both.
std::optional<glm::vec2> CrossingFromAbove(glm::vec3 a, glm::vec3 b, glm::vec3 p, glm::vec3 q) {
    const glm::vec2 along(b.x - a.x, b.z - a.z);
    const glm::vec2 edge(q.x - p.x, q.z - p.z);
    const glm::vec2 offset(a.x - p.x, a.z - p.z);
    const auto perp = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
    const float denominator = perp(along, edge);
    if (std::abs(denominator) < 1e-6f) {
        return std::nullopt;
    }
    return glm::vec2(perp(edge, offset), perp(along, offset)) / denominator;
}

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

}  // namespace

struct NavMesh::State {
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    dtQueryFilter filter;  // every walkable polygon, cost by distance
    NavMeshStats stats;
    // For random points: each polygon and the summed area of the polygons up to it.
    std::vector<dtPolyRef> polygons;
    std::vector<float> cumulativeAreas;
    // Scratch of path queries: the polygon corridor, the path's corners, then its points (the
    // corners and edge crossings), each with the polygon it leads into.
    std::array<dtPolyRef, kMaxCorridorPolygons> corridor;
    std::array<glm::vec3, kMaxPathPoints> corners;
    std::array<dtPolyRef, kMaxPathPoints> cornerPolygons;
    std::array<glm::vec3, kMaxPathPoints> points;
    std::array<dtPolyRef, kMaxPathPoints> pointPolygons;
    struct Crossing {
        float along;   // from 0 at the segment's start to 1 at its end
        float height;  // of the surface there [Units: world units]
    };
    std::vector<Crossing> crossings;
    std::vector<glm::vec3> pathCorners;  // the path being made, before it is handed out

    // The nearest polygon and point inside the box; false when none. Detour picks the polygon;
    // the point on it is the game's own arithmetic (see CrossingFromAbove).
    bool Nearest(glm::vec3 point, glm::vec3 halfExtents, dtPolyRef& ref, glm::vec3& nearest) const {
        const NearestPolygon found = FindNearestPolygon(*query, filter, point, halfExtents);
        ref = found.ref;
        if (ref == 0) {
            return false;
        }
        nearest = ClosestOnPolygon(ref, point, found.point.y);
        return true;
    }

    // The point of polygon `ref` nearest to `point` seen from above, at the surface's height
    // there (else at `fallbackHeight`).
    glm::vec3 ClosestOnPolygon(dtPolyRef ref, glm::vec3 point, float fallbackHeight) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        const auto corner = [&](int i) {
            const float* v = &tile->verts[poly->verts[i % poly->vertCount] * 3];
            return glm::vec2(v[0], v[2]);
        };
        const glm::vec2 p(point.x, point.z);
        glm::vec2 closest = p;
        bool inside = true;
        float nearestSquared = std::numeric_limits<float>::max();
        for (int i = 0; i < poly->vertCount; ++i) {
            const glm::vec2 a = corner(i);
            const glm::vec2 edge = corner(i + 1) - a;
            const glm::vec2 toPoint = p - a;
            // Detour's polygons wind clockwise seen from above (+y): inside is to the right.
            inside = inside && edge.x * toPoint.y - edge.y * toPoint.x <= 0.0f;
            const float lengthSquared = glm::dot(edge, edge);
            const float t = lengthSquared > 0.0f
                                ? std::clamp(glm::dot(toPoint, edge) / lengthSquared, 0.0f, 1.0f)
                                : 0.0f;
            const glm::vec2 onEdge = a + edge * t;
            const float distanceSquared = glm::dot(p - onEdge, p - onEdge);
            if (distanceSquared < nearestSquared) {
                nearestSquared = distanceSquared;
                closest = onEdge;
            }
        }
        glm::vec3 result(inside ? p.x : closest.x, fallbackHeight, inside ? p.y : closest.y);
        float height = 0.0f;
        if (dtStatusSucceed(query->getPolyHeight(ref, &result.x, &height))) {
            result.y = height;
        }
        return result;
    }

    // The edge polygon `from` shares with its neighbour `to` in the tile; false when none.
    bool Portal(dtPolyRef from, dtPolyRef to, glm::vec3& left, glm::vec3& right) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(from, &tile, &poly))) {
            return false;
        }
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
            const dtLink& link = tile->links[i];
            if (link.ref == to) {
                const float* v0 = &tile->verts[poly->verts[link.edge] * 3];
                const float* v1 = &tile->verts[poly->verts[(link.edge + 1) % poly->vertCount] * 3];
                left = glm::vec3(v0[0], v0[1], v0[2]);
                right = glm::vec3(v1[0], v1[1], v1[2]);
                return true;
            }
        }
        return false;
    }

    // Appends to the path (points and the polygon each leads into) the points where the line
    // from its last point to `end` crosses the edges between corridor polygons `first` to
    // `last`, as Detour's all-crossings option does, in the game's own arithmetic.
    void AddPortalCrossings(int first, int last, glm::vec3 end, int& count) {
        const glm::vec3 start = points[count - 1];
        for (int i = first; i < last && count < kMaxPathPoints; ++i) {
            glm::vec3 left;
            glm::vec3 right;
            if (!Portal(corridor[i], corridor[i + 1], left, right)) {
                return;
            }
            const auto crossing = CrossingFromAbove(start, end, left, right);
            if (!crossing) {
                continue;
            }
            const glm::vec3 point = left + (right - left) * crossing->y;
            if (glm::dot(point - points[count - 1], point - points[count - 1]) < kSamePoint) {
                pointPolygons[count - 1] = corridor[i + 1];
            } else {
                points[count] = point;
                pointPolygons[count] = corridor[i + 1];
                ++count;
            }
        }
    }

    // Appends the points strictly between `a` and `b`, both on `polygon`, where the straight
    // line between them crosses an edge of the polygon's height-detail triangles and bends.
    void AddSurfacePoints(dtPolyRef polygon, glm::vec3 a, glm::vec3 b,
                          std::vector<glm::vec3>& out) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(polygon, &tile, &poly))) {
            return;
        }
        const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
        const auto corner = [&](unsigned char v) {
            return v < poly->vertCount
                       ? &tile->verts[poly->verts[v] * 3]
                       : &tile->detailVerts[(detail.vertBase + v - poly->vertCount) * 3];
        };
        crossings.clear();
        for (unsigned int i = 0; i < detail.triCount; ++i) {
            const unsigned char* triangle = &tile->detailTris[(detail.triBase + i) * 4];
            for (int k = 0; k < 3; ++k) {
                const float* p = corner(triangle[k]);
                const float* q = corner(triangle[(k + 1) % 3]);
                const auto crossing = CrossingFromAbove(a, b, glm::vec3(p[0], p[1], p[2]),
                                                        glm::vec3(q[0], q[1], q[2]));
                if (crossing && crossing->x > kOnEnd && crossing->x < 1.0f - kOnEnd &&
                    crossing->y >= 0.0f && crossing->y <= 1.0f) {
                    crossings.push_back({crossing->x, p[1] + (q[1] - p[1]) * crossing->y});
                }
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& x, const Crossing& y) { return x.along < y.along; });
        // Keep the crossings where the height bends away from the line to the next point.
        Crossing last{0.0f, a.y};
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            const Crossing here = crossings[i];
            const Crossing next = i + 1 < crossings.size() ? crossings[i + 1] : Crossing{1.0f, b.y};
            const float t = (here.along - last.along) / std::max(next.along - last.along, kOnEnd);
            if (std::abs(glm::mix(last.height, next.height, t) - here.height) > kBendTolerance) {
                glm::vec3 point = glm::mix(a, b, here.along);
                point.y = here.height;
                out.push_back(point);
                last = here;
            }
        }
    }
};

namespace {

// Area of a convex polygon seen from above. [Units: square world units]
float PolygonArea(const dtMeshTile& tile, const dtPoly& polygon) {
    float area = 0.0f;
    const float* first = &tile.verts[polygon.verts[0] * 3];
    for (int i = 2; i < polygon.vertCount; ++i) {
        area += dtTriArea2D(first, &tile.verts[polygon.verts[i - 1] * 3],
                            &tile.verts[polygon.verts[i] * 3]);
    }
    return std::abs(area);
}

}  // namespace

float NavMeshPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

NavMesh::NavMesh(EngineCore& engineCore) : _engineCore(engineCore) {}

NavMesh::~NavMesh() = default;

// ---- Data ---------------------------------------------------------------------------------

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavMeshTileData tile = BuildNavMeshTile(geometry, settings);
    if (!tile.bytes) {
        _engineCore.Errors().Log("navigation mesh not built: " + tile.error);
        return false;
    }
    auto state = std::make_unique<State>();
    state->mesh.reset(dtAllocNavMesh());
    state->query.reset(dtAllocNavMeshQuery());
    if (!state->mesh || !state->query ||
        dtStatusFailed(state->mesh->init(tile.bytes.get(), tile.size, DT_TILE_FREE_DATA))) {
        _engineCore.Errors().Log("navigation mesh not built: its data could not be loaded");
        return false;
    }
    tile.bytes.release();  // the mesh owns it now
    if (dtStatusFailed(state->query->init(state->mesh.get(), kMaxSearchNodes))) {
        _engineCore.Errors().Log("navigation mesh not built: its query could not be made");
        return false;
    }

    const dtNavMesh& mesh = *state->mesh;
    const dtMeshTile& built = *mesh.getTile(0);
    state->stats.polygons = static_cast<std::size_t>(built.header->polyCount);
    state->stats.vertices = static_cast<std::size_t>(built.header->vertCount);
    const auto vertex = [&](int i) {
        return glm::vec3(built.verts[3 * i], built.verts[3 * i + 1], built.verts[3 * i + 2]);
    };
    state->stats.bounds = {vertex(0), vertex(0)};
    for (int i = 1; i < built.header->vertCount; ++i) {
        state->stats.bounds.Encapsulate(vertex(i));
    }
    const dtPolyRef base = mesh.getPolyRefBase(&built);
    float total = 0.0f;
    for (int i = 0; i < built.header->polyCount; ++i) {
        const dtPoly& polygon = built.polys[i];
        if (polygon.getType() != DT_POLYTYPE_GROUND) {
            continue;
        }
        total += PolygonArea(built, polygon);
        state->polygons.push_back(base | static_cast<dtPolyRef>(i));
        state->cumulativeAreas.push_back(total);
    }
    _state = std::move(state);
    ++_version;
    return true;
}

void NavMesh::Clear() {
    if (_state) {
        _state.reset();
        ++_version;
    }
}

bool NavMesh::HasData() const {
    return _state != nullptr;
}

NavMeshStats NavMesh::Stats() const {
    return _state ? _state->stats : NavMeshStats{};
}

// ---- Queries ------------------------------------------------------------------------------

std::optional<NavMeshHit> NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const {
    if (!(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const auto hit = FindNearest(point, glm::vec3(maxDistance));
    if (!hit || hit->distance > maxDistance) {
        return std::nullopt;
    }
    return hit;
}

std::optional<NavMeshHit> NavMesh::FindNearest(glm::vec3 point, glm::vec3 halfExtents) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!_state || !_state->Nearest(point, halfExtents, ref, nearest)) {
        return std::nullopt;
    }
    return NavMeshHit{nearest, glm::distance(point, nearest)};
}

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path,
                            glm::vec3 halfExtents) const {
    return FindPath(from, to, path, halfExtents, false);
}

bool NavMesh::CalculateSurfacePath(glm::vec3 from, glm::vec3 to, NavMeshPath& path,
                                   glm::vec3 halfExtents) const {
    return FindPath(from, to, path, halfExtents, true);
}

bool NavMesh::FindPath(glm::vec3 from, glm::vec3 to, NavMeshPath& path, glm::vec3 halfExtents,
                       bool followSurface) const {
    path.status = NavMeshPathStatus::Invalid;
    path.corners.clear();
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    if (!_state || !_state->Nearest(from, halfExtents, startRef, start) ||
        !_state->Nearest(to, halfExtents, endRef, end)) {
        return false;
    }
    State& s = *_state;
    int corridorSize = 0;
    if (dtStatusFailed(s.query->findPath(startRef, endRef, &start.x, &end.x, &s.filter,
                                         s.corridor.data(), &corridorSize, kMaxCorridorPolygons)) ||
        corridorSize == 0) {
        return false;
    }
    // Short of the target: end at the point of the last polygon reached nearest to it.
    const bool partial = s.corridor[corridorSize - 1] != endRef;
    if (partial) {
        end = s.ClosestOnPolygon(s.corridor[corridorSize - 1], end, end.y);
    }
    int cornerCount = 0;
    const dtStatus status = s.query->findStraightPath(
        &start.x, &end.x, s.corridor.data(), corridorSize, &s.corners[0].x, nullptr,
        s.cornerPolygons.data(), &cornerCount, kMaxPathPoints, 0);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return false;
    }
    // With the surface followed, the points where the path crosses polygon edges come between
    // the corners, each leading into the polygon it enters.
    s.points[0] = s.corners[0];
    s.pointPolygons[0] = s.cornerPolygons[0];
    int pointCount = 1;
    int lastPolygon = 0;  // corridor index of the polygon the last corner leads into
    for (int i = 1; i < cornerCount && pointCount < kMaxPathPoints; ++i) {
        const dtPolyRef into = s.cornerPolygons[i];
        const auto found =
            std::find(s.corridor.begin() + lastPolygon, s.corridor.begin() + corridorSize, into);
        const int polygon = into == 0 || found == s.corridor.begin() + corridorSize
                                ? corridorSize - 1
                                : static_cast<int>(found - s.corridor.begin());
        if (followSurface) {
            s.AddPortalCrossings(lastPolygon, polygon, s.corners[i], pointCount);
        }
        if (pointCount < kMaxPathPoints) {
            s.points[pointCount] = s.corners[i];
            s.pointPolygons[pointCount] = into;
            ++pointCount;
        }
        lastPolygon = polygon;
    }
    // Gathered apart, so that the path takes only the room it needs.
    std::vector<glm::vec3>& corners = s.pathCorners;
    corners.clear();
    corners.push_back(s.points[0]);
    for (int i = 1; i < pointCount; ++i) {
        if (followSurface) {
            s.AddSurfacePoints(s.pointPolygons[i - 1], s.points[i - 1], s.points[i], corners);
        }
        corners.push_back(s.points[i]);
    }
    path.corners.assign(corners.data(), corners.data() + corners.size());
    const bool cut = dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || pointCount == kMaxPathPoints;
    path.status = partial || cut ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

std::optional<glm::vec3> NavMesh::RandomPoint(Random& random) const {
    if (!_state || _state->polygons.empty()) {
        return std::nullopt;
    }
    const State& s = *_state;
    // A polygon with a chance in proportion to its area, then a uniform point inside it.
    const float pick = random.Range(0.0f, s.cumulativeAreas.back());
    const auto at = std::upper_bound(s.cumulativeAreas.begin(), s.cumulativeAreas.end(), pick);
    const std::size_t index =
        std::min(static_cast<std::size_t>(at - s.cumulativeAreas.begin()), s.polygons.size() - 1);
    const dtPolyRef ref = s.polygons[index];
    const dtMeshTile* tile = nullptr;
    const dtPoly* polygon = nullptr;
    s.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &polygon);
    std::array<float, 3 * DT_VERTS_PER_POLYGON> corners;
    std::array<float, DT_VERTS_PER_POLYGON> scratch;
    for (int i = 0; i < polygon->vertCount; ++i) {
        dtVcopy(&corners[3 * i], &tile->verts[polygon->verts[i] * 3]);
    }
    glm::vec3 point;
    dtRandomPointInConvexPoly(corners.data(), polygon->vertCount, scratch.data(),
                              random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), &point.x);
    float height = point.y;
    s.query->getPolyHeight(ref, &point.x, &height);
    point.y = height;
    return point;
}

}  // namespace platform
