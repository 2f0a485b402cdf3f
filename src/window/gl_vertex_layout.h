// Vertex layouts shared by the renderers: interleaved float vertices with two attributes.
#pragma once

#include <GLES3/gl3.h>

namespace window {

// Points attributes 0 and 1 of the bound vertex array and buffer at interleaved floats: the
// first `firstCount` floats of each vertex, then `secondCount` more.
inline void SetTwoAttributeLayout(int firstCount, int secondCount) {
    const auto stride = static_cast<GLsizei>((firstCount + secondCount) * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, firstCount, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, secondCount, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(firstCount * sizeof(float)));
}

}  // namespace window
