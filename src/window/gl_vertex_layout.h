// Vertex layouts shared by the renderers: interleaved float vertices with two or three attributes
// (lines, particles, shadows, the interface), and the mesh vertex and per-instance attributes of
// the scene's meshes.
#pragma once

#include <initializer_list>

#include <GLES3/gl3.h>

namespace window {

// ---- Mesh vertices: position, normal, texture coordinates, colour, joints, joint weights ----
inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kNormalAttribute = 1;
inline constexpr GLuint kUvAttribute = 2;
inline constexpr GLuint kVertexColorAttribute = 3;
inline constexpr GLuint kJointsAttribute = 4;
inline constexpr GLuint kWeightsAttribute = 5;
inline constexpr int kMeshVertexFloats = 3 + 3 + 2 + 4 + 4 + 4;

// ---- Mesh instances: placement (four columns), tint, rim width and first pose matrix ----
inline constexpr GLuint kModelAttribute = 6;
inline constexpr GLuint kTintAttribute = 10;
inline constexpr GLuint kExtraAttribute = 11;
inline constexpr int kInstanceFloats = 16 + 4 + 2;

// Points consecutive attributes from 0 of the bound vertex array at the bound buffer of
// interleaved float vertices, with the given float counts.
inline void SetFloatLayout(std::initializer_list<int> counts) {
    int stride = 0;
    for (int count : counts) {
        stride += count;
    }
    GLuint location = 0;
    int offset = 0;
    for (int count : counts) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride * sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        ++location;
        offset += count;
    }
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
    point(kTintAttribute, 4, 16);
    point(kExtraAttribute, 2, 20);
}

}  // namespace window
