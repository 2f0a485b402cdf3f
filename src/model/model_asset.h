// What a model file holds once loaded: one mesh (every primitive merged), its material, the
// skeleton that bends it and the animation clips that move the skeleton. Plain data, shared
// read-only by every object that shows the model.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "core/asset.h"
#include "geometry/mesh.h"
#include "render_model/material.h"

namespace platform {

// Most joints a skeleton may have (what a renderer's skinning takes). [Limit: > 0]
inline constexpr std::size_t kMaxModelJoints = 64;

// ---- Skeleton ----

struct Joint {
    std::string name;
    // Index of the parent joint; -1 for a root.
    int parent = -1;
    // Rest placement relative to the parent (a root: relative to `rootPlacement`).
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    // From the model's space to the joint's at the rest pose.
    glm::mat4 inverseBind{1.0f};
    // A root's placement by the nodes above it that are not joints; identity for other joints.
    glm::mat4 rootPlacement{1.0f};
};

// Joints in the skin's order (the order the mesh's joint indexes use), with an order of
// evaluation that puts every parent before its children.
struct Skeleton {
    std::vector<Joint> joints;
    std::vector<std::size_t> parentsFirst;

    bool Empty() const { return joints.empty(); }
    // Index of the joint named `name`; -1 when there is none.
    int Find(std::string_view name) const;
};

// ---- Animation clips ----

enum class KeyInterpolation { Linear, Step };

// Keys of one value over time: `times` strictly increasing, one value per time.
template <class T>
struct KeyTrack {
    std::vector<float> times;  // [Units: seconds] [Limit: >= 0]
    std::vector<T> values;
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    bool Empty() const { return times.empty(); }
};

// What a clip does to one joint; an empty track leaves that part at the rest pose.
struct JointTrack {
    std::size_t joint = 0;
    KeyTrack<glm::vec3> translation;
    KeyTrack<glm::quat> rotation;
    KeyTrack<glm::vec3> scale;
};

struct AnimationClip {
    std::string name;
    // Time of the last key of any track. [Units: seconds] [Limit: >= 0]
    float duration = 0.0f;
    std::vector<JointTrack> tracks;
};

// ---- The model ----

struct ModelAsset {
    Asset<Mesh> mesh;
    Asset<Material> material;
    Skeleton skeleton;  // empty for a rigid model
    std::vector<AnimationClip> clips;

    // The clip named `name`; nullptr when there is none.
    const AnimationClip* FindClip(std::string_view name) const;
};

}  // namespace platform
