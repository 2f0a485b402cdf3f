/*
 * Turns a polyline into the points of a slack one, cutting each segment into equal steps lowered
 * along a parabola.
 */
#include "window/line_shape.h"

namespace window {

void SaggingPoints(std::span<const glm::vec3> points, float sag, std::vector<glm::vec3>& out) {
    out.clear();
    if (points.empty()) {
        return;
    }
    out.push_back(points.front());
    const int pieces = sag > 0.0f ? kSagPieces : 1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 from = points[i - 1];
        const glm::vec3 to = points[i];
        for (int piece = 1; piece <= pieces; ++piece) {
            const float t = static_cast<float>(piece) / static_cast<float>(pieces);
            // Zero at both ends and `sag` in the middle: t = 0.5 gives 4 * sag * 0.25.
            const float drop = 4.0f * sag * t * (1.0f - t);
            out.push_back(from + (to - from) * t - glm::vec3(0.0f, drop, 0.0f));
        }
    }
}

}  // namespace window
