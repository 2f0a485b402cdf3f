// The lake's drawn surfaces: the grid they are made of, the ice's, the water's and the shore's
// roles, textures and places, the shore leaving the field open, and nothing on them that the
// game's rules or the navigation build read.
#include "scene/lake_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "navigation/nav_mesh_surface.h"
#include "physics/collider.h"
#include "render_model/material.h"
#include "render_model/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Mesh;
using platform::RenderRole;

// Checks the meshes, materials and places of the drawn lake surfaces. The free tests call the grid
// and fish shadow functions directly, while the scene tests share a fixture that runs
// AddLakeSurfaces on a fresh field and then inspects the field and its named children. MaterialOf
// and MeshOf dereference what they find, so they need an object that carries the renderer,
// material and mesh asked for.
const platform::Material& MaterialOf(const GameObject& object) {
    return *object.GetComponent<platform::MeshRenderer>()->sharedMaterial;
}
const Mesh& MeshOf(const GameObject& object) {
    return *object.GetComponent<platform::MeshFilter>()->mesh;
}

// Every triangle shows upwards (mesh.h: clockwise seen from the side it shows).
void ExpectFacingUp(const Mesh& mesh) {
    // Without this an empty mesh would pass, since the loop would have nothing to check.
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]];
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]];
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]];
        // For a = (0,0,0), b = (0,0,1), c = (1,0,0) the cross product is (0,1,0), so y is 1 and
        // the triangle passes. Swapping b and c gives -1, and a triangle without area gives 0;
        // both fail.
        ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3;
    }
}

TEST(LakeSurfacesTest, AGridIsSquareCellsFacingUpWithTilingUvs) {
    const auto grid = lake_surfaces::MakeGridMesh(10.0f, "Grid");
    const int cells = static_cast<int>(std::lround(10.0f / lake_surfaces::kCellSize));
    // Cells share no corners: with 4 cells a side there would be 4 * 16 = 64 vertices and 96
    // indices, where shared corners would give only 25 vertices.
    EXPECT_EQ(grid->vertices.size(), static_cast<std::size_t>(4 * cells * cells));
    EXPECT_EQ(grid->indices.size(), static_cast<std::size_t>(6 * cells * cells));
    const platform::Bounds bounds = grid->LocalBounds();
    EXPECT_EQ(bounds.min, glm::vec3(-5.0f, 0.0f, -5.0f));
    EXPECT_EQ(bounds.max, glm::vec3(5.0f, 0.0f, 5.0f));
    ExpectFacingUp(*grid);
    for (std::size_t i = 0; i < grid->vertices.size(); ++i) {
        EXPECT_EQ(grid->normals[i], glm::vec3(0.0f, 1.0f, 0.0f));
        // UVs follow position rather than restarting in each cell, so the texture runs on across
        // cell borders. They are negative on the side where x or z is below 0.
        EXPECT_EQ(grid->uvs[i], glm::vec2(grid->vertices[i].x, grid->vertices[i].z) /
                                    lake_surfaces::kTextureRepeat);
    }
}

class LakeSurfacesSceneTest : public EngineTest {
  protected:
    static constexpr float kLakeBed = -1.0f;

    LakeSurfacesSceneTest() : field(Create("IceField")) {
        lake_surfaces::AddLakeSurfaces(field, kLakeBed);
    }
    GameObject& Child(const char* name) { return field.transform().Find(name)->gameObject(); }

    GameObject& field;
};

TEST_F(LakeSurfacesSceneTest, IceWaterAndShoreHaveTheirRolesTexturesAndPlaces) {
    struct Case {
        GameObject* object;
        RenderRole role;
        const char* texture;
        float height;
    };
    // Heights are world heights, and the field stays at 0. The water and shore offsets are
    // subtracted, so both lie lower than the surface they are measured from.
    const Case cases[] = {
        {&field, RenderRole::Ice, "assets/ice.png", 0.0f},
        {&Child("Water"), RenderRole::Water, "assets/water.png",
         kLakeBed - lake_surfaces::kWaterBelowLakeBed},
        {&Child("SnowShore"), RenderRole::Opaque, "assets/snow.png",
         -lake_surfaces::kShoreBelowIce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->Name());
        EXPECT_EQ(MaterialOf(*c.object).role, c.role);
        EXPECT_EQ(MaterialOf(*c.object).texture, c.texture);
        EXPECT_FLOAT_EQ(c.object->transform().Position().y, c.height);
        ExpectFacingUp(MeshOf(*c.object));
        // The search covers children too, so the field's own case also fails if a collider sits on
        // the water or the shore.
        EXPECT_TRUE(c.object->GetComponentsInChildren<platform::Collider>().empty());
        EXPECT_EQ(c.object->GetComponent<platform::NavMeshSource>(), nullptr);
    }
}

TEST_F(LakeSurfacesSceneTest, TheShoreSurroundsTheFieldAndLeavesItOpen) {
    const Mesh& shore = MeshOf(Child("SnowShore"));
    const float half = 5.0f;  // the field's half side
    const float outer = half + lake_surfaces::kShoreWidth;
    EXPECT_FLOAT_EQ(shore.LocalBounds().max.x, outer);
    EXPECT_FLOAT_EQ(shore.LocalBounds().min.z, -outer);
    // Corners may lie exactly on the field's edge, so the centre is tested instead. A triangle
    // (5,0), (5,1), (6,0) in x and z has its centre at x = 5.33 and passes; a centre at (3,-4) is
    // within 5 on both axes and fails.
    for (std::size_t i = 0; i + 2 < shore.indices.size(); i += 3) {
        const glm::vec3 centre =
            (shore.vertices[shore.indices[i]] + shore.vertices[shore.indices[i + 1]] +
             shore.vertices[shore.indices[i + 2]]) /
            3.0f;
        ASSERT_TRUE(std::abs(centre.x) > half || std::abs(centre.z) > half)
            << "a shore triangle over the field at " << centre.x << ", " << centre.z;
    }
}

TEST(LakeSurfacesTest, FishShadowsLieJustOverTheWater) {
    // Together the two checks allow a gap above the water of more than 0 and at most 0.02: at the
    // very same height the two surfaces would compete for the same depth.
    EXPECT_NEAR(lake_surfaces::FishShadowHeight(-1.0f), -1.0f - lake_surfaces::kWaterBelowLakeBed,
                0.02f);
    EXPECT_GT(lake_surfaces::FishShadowHeight(-1.0f), -1.0f - lake_surfaces::kWaterBelowLakeBed);
}

}  // namespace
