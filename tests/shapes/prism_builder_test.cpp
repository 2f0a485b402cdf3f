// The prism builder: part names and order, the outline reversed in place when it runs
// counter-clockwise, where each outline point lands, the bottom part's mirror, the object's
// scale, materials and colliders, the cut piece's placement as the ice cutter computes it, and
// bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/engine.h"
#include "physics/mesh_collider.h"
#include "physics/physics_world.h"
#include "render_model/mesh_renderer.h"
#include "shapes/prism_builder.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::Bounds;
using platform::GameObject;
using platform::Mesh;
using platform::MeshCollider;
using platform::MeshFilter;
using platform::MeshRenderer;
using platform::PrismBuilder;
using Outline = std::vector<glm::vec2>;

constexpr glm::u8vec4 kWhite{255, 255, 255, 255};

// A 2 x 2 square, clockwise (x right, y up).
const Outline kClockwiseSquare{{0, 0}, {0, 2}, {2, 2}, {2, 0}};

class PrismBuilderTest : public EngineTest {
  protected:
    PrismBuilderTest() : root(Create("IceCut")), builder(root.AddComponent<PrismBuilder>()) {}

    void Build(Outline& outline, float height = 0.1f, glm::u8vec4 color = kWhite,
               bool solid = true) {
        builder.BuildPrism("IceCut", height, outline, color, solid);
    }
    GameObject& Part(int index) { return root.transform().GetChild(index).gameObject(); }
    static const Mesh& MeshOf(GameObject& part) { return *part.GetComponent<MeshFilter>()->mesh; }

    GameObject& root;
    PrismBuilder& builder;
};

// Geometric normal of each triangle, as its winding says (mesh.h: clockwise seen from the side
// it shows).
std::vector<glm::vec3> FaceNormals(const Mesh& mesh) {
    std::vector<glm::vec3> normals;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]];
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]];
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]];
        normals.push_back(glm::normalize(glm::cross(b - a, c - a)));
    }
    return normals;
}

// ---- 1. Parts, names, order ----

TEST_F(PrismBuilderTest, PartsAreNamedAfterTheObjectInOrderAtLocalZero) {
    root.SetName("Slab");  // the object's own name counts, not the one passed
    Outline outline = kClockwiseSquare;
    Build(outline);
    ASSERT_EQ(root.transform().ChildCount(), 3);
    const char* names[] = {"bottom_Slab", "top_Slab", "surround_Slab"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Part(i).Name(), names[i]);
        EXPECT_EQ(Part(i).transform().LocalPosition(), glm::vec3(0.0f));
    }
    EXPECT_EQ(builder.Bottom(), &Part(0));
    EXPECT_EQ(builder.Top(), &Part(1));
    EXPECT_EQ(builder.Surround(), &Part(2));
    EXPECT_EQ(MeshOf(Part(1)).name, "top_IceCut");  // meshes take the passed name
}

TEST_F(PrismBuilderTest, AFlatBuildMakesTheTopPartAlone) {
    Outline outline = kClockwiseSquare;
    Build(outline, 0.1f, kWhite, false);
    ASSERT_EQ(root.transform().ChildCount(), 1);
    EXPECT_EQ(Part(0).Name(), "top_IceCut");
    EXPECT_EQ(builder.Bottom(), nullptr);
    EXPECT_EQ(builder.Surround(), nullptr);
}

TEST_F(PrismBuilderTest, BuildingAgainReplacesTheParts) {
    Outline outline = kClockwiseSquare;
    Build(outline);
    const platform::Ref<GameObject> oldTop = builder.Top();
    Outline triangle{{0, 0}, {0, 1}, {1, 0}};
    Build(triangle);
    EXPECT_EQ(oldTop, nullptr);
    ASSERT_EQ(root.transform().ChildCount(), 3);
    EXPECT_EQ(Part(1).Name(), "top_IceCut");
    EXPECT_EQ(MeshOf(Part(1)).vertices.size(), 3u);
}

// ---- 2. Clockwise test and reversal in place ----

struct WindingCase {
    const char* name;
    Outline given;
    bool reversed;
    friend void PrintTo(const WindingCase& winding, std::ostream* out) { *out << winding.name; }
};

class PrismWindingTest : public PrismBuilderTest,
                         public ::testing::WithParamInterface<WindingCase> {};

TEST_P(PrismWindingTest, ACounterClockwiseOutlineIsReversedInPlace) {
    Outline outline = GetParam().given;
    Build(outline);
    Outline expected = GetParam().given;
    if (GetParam().reversed) {
        std::reverse(expected.begin(), expected.end());
    }
    EXPECT_EQ(outline, expected);
    // The parts are built from the outline as it now runs.
    const Mesh& top = MeshOf(Part(1));
    ASSERT_EQ(top.vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(top.vertices[i], glm::vec3(expected[i].x, 1.0f, expected[i].y));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, PrismWindingTest,
    ::testing::Values(
        WindingCase{"Clockwise", kClockwiseSquare, false},
        WindingCase{"CounterClockwise", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
        // The cut of the worked example is drawn counter-clockwise.
        WindingCase{"DrawnCut", {{4, 4.05f}, {6, 4.05f}, {6, 6.05f}, {4, 6.05f}, {4, 4.55f}}, true},
        // No area: the sum is 0, not negative, so it stays.
        WindingCase{"BowTie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 3. Where the outline's points land; which way faces look ----

TEST_F(PrismBuilderTest, OutlinePointsLandAtXYYAndTheFacesLookTheRightWay) {
    // An L shape, clockwise, with a reflex corner.
    Outline outline{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}};
    Build(outline);
    const Mesh& bottom = MeshOf(Part(0));
    const Mesh& top = MeshOf(Part(1));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        EXPECT_EQ(bottom.vertices[i], glm::vec3(outline[i].x, 0.0f, outline[i].y));
        EXPECT_EQ(top.vertices[i], glm::vec3(outline[i].x, 1.0f, outline[i].y));
    }
    EXPECT_EQ(top.indices.size(), 3 * (outline.size() - 2));
    for (const glm::vec3 normal : FaceNormals(top)) {
        ExpectNear(normal, {0, 1, 0});
    }
    for (const glm::vec3& normal : top.normals) {
        EXPECT_EQ(normal, glm::vec3(0, 1, 0));
    }

    // The bottom's faces, carried by its mirroring placement, look down in the world.
    const glm::mat3 toWorld =
        glm::inverseTranspose(glm::mat3(Part(0).transform().LocalToWorldMatrix()));
    for (const glm::vec3 normal : FaceNormals(bottom)) {
        EXPECT_LT((toWorld * normal).y, 0.0f);
    }
}

TEST_F(PrismBuilderTest, TheSurroundIsABandOfQuadsBetweenTheRingsFacingOutwards) {
    Outline outline = kClockwiseSquare;
    Build(outline);
    const Mesh& surround = MeshOf(Part(2));
    ASSERT_EQ(surround.vertices.size(), 4 * outline.size());
    ASSERT_EQ(surround.indices.size(), 6 * outline.size());
    const glm::vec3 middle(1.0f, 0.5f, 1.0f);
    const std::vector<glm::vec3> normals = FaceNormals(surround);
    for (std::size_t quad = 0; quad < outline.size(); ++quad) {
        const glm::vec2 from = outline[quad], to = outline[(quad + 1) % outline.size()];
        std::vector<glm::vec3> corners(surround.vertices.begin() + 4 * quad,
                                       surround.vertices.begin() + 4 * quad + 4);
        for (const glm::vec3 expected : {glm::vec3(from.x, 0, from.y), glm::vec3(to.x, 0, to.y),
                                         glm::vec3(from.x, 1, from.y), glm::vec3(to.x, 1, to.y)}) {
            EXPECT_NE(std::find(corners.begin(), corners.end(), expected), corners.end());
        }
        const glm::vec3 quadCentre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
        for (std::size_t triangle = 2 * quad; triangle < 2 * quad + 2; ++triangle) {
            EXPECT_GT(glm::dot(normals[triangle], quadCentre - middle), 0.0f) << "quad " << quad;
            EXPECT_NEAR(glm::dot(normals[triangle], surround.normals[4 * quad]), 1.0f, 1e-5f);
        }
    }
}

TEST_F(PrismBuilderTest, RepeatedAndInLinePointsGiveNoEmptyFaces) {
    Outline outline{{0, 0}, {0, 1}, {0, 2}, {0, 2}, {2, 2}, {2, 0}};  // one repeat, one in line
    Build(outline);
    EXPECT_EQ(MeshOf(Part(2)).indices.size(), 6u * 5u);  // the repeat's edge has no quad
    for (const glm::vec3 normal : FaceNormals(MeshOf(Part(1)))) {
        ExpectNear(normal, {0, 1, 0});
    }
}

TEST_F(PrismBuilderTest, ASelfCrossingOutlineStillBuildsEveryPart) {
    Outline bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    Build(bowTie);
    ASSERT_EQ(root.transform().ChildCount(), 3);
    const Mesh& top = MeshOf(Part(1));
    EXPECT_FALSE(top.indices.empty());
    for (const std::uint32_t index : top.indices) {
        EXPECT_LT(index, top.vertices.size());
    }
    for (const glm::vec3 normal : FaceNormals(top)) {
        ExpectNear(normal, {0, 1, 0});
    }
}

// ---- 4. and 5. The bottom part's placement and the object's scale ----

TEST_F(PrismBuilderTest, TheBottomIsMirroredAndTurnedAndTheObjectTakesTheHeightAsScale) {
    root.transform().SetPosition({3, 4, 5});
    Outline outline = kClockwiseSquare;
    Build(outline, 0.25f);
    EXPECT_EQ(root.transform().LocalScale(), glm::vec3(1.0f, 0.25f, 1.0f));
    EXPECT_EQ(root.transform().Position(), glm::vec3(3, 4, 5));

    const platform::Transform& bottom = Part(0).transform();
    EXPECT_EQ(bottom.LocalScale(), glm::vec3(-1.0f));
    const glm::quat halfTurn = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(bottom.LocalRotation(), halfTurn)), 1.0f, 1e-6f);
    // Mirror and half turn together leave x and z and flip y: the face lies at Y = 0, below
    // the top face, under the same outline.
    for (const glm::vec3& vertex : MeshOf(Part(0)).vertices) {
        ExpectNear(bottom.TransformPoint(vertex),
                   root.transform().TransformPoint({vertex.x, 0.0f, vertex.z}));
    }
    EXPECT_EQ(Part(1).transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Part(2).transform().LocalScale(), glm::vec3(1.0f));
}

// ---- 6. Materials ----

TEST_F(PrismBuilderTest, EachPartGetsItsOwnDiffuseMaterialInThePassedColour) {
    Outline outline = kClockwiseSquare;
    Build(outline, 0.1f, {255, 51, 0, 128});
    std::vector<const platform::Material*> materials;
    for (int i = 0; i < 3; ++i) {
        auto* renderer = Part(i).GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(renderer->sharedMaterial);
        EXPECT_EQ(renderer->sharedMaterial->shader, platform::kDiffuseShader);
        ExpectNear(glm::vec3(renderer->sharedMaterial->color), {1.0f, 0.2f, 0.0f});
        EXPECT_NEAR(renderer->sharedMaterial->color.a, 128.0f / 255.0f, 1e-6f);
        EXPECT_TRUE(renderer->Enabled());
        materials.push_back(renderer->sharedMaterial.Get());
    }
    EXPECT_NE(materials[0], materials[1]);
    EXPECT_NE(materials[1], materials[2]);
    EXPECT_NE(materials[0], materials[2]);
}

// ---- 7. Colliders ----

TEST_F(PrismBuilderTest, EachPartHasAColliderOnItsMeshEnabledOnTheTopOnly) {
    Outline outline = kClockwiseSquare;
    Build(outline);
    for (int i = 0; i < 3; ++i) {
        auto* collider = Part(i).GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->SharedMesh(), Part(i).GetComponent<MeshFilter>()->mesh);
        EXPECT_EQ(collider->Enabled(), i == 1) << Part(i).Name();
        EXPECT_FALSE(collider->IsTrigger());
    }
}

TEST_F(PrismBuilderTest, RaysMeetTheTopFaceOnly) {
    root.transform().SetPosition({0, 1, 0});
    Outline outline = kClockwiseSquare;
    Build(outline);
    platform::PhysicsWorld& physics = engine->Physics();
    const auto down = physics.Raycast(platform::Ray({1, 5, 1}, {0, -1, 0}), 100.0f);
    ASSERT_TRUE(down.has_value());
    ExpectNear(down->point, {1, 1.1f, 1});
    EXPECT_EQ(&down->collider->gameObject(), &Part(1));
    // Nothing stops a ray across the side band or up through the bottom.
    EXPECT_FALSE(physics.Raycast(platform::Ray({-5, 1.05f, 1}, {1, 0, 0}), 100.0f).has_value());
    // (Up to height 1.05: past the bottom face at 1, short of the top face at 1.1.)
    EXPECT_FALSE(physics.Raycast(platform::Ray({0.5f, -5, 0.5f}, {0, 1, 0}), 6.05f).has_value());
}

// ---- The cut piece's placement (the ice cutter's steps on these parts) ----

TEST_F(PrismBuilderTest, TheWorkedCutLandsWhereTheCutterExpects) {
    Outline outline{{4, 4.05f}, {6, 4.05f}, {6, 6.05f}, {4, 6.05f}, {4, 4.55f}};
    Build(outline);
    root.transform().SetPosition({4.8f, 1.0f, 4.95f});

    // World bounds as the cutter reads them, before it moves anything.
    const Bounds top = Part(1).GetComponent<MeshRenderer>()->WorldBounds();
    ExpectNear(top.min, {8.8f, 1.1f, 9.0f});
    ExpectNear(top.max, {10.8f, 1.1f, 11.0f});
    const Bounds surround = Part(2).GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_NEAR(surround.min.y, 1.0f, 1e-5f);
    EXPECT_NEAR(surround.max.y, 1.1f, 1e-5f);
    const Bounds bottom = Part(0).GetComponent<MeshRenderer>()->WorldBounds();
    ExpectNear(bottom.min, {8.8f, 1.0f, 9.0f});
    ExpectNear(bottom.max, {10.8f, 1.0f, 11.0f});

    // Each part moves by the centre of the box that holds the world origin and its bounds.
    const glm::vec3 rootAt = root.transform().Position();
    for (auto* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        Bounds box;
        box.Encapsulate(renderer->WorldBounds());
        renderer->transform().SetPosition(rootAt - box.Center());
    }
    ExpectNear(Part(0).transform().Position(), {-0.6f, 0.5f, -0.55f});
    ExpectNear(Part(1).transform().Position(), {-0.6f, 0.45f, -0.55f});
    ExpectNear(Part(2).transform().Position(), {-0.6f, 0.45f, -0.55f});

    const Bounds piece = Part(1).GetComponent<MeshRenderer>()->WorldBounds();
    ExpectNear(piece.min, {3.4f, 0.55f, 3.5f});
    ExpectNear(piece.max, {5.4f, 0.55f, 5.5f});
    EXPECT_NEAR(Part(0).GetComponent<MeshRenderer>()->WorldBounds().min.y, 0.5f, 1e-5f);
    ExpectNear(Part(2).GetComponent<MeshRenderer>()->WorldBounds().Center(), {4.4f, 0.5f, 4.5f});
}

// ---- Bad input ----

struct BadCase {
    const char* name;
    Outline outline;
    float height;
    const char* mentions;
    friend void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.name; }
};

class PrismBadInputTest : public PrismBuilderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PrismBadInputTest, ThrowsSayingWhyAndChangesNothing) {
    root.transform().SetLocalScale(glm::vec3(3.0f));
    Outline outline = GetParam().outline;
    try {
        Build(outline, GetParam().height);
        FAIL() << "expected an error";
    } catch (const platform::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().mentions), std::string::npos)
            << error.what();
    }
    // Bit for bit, so that a point that is not a number compares equal to itself.
    ASSERT_EQ(outline.size(), GetParam().outline.size());
    EXPECT_EQ(
        std::memcmp(outline.data(), GetParam().outline.data(), outline.size() * sizeof(glm::vec2)),
        0);
    EXPECT_EQ(root.transform().ChildCount(), 0);
    EXPECT_EQ(root.transform().LocalScale(), glm::vec3(3.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PrismBadInputTest,
    ::testing::Values(
        BadCase{"TwoPoints", {{0, 0}, {1, 1}}, 0.1f, "2 points"},
        BadCase{"NotANumber", {{0, 0}, {2, 0}, {2, 2}, {std::nanf(""), 2}}, 0.1f, "point 3"},
        BadCase{"ZeroHeight", {{0, 0}, {2, 0}, {2, 2}}, 0.0f, "height"},
        BadCase{"NegativeHeight", {{0, 0}, {2, 0}, {2, 2}}, -1.0f, "height"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
