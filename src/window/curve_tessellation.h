// Splits long triangles into a grid of smaller ones before upload: the curved world bends each
// vertex, so a large flat triangle (a ground plane of two triangles) would stay straight while
// everything around it bends.
#pragma once

#include <cstdint>
#include <vector>

namespace window {

// Triangles of `vertices` (interleaved floats, `floatsPerVertex` each, the position first) whose
// longest edge exceeds `maxEdge` are replaced by n x n triangles, n the edge over `maxEdge`
// rounded up and at most `maxSplits`; the rest are kept as they are. The first
// `interpolatedFloats` of a new vertex are blended from the triangle's corners; the others (joint
// indexes) are copied from the nearest corner. Winding is kept. [Units of maxEdge: the mesh's]
void SplitLongTriangles(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                        int floatsPerVertex, int interpolatedFloats, float maxEdge, int maxSplits);

}  // namespace window
