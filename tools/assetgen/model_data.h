// What the generator makes of one model before it is written: a triangle mesh with vertex
// colours and skin weights, its skeleton in the bind pose and its animation clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace assetgen {

// ---- Mesh ----
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    glm::vec4 color{1.0f};
    glm::u16vec4 joints{0};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};  // sum to 1
};

// Triangles wound counter-clockwise seen from the side they show (glTF's front faces).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// ---- Skeleton and clips ----
// A joint of the bind pose: no rotation, placed at `translation` from its parent.
struct Joint {
    std::string name;
    int parent = -1;  // index of an earlier joint, or -1 for a root
    glm::vec3 translation{0.0f};
};

// One joint's keys of a clip, sampled at the clip's key times.
struct JointTrack {
    int joint = 0;
    std::vector<glm::quat> rotations;     // local rotation per key, or empty
    std::vector<glm::vec3> translations;  // local translation per key, or empty
};

struct Clip {
    std::string name;
    std::vector<float> times;  // key times [Units: seconds], from 0, increasing
    std::vector<JointTrack> tracks;
};

// ---- Model ----
struct ModelData {
    std::string name;
    MeshData mesh;
    std::vector<Joint> skeleton;  // empty for a rigid model
    std::vector<Clip> clips;
    std::string role = "opaque";  // the material's render role
};

}  // namespace assetgen
