// Skeletons in the bind pose, skin weights that blend smoothly across a joint, poses with a
// two-bone reach, and clips sampled from a pose that changes with time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "mesh_builder.h"
#include "model_data.h"

namespace assetgen {

// ---- Skeleton ----
class Skeleton {
  public:
    // Adds a joint at `position` in the model (the bind pose); the parent is named, or empty
    // for a root. Returns its index.
    int Add(const std::string& name, const std::string& parent, glm::vec3 position);
    int Index(const std::string& name) const;
    glm::vec3 BindPosition(int joint) const { return _positions[joint]; }
    const std::vector<Joint>& Joints() const { return _joints; }

  private:
    std::vector<Joint> _joints;
    std::vector<glm::vec3> _positions;
};

// ---- Skin weights ----
SkinWeights Rigid(int joint);
// Weights shared by joints `a` and `b`, `towardB` of them (0..1) on `b`.
SkinWeights Blend(int a, int b, float towardB);
// How far `position` has passed the bend at `joint` on the way from `from`: 0 before the bend
// by `halfWidth`, 1 after it by `halfWidth`, smooth between (along the line from..joint).
float PastBend(glm::vec3 position, glm::vec3 from, glm::vec3 joint, float halfWidth);

// Weights along a chain of joints, each given with the place its bend is measured at: a vertex
// belongs to the last joint it has passed, blended over `halfWidths[i]` either side of joint i
// (the first joint's width is not used).
struct ChainLink {
    int joint;
    glm::vec3 position;
    float halfWidth;
};
SkinRule ChainSkin(std::vector<ChainLink> chain);

// ---- Poses ----
// Local rotations and translations of every joint; the bind pose has no rotations.
struct Pose {
    std::vector<glm::quat> rotations;
    std::vector<glm::vec3> translations;
};

Pose BindPose(const Skeleton& skeleton);
// Each joint's placement in the model.
std::vector<glm::mat4> ModelMatrices(const Skeleton& skeleton, const Pose& pose);
// A rotation by `degrees` about the unit `axis`.
glm::quat AxisAngle(glm::vec3 axis, float degrees);
// The shortest rotation taking the unit vector `from` onto the unit vector `to`.
glm::quat RotationBetween(glm::vec3 from, glm::vec3 to);
// Turns the chain `upper` -> `lower` -> `end` (parent to child) so that `end` reaches `target`
// in the model (or as near as the chain is long), bending at `lower` towards `bendHint`.
void Reach(const Skeleton& skeleton, Pose& pose, int upper, int lower, int end, glm::vec3 target,
           glm::vec3 bendHint);

// ---- Clips ----
// `name` sampled `keys` + 1 times from 0 to `length` seconds; a looping clip's pose must be the
// same at 0 and `length`. Joints whose translation never leaves the bind pose get rotations only.
Clip SampleClip(const std::string& name, const Skeleton& skeleton, float length, int keys,
                const std::function<Pose(float seconds)>& poseAt);

}  // namespace assetgen
