// Fish: a plump, laterally flattened body with a forked tail, fins and big eyes, in near-white
// and light greys that the species' tint colours; the tail is skinned to `tail` and `tail_tip`.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "mesh_builder.h"
#include "models.h"
#include "skeleton_kit.h"
#include "stable_math.h"

namespace assetgen {

namespace {

// How one species' fish differs from the others. [Units: the fish's length, 1]
struct FishShape {
    const char* name;
    float height;        // half the body's height at its deepest
    float width;         // half the body's width against its height
    float deepest;       // where along z the body is deepest
    float dorsalHeight;  // how tall the fin on the back stands
    float dorsalStart;   // z of the dorsal fin's front
    float dorsalLength;
    float backShade;  // how much darker the back is than the belly
};

constexpr FishShape kShapes[kSpeciesCount] = {
    {"fish_0", 0.17f, 0.62f, 0.06f, 0.11f, 0.12f, 0.22f, 0.3f},  // char: plump
    {"fish_1", 0.2f, 0.56f, 0.1f, 0.15f, 0.24f, 0.36f, 0.32f},   // perch: deep, tall fin
    {"fish_2", 0.12f, 0.7f, 0.0f, 0.09f, -0.06f, 0.16f, 0.3f},   // pike: long, fin far back
    {"fish_3", 0.155f, 0.6f, 0.05f, 0.2f, 0.2f, 0.38f, 0.26f},   // grayling: sail fin
};

const glm::vec4 kPupil{0.05f, 0.05f, 0.07f, 1.0f};
const glm::vec4 kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kFin{0.86f, 0.86f, 0.88f, 1.0f};
const glm::vec4 kMouth{0.35f, 0.3f, 0.32f, 1.0f};

// Places a flat part drawn in the local xy plane: local x along the fish (+z), y up, and its
// thickness across the fish.
glm::mat4 SideView(glm::vec3 at) {
    glm::mat4 m(0.0f);
    m[0] = glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    m[1] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    m[2] = glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f);
    m[3] = glm::vec4(at, 1.0f);
    return m;
}

// The body's radius (of its height) at `z`, 0 at the nose and the tail's root.
float BodyRadius(const FishShape& shape, float z) {
    const float nose = 0.5f;
    const float root = -0.3f;
    if (z >= nose || z <= root) {
        return 0.0f;
    }
    // A rounded head and a long taper to a slender root of the tail.
    const float front = (nose - z) / (nose - shape.deepest);
    const float back = (z - root) / (shape.deepest - root);
    const float t = z > shape.deepest ? std::sqrt(1.0f - (1.0f - front) * (1.0f - front))
                                      : 0.22f + 0.78f * SmoothStep(0.0f, 1.0f, back);
    return shape.height * t;
}

void AddBody(MeshBuilder& b, const FishShape& shape) {
    // A white belly shading to a darker back.
    b.SetColorRule([&shape](glm::vec3 p, glm::vec3) {
        const float grey = 1.0f - shape.backShade * SmoothStep(-0.06f, 0.1f, p.y);
        return glm::vec4(grey, grey, grey, 1.0f);
    });
    std::vector<glm::vec2> profile;
    for (const float z :
         {-0.3f, -0.27f, -0.2f, -0.1f, 0.0f, 0.1f, 0.2f, 0.3f, 0.38f, 0.44f, 0.48f, 0.5f}) {
        profile.emplace_back(BodyRadius(shape, z), z);
    }
    profile.front().x = 0.035f;
    profile.insert(profile.begin(), glm::vec2(0.0f, -0.31f));
    // Lathed about y, laid along z and flattened across.
    glm::mat4 placement(0.0f);
    placement[0] = glm::vec4(shape.width, 0.0f, 0.0f, 0.0f);
    placement[1] = glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    placement[2] = glm::vec4(0.0f, -1.0f, 0.0f, 0.0f);
    placement[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    b.SetPlacement(placement);
    b.Lathe(profile, 12);
    b.ResetPlacement();
}

void AddFins(MeshBuilder& b, const FishShape& shape) {
    b.SetColor(kFin);
    // The forked tail.
    b.SetPlacement(SideView({0.0f, 0.0f, -0.29f}));
    b.Extrusion({{0.02f, 0.0f},
                 {-0.06f, 0.05f},
                 {-0.16f, 0.15f},
                 {-0.21f, 0.16f},
                 {-0.16f, 0.06f},
                 {-0.13f, 0.0f},
                 {-0.16f, -0.06f},
                 {-0.21f, -0.16f},
                 {-0.16f, -0.15f},
                 {-0.06f, -0.05f}},
                {-0.04f, 0.0f}, 0.012f, 0.006f);
    // The fin on the back, its front ray the tallest, its foot sunk into the body.
    b.SetPlacement(SideView({0.0f, 0.0f, shape.dorsalStart}));
    const float h = shape.dorsalHeight;
    const float l = shape.dorsalLength;
    const auto back = [&](float along) {
        return BodyRadius(shape, shape.dorsalStart + along) - 0.02f;
    };
    b.Extrusion({{0.0f, back(0.0f)},
                 {-0.02f, back(0.0f) + h},
                 {-0.35f * l, back(-0.35f * l) + h * 0.85f},
                 {-0.7f * l, back(-0.7f * l) + h * 0.6f},
                 {-l, back(-l) + h * 0.25f},
                 {-l, back(-l)},
                 {-0.5f * l, back(-0.5f * l)}},
                {-0.4f * l, back(-0.4f * l) + h * 0.3f}, 0.01f, 0.004f);
    // A small fin underneath, behind the middle.
    const float belly = -BodyRadius(shape, -0.1f) + 0.02f;
    b.SetPlacement(SideView({0.0f, belly, -0.05f}));
    b.Extrusion({{0.0f, 0.0f}, {-0.03f, -0.07f}, {-0.1f, -0.05f}, {-0.12f, 0.0f}}, {-0.06f, -0.02f},
                0.01f, 0.003f);
    // Side fins behind the gills, swept back and out.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 root(side * shape.width * BodyRadius(shape, 0.24f) * 0.95f, -0.04f, 0.24f);
        glm::mat4 fin = glm::translate(glm::mat4(1.0f), root) *
                        glm::mat4_cast(AxisAngle({0.0f, 1.0f, 0.0f}, -side * 35.0f)) *
                        SideView(glm::vec3(0.0f));
        b.SetPlacement(fin);
        b.Extrusion({{0.0f, 0.025f},
                     {-0.13f, 0.005f},
                     {-0.16f, -0.05f},
                     {-0.07f, -0.055f},
                     {0.0f, -0.015f}},
                    {-0.06f, -0.01f}, 0.008f, 0.003f);
    }
    b.ResetPlacement();
}

void AddFace(MeshBuilder& b, const FishShape& shape) {
    const float z = 0.35f;
    const float radius = BodyRadius(shape, z);
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 at(side * shape.width * radius * 0.8f, radius * 0.2f, z);
        b.SetColor(kEyeWhite);
        b.Ellipsoid(at, {0.04f, 0.055f, 0.055f}, 8, 5);
        b.SetColor(kPupil);
        b.Ellipsoid(at + glm::vec3(side * 0.026f, 0.004f, 0.012f), {0.02f, 0.034f, 0.034f}, 8, 4);
    }
    // A small mouth at the tip of the nose.
    b.SetColor(kMouth);
    b.Ellipsoid({0.0f, -0.024f, 0.488f}, {0.03f, 0.009f, 0.016f}, 8, 3);
}

}  // namespace

ModelData MakeFish(int species) {
    const FishShape& shape = kShapes[species];
    Skeleton skeleton;
    const int body = skeleton.Add("body", "", {0.0f, 0.0f, 0.05f});
    const int tail = skeleton.Add("tail", "body", {0.0f, 0.0f, -0.12f});
    const int tip = skeleton.Add("tail_tip", "tail", {0.0f, 0.0f, -0.28f});

    MeshBuilder b;
    b.SetSkin(ChainSkin({{body, skeleton.BindPosition(body), 0.0f},
                         {tail, skeleton.BindPosition(tail), 0.08f},
                         {tip, skeleton.BindPosition(tip), 0.06f}}));
    AddBody(b, shape);
    AddFins(b, shape);
    AddFace(b, shape);

    ModelData model;
    model.name = shape.name;
    model.mesh = b.Take();
    model.skeleton = skeleton.Joints();
    // One tail beat: the tail sweeps side to side, its tip following a little later.
    model.clips.push_back(SampleClip("swim", skeleton, 1.0f, 16, [&](float t) {
        Pose pose = BindPose(skeleton);
        const auto angle = [t](float degrees, float lag) {
            return AxisAngle({0.0f, 1.0f, 0.0f},
                             degrees * Sinf(static_cast<float>(kTau) * (t - lag)));
        };
        pose.rotations[body] = angle(-4.0f, 0.0f);
        pose.rotations[tail] = angle(16.0f, 0.08f);
        pose.rotations[tip] = angle(22.0f, 0.18f);
        return pose;
    }));
    return model;
}

}  // namespace assetgen
