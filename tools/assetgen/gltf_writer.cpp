/*
 * Turns one ModelData into the bytes of a .glb held in memory. GlbBytes runs the steps in a fixed
 * order: joint nodes and skin, then mesh and material, then the mesh's node, then the clips. The
 * steps hand their arrays to one shared BufferPacker, which appends them to buffer 0 and returns
 * the accessor index to store. Mesh 0, skin 0 and material 0 are written as constants, so they
 * hold only while a model has one mesh, one material and at most one skin.
 */
#include "gltf_writer.h"

#include <limits>
#include <sstream>
#include <stdexcept>

#include <tiny_gltf.h>

namespace assetgen {

namespace {

// Builds the one buffer of the file and the views and accessors into it.
class BufferPacker {
  public:
    // Creates buffer 0, which Add takes for granted, so the model must have no buffer yet and get
    // just one packer.
    explicit BufferPacker(tinygltf::Model& model) : _model(model) { _model.buffers.emplace_back(); }

    // An accessor over `count` elements of `type` (TINYGLTF_TYPE_*) made of `components`
    // of `componentType`, with the bounds given (position and key times need them).
    template <typename T>
    int Add(const std::vector<T>& components, int componentType, int type, std::size_t count,
            int target, std::vector<double> min = {}, std::vector<double> max = {}) {
        std::vector<unsigned char>& data = _model.buffers[0].data;
        // Pads so that the next view starts on a multiple of 4, as float components need. The
        // indices of a lone triangle take 6 bytes, so two zeros go in before any clip times.
        while (data.size() % 4 != 0) {
            data.push_back(0);
        }
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        // `components` is flat, so its size must be `count` times the components in `type`: 10
        // VEC3 normals are 30 floats, 120 bytes.
        view.byteLength = components.size() * sizeof(T);
        view.target = target;
        const auto* bytes = reinterpret_cast<const unsigned char*>(components.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        _model.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(_model.bufferViews.size() - 1);
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        accessor.minValues = std::move(min);
        accessor.maxValues = std::move(max);
        _model.accessors.push_back(accessor);
        return static_cast<int>(_model.accessors.size() - 1);
    }

  private:
    tinygltf::Model& _model;
};

constexpr int kVertexData = TINYGLTF_TARGET_ARRAY_BUFFER;
constexpr int kIndexData = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;
// For views that are neither vertex nor index buffers: inverse bind matrices, key times and key
// values.
constexpr int kOtherData = 0;

void AddPrimitive(const ModelData& source, BufferPacker& packer, tinygltf::Model& model) {
    const MeshData& mesh = source.mesh;
    std::vector<float> positions, normals, colors, weights;
    std::vector<std::uint16_t> joints;
    std::vector<double> min(3, std::numeric_limits<double>::max());
    // `lowest`, since `min` of a floating type is its smallest positive value, too high a start
    // for a mesh lying wholly below zero.
    std::vector<double> max(3, std::numeric_limits<double>::lowest());
    for (const Vertex& vertex : mesh.vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            positions.push_back(vertex.position[axis]);
            normals.push_back(vertex.normal[axis]);
            min[axis] = std::min<double>(min[axis], vertex.position[axis]);
            max[axis] = std::max<double>(max[axis], vertex.position[axis]);
        }
        for (int channel = 0; channel < 4; ++channel) {
            colors.push_back(vertex.color[channel]);
            weights.push_back(vertex.weights[channel]);
            joints.push_back(vertex.joints[channel]);
        }
    }
    const std::size_t count = mesh.vertices.size();
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = 0;
    primitive.attributes["POSITION"] = packer.Add(positions, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                  TINYGLTF_TYPE_VEC3, count, kVertexData, min, max);
    primitive.attributes["NORMAL"] =
        packer.Add(normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count, kVertexData);
    primitive.attributes["COLOR_0"] =
        packer.Add(colors, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, count, kVertexData);
    if (!source.skeleton.empty()) {
        primitive.attributes["JOINTS_0"] = packer.Add(
            joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, count, kVertexData);
        primitive.attributes["WEIGHTS_0"] = packer.Add(weights, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                       TINYGLTF_TYPE_VEC4, count, kVertexData);
    }
    // Must come before the narrowing below, where index 65536 would wrap to 0. Up to 65535
    // vertices pass, so the highest valid index is 65534, clear of 65535, which glTF keeps for
    // primitive restart.
    if (count > std::numeric_limits<std::uint16_t>::max()) {
        throw std::length_error(source.name + ": too many vertices for 16-bit indices");
    }
    const std::vector<std::uint16_t> indices(mesh.indices.begin(), mesh.indices.end());
    primitive.indices = packer.Add(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                   TINYGLTF_TYPE_SCALAR, indices.size(), kIndexData);

    tinygltf::Mesh gltfMesh;
    gltfMesh.name = source.name;
    gltfMesh.primitives.push_back(primitive);
    model.meshes.push_back(gltfMesh);

    tinygltf::Material material;
    material.name = source.name;
    // White leaves the vertex colours as they are, since glTF multiplies the two.
    material.pbrMetallicRoughness.baseColorFactor = {1.0, 1.0, 1.0, 1.0};
    // glTF reads a missing metallic factor as 1, so a non-metal has to say 0.
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 0.8;
    tinygltf::Value::Object extras;
    extras["role"] = tinygltf::Value(source.role);
    material.extras = tinygltf::Value(extras);
    model.materials.push_back(material);
}

// Joint nodes first (node i is joint i), then the mesh's node; returns the mesh node's index.
int AddSkin(const ModelData& source, BufferPacker& packer, tinygltf::Model& model) {
    tinygltf::Skin skin;
    std::vector<float> inverseBinds;
    std::vector<glm::vec3> bindPositions;
    for (std::size_t i = 0; i < source.skeleton.size(); ++i) {
        const Joint& joint = source.skeleton[i];
        tinygltf::Node node;
        node.name = joint.name;
        node.translation = {joint.translation.x, joint.translation.y, joint.translation.z};
        model.nodes.push_back(node);
        skin.joints.push_back(static_cast<int>(i));
        // Bind-pose joints have no rotation, so positions simply add up along the chain. A root at
        // (0, 1, 0) with a child (0, 0.5, 0) from it puts the child at (0, 1.5, 0), and the
        // child's inverse bind moves by -1.5 in y. A parent must come earlier in the skeleton, or
        // its entry does not exist yet.
        const glm::vec3 bind =
            joint.parent < 0 ? joint.translation : bindPositions[joint.parent] + joint.translation;
        bindPositions.push_back(bind);
        // The inverse of a plain move to the joint's place, column by column.
        const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -bind.x, -bind.y, -bind.z, 1};
        inverseBinds.insert(inverseBinds.end(), matrix, matrix + 16);
        if (joint.parent >= 0) {
            model.nodes[joint.parent].children.push_back(static_cast<int>(i));
        } else {
            model.scenes[0].nodes.push_back(static_cast<int>(i));
        }
    }
    skin.inverseBindMatrices = packer.Add(inverseBinds, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                          TINYGLTF_TYPE_MAT4, source.skeleton.size(), kOtherData);
    skin.skeleton = 0;
    skin.name = source.name;
    model.skins.push_back(skin);
    return static_cast<int>(source.skeleton.size());
}

void AddClip(const Clip& clip, BufferPacker& packer, tinygltf::Model& model) {
    tinygltf::Animation animation;
    animation.name = clip.name;
    // The clip's channels share this one time accessor. Times increase, so the first and last key
    // are its bounds. A clip needs at least one key, as `front` and `back` of an empty vector are
    // undefined.
    const int input =
        packer.Add(clip.times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR,
                   clip.times.size(), kOtherData, {clip.times.front()}, {clip.times.back()});
    const auto addChannel = [&](int joint, const std::vector<float>& values, int type,
                                const char* path) {
        tinygltf::AnimationSampler sampler;
        sampler.input = input;
        sampler.interpolation = "LINEAR";
        // Counts one value per key time, so a track's list must be as long as `clip.times`.
        sampler.output =
            packer.Add(values, TINYGLTF_COMPONENT_TYPE_FLOAT, type, clip.times.size(), kOtherData);
        animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(animation.samplers.size() - 1);
        // A joint's index serves as its node index because AddSkin puts the joint nodes first.
        channel.target_node = joint;
        channel.target_path = path;
        animation.channels.push_back(channel);
    };
    for (const JointTrack& track : clip.tracks) {
        if (!track.rotations.empty()) {
            std::vector<float> values;
            for (const glm::quat& q : track.rotations) {
                // glTF stores quaternions as x, y, z, w, while glm's constructor takes w first;
                // naming the members settles the order.
                values.insert(values.end(), {q.x, q.y, q.z, q.w});
            }
            addChannel(track.joint, values, TINYGLTF_TYPE_VEC4, "rotation");
        }
        // With no keys there is no channel, and the joint keeps the translation of its bind-pose
        // node.
        if (!track.translations.empty()) {
            std::vector<float> values;
            for (const glm::vec3& t : track.translations) {
                values.insert(values.end(), {t.x, t.y, t.z});
            }
            addChannel(track.joint, values, TINYGLTF_TYPE_VEC3, "translation");
        }
    }
    model.animations.push_back(animation);
}

}  // namespace

std::string GlbBytes(const ModelData& source) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "icefishing-assetgen";
    model.scenes.emplace_back();
    model.defaultScene = 0;
    BufferPacker packer(model);

    tinygltf::Node meshNode;
    meshNode.name = source.name;
    meshNode.mesh = 0;
    int meshNodeIndex = 0;
    if (!source.skeleton.empty()) {
        // The joints now hold nodes 0 to n-1. The returned n fits the mesh node only if that is
        // the next node pushed.
        meshNodeIndex = AddSkin(source, packer, model);
        meshNode.skin = 0;
    }
    AddPrimitive(source, packer, model);
    model.nodes.push_back(meshNode);
    model.scenes[0].nodes.push_back(meshNodeIndex);
    for (const Clip& clip : source.clips) {
        AddClip(clip, packer, model);
    }
    // Rounds the size up to a multiple of 4, as a GLB chunk needs: 10 becomes 12, and 12 stays 12.
    model.buffers[0].data.resize((model.buffers[0].data.size() + 3) / 4 * 4, 0);

    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model, out, false, true)) {
        throw std::runtime_error(source.name + ": tinygltf could not write the model");
    }
    return out.str();
}

}  // namespace assetgen
