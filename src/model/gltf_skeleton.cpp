/*
 * Turns the document's skin into a skeleton and its animations into clips. ReadSkeleton runs first
 * and fills `jointOfNode`, the table from node index to joint index; ReadClips then uses that
 * table to turn the node a channel targets into a joint. Joint indexes are positions in the skin's
 * own list throughout, and evaluation order is kept separately in `parentsFirst`. Malformed input
 * is reported through the document's Fail with the part concerned and what was expected.
 */
#include "model/gltf_skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace platform {
namespace {

// Joint indexes ordered so that each parent comes before its children.
std::vector<std::size_t> ParentsFirst(const std::vector<Joint>& joints) {
    // Depth is the number of joints above a joint. The climb ends because joint parents come from
    // the node tree, which GltfNodes has checked for cycles. Parents {2, 0, -1} give depths {1, 2,
    // 0} and so the order 2, 0, 1.
    std::vector<std::size_t> depth(joints.size(), 0);
    for (std::size_t joint = 0; joint < joints.size(); ++joint) {
        for (int at = joints[joint].parent; at != -1;
             at = joints[static_cast<std::size_t>(at)].parent) {
            ++depth[joint];
        }
    }
    std::vector<std::size_t> order(joints.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // A parent is always one level shallower than its child, so sorting by depth puts it first.
    // The stable sort keeps joints of equal depth in skin order.
    std::stable_sort(order.begin(), order.end(),
                     [&depth](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    return order;
}

std::vector<glm::mat4> ReadInverseBinds(const GltfDocument& document, const tinygltf::Skin& skin) {
    // The parser requires the accessor.
    std::vector<glm::mat4> matrices(skin.joints.size());
    const std::vector<float> values =
        document.ReadFloats(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, "skin 0 inverse binds");
    // This check must come before the copy below, which writes as many bytes as were read into a
    // buffer sized by the joint count. Two joints need exactly 32 floats.
    if (values.size() != matrices.size() * 16) {
        document.Fail("skin 0 inverse binds", std::to_string(matrices.size()) +
                                                  " matrices (one per joint), found " +
                                                  std::to_string(values.size() / 16));
    }
    // glTF and glm both store a matrix column by column, so the floats can be copied without
    // transposing.
    std::memcpy(static_cast<void*>(matrices.data()), values.data(), values.size() * sizeof(float));
    return matrices;
}

// Key times: at least 0 and strictly increasing.
std::vector<float> ReadTimes(const GltfDocument& document, int accessor, const std::string& part) {
    std::vector<float> times = document.ReadFloats(accessor, TINYGLTF_TYPE_SCALAR, part);
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Equal neighbours fail too: times 0, 0.5, 0.5 are refused at the third key.
        if (times[i] < 0.0f || (i > 0 && !(times[i] > times[i - 1]))) {
            document.Fail(part, "key times of at least 0 that strictly increase");
        }
    }
    return times;
}

template <class T>
void FillTrack(KeyTrack<T>& track, std::vector<float> times, std::vector<T> values,
               KeyInterpolation interpolation) {
    track.times = std::move(times);
    track.values = std::move(values);
    track.interpolation = interpolation;
}

std::vector<glm::quat> ToRotations(const GltfDocument& document,
                                   const std::vector<glm::vec4>& values, const std::string& part) {
    std::vector<glm::quat> rotations;
    for (const glm::vec4& value : values) {
        // Uses the same tolerance as GltfNodes::Transform, so keys and rest rotations are accepted
        // alike. A key of (0, 0, 0, 0.8) is stored as the unit rotation with w = 1, and a zero key
        // is refused before the division.
        const float length = glm::length(value);
        if (!(length > 0.5f && length < 1.5f)) {
            document.Fail(part, "rotations of unit length");
        }
        // glTF writes x, y, z, w.
        rotations.emplace_back(value.w / length, value.x / length, value.y / length,
                               value.z / length);
    }
    return rotations;
}

// Reads one animation by going through its channels, each of which moves one property of one
// joint, and gathering those of the same joint into a single JointTrack. Properties without a
// channel keep an empty track.
AnimationClip ReadClip(const GltfDocument& document, const SkinJoints& skin, std::size_t index) {
    const tinygltf::Animation& animation = document.Model().animations[index];
    const std::string part = "animation " + std::to_string(index);
    AnimationClip clip;
    clip.name = animation.name;
    if (clip.name.empty()) {
        document.Fail(part, "a name (the clip's)");
    }
    // Joint and path pairs already seen. Without it, a second rotation channel for the same joint
    // would silently replace the keys of the first in FillTrack.
    std::set<std::pair<std::size_t, std::string>> moved;
    for (std::size_t c = 0; c < animation.channels.size(); ++c) {
        const tinygltf::AnimationChannel& channel = animation.channels[c];
        const std::string channelPart = part + " '" + clip.name + "' channel " + std::to_string(c);
        const std::size_t node = document.Index(channel.target_node, document.Model().nodes.size(),
                                                channelPart + " node");
        // The table has one entry per node, so the node index checked above is in range here.
        const int joint = skin.jointOfNode[node];
        if (joint == -1) {
            document.Fail(channelPart, "a channel that moves a joint of the skin");
        }
        const std::string& path = channel.target_path;
        // This also turns away glTF's remaining path, "weights", which drives morph targets rather
        // than joints.
        if (path != "translation" && path != "rotation" && path != "scale") {
            document.Fail(channelPart,
                          "a translation, rotation or scale channel, found '" + path + "'");
        }
        if (!moved.emplace(static_cast<std::size_t>(joint), path).second) {
            document.Fail(channelPart, "one channel per joint and path");
        }
        const tinygltf::AnimationSampler& sampler = animation.samplers[document.Index(
            channel.sampler, animation.samplers.size(), channelPart + " sampler")];
        // glTF's third mode, CUBICSPLINE, stores two tangents beside each value, which would break
        // the rule of one value per key that KeyTrack keeps.
        if (sampler.interpolation != "LINEAR" && sampler.interpolation != "STEP") {
            document.Fail(channelPart,
                          "LINEAR or STEP interpolation, found '" + sampler.interpolation + "'");
        }
        const KeyInterpolation interpolation =
            sampler.interpolation == "STEP" ? KeyInterpolation::Step : KeyInterpolation::Linear;
        std::vector<float> times = ReadTimes(document, sampler.input, channelPart + " times");
        // Counted now because `times` is moved into the track before the counts are compared.
        const std::size_t keyCount = times.size();
        // Times increase, so the last key is the channel's latest. Channels ending at 1.0 and 2.5
        // seconds give a duration of 2.5.
        clip.duration = std::max(clip.duration, times.back());
        const auto track = std::find_if(
            clip.tracks.begin(), clip.tracks.end(),
            [joint](const JointTrack& t) { return t.joint == static_cast<std::size_t>(joint); });
        // Adding a track may reallocate the vector, so this reference must not be kept beyond the
        // current channel.
        JointTrack& target = track != clip.tracks.end() ? *track : clip.tracks.emplace_back();
        target.joint = static_cast<std::size_t>(joint);
        const std::string valuesPart = channelPart + " values";
        std::size_t valueCount = 0;
        if (path == "rotation") {
            std::vector<glm::quat> rotations =
                ToRotations(document, document.ReadVec4(sampler.output, valuesPart), valuesPart);
            // Taken before the move below, which hands the rotations over to the track.
            valueCount = rotations.size();
            FillTrack(target.rotation, std::move(times), std::move(rotations), interpolation);
        } else {
            std::vector<glm::vec3> values = document.ReadVec3(sampler.output, valuesPart);
            valueCount = values.size();
            FillTrack(path == "translation" ? target.translation : target.scale, std::move(times),
                      std::move(values), interpolation);
        }
        // LINEAR and STEP both need one value per key, so 3 times with 2 values are refused.
        if (valueCount != keyCount) {
            document.Fail(valuesPart, std::to_string(keyCount) +
                                          " values (one per key time), found " +
                                          std::to_string(valueCount));
        }
    }
    return clip;
}

}  // namespace

// Works in two passes over the skin's joints: the first records which node is which joint, the
// second fills in the joints. A skin may list a child before its parent, so parents can be looked
// up only once the table is complete.
SkinJoints ReadSkeleton(const GltfDocument& document, const GltfNodes& nodes) {
    const tinygltf::Model& model = document.Model();
    SkinJoints result;
    // Filled before the early return, so that a model without a skin still has an entry of -1 for
    // each node.
    result.jointOfNode.assign(model.nodes.size(), -1);
    if (model.skins.size() > 1) {
        document.Fail("skins", "at most one skin, found " + std::to_string(model.skins.size()));
    }
    if (model.skins.empty()) {
        return result;
    }
    const tinygltf::Skin& skin = model.skins[0];
    if (skin.joints.empty() || skin.joints.size() > kMaxModelJoints) {
        document.Fail("skin 0", "from 1 to " + std::to_string(kMaxModelJoints) + " joints, found " +
                                    std::to_string(skin.joints.size()));
    }
    for (std::size_t joint = 0; joint < skin.joints.size(); ++joint) {
        const std::size_t node = document.Index(skin.joints[joint], model.nodes.size(),
                                                "skin 0 joint " + std::to_string(joint));
        // A node listed twice would overwrite its first joint index, leaving two joints for one
        // node.
        if (result.jointOfNode[node] != -1) {
            document.Fail("skin 0 joint " + std::to_string(joint),
                          "each node once among the joints");
        }
        result.jointOfNode[node] = static_cast<int>(joint);
    }
    const std::vector<glm::mat4> inverseBinds = ReadInverseBinds(document, skin);
    std::vector<Joint>& joints = result.skeleton.joints;
    for (std::size_t index = 0; index < skin.joints.size(); ++index) {
        // The first pass has already range-checked this index, so a plain cast is enough.
        const std::size_t node = static_cast<std::size_t>(skin.joints[index]);
        Joint& joint = joints.emplace_back();
        joint.name = model.nodes[node].name;
        const NodeTransform rest = nodes.Transform(node);
        joint.translation = rest.translation;
        joint.rotation = rest.rotation;
        joint.scale = rest.scale;
        joint.inverseBind = inverseBinds[index];
        const int parentNode = nodes.Parent(node);
        if (parentNode != -1) {
            // Stays -1 when the parent node is not a joint, which makes this joint a root of the
            // skeleton.
            joint.parent = result.jointOfNode[static_cast<std::size_t>(parentNode)];
        }
        // A chain of joint, plain node, joint is refused: the lower joint would become a root and
        // no longer follow the upper one when a clip moves it.
        if (joint.parent == -1 && parentNode != -1) {
            // A root below nodes that are not joints: none of those may be below a joint.
            for (int at = parentNode; at != -1; at = nodes.Parent(static_cast<std::size_t>(at))) {
                if (result.jointOfNode[static_cast<std::size_t>(at)] != -1) {
                    document.Fail("skin 0 joint " + std::to_string(index),
                                  "a joint whose parent is a joint or has no joint above it");
                }
            }
            // Takes the parent's placement, not the joint's own, because the joint's translation,
            // rotation and scale are applied on top of it. It can be a fixed matrix since the
            // nodes above are not joints and clips move joints only.
            joint.rootPlacement = nodes.WorldMatrix(static_cast<std::size_t>(parentNode));
        }
    }
    // Needs the parent of every joint, so it runs after the loop.
    result.skeleton.parentsFirst = ParentsFirst(joints);
    return result;
}

// A document without animations gives an empty list, with or without a skin. Clips keep the
// document's order.
std::vector<AnimationClip> ReadClips(const GltfDocument& document, const SkinJoints& skin) {
    const auto& animations = document.Model().animations;
    if (!animations.empty() && skin.skeleton.Empty()) {
        document.Fail("animations", "a skin whose joints the animations move");
    }
    std::vector<AnimationClip> clips;
    for (std::size_t index = 0; index < animations.size(); ++index) {
        AnimationClip clip = ReadClip(document, skin, index);
        // FindClip returns the first clip with a given name, so a second one of the same name
        // could never be found.
        if (std::any_of(clips.begin(), clips.end(),
                        [&clip](const AnimationClip& other) { return other.name == clip.name; })) {
            document.Fail("animation " + std::to_string(index),
                          "a name no other clip has, found '" + clip.name + "' twice");
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace platform
