// What a renderer sent to the GPU in one frame: draw calls, and triangles drawn (each instance's
// counted).
#pragma once

#include <cstdint>

namespace window {

struct DrawCounts {
    int drawCalls = 0;
    std::int64_t triangles = 0;

    void Add(std::int64_t drawnTriangles) {
        ++drawCalls;
        triangles += drawnTriangles;
    }
};

}  // namespace window
