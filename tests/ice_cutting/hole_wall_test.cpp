// The wall of a cut hole: made beside each new piece (which keeps its own parts), along the
// piece's top outline from the ice's surface (where the hole's edge is drawn) down by the ice's
// thickness, facing into the hole, coloured as the ice's edge, with nothing the game's rules read.
#include "ice_cutting/hole_wall.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "geometry/mesh.h"
#include "ice_cutting/cutting_scene.h"
#include "physics/collider.h"
#include "render_model/mesh_renderer.h"

namespace {

using platform::GameObject;

class HoleWallTest : public CuttingSceneTest {
  protected:
    // Cuts a 2 x 2 square from (x0, z0) and returns the new piece.
    GameObject& CutSquare(float x0, float z0) {
        StartCutting();
        Draw({OnIce(x0, z0), OnIce(x0 + 2, z0), OnIce(x0 + 2, z0 + 2), OnIce(x0, z0 + 2),
              OnIce(x0, z0 + 0.5f)});
        return *Pieces().back();
    }
    static std::vector<GameObject*> Walls() {
        std::vector<GameObject*> walls;
        HoleWalls* holder =
            platform::Engine::Current().GetScene().FindFirstObjectOfType<HoleWalls>();
        for (int i = 0; holder != nullptr && i < holder->transform().ChildCount(); ++i) {
            walls.push_back(&holder->transform().GetChild(i).gameObject());
        }
        return walls;
    }
};

TEST_F(HoleWallTest, EachCutGetsOneWallAndThePieceKeepsItsParts) {
    EXPECT_TRUE(Walls().empty());
    GameObject& piece = CutSquare(1, 1);
    ASSERT_EQ(Walls().size(), 1u);
    EXPECT_EQ(piece.transform().ChildCount(), 4) << "bottom, top, surround and Center";
    CutSquare(-4, -4);
    EXPECT_EQ(Walls().size(), 2u);
}

TEST_F(HoleWallTest, TheWallRunsDownFromTheIceUnderTheHolesEdgeFacingIntoTheHole) {
    GameObject& piece = CutSquare(1, 1);
    GameObject& wall = *Walls().front();
    EXPECT_TRUE(wall.GetComponentsInChildren<platform::Collider>().empty());
    const platform::Mesh& mesh = *wall.GetComponent<platform::MeshFilter>()->mesh;
    const platform::Bounds bounds = wall.GetComponent<platform::MeshRenderer>()->WorldBounds();
    const platform::Bounds top = piece.transform()
                                     .Find("top_IceCut")
                                     ->gameObject()
                                     .GetComponent<platform::MeshRenderer>()
                                     ->WorldBounds();
    ASSERT_GT(top.min.y, HoleWalls::kIceSurfaceHeight) << "the piece lies above the ice";
    EXPECT_NEAR(bounds.max.y, HoleWalls::kIceSurfaceHeight, 1e-5f)
        << "the top ring is on the ice's surface, under the piece's outline";
    EXPECT_NEAR(bounds.Size().y, HoleWalls::kThickness, 1e-5f);
    EXPECT_NEAR(bounds.min.x, top.min.x, 1e-5f);
    EXPECT_NEAR(bounds.max.z, top.max.z, 1e-5f);

    // Every triangle's winding (mesh.h: clockwise seen from the side it shows) and normal face
    // the middle of the hole; colours run from the edge's to the foot's.
    const glm::vec3 middle = mesh.LocalBounds().Center();
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]];
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]];
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 shown = glm::cross(b - a, c - a);  // as the prism builder test reads it
        const glm::vec3 towardsMiddle = middle - (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(shown, towardsMiddle), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(mesh.normals[mesh.indices[i]], towardsMiddle), 0.0f);
    }
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const bool atTop = mesh.vertices[i].y > mesh.LocalBounds().Center().y;
        EXPECT_EQ(mesh.colors[i], atTop ? HoleWalls::kTopColor : HoleWalls::kBottomColor);
    }
}

}  // namespace
