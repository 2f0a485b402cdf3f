// Where the cutter puts a piece: the worked example to its coordinates, the rule by which each
// axis is pulled towards the world origin, and what the faces are given (the cut mask on all,
// the side band hidden, no shadows on the top).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ice_cutting/cutting_scene.h"
#include "ice_cutting/ice_cut_piece.h"
#include "render_model/mesh_renderer.h"
#include "support/vector_expect.h"

namespace {

using platform::GameObject;
using platform::MeshRenderer;

class IceCutterPlacementTest : public CuttingSceneTest {
  protected:
    IceCutterPlacementTest() { StartCutting(); }

    // A square of side 2 from (x0, z0), drawn like a player: round the four corners, then back
    // up the first side to half a unit from the start.
    static std::vector<glm::vec3> Square(float x0, float z0) {
        return {OnIce(x0, z0), OnIce(x0 + 2, z0), OnIce(x0 + 2, z0 + 2), OnIce(x0, z0 + 2),
                OnIce(x0, z0 + 0.5f)};
    }

    // Cuts the shape and returns the new piece.
    GameObject& Cut(const std::vector<glm::vec3>& shape) {
        StartCutting();
        Draw(shape);
        EXPECT_FALSE(cutter->gameObject().ActiveSelf()) << "the shape was not cut";
        return *Pieces().back();
    }

    static GameObject& Part(const GameObject& piece, const std::string& name) {
        platform::Transform* part = piece.transform().Find(name);
        EXPECT_NE(part, nullptr) << name;
        return part->gameObject();
    }
    static MeshRenderer& Renderer(const GameObject& piece, const std::string& name) {
        return *Part(piece, name).GetComponent<MeshRenderer>();
    }
};

TEST_F(IceCutterPlacementTest, TheWorkedExampleEndsAtItsCoordinates) {
    GameObject& piece = Cut(Square(4, 4));  // (4, 4) (6, 4) (6, 6) (4, 6) (4, 4.5)

    // Polygon (4, 4.05) (6, 4.05) (6, 6.05) (4, 6.05) (4, 4.55), centroid (4.8, 4.95).
    ExpectNear(piece.transform().Position(), {4.8f, 1, 4.95f});
    ExpectNear(piece.transform().LocalScale(), {1, IceCutPiece::kHeight, 1});
    std::vector<std::string> names;
    for (const platform::Transform* child : piece.transform().Children()) {
        names.push_back(child->gameObject().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bottom_IceCut", "top_IceCut", "surround_IceCut",
                                               "Center"}));

    ExpectNear(Part(piece, "bottom_IceCut").transform().Position(), {-0.6f, 0.5f, -0.55f});
    ExpectNear(Part(piece, "top_IceCut").transform().Position(), {-0.6f, 0.45f, -0.55f});
    ExpectNear(Part(piece, "surround_IceCut").transform().Position(), {-0.6f, 0.45f, -0.55f});
    struct Face {
        const char* part;
        float bottom, top;  // heights it spans
    };
    for (const Face face : {Face{"bottom_IceCut", 0.5f, 0.5f}, Face{"top_IceCut", 0.55f, 0.55f},
                            Face{"surround_IceCut", 0.45f, 0.55f}}) {
        SCOPED_TRACE(face.part);
        const platform::Bounds bounds = Renderer(piece, face.part).WorldBounds();
        ExpectNear(bounds.min, {3.4f, face.bottom, 3.5f});
        ExpectNear(bounds.max, {5.4f, face.top, 5.5f});
    }

    GameObject& center = Part(piece, "Center");
    EXPECT_EQ(cutter->LastCut, &center);
    EXPECT_TRUE(center.Components().empty());
    ExpectNear(center.transform().Position(), {4.4f, 0.5f, 4.5f});
    const glm::quat rotation = center.transform().Rotation();
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-6f);
    ExpectNear(center.transform().LocalScale(), {1, 1, 1}, 0.0f);
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(IceCutterPlacementTest, EachAxisIsPulledTowardsTheOriginByItsOwnRule) {
    // Along an axis the outline spans [a, b] with its points' mean c. The piece moves by
    // (c - b) / 2 when c + a >= 0, by (c - a) / 2 when c + b <= 0, else by -(a + b) / 2, which
    // centres it on the origin. For Square(x0, z0): x spans [x0, x0 + 2] with mean x0 + 0.8; z
    // spans [z0 + 0.05, z0 + 2.05] with mean z0 + 0.95.
    struct Case {
        const char* name;
        float x0, z0;
        float shiftX, shiftZ;
    };
    const Case cases[] = {
        {"both axes beyond the origin", 4, 4, -0.6f, -0.55f},
        {"both axes before the origin", -6, -6, 0.4f, 0.45f},
        {"both axes across the origin", -1, -1, 0, -0.05f},
        {"x before, z beyond", -6, 4, 0.4f, -0.55f},
        {"x across, z before", -0.5f, -6, -0.5f, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& piece = Cut(Square(c.x0, c.z0));
        for (const char* part : {"bottom_IceCut", "top_IceCut", "surround_IceCut"}) {
            SCOPED_TRACE(part);
            const glm::vec3 position = Part(piece, part).transform().Position();
            EXPECT_NEAR(position.x, c.shiftX, 1e-4f);
            EXPECT_NEAR(position.z, c.shiftZ, 1e-4f);
        }
        const platform::Bounds top = Renderer(piece, "top_IceCut").WorldBounds();
        ExpectNear(top.min, {c.x0 + c.shiftX, 0.55f, c.z0 + 0.05f + c.shiftZ});
        ExpectNear(Part(piece, "Center").transform().Position(),
                   {c.x0 + 1 + c.shiftX, 0.5f, c.z0 + 1.05f + c.shiftZ});
    }
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(IceCutterPlacementTest, FacesWearTheCutMaskTheBandIsHiddenAndTheTopCastsNoShadow) {
    GameObject& piece = Cut(Square(4, 4));
    for (MeshRenderer* renderer : piece.GetComponentsInChildren<MeshRenderer>()) {
        SCOPED_TRACE(renderer->gameObject().Name());
        EXPECT_EQ(renderer->sharedMaterial, cutMask);
    }
    MeshRenderer& bottom = Renderer(piece, "bottom_IceCut");
    MeshRenderer& top = Renderer(piece, "top_IceCut");
    EXPECT_FALSE(Renderer(piece, "surround_IceCut").Enabled());
    EXPECT_TRUE(top.Enabled());
    EXPECT_TRUE(bottom.Enabled());
    EXPECT_FALSE(top.castShadows);
    EXPECT_FALSE(top.receiveShadows);
    EXPECT_TRUE(bottom.castShadows);  // only the top's shadows are switched off
    EXPECT_TRUE(bottom.receiveShadows);
}

}  // namespace
