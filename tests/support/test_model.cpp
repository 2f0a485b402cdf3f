/*
 * Builds tinygltf models in memory and serialises them as GLB bytes. Vertex data, indices,
 * animation keys and inverse binds all go through AddAccessor, which appends to the one shared
 * buffer and returns an index for the caller to store. SkinnedStrip puts nodes, materials, quads,
 * skin and clips together in an order that lets the hard-coded indices match; RigidTriangle is the
 * minimal counterpart.
 */
#include "support/test_model.h"

#include <sstream>

namespace test_model {

// `count` is the number of elements, not bytes or components, and is stored unchecked, so the
// caller must make it agree with `bytes`, `componentType` and `type`.
int AddAccessor(tinygltf::Model& model, const std::vector<std::uint8_t>& bytes, int componentType,
                int type, std::size_t count) {
    if (model.buffers.empty()) {
        model.buffers.emplace_back();
    }
    std::vector<unsigned char>& data = model.buffers[0].data;
    // glTF wants accessor data aligned to its component size, and 4 covers floats and shorts
    // alike. With 6 bytes present, two zeros are added and the new view starts at offset 8, which
    // is why the offset is read only after this loop.
    while (data.size() % 4 != 0) {
        data.push_back(0);
    }
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = bytes.size();
    data.insert(data.end(), bytes.begin(), bytes.end());
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size() - 1);
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size() - 1);
}

int AddFloats(tinygltf::Model& model, const std::vector<float>& values, int type) {
    // tinygltf's VEC2 to VEC4 constants equal their component counts, so the cast serves for
    // vectors; the scalar and MAT4 constants do not, hence their own cases. Twelve floats as VEC3
    // give a count of 4.
    const std::size_t components = type == TINYGLTF_TYPE_SCALAR ? 1
                                   : type == TINYGLTF_TYPE_MAT4 ? 16
                                                                : static_cast<std::size_t>(type);
    return AddAccessor(model, Bytes(values), TINYGLTF_COMPONENT_TYPE_FLOAT, type,
                       values.size() / components);
}

namespace {

tinygltf::Node JointNode(const char* name, double height) {
    tinygltf::Node node;
    node.name = name;
    // Relative to the parent node: "mid" and "tip" both get 1.0, yet stand at heights 1 and 2
    // because they are chained.
    node.translation = {0.0, height, 0.0};
    return node;
}

// Adds a primitive: a quad from height `y0` to `y1`, all its vertices on `joint`.
void AddQuad(tinygltf::Model& model, float y0, float y1, std::uint16_t joint, int material) {
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = material;
    primitive.attributes["POSITION"] = AddFloats(
        model, {-0.1f, y0, 0, 0.1f, y0, 0, 0.1f, y1, 0, -0.1f, y1, 0}, TINYGLTF_TYPE_VEC3);
    primitive.attributes["NORMAL"] =
        AddFloats(model, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
    primitive.attributes["TEXCOORD_0"] =
        AddFloats(model, {0, 0, 1, 0, 1, 1, 0, 1}, TINYGLTF_TYPE_VEC2);
    primitive.attributes["COLOR_0"] = AddFloats(
        model, {1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1}, TINYGLTF_TYPE_VEC4);
    // These values index the skin's joint list, not the model's nodes: with joints {1, 2, 3},
    // joint 1 means node 2, "mid". Each vertex has four slots, of which only the first carries
    // weight.
    const std::vector<std::uint16_t> joints{joint, 0, 0, 0, joint, 0, 0, 0,
                                            joint, 0, 0, 0, joint, 0, 0, 0};
    primitive.attributes["JOINTS_0"] = AddAccessor(
        model, Bytes(joints), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, 4);
    // Weights that do not sum to 1: the loader normalises them.
    primitive.attributes["WEIGHTS_0"] =
        AddFloats(model, {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
    // Two triangles sharing the diagonal 0-2, both counter-clockwise seen from +z, in agreement
    // with the normals.
    const std::vector<std::uint16_t> indices{0, 1, 2, 0, 2, 3};
    primitive.indices = AddAccessor(model, Bytes(indices), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                    TINYGLTF_TYPE_SCALAR, 6);
    // Needs meshes[0] to exist already; both quads become primitives of that one mesh.
    model.meshes[0].primitives.push_back(primitive);
}

// Adds a clip moving "mid" (node 2) with one rotation sampler.
void AddBendClip(tinygltf::Model& model, const char* name, const char* interpolation,
                 const std::vector<float>& times, const std::vector<float>& rotations) {
    tinygltf::Animation animation;
    animation.name = name;
    tinygltf::AnimationSampler sampler;
    // Each time needs four floats (x, y, z, w) in `rotations`: "bend" has 3 times and 12 floats.
    sampler.input = AddFloats(model, times, TINYGLTF_TYPE_SCALAR);
    sampler.output = AddFloats(model, rotations, TINYGLTF_TYPE_VEC4);
    sampler.interpolation = interpolation;
    animation.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    // Sampler indices are local to the animation, so 0 is right for every clip, whatever was added
    // before.
    channel.sampler = 0;
    channel.target_node = 2;
    channel.target_path = "rotation";
    animation.channels.push_back(channel);
    model.animations.push_back(animation);
}

}  // namespace

tinygltf::Model SkinnedStrip() {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.meshes.emplace_back();
    // Node 0 shows the mesh; nodes 1 to 3 are the joints root, mid and tip.
    tinygltf::Node meshNode;
    meshNode.mesh = 0;
    meshNode.skin = 0;
    model.nodes.push_back(meshNode);
    model.nodes.push_back(JointNode("root", 0.0));
    model.nodes.push_back(JointNode("mid", 1.0));
    model.nodes.push_back(JointNode("tip", 1.0));
    model.nodes[1].children = {2};
    model.nodes[2].children = {3};
    model.scenes.emplace_back();
    model.scenes[0].nodes = {0, 1};
    model.defaultScene = 0;

    // The two materials share name, texture and role and differ only in the red factor; the lower
    // quad uses the first, the upper quad the second.
    for (const double red : {1.0, 0.5}) {
        tinygltf::Material material;
        material.name = "strip";
        material.pbrMetallicRoughness.baseColorFactor = {red, 1.0, 1.0, 1.0};
        material.pbrMetallicRoughness.baseColorTexture.index = 0;
        tinygltf::Value::Object extras;
        extras["role"] = tinygltf::Value(std::string("unlit"));
        material.extras = tinygltf::Value(extras);
        model.materials.push_back(material);
    }
    tinygltf::Image image;
    image.uri = "strip.png";
    model.images.push_back(image);
    tinygltf::Texture texture;
    texture.source = 0;
    model.textures.push_back(texture);

    AddQuad(model, 0.0f, 1.0f, 1, 0);
    AddQuad(model, 1.0f, 2.0f, 2, 1);

    tinygltf::Skin skin;
    skin.joints = {1, 2, 3};
    // Inverse binds: the joints stand at heights 0, 1 and 2.
    std::vector<float> inverseBinds;
    for (const float height : {0.0f, 1.0f, 2.0f}) {
        // glTF matrices are column-major, so the translation sits in elements 12 to 14. For the
        // tip at height 2, element 13 is -2, which brings a vertex at the joint back to the
        // origin.
        const std::vector<float> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -height, 0, 1};
        inverseBinds.insert(inverseBinds.end(), matrix.begin(), matrix.end());
    }
    skin.inverseBindMatrices = AddFloats(model, inverseBinds, TINYGLTF_TYPE_MAT4);
    model.skins.push_back(skin);

    const float s = 0.70710678f;  // sin and cos of 45 degrees: a 90-degree turn about z
    AddBendClip(model, "bend", "LINEAR", {0, 1, 2}, {0, 0, 0, 1, 0, 0, s, s, 0, 0, 0, 1});
    AddBendClip(model, "snap", "STEP", {0, 1}, {0, 0, 0, 1, 0, 0, s, s});
    // Rounds the buffer up to a multiple of 4, as a GLB binary chunk requires: 13 bytes become 16,
    // and 16 stay 16.
    model.buffers[0].data.resize((model.buffers[0].data.size() + 3) / 4 * 4);
    return model;
}

tinygltf::Model RigidTriangle(double offsetX) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.meshes.emplace_back();
    tinygltf::Node node;
    node.mesh = 0;
    node.translation = {offsetX, 0.0, 0.0};
    model.nodes.push_back(node);
    model.scenes.emplace_back();
    model.scenes[0].nodes = {0};
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    // Without indices the three vertices form the triangle in the order given.
    primitive.attributes["POSITION"] =
        AddFloats(model, {0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    model.meshes[0].primitives.push_back(primitive);
    return model;
}

std::string WriteGlb(const tinygltf::Model& model) {
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(nullptr, nullptr);  // images stay files named by their uri
    std::ostringstream stream;
    // The last two arguments turn pretty-printing off and the binary container on.
    writer.WriteGltfSceneToStream(&model, stream, false, true);
    return stream.str();
}

}  // namespace test_model
