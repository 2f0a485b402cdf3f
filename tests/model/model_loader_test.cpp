/*
 * Checks LoadModel on binary glTF bytes built in memory. The well-formed strip and the rigid
 * triangle show what a good model turns into. The malformed cases then start from the same strip:
 * each one spoils a fresh copy, WriteGlb turns it into bytes, and loading them has to throw a
 * ContentError that names the file and what was expected. The last test feeds bytes that are not a
 * complete binary glTF file. The table's numbers depend on the strip's layout, so a change to
 * SkinnedStrip can break them.
 */
#include "model/model_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "content/content_files.h"
#include "support/test_model.h"

using platform::ContentError;
using platform::LoadModel;
using test_model::AddFloats;
using test_model::SkinnedStrip;
using test_model::WriteGlb;

namespace {

// A label for the messages; the bytes themselves are passed in beside it.
constexpr const char* kFile = "content/assets/strip.glb";

// The third argument of LoadModel is the folder that ends up in front of the texture's name,
// giving assets/strip.png below.
TEST(ModelLoaderTest, ReadsTheSkinnedStripWithItsMaterialSkeletonAndClips) {
    const platform::ModelAsset model = LoadModel(WriteGlb(SkinnedStrip()), kFile, "assets");

    const platform::Mesh& mesh = *model.mesh;
    EXPECT_EQ(mesh.name, "strip");
    ASSERT_EQ(mesh.vertices.size(), 8u);  // two quads merged
    // Two quads of two triangles with three corners each: 2 x 2 x 3 = 12. Index 6 is therefore the
    // first of the second quad, moved up by the 4 vertices of the first.
    EXPECT_EQ(mesh.indices.size(), 12u);
    EXPECT_EQ(mesh.indices[6], 4u);  // the second quad's indexes follow its vertices
    EXPECT_EQ(mesh.normals.size(), 8u);
    EXPECT_EQ(mesh.uvs.size(), 8u);
    // Vertex colours times each primitive's base colour.
    ASSERT_EQ(mesh.colors.size(), 8u);
    EXPECT_EQ(mesh.colors[1], glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(mesh.colors[4], glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
    ASSERT_EQ(mesh.joints.size(), 8u);
    EXPECT_EQ(mesh.joints[0], glm::u16vec4(1, 0, 0, 0));
    EXPECT_EQ(mesh.joints[4], glm::u16vec4(2, 0, 0, 0));
    EXPECT_EQ(mesh.weights[0], glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));  // normalised

    EXPECT_EQ(model.material->role, platform::RenderRole::Unlit);
    EXPECT_EQ(model.material->texture, "assets/strip.png");
    // White, because the base colours are already multiplied into the vertex colours; keeping one
    // here too would apply it twice.
    EXPECT_EQ(model.material->color, glm::vec4(1.0f));

    const platform::Skeleton& skeleton = model.skeleton;
    ASSERT_EQ(skeleton.joints.size(), 3u);
    EXPECT_EQ(skeleton.joints[1].name, "mid");
    EXPECT_EQ(skeleton.joints[0].parent, -1);
    EXPECT_EQ(skeleton.joints[2].parent, 1);
    EXPECT_EQ(skeleton.joints[2].translation, glm::vec3(0.0f, 1.0f, 0.0f));
    // Column 3 of a glm matrix holds the translation. The tip is bound at a height of 2, which its
    // inverse bind undoes with -2.
    EXPECT_EQ(skeleton.joints[2].inverseBind[3], glm::vec4(0.0f, -2.0f, 0.0f, 1.0f));
    EXPECT_EQ(skeleton.Find("tip"), 2);

    ASSERT_EQ(model.clips.size(), 2u);
    const platform::AnimationClip* bend = model.FindClip("bend");
    ASSERT_NE(bend, nullptr);
    EXPECT_FLOAT_EQ(bend->duration, 2.0f);
    ASSERT_EQ(bend->tracks.size(), 1u);
    // A track names its joint by the index in the skeleton, here 1 for mid.
    EXPECT_EQ(bend->tracks[0].joint, 1u);
    EXPECT_EQ(bend->tracks[0].rotation.values.size(), 3u);
    EXPECT_EQ(model.FindClip("snap")->tracks[0].rotation.interpolation,
              platform::KeyInterpolation::Step);
}

// With no skeleton to move the mesh, the node's placement has to be in the vertices themselves.
// Normals and colours come out one per vertex even so, the colours white.
TEST(ModelLoaderTest, PlacesARigidMeshByItsNodeAndComputesMissingNormals) {
    const platform::ModelAsset model = LoadModel(WriteGlb(test_model::RigidTriangle(2.0)), kFile);
    ASSERT_EQ(model.mesh->vertices.size(), 3u);
    EXPECT_EQ(model.mesh->vertices[1], glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(model.mesh->normals.size(), 3u);
    EXPECT_EQ(model.mesh->colors, std::vector<glm::vec4>(3, glm::vec4(1.0f)));
    EXPECT_TRUE(model.mesh->joints.empty());
    EXPECT_TRUE(model.skeleton.Empty());
    EXPECT_EQ(model.material->role, platform::RenderRole::Opaque);
    EXPECT_TRUE(model.material->texture.empty());
}

// ---- Malformed models ----

struct MalformedCase {
    // Also becomes the test's name once other characters are replaced, so it has to stay different
    // from the rest.
    const char* name;
    // Edits the model before it is written to bytes, so the fault travels through the real
    // parsing.
    std::function<void(tinygltf::Model&)> spoil;
    const char* message;  // a part of the expected message
};

tinygltf::Primitive& FirstPrimitive(tinygltf::Model& model) {
    return model.meshes[0].primitives[0];
}

// A case should change as little as it can, so that the check it is meant for is the one that
// fires. The numbers follow from the strip: 4 vertices in the first primitive, 3 joints and 2
// clips.
const MalformedCase kMalformedCases[] = {
    {"position accessor out of range",
     [](tinygltf::Model& m) { FirstPrimitive(m).attributes["POSITION"] = 99; },
     "mesh 0 primitive 0 POSITION accessor: expected an index from 0 to"},
    {"positions of the wrong component type",
     [](tinygltf::Model& m) {
         // The attribute map holds accessor indexes. Changing the accessor's description leaves
         // the float bytes behind it as they were.
         m.accessors[static_cast<std::size_t>(FirstPrimitive(m).attributes["POSITION"])]
             .componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
     },
     "expected FLOAT VEC3, found UNSIGNED_SHORT VEC3"},
    {"positions of the wrong type",
     [](tinygltf::Model& m) {
         m.accessors[static_cast<std::size_t>(FirstPrimitive(m).attributes["POSITION"])].type =
             TINYGLTF_TYPE_VEC2;
     },
     "expected FLOAT VEC3, found FLOAT VEC2"},
    {"accessor reaching past its buffer view",
     [](tinygltf::Model& m) {
         // Five positions of 12 bytes need 60, but the view holds 4 x 12 = 48.
         m.accessors[static_cast<std::size_t>(FirstPrimitive(m).attributes["POSITION"])].count = 5;
     },
     "expected 5 elements inside its buffer view of 48 bytes"},
    {"accessor offset past its buffer view",
     [](tinygltf::Model& m) {
         // Byte 40 is still inside the view of 48, but 4 positions of 12 bytes starting there
         // would end at 88.
         m.accessors[static_cast<std::size_t>(FirstPrimitive(m).attributes["POSITION"])]
             .byteOffset = 40;
     },
     "elements inside its buffer view"},
    {"buffer view reaching past its buffer",
     [](tinygltf::Model& m) { m.bufferViews[0].byteLength = 1u << 30; },
     "expected a buffer view inside its buffer"},
    {"byte stride shorter than an element",
     [](tinygltf::Model& m) { m.bufferViews[0].byteStride = 8; },
     "expected a byte stride of at least 12 bytes"},
    {"normals fewer than the vertices",
     [](tinygltf::Model& m) {
         FirstPrimitive(m).attributes["NORMAL"] = AddFloats(m, {0, 0, 1}, TINYGLTF_TYPE_VEC3);
     },
     "NORMAL: expected 4 elements (one per vertex), found 1"},
    {"position that is not finite",
     [](tinygltf::Model& m) {
         // Three numbers make a position, so the NaN, seventh in the list, belongs to element 2,
         // counted from 0.
         FirstPrimitive(m).attributes["POSITION"] = AddFloats(
             m, {0, 0, 0, 1, 0, 0, std::numeric_limits<float>::quiet_NaN(), 1, 0, 0, 1, 0},
             TINYGLTF_TYPE_VEC3);
     },
     "element 2: expected finite numbers"},
    {"vertex index past the vertices",
     [](tinygltf::Model& m) {
         // With 4 vertices the highest index is 3. Three indexes still make a whole triangle, so
         // the range is all that is wrong.
         FirstPrimitive(m).indices =
             test_model::AddAccessor(m, test_model::Bytes(std::vector<std::uint32_t>{0, 1, 4}),
                                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, 3);
     },
     "indices: expected vertex indexes below 4, found 4"},
    {"indexes that are no whole triangles",
     [](tinygltf::Model& m) {
         // Here the indexes are all in range, and just their number does not divide by 3.
         FirstPrimitive(m).indices =
             test_model::AddAccessor(m, test_model::Bytes(std::vector<std::uint32_t>{0, 1, 2, 3}),
                                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, 4);
     },
     "expected a multiple of 3 (whole triangles), found 4"},
    {"lines instead of triangles", [](tinygltf::Model& m) { FirstPrimitive(m).mode = 1; },
     "expected triangles (mode 4), found mode 1"},
    {"no positions", [](tinygltf::Model& m) { FirstPrimitive(m).attributes.erase("POSITION"); },
     "mesh 0 primitive 0: expected a POSITION attribute"},
    {"joint index past the skeleton",
     [](tinygltf::Model& m) {
         // 16 bytes are 4 vertices with 4 joint indexes each. The strip has joints 0 to 2, so 3 is
         // the first index past them.
         const std::vector<std::uint8_t> joints(16, 3);
         FirstPrimitive(m).attributes["JOINTS_0"] = test_model::AddAccessor(
             m, joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 4);
     },
     "JOINTS_0 element 0: expected joint indexes below 3, found 3"},
    {"weights summing to 0",
     [](tinygltf::Model& m) {
         // Weights are normalised on loading, and a sum of 0 would leave nothing to divide by.
         FirstPrimitive(m).attributes["WEIGHTS_0"] =
             AddFloats(m, std::vector<float>(16, 0.0f), TINYGLTF_TYPE_VEC4);
     },
     "WEIGHTS_0 element 0: expected weights of at least 0 with a sum above 0"},
    {"skinned mesh without weights",
     [](tinygltf::Model& m) { FirstPrimitive(m).attributes.erase("WEIGHTS_0"); },
     "expected JOINTS_0 and WEIGHTS_0 on every primitive of a skinned mesh"},
    {"two meshes", [](tinygltf::Model& m) { m.meshes.push_back(m.meshes[0]); },
     "meshes: expected one mesh, found 2"},
    {"two skins", [](tinygltf::Model& m) { m.skins.push_back(m.skins[0]); },
     "skins: expected at most one skin, found 2"},
    {"too many joints",
     [](tinygltf::Model& m) {
         // One matrix for each of the 65 joints, so that the number of inverse binds is not wrong
         // as well.
         std::vector<float> identities;
         for (int i = 0; i < 65; ++i) {
             for (int c = 0; c < 16; ++c) {
                 // In 16 numbers laid out as 4 x 4, positions 0, 5, 10 and 15 are the diagonal.
                 identities.push_back(c % 5 == 0 ? 1.0f : 0.0f);
             }
         }
         m.skins[0].inverseBindMatrices = AddFloats(m, identities, TINYGLTF_TYPE_MAT4);
         // The strip's 3 joints and 62 more make 65, one past the limit of 64. Each needs a node
         // of its own, since a node may be listed just once.
         for (int i = 0; i < 62; ++i) {
             tinygltf::Node node;
             node.name = "extra";
             m.nodes.push_back(node);
             m.skins[0].joints.push_back(static_cast<int>(m.nodes.size() - 1));
         }
     },
     "skin 0: expected from 1 to 64 joints, found 65"},
    {"inverse binds fewer than the joints",
     [](tinygltf::Model& m) {
         // A single identity matrix, valid in itself, for a skin of 3 joints.
         m.skins[0].inverseBindMatrices =
             AddFloats(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, TINYGLTF_TYPE_MAT4);
     },
     "skin 0 inverse binds: expected 3 matrices (one per joint), found 1"},
    {"joint listed twice", [](tinygltf::Model& m) { m.skins[0].joints[2] = 1; },
     "skin 0 joint 2: expected each node once among the joints"},
    {"node that is its own parent's parent", [](tinygltf::Model& m) { m.nodes[3].children = {1}; },
     "expected a node tree without cycles"},
    {"joint with a rotation of zero length",
     [](tinygltf::Model& m) {
         // A quaternion of zeros is not a rotation and cannot be scaled to length 1.
         m.nodes[2].rotation = {0, 0, 0, 0};
     },
     "node 2 'mid': expected a rotation of unit length"},
    {"cubic spline keys",
     [](tinygltf::Model& m) { m.animations[0].samplers[0].interpolation = "CUBICSPLINE"; },
     "expected LINEAR or STEP interpolation, found 'CUBICSPLINE'"},
    {"key times that go back",
     [](tinygltf::Model& m) {
         // Still three times for three values, so the order is what is wrong.
         m.animations[0].samplers[0].input = AddFloats(m, {0, 2, 1}, TINYGLTF_TYPE_SCALAR);
     },
     "times: expected key times of at least 0 that strictly increase"},
    {"fewer values than key times",
     [](tinygltf::Model& m) {
         // The times are in order, but the fourth has no value to go with it.
         m.animations[0].samplers[0].input = AddFloats(m, {0, 1, 2, 3}, TINYGLTF_TYPE_SCALAR);
     },
     "values: expected 4 values (one per key time), found 3"},
    {"channel moving a node that is no joint",
     [](tinygltf::Model& m) { m.animations[0].channels[0].target_node = 0; },
     "channel 0: expected a channel that moves a joint of the skin"},
    {"channel sampler out of range",
     [](tinygltf::Model& m) { m.animations[0].channels[0].sampler = 5; },
     "channel 0 sampler: expected an index from 0 to 1"},
    {"clip without a name", [](tinygltf::Model& m) { m.animations[0].name.clear(); },
     "animation 0: expected a name"},
    {"two clips of one name", [](tinygltf::Model& m) { m.animations[1].name = "bend"; },
     "animation 1: expected a name no other clip has, found 'bend' twice"},
    {"unknown role",
     [](tinygltf::Model& m) {
         tinygltf::Value::Object extras;
         extras["role"] = tinygltf::Value(std::string("shiny"));
         m.materials[0].extras = tinygltf::Value(extras);
     },
     "material 0: expected an extras.role of opaque, ice, cutMask"},
    {"primitives of different roles",
     [](tinygltf::Model& m) { m.materials[1].extras = tinygltf::Value(); },
     "expected every primitive's material with the same role and texture"},
    {"embedded texture", [](tinygltf::Model& m) { m.images[0].uri = "data:image/png;base64,AAAA"; },
     "an embedded image (textures are PNG files next to the model)"},
    {"texture named by an absolute path",
     [](tinygltf::Model& m) { m.images[0].uri = "/etc/x.png"; },
     "texture 0: expected a plain relative file name as its uri, found '/etc/x.png'"},
    {"base colour out of range",
     [](tinygltf::Model& m) {
         // Red is 2, above the limit of 1; the other numbers are in range.
         m.materials[0].pbrMetallicRoughness.baseColorFactor = {2, 0, 0, 1};
     },
     "material 0: expected a base colour of 4 numbers from 0 to 1"},
};

// Empty: it ties the test below to its parameter type.
class MalformedModelTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedModelTest, ThrowsAContentErrorNamingTheFileAndWhatWasExpected) {
    // Built anew for each case, so one case's damage does not reach the next.
    tinygltf::Model model = SkinnedStrip();
    GetParam().spoil(model);
    try {
        LoadModel(WriteGlb(model), kFile, "assets");
        // Reached when the load went through. FAIL records the failure and leaves the test.
        FAIL() << "no error for " << GetParam().name;
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith(std::string(kFile) + ": "));
        // A case holds part of the message, so the text around it may change without touching the
        // table.
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedModelTest, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // "two meshes" becomes two_meshes. Names that differ just in a
                             // replaced character would collide.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // isalnum is undefined for a negative char, hence the cast.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The first two inputs do not start with glTF. The two cut ones do, so they get past that check
// and fail in the parsing. The first 24 bytes hold the 12-byte file header, the 8-byte chunk
// header and 4 bytes of the JSON.
TEST(ModelLoaderTest, RefusesBytesThatAreNoBinaryGltf) {
    const std::string glb = WriteGlb(SkinnedStrip());
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"", "expected a binary glTF file (.glb) starting 'glTF'"},
        {"{\"asset\": {\"version\": \"2.0\"}}", "expected a binary glTF file (.glb)"},
        {glb.substr(0, 24), "expected a binary glTF 2.0 file: "},
        {glb.substr(0, glb.size() / 2), "expected a binary glTF 2.0 file: "},
    };
    for (const auto& c : cases) {
        // EXPECT_THROW checks the type alone, so the inner try looks at the message first.
        EXPECT_THROW(
            try { LoadModel(c.bytes, kFile); } catch (const ContentError& error) {
                EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
                // Passes the error on to EXPECT_THROW, which would otherwise see no exception and
                // fail.
                throw;
            },
            ContentError);
    }
}

}  // namespace
