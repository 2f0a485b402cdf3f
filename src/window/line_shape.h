// The drawn shape of a line: each segment between two points hangs as a slack line does, its
// middle `sag` below the straight line between its ends, the drop parabolic along the segment.
#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace window {

// Pieces each sagging segment is drawn in; a straight one is one piece.
inline constexpr int kSagPieces = 12;

// The points of the drawn line through `points` (world coordinates, +y up) into `out` (emptied
// first). [Units of sag: world units; Limit: >= 0, 0 straight]
void SaggingPoints(std::span<const glm::vec3> points, float sag, std::vector<glm::vec3>& out);

}  // namespace window
