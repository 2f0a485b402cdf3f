// Poses of a skeleton: sampled from an animation clip at a time, blended, and turned into the
// skinning matrices a SkinnedMeshRenderer draws with.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "model/model_asset.h"

namespace platform {

// One joint's placement relative to its parent.
struct JointPose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
// One JointPose per joint of a skeleton, in its joint order.
using SkeletonPose = std::vector<JointPose>;

// ---- Poses ----
// Every joint at its rest placement.
SkeletonPose RestPose(const Skeleton& skeleton);
// The clip's pose at `time` [Units: seconds]: a looping clip wraps the time into its duration, any
// other holds its first key before 0 and its last after its end. Joints the clip does not move
// keep their rest placement.
void SampleClip(const Skeleton& skeleton, const AnimationClip& clip, double time, bool looping,
                SkeletonPose& pose);
// `from` moved towards `to` by `weight` (0: `from`, 1: `to`; clamped to that range), each
// rotation along the shorter way.
void BlendPoses(SkeletonPose& from, const SkeletonPose& to, float weight);

// ---- Matrices ----
// The matrix of a translation, rotation and scale (scaled, then rotated, then moved).
glm::mat4 ComposeMatrix(glm::vec3 translation, glm::quat rotation, glm::vec3 scale);
// Per joint, its placement in the model's space times its inverse bind matrix.
void SkinningMatrices(const Skeleton& skeleton, const SkeletonPose& pose,
                      std::vector<glm::mat4>& matrices);

}  // namespace platform
