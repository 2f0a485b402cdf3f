/*
 * Builds joint trees, weights vertices to them, and turns poses into matrices and keyed clips.
 * Joints come in as model places but are stored as offsets from their parent, and a parent has to
 * be added before its children; ModelMatrices relies on that order to finish in one forward pass.
 * A pose starts from BindPose and is indexed by joint. Reach reads the pose as it stands, so the
 * joints above its chain have to be posed first. SampleClip asks for a pose at each key and sorts
 * the results into one track per joint.
 */
#include "skeleton_kit.h"

#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "stable_math.h"

namespace assetgen {

int Skeleton::Add(const std::string& name, const std::string& parent, glm::vec3 position) {
    Joint joint;
    joint.name = name;
    // Index throws when the parent is not there yet, so a parent's index is lower than its
    // child's.
    joint.parent = parent.empty() ? -1 : Index(parent);
    // Plain subtraction is enough because the bind pose has no rotations: a parent at height 1 and
    // a child at 1.5 give an offset of 0.5.
    joint.translation = joint.parent < 0 ? position : position - _positions[joint.parent];
    _joints.push_back(joint);
    _positions.push_back(position);
    return static_cast<int>(_joints.size() - 1);
}

int Skeleton::Index(const std::string& name) const {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        if (_joints[i].name == name) {
            return static_cast<int>(i);
        }
    }
    // With duplicate names the search above returns the first, so a later joint of that name can
    // only be reached by its index.
    throw std::invalid_argument("no joint named " + name);
}

SkinWeights Rigid(int joint) {
    SkinWeights skin;
    // Only the joints are set here; the weights stay as SkinWeights initialises them.
    skin.joints = glm::u16vec4(static_cast<std::uint16_t>(joint), 0, 0, 0);
    return skin;
}

SkinWeights Blend(int a, int b, float towardB) {
    if (towardB <= 0.0f) {
        return Rigid(a);
    }
    if (towardB >= 1.0f) {
        return Rigid(b);
    }
    SkinWeights skin;
    skin.joints = glm::u16vec4(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), 0, 0);
    skin.weights = glm::vec4(1.0f - towardB, towardB, 0.0f, 0.0f);
    return skin;
}

float PastBend(glm::vec3 position, glm::vec3 from, glm::vec3 joint, float halfWidth) {
    const glm::vec3 along = joint - from;
    const float length = glm::length(along);
    // Signed distance beyond the bend, so `from` and `joint` must differ. With a half width of
    // 0.5, a vertex 0.25 past the bend gets SmoothStep(0.75), about 0.84.
    const float distance = glm::dot(position - from, along / length) - length;
    return SmoothStep(-halfWidth, halfWidth, distance);
}

// The rule keeps its own copy of the chain, which needs at least one link.
SkinRule ChainSkin(std::vector<ChainLink> chain) {
    return [chain = std::move(chain)](glm::vec3 position) {
        // past[i]: how far the vertex has passed joint i (the first always, beyond the last
        // never).
        std::vector<float> past(chain.size() + 1, 0.0f);
        past[0] = 1.0f;
        for (std::size_t i = 1; i < chain.size(); ++i) {
            past[i] =
                PastBend(position, chain[i - 1].position, chain[i].position, chain[i].halfWidth);
        }
        // The two joints with the most weight, normalised.
        int best = 0;
        int next = -1;
        std::vector<float> weights(chain.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Passed joint i but not yet the next: past values 1, 0.8, 0.1, 0 give weights 0.2,
            // 0.72, 0.1. The first two are kept and rescaled to about 0.22 and 0.78.
            weights[i] = past[i] * (1.0f - past[i + 1]);
        }
        for (int i = 1; i < static_cast<int>(chain.size()); ++i) {
            if (weights[i] > weights[best]) {
                // The old best is at least as heavy as the old runner-up, so it takes second place
                // without a comparison.
                next = best;
                best = i;
            } else if (next < 0 || weights[i] > weights[next]) {
                next = i;
            }
        }
        const float total = weights[best] + (next >= 0 ? weights[next] : 0.0f);
        // A chain of one link has no runner-up, and a vertex clear of every bend has one with no
        // weight.
        if (next < 0 || total <= 0.0f || weights[next] <= 0.0f) {
            return Rigid(chain[best].joint);
        }
        return Blend(chain[best].joint, chain[next].joint, weights[next] / total);
    };
}

Pose BindPose(const Skeleton& skeleton) {
    Pose pose;
    for (const Joint& joint : skeleton.Joints()) {
        pose.rotations.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
        pose.translations.push_back(joint.translation);
    }
    return pose;
}

std::vector<glm::mat4> ModelMatrices(const Skeleton& skeleton, const Pose& pose) {
    std::vector<glm::mat4> matrices;
    for (std::size_t i = 0; i < skeleton.Joints().size(); ++i) {
        // The rotation applies first, about the joint's own origin; the translation then places it
        // in the parent's frame.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), pose.translations[i]) *
                                glm::mat4_cast(pose.rotations[i]);
        const int parent = skeleton.Joints()[i].parent;
        matrices.push_back(parent < 0 ? local : matrices[parent] * local);
    }
    return matrices;
}

glm::quat AxisAngle(glm::vec3 axis, float degrees) {
    // A quaternion holds half the angle, hence 360 rather than 180: 90 degrees becomes pi/4.
    const double half = degrees * kPi / 360.0;
    const float s = static_cast<float>(Sin(half));
    return glm::quat(static_cast<float>(Cos(half)), axis.x * s, axis.y * s, axis.z * s);
}

glm::quat RotationBetween(glm::vec3 from, glm::vec3 to) {
    const float cosine = glm::dot(from, to);
    // Near half a turn both 1 + cosine and the cross product below shrink to nothing, leaving no
    // axis to normalise.
    if (cosine < -0.9999f) {
        // Opposite: half a turn about any axis across `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), from);
        // `from` lies along x, so its cross product with x vanishes; y is then across it.
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), from);
        }
        axis = glm::normalize(axis);
        return glm::quat(0.0f, axis.x, axis.y, axis.z);
    }
    const glm::vec3 axis = glm::cross(from, to);
    // (1 + cos, sin * axis) is the half-angle quaternion times a scale that normalising removes,
    // so no angle has to be computed.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

void Reach(const Skeleton& skeleton, Pose& pose, int upper, int lower, int end, glm::vec3 target,
           glm::vec3 bendHint) {
    const std::vector<glm::mat4> model = ModelMatrices(skeleton, pose);
    const glm::vec3 start(model[upper][3]);
    // Lengths come from the bind pose, so the pose must leave the translations of `lower` and
    // `end` unchanged for the reach to be exact.
    const float upperLength = glm::length(skeleton.Joints()[lower].translation);
    const float lowerLength = glm::length(skeleton.Joints()[end].translation);
    const glm::vec3 toTarget = target - start;
    const glm::vec3 direction = glm::normalize(toTarget);
    // The lower limit keeps the division by distance finite; the upper one stops just short of a
    // straight limb.
    const float distance =
        glm::clamp(glm::length(toTarget), 0.05f, (upperLength + lowerLength) * 0.999f);
    // The bend lies where the two bones meet, on the side of the hint.
    const float along =
        (distance * distance + upperLength * upperLength - lowerLength * lowerLength) /
        (2.0f * distance);
    // Law of cosines: two bones of length 1 and a distance of 1.2 give 0.6 along and 0.8 across.
    // The max covers targets nearer than the difference in bone lengths, where the root would be
    // of a negative number.
    const float across = std::sqrt(std::max(upperLength * upperLength - along * along, 0.0f));
    // Only the part of the hint square to the reach counts, so the hint must not be parallel to
    // it.
    const glm::vec3 side = glm::normalize(bendHint - glm::dot(bendHint, direction) * direction);
    const glm::vec3 bend = start + direction * along + side * across;
    const glm::vec3 reached = start + direction * distance;

    // `upper` needs a parent, as its matrix is read next.
    const int parent = skeleton.Joints()[upper].parent;
    const glm::quat parentRotation = glm::quat_cast(glm::mat3(model[parent]));
    const glm::vec3 upperRest = glm::normalize(skeleton.Joints()[lower].translation);
    const glm::vec3 lowerRest = glm::normalize(skeleton.Joints()[end].translation);
    // Starts from the parent's rotation alone, so the earlier rotation of `upper` is replaced, not
    // added to; `lower` is treated likewise.
    const glm::quat upperWorld =
        RotationBetween(parentRotation * upperRest, glm::normalize(bend - start)) * parentRotation;
    const glm::quat lowerWorld =
        RotationBetween(upperWorld * lowerRest, glm::normalize(reached - bend)) * upperWorld;
    // Poses hold local rotations, so the parent's share is taken out again.
    pose.rotations[upper] = glm::normalize(glm::inverse(parentRotation) * upperWorld);
    pose.rotations[lower] = glm::normalize(glm::inverse(upperWorld) * lowerWorld);
}

Clip SampleClip(const std::string& name, const Skeleton& skeleton, float length, int keys,
                const std::function<Pose(float seconds)>& poseAt) {
    Clip clip;
    clip.name = name;
    const std::size_t jointCount = skeleton.Joints().size();
    std::vector<JointTrack> tracks(jointCount);
    std::vector<bool> moves(jointCount, false);
    for (int k = 0; k <= keys; ++k) {
        // `keys` counts intervals and must be at least 1: length 2 with 4 keys gives 0, 0.5, 1,
        // 1.5 and 2.
        const float seconds = length * static_cast<float>(k) / static_cast<float>(keys);
        clip.times.push_back(seconds);
        const Pose pose = poseAt(seconds);
        for (std::size_t j = 0; j < jointCount; ++j) {
            tracks[j].joint = static_cast<int>(j);
            glm::quat rotation = glm::normalize(pose.rotations[j]);
            // Neighbouring keys on the same side, so that interpolation takes the short way.
            if (!tracks[j].rotations.empty() &&
                glm::dot(tracks[j].rotations.back(), rotation) < 0.0f) {
                // q and -q are the same rotation, so flipping the sign changes only the path
                // between keys.
                rotation = -rotation;
            }
            tracks[j].rotations.push_back(rotation);
            tracks[j].translations.push_back(pose.translations[j]);
            // An exact comparison: a single key off the bind offset keeps the joint's whole
            // translation track.
            moves[j] = moves[j] || pose.translations[j] != skeleton.Joints()[j].translation;
        }
    }
    for (std::size_t j = 0; j < jointCount; ++j) {
        if (!moves[j]) {
            tracks[j].translations.clear();
        }
        clip.tracks.push_back(std::move(tracks[j]));
    }
    return clip;
}

}  // namespace assetgen
