/*
 * Replaces each triangle with too long an edge by a triangular grid of new vertices and rebuilds
 * the index list. New vertices are appended, so existing indices stay valid; the old corners
 * remain in the buffer, and neighbouring triangles do not share their new edge points.
 */
#include "window/curve_tessellation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace window {

namespace {

glm::vec3 PositionOf(const std::vector<float>& vertices, std::uint32_t index, int stride) {
    const float* at = &vertices[static_cast<std::size_t>(index) * stride];
    return {at[0], at[1], at[2]};
}

}  // namespace

void SplitLongTriangles(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                        int floatsPerVertex, int interpolatedFloats, float maxEdge, int maxSplits) {
    const std::size_t stride = static_cast<std::size_t>(floatsPerVertex);
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    // One or two leftover indices that form no whole triangle are dropped.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
        const glm::vec3 a = PositionOf(vertices, corner[0], floatsPerVertex);
        const glm::vec3 b = PositionOf(vertices, corner[1], floatsPerVertex);
        const glm::vec3 c = PositionOf(vertices, corner[2], floatsPerVertex);
        const float longest =
            std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
        // A longest edge of 25 with a maxEdge of 10 gives 2.5, rounded up to n = 3; a maxSplits of
        // 2 would lower it to 2.
        const int n = std::min(maxSplits, static_cast<int>(std::ceil(longest / maxEdge)));
        if (n <= 1) {
            kept.insert(kept.end(), corner, corner + 3);
            continue;
        }
        // Grid point (i, j) lies i/n of the way to the second corner and j/n to the third.
        const auto first = static_cast<std::uint32_t>(vertices.size() / stride);
        auto pointIndex = [&](int i, int j) {
            // Rows of j hold n + 1 - j points each.
            const int before = j * (n + 1) - j * (j - 1) / 2;
            return first + static_cast<std::uint32_t>(before + i);
        };
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i + j <= n; ++i) {
                const float weight[3] = {static_cast<float>(n - i - j) / static_cast<float>(n),
                                         static_cast<float>(i) / static_cast<float>(n),
                                         static_cast<float>(j) / static_cast<float>(n)};
                // On a tie the earliest corner wins, as max_element returns the first largest
                // weight.
                const int nearest = static_cast<int>(std::max_element(weight, weight + 3) - weight);
                for (std::size_t f = 0; f < stride; ++f) {
                    float value = 0.0f;
                    if (static_cast<int>(f) < interpolatedFloats) {
                        for (int k = 0; k < 3; ++k) {
                            // Read by index each time, because push_back may move the buffer.
                            value += weight[k] * vertices[corner[k] * stride + f];
                        }
                    } else {
                        value = vertices[corner[nearest] * stride + f];
                    }
                    vertices.push_back(value);
                }
            }
        }
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i + j < n; ++i) {
                kept.insert(kept.end(),
                            {pointIndex(i, j), pointIndex(i + 1, j), pointIndex(i, j + 1)});
                // The inverted triangle beside each upright one exists only inside the slanted
                // edge: n = 2 gives 3 upright and 1 inverted, 4 in all.
                if (i + j + 1 < n) {
                    kept.insert(kept.end(), {pointIndex(i + 1, j), pointIndex(i + 1, j + 1),
                                             pointIndex(i, j + 1)});
                }
            }
        }
    }
    indices = std::move(kept);
}

}  // namespace window
