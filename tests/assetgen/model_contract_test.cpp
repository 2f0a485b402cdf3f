// The committed models as the game's loader will see them (read by tinygltf): one mesh each,
// the contract's joints and clips, a bounded triangle count, a sensible size, and the angler's
// mittens on the pole while he fishes.
#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <nlohmann/json.hpp>

#include "content/content_files.h"
#include "pole_placement.h"
#include "scene/game_scene_parts.h"

namespace {

// ---- Reading a file ----
struct Box {
    // The corners start inside out, so the first point added replaces both of them. A box that no
    // point was added to keeps min above max.
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    glm::vec3 Size() const { return max - min; }
};

tinygltf::Model Load(const std::string& name) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string error;
    std::string warning;
    const std::string path = (platform::ContentRoot() / "assets" / name).string();
    EXPECT_TRUE(loader.LoadBinaryFromFile(&model, &error, &warning, path)) << path << ": " << error;
    // A warning from the loader fails the test as well, so a file that loads but is questionable
    // does not pass.
    EXPECT_EQ(warning, "") << path;
    return model;
}

// The floats of an accessor of float components, packed.
std::vector<float> Floats(const tinygltf::Model& model, int accessorIndex) {
    // The values are read as one contiguous run and the view's byteStride is not consulted, so
    // interleaved vertex data would come out wrong.
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    EXPECT_EQ(accessor.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    const auto* data = reinterpret_cast<const float*>(model.buffers[view.buffer].data.data() +
                                                      view.byteOffset + accessor.byteOffset);
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    // The accessor's count is in elements, not floats: 10 positions of 3 components give 30
    // floats.
    return std::vector<float>(data, data + accessor.count * components);
}

// Measures the vertices as they are stored for the first primitive. No node transform or joint
// pose is applied, so a skinned model is measured in its bind shape.
Box Bounds(const tinygltf::Model& model) {
    Box box;
    const std::vector<float> positions =
        Floats(model, model.meshes[0].primitives[0].attributes.at("POSITION"));
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
        const glm::vec3 p(positions[i], positions[i + 1], positions[i + 2]);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

std::size_t Triangles(const tinygltf::Model& model) {
    std::size_t count = 0;
    for (const tinygltf::Primitive& primitive : model.meshes[0].primitives) {
        // Each primitive has to be an indexed triangle list, where three indices make a triangle:
        // 1200 indices count as 400.
        count += model.accessors[primitive.indices].count / 3;
    }
    return count;
}

// The result points into `model`, so it is good only while that model lives. Null means that no
// clip has the name.
const tinygltf::Animation* FindClip(const tinygltf::Model& model, const std::string& name) {
    for (const tinygltf::Animation& animation : model.animations) {
        if (animation.name == name) {
            return &animation;
        }
    }
    return nullptr;
}

float ClipLength(const tinygltf::Model& model, const tinygltf::Animation& clip) {
    float length = 0.0f;
    for (const tinygltf::AnimationSampler& sampler : clip.samplers) {
        const std::vector<float> times = Floats(model, sampler.input);
        // Key times rise within a sampler, so the last one is its end, and the clip lasts as long
        // as its longest sampler: ends at 0.5 and 1.0 give 1.0.
        length = std::max(length, times.back());
    }
    return length;
}

// Whether every channel of `clip` ends where it starts (a quaternion and its negation alike).
bool EndsWhereItStarts(const tinygltf::Model& model, const tinygltf::Animation& clip) {
    for (const tinygltf::AnimationSampler& sampler : clip.samplers) {
        const std::vector<float> values = Floats(model, sampler.output);
        // Floats per key, taking one value per key: a rotation with 5 keys has 20 floats, so the
        // width is 4, and the last key starts 4 floats before the end.
        const std::size_t width = values.size() / model.accessors[sampler.input].count;
        float same = 0.0f;
        float opposite = 0.0f;
        for (std::size_t i = 0; i < width; ++i) {
            // `same` holds the largest difference between the first and last key, `opposite` the
            // largest sum. For (0, 0, 0, 1) and (0, 0, 0, -1) they are 2 and 0; the smaller is 0,
            // so the two count as one rotation.
            same = std::max(same, std::abs(values[i] - values[values.size() - width + i]));
            opposite = std::max(opposite, std::abs(values[i] + values[values.size() - width + i]));
        }
        if (std::min(same, opposite) > 1e-3f) {
            return false;
        }
    }
    return true;
}

// Each joint's place in the model at key `key` of `clip`, by name.
std::map<std::string, glm::vec3> JointPlaces(const tinygltf::Model& model,
                                             const tinygltf::Animation& clip, std::size_t key) {
    // Builds a local translation and rotation for each node, lets the clip's key replace them, and
    // then multiplies them up the parent chain. A node whose translation the clip does not move
    // keeps the one stored in the model.
    std::vector<glm::vec3> translations;
    std::vector<glm::quat> rotations;
    std::vector<int> parents(model.nodes.size(), -1);
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const tinygltf::Node& node = model.nodes[n];
        translations.push_back(
            node.translation.empty()
                ? glm::vec3(0.0f)
                : glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
        // This is the identity, since glm's constructor takes w first. The node's own stored
        // rotation is not read, so a joint is turned only by a rotation channel of the clip.
        rotations.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
        for (const int child : node.children) {
            // glTF lists children only, so the links are turned round here. A node that is
            // nobody's child keeps -1, which ends the climb to the root below.
            parents[child] = static_cast<int>(n);
        }
    }
    for (const tinygltf::AnimationChannel& channel : clip.channels) {
        // The same `key` indexes every channel, so each sampler of the clip must have more than
        // `key` keys.
        const std::vector<float> values = Floats(model, clip.samplers[channel.sampler].output);
        if (channel.target_path == "rotation") {
            const float* q = &values[key * 4];
            // glTF stores a quaternion as x, y, z, w and glm's constructor wants w first, hence
            // the order 3, 0, 1, 2. Key 2 starts at float 8.
            rotations[channel.target_node] = glm::quat(q[3], q[0], q[1], q[2]);
        } else if (channel.target_path == "translation") {
            translations[channel.target_node] = glm::make_vec3(&values[key * 3]);
        }
    }
    std::map<std::string, glm::vec3> places;
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        glm::mat4 world(1.0f);
        // Goes from the node up to its root, putting each parent's transform on the left, so a
        // point is moved by the joint itself first and by the root last. Reversing the product
        // would turn joints about the wrong centres.
        for (int at = static_cast<int>(n); at >= 0; at = parents[at]) {
            world = glm::translate(glm::mat4(1.0f), translations[at]) *
                    glm::mat4_cast(rotations[at]) * world;
        }
        // The fourth column is where the joint's own origin lands in model space.
        places[model.nodes[n].name] = glm::vec3(world[3]);
    }
    return places;
}

// ---- The contract ----
struct ClipExpectation {
    std::string name;
    float length;  // [Units: seconds] 0: any length
    bool looping;  // a looping clip ends in the pose it starts in
};

// One row of the contract. The file is looked up under the assets folder, the triangle limit is
// inclusive, and `checkSize` reports its failures through gtest instead of returning a result.
struct ModelExpectation {
    std::string file;
    std::size_t maxTriangles;
    std::vector<std::string> joints;  // in any order; empty for a rigid model
    std::vector<ClipExpectation> clips;
    std::function<void(const Box&)> checkSize;
};

// The mitten test below looks up the hand_ and forearm_ joints by these names, so renaming them
// means changing both places.
const std::vector<std::string> kAnglerJoints = {
    "root",        "hips",      "spine",  "chest",      "neck",        "head",      "shoulder_l",
    "upper_arm_l", "forearm_l", "hand_l", "shoulder_r", "upper_arm_r", "forearm_r", "hand_r",
    "thigh_l",     "shin_l",    "foot_l", "thigh_r",    "shin_r",      "foot_r"};

// The lowest vertex has to be at height 0, give or take 0.01, or the model would float or sink
// when placed on the ground. The limits are on the top vertex, which is then the height as well.
void StandsOnTheGround(const Box& box, float minHeight, float maxHeight) {
    EXPECT_NEAR(box.min.y, 0.0f, 0.01f);
    EXPECT_GE(box.max.y, minHeight);
    EXPECT_LE(box.max.y, maxHeight);
}

void LargestSideBetween(const Box& box, float low, float high) {
    const glm::vec3 size = box.Size();
    // Taking the largest of the three sides makes the check independent of which way the model
    // lies.
    const float largest = std::max({size.x, size.y, size.z});
    EXPECT_GE(largest, low);
    EXPECT_LE(largest, high);
}

// A model is held to the contract only if it has a row here. The numbers of fish, poles and baits
// are written into the loops, so a new one in the content needs its loop raised too; the content
// test below checks only that its file exists.
std::vector<ModelExpectation> Contract() {
    std::vector<ModelExpectation> models;
    models.push_back({"angler.glb",
                      4000,
                      kAnglerJoints,
                      {{"idle", 0.0f, true},
                       {"walk", 1.0f, true},
                       {"turn", 0.0f, true},
                       {"cast", 1.0f, false},
                       {"reel", 0.5f, true},
                       {"cheer", 1.0f, true}},
                      [](const Box& box) { StandsOnTheGround(box, 1.7f, 2.1f); }});
    for (int i = 0; i < 4; ++i) {
        models.push_back({"fish_" + std::to_string(i) + ".glb",
                          700,
                          {"body", "tail", "tail_tip"},
                          {{"swim", 1.0f, true}},
                          [](const Box& box) {
                              // A fish is one unit long along z, from 0.95 to 1.05, which lets a
                              // scale factor stand directly for its length.
                              EXPECT_NEAR(box.Size().z, 1.0f, 0.05f);
                              // The middle of the box has to be within 0.1 of the origin, so that
                              // a fish turns and scales about its centre.
                              EXPECT_LT(glm::length((box.min + box.max) * 0.5f), 0.1f);
                              EXPECT_LT(box.Size().x, box.Size().y);  // flattened across
                          }});
    }
    for (int i = 0; i < 3; ++i) {
        models.push_back({"pole_" + std::to_string(i) + ".glb", 400, {}, {}, [](const Box& box) {
                              // From the grip at the origin up to the tip where the line hangs.
                              EXPECT_NEAR(box.max.y, assetgen::kPoleTipOnPole.y, 0.05f);
                              EXPECT_NEAR(box.max.z, assetgen::kPoleTipOnPole.z, 0.05f);
                              EXPECT_LT(box.min.z, 0.0f);
                          }});
        models.push_back({"bait_" + std::to_string(i) + ".glb", 400, {}, {}, [](const Box& box) {
                              LargestSideBetween(box, 0.02f, 0.1f);
                          }});
    }
    models.push_back(
        {"hook.glb", 400, {}, {}, [](const Box& box) { LargestSideBetween(box, 0.02f, 0.08f); }});
    models.push_back({"bobber.glb", 400, {}, {}, [](const Box& box) {
                          EXPECT_NEAR(box.Size().x, 0.12f, 0.02f);
                      }});
    models.push_back(
        {"pine.glb", 400, {}, {}, [](const Box& box) { StandsOnTheGround(box, 3.0f, 6.0f); }});
    models.push_back({"hill.glb", 600, {}, {}, [](const Box& box) {
                          StandsOnTheGround(box, 2.5f, 3.5f);
                          EXPECT_NEAR(box.Size().x, 12.0f, 1.0f);
                      }});
    return models;
}

TEST(ModelContractTest, EveryModelHasItsJointsClipsBudgetAndSize) {
    const std::set<std::string> roles = {"opaque",  "ice",         "cutMask", "water",
                                         "outline", "transparent", "unlit"};
    for (const ModelExpectation& expected : Contract()) {
        SCOPED_TRACE(expected.file);
        const tinygltf::Model model = Load(expected.file);
        // This stops the test before the helpers below, which index meshes[0] without checking.
        ASSERT_EQ(model.meshes.size(), 1u);
        EXPECT_LE(Triangles(model), expected.maxTriangles);
        EXPECT_GT(Triangles(model), 0u);
        expected.checkSize(Bounds(model));
        for (const tinygltf::Material& material : model.materials) {
            // The role is asserted first because the next check reads it as a string.
            ASSERT_TRUE(material.extras.Has("role"));
            EXPECT_TRUE(roles.contains(material.extras.Get("role").Get<std::string>()));
        }

        // Names are gathered over all skins into a set, so order and repeats do not matter. A
        // rigid model has no skin, and its empty set matches the empty list in its row.
        std::set<std::string> joints;
        for (const tinygltf::Skin& skin : model.skins) {
            for (const int node : skin.joints) {
                joints.insert(model.nodes[node].name);
            }
        }
        EXPECT_EQ(joints, std::set<std::string>(expected.joints.begin(), expected.joints.end()));
        // Equal counts, together with finding each expected clip below, rule out an extra clip
        // that the contract does not name.
        EXPECT_EQ(model.animations.size(), expected.clips.size());
        for (const ClipExpectation& clip : expected.clips) {
            SCOPED_TRACE(clip.name);
            const tinygltf::Animation* animation = FindClip(model, clip.name);
            ASSERT_NE(animation, nullptr);
            // A length of 0 in the row skips this check, as for "idle" and "turn".
            if (clip.length > 0.0f) {
                EXPECT_NEAR(ClipLength(model, *animation), clip.length, 1e-4f);
            }
            // Nothing is asked of the end of a clip that does not loop: "cast" may finish in
            // another pose than it began.
            if (clip.looping) {
                EXPECT_TRUE(EndsWhereItStarts(model, *animation));
            }
        }
    }
}

// A species, pole or bait added to the content without its model fails here.
TEST(ModelContractTest, EverySpeciesPoleAndBaitOfTheContentHasAModel) {
    const std::filesystem::path root = platform::ContentRoot();
    // Counts the entries of a list in a content file. A file that cannot be parsed or a missing
    // list throws, which fails the test instead of counting as zero.
    const auto entries = [&](const std::string& file, const std::string& list) {
        std::ifstream in(root / file);
        return nlohmann::json::parse(in).at(list).size();
    };
    const auto expect = [&](const std::string& prefix, std::size_t count) {
        // Models are matched to entries by position: 4 species need fish_0.glb to fish_3.glb.
        // Removing an entry leaves its surplus model unnoticed here.
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i) + ".glb";
            EXPECT_TRUE(std::filesystem::is_regular_file(root / "assets" / name)) << name;
        }
    };
    expect("fish_", entries("fish.json", "species"));
    expect("pole_", entries("gear.json", "poles"));
    expect("bait_", entries("gear.json", "baits"));
}

TEST(ModelContractTest, SkinWeightsSumToOne) {
    for (const std::string file : {"angler.glb", "fish_0.glb"}) {
        SCOPED_TRACE(file);
        const tinygltf::Model model = Load(file);
        const std::vector<float> weights =
            Floats(model, model.meshes[0].primitives[0].attributes.at("WEIGHTS_0"));
        // Each vertex has four weights. In linear skinning they scale the joint transforms that
        // are added together, so a sum of 0.9 would shrink the vertex towards the origin.
        for (std::size_t i = 0; i + 3 < weights.size(); i += 4) {
            ASSERT_NEAR(weights[i] + weights[i + 1] + weights[i + 2] + weights[i + 3], 1.0f, 1e-5f)
                << "vertex " << i / 4;
        }
    }
}

// The poles are built, and the fishing poses reach, where the game scene puts the pole: moving it
// there without regenerating the assets fails here.
TEST(ModelContractTest, PolePlacementIsTheScenes) {
    EXPECT_EQ(assetgen::kPoleGripOnCharacter, kPoleOnCharacter);
    // The leading :: picks the scene's constant over the one of the same name in assetgen. Both
    // comparisons are exact, with no tolerance, so the values must be identical and not merely
    // close.
    EXPECT_EQ(assetgen::kPoleTipOnPole, ::kPoleTipOnPole);
}

// The hills ring the field and stand against the sky behind it: all snow, with no darker part
// (a rock) that would show as a speck of its own there.
TEST(ModelContractTest, HillsAreAllSnow) {
    const tinygltf::Model model = Load("hill.glb");
    const std::vector<float> colors =
        Floats(model, model.meshes[0].primitives[0].attributes.at("COLOR_0"));
    // Without this, a model with no colours would skip the loop and pass.
    ASSERT_FALSE(colors.empty());
    for (std::size_t i = 0; i + 3 < colors.size(); i += 4) {
        // Colours come as four floats per vertex, and the fourth is left out of the mean: 0.9, 0.9
        // and 0.6 give 0.8, which passes.
        const float brightness = (colors[i] + colors[i + 1] + colors[i + 2]) / 3.0f;
        ASSERT_GT(brightness, 0.7f) << "vertex " << i / 4;
    }
}

// How far `point` is from the pole's handle: the pole from its grip up to kHandleLength along
// it, in the character's space.
float FromTheHandle(glm::vec3 point) {
    constexpr float kHandleLength = 0.45f;  // [Units: metres]
    const glm::vec3 grip = assetgen::kPoleGripOnCharacter;
    const glm::vec3 along = assetgen::PoleDirection();
    // Projects the point onto the pole and clamps it to the handle, which needs `along` to be of
    // unit length for `t` to be in metres. A point 0.6 along and 0.05 to the side is measured from
    // the handle's end at 0.45, giving about 0.16; one below the grip is measured from the grip.
    const float t = std::clamp(glm::dot(point - grip, along), 0.0f, kHandleLength);
    return glm::distance(point, grip + along * t);
}

// Both mittens hold the pole through the reel and at the cast's end: the right one round the
// grip, the left one on the handle above it. A mitten's middle is a little past its wrist (the
// hand joint), along the forearm.
TEST(ModelContractTest, AnglersMittensHoldThePoleWhileFishing) {
    constexpr float kWristToMitten = 0.065f;  // [Units: metres]
    const tinygltf::Model model = Load("angler.glb");
    const glm::vec3 grip = assetgen::kPoleGripOnCharacter;
    struct Moment {
        std::string clip;
        bool lastKeyOnly;
    };
    // The reel is checked at every key, while the cast is checked only at its last one, as the
    // hands may be elsewhere earlier in the swing.
    for (const Moment& moment : {Moment{"reel", false}, Moment{"cast", true}}) {
        SCOPED_TRACE(moment.clip);
        const tinygltf::Animation* clip = FindClip(model, moment.clip);
        ASSERT_NE(clip, nullptr);
        // The first sampler's key count stands for the whole clip, so all its channels need the
        // same number of keys.
        const std::size_t keys = model.accessors[clip->samplers[0].input].count;
        // With 9 keys, the cast starts at key 8 and runs once, while the reel runs from 0 to 8.
        // Poses between keys are not sampled.
        for (std::size_t key = moment.lastKeyOnly ? keys - 1 : 0; key < keys; ++key) {
            const auto places = JointPlaces(model, *clip, key);
            auto mitten = [&](const std::string& end) {
                const glm::vec3 wrist = places.at("hand" + end);
                // Extends the line from forearm joint to hand joint past the wrist. With the wrist
                // at height 1.0 and the forearm joint straight above it at 1.25, the mitten's
                // middle is at 0.935.
                return wrist + glm::normalize(wrist - places.at("forearm" + end)) * kWristToMitten;
            };
            // Only the right wrist is tied to the grip point itself. The left mitten may be
            // anywhere along the handle, as long as it stays within 0.07 of it.
            EXPECT_LT(glm::distance(places.at("hand_r"), grip), 0.12f) << "key " << key;
            EXPECT_LT(FromTheHandle(mitten("_r")), 0.07f) << "right, key " << key;
            EXPECT_LT(FromTheHandle(mitten("_l")), 0.07f) << "left, key " << key;
        }
    }
}

}  // namespace
