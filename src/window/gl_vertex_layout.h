// Vertex layouts shared by the renderers: interleaved float vertices with two attributes, and the
// per-instance attributes of lit shapes (placement, colour, rim width), given per instance from a
// buffer or as one value for a single draw.
#pragma once

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace window {

// Attribute locations of a lit shape's instance: the model matrix takes four.
inline constexpr GLuint kModelAttribute = 2;
inline constexpr GLuint kColorAttribute = 6;
inline constexpr GLuint kRimAttribute = 7;
// Floats of one instance: model matrix, colour, rim width.
inline constexpr int kInstanceFloats = 16 + 4 + 1;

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

// Points the instance attributes of the bound vertex array at the bound buffer of instances, one
// instance per drawn copy.
inline void SetInstanceLayout() {
    const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    auto point = [&](GLuint location, int count, int offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint column = 0; column < 4; ++column) {
        point(kModelAttribute + column, 4, static_cast<int>(column) * 4);
    }
    point(kColorAttribute, 4, 16);
    point(kRimAttribute, 1, 20);
}

// The instance attributes of a single draw from a vertex array that does not read them from a
// buffer.
inline void SetSingleInstance(const glm::mat4& model, glm::vec4 color) {
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttrib4fv(kModelAttribute + column, &model[static_cast<int>(column)][0]);
    }
    glVertexAttrib4fv(kColorAttribute, &color[0]);
    glVertexAttrib1f(kRimAttribute, 0.0f);
}

}  // namespace window
