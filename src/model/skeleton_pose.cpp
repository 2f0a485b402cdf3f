/*
 * Turns animation keys into skinning matrices. SampleClip fills a pose with the rest placement and
 * overwrites what the clip's tracks move, BlendPoses mixes a second pose into it, and
 * SkinningMatrices chains the local placements from parent to child. Poses are indexed like the
 * skeleton's joints, so one pose must stay with one skeleton throughout. Nothing is kept between
 * calls.
 */
#include "model/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Sample picks between these overloads by the track's value type: a straight mix for translation
// and scale, a slerp for rotation.
glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t) {
    return glm::mix(a, b, t);
}
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

// The track's value at `time`, or `rest` when the track is empty.
template <class T>
T Sample(const KeyTrack<T>& track, float time, const T& rest) {
    if (track.Empty()) {
        return rest;
    }
    // Key times must ascend. upper_bound finds the first key later than `time`: with keys at 0, 1
    // and 2 and a time of 1.5, next is 2, key is 1 and t is 0.5.
    const auto after = std::upper_bound(track.times.begin(), track.times.end(), time);
    if (after == track.times.begin()) {
        return track.values.front();
    }
    if (after == track.times.end()) {
        return track.values.back();
    }
    const std::size_t next = static_cast<std::size_t>(after - track.times.begin());
    const std::size_t key = next - 1;
    if (track.interpolation == KeyInterpolation::Step) {
        return track.values[key];
    }
    // Never divides by zero, even with duplicate key times, because times[key] <= time <
    // times[next].
    const float t = (time - track.times[key]) / (track.times[next] - track.times[key]);
    return Interpolate(track.values[key], track.values[next], t);
}

}  // namespace

glm::mat4 ComposeMatrix(glm::vec3 translation, glm::quat rotation, glm::vec3 scale) {
    glm::mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // acts along the joint's own axes.
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = glm::vec4(translation, 1.0f);
    return matrix;
}

SkeletonPose RestPose(const Skeleton& skeleton) {
    SkeletonPose pose;
    pose.reserve(skeleton.joints.size());
    for (const Joint& joint : skeleton.joints) {
        pose.push_back({joint.translation, joint.rotation, joint.scale});
    }
    return pose;
}

void SampleClip(const Skeleton& skeleton, const AnimationClip& clip, double time, bool looping,
                SkeletonPose& pose) {
    // Whatever the pose held before is overwritten, so callers can reuse one buffer from frame to
    // frame.
    pose.resize(skeleton.joints.size());
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const Joint& joint = skeleton.joints[i];
        pose[i] = {joint.translation, joint.rotation, joint.scale};
    }
    double at = std::max(time, 0.0);
    // With a duration of 2, a time of 5 becomes 1 when looping and 2 when not; exactly 2 wraps to
    // 0. A zero duration is left out because fmod by zero gives NaN.
    if (clip.duration > 0.0f) {
        at = looping ? std::fmod(at, static_cast<double>(clip.duration))
                     : std::min(at, static_cast<double>(clip.duration));
    }
    // Narrowed only after wrapping, so a looping clip keeps its precision however long it has run.
    const float t = static_cast<float>(at);
    for (const JointTrack& track : clip.tracks) {
        JointPose& joint = pose[track.joint];
        // The joint still holds its rest value here, which Sample returns for a track without
        // keys.
        joint.translation = Sample(track.translation, t, joint.translation);
        joint.rotation = Sample(track.rotation, t, joint.rotation);
        joint.scale = Sample(track.scale, t, joint.scale);
    }
}

void BlendPoses(SkeletonPose& from, const SkeletonPose& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        from[i].translation = glm::mix(from[i].translation, to[i].translation, w);
        from[i].rotation = glm::slerp(from[i].rotation, to[i].rotation, w);
        from[i].scale = glm::mix(from[i].scale, to[i].scale, w);
    }
}

void SkinningMatrices(const Skeleton& skeleton, const SkeletonPose& pose,
                      std::vector<glm::mat4>& matrices) {
    const std::size_t count = skeleton.joints.size();
    std::vector<glm::mat4> placements(count);
    // A parent's placement must be finished before its children multiply by it, so joint order
    // would not do here.
    for (const std::size_t index : skeleton.parentsFirst) {
        const Joint& joint = skeleton.joints[index];
        const JointPose& local = pose[index];
        const glm::mat4& parent = joint.parent == -1
                                      ? joint.rootPlacement
                                      : placements[static_cast<std::size_t>(joint.parent)];
        placements[index] = parent * ComposeMatrix(local.translation, local.rotation, local.scale);
    }
    matrices.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        // The inverse bind matrix acts first, taking a vertex into the joint's space; the
        // placement then carries it to the posed position.
        matrices[index] = placements[index] * skeleton.joints[index].inverseBind;
    }
}

}  // namespace platform
