// The scene renderer on scenes built here, with objects and materials of arbitrary names: what is
// drawn follows component types and material roles only. Water through a hole in the ice, skinned
// instances in their tints and poses in one draw, blob shadows, sagging lines, textures, outline
// rims around hidden meshes, and the draw counters.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/content_files.h"
#include "core/game_object.h"
#include "render_model/blob_shadow.h"
#include "render_model/line_renderer.h"
#include "render_model/mesh_renderer.h"
#include "render_model/outline.h"
#include "render_model/skinned_mesh_renderer.h"
#include "scene_render_fixture.h"
#include "support/temp_folder.h"
#include "window/png_file.h"

namespace {

using platform::RenderRole;

constexpr glm::vec3 kWaterBlue{0.05f, 0.15f, 0.45f};
constexpr glm::vec4 kPaleIce{0.85f, 0.9f, 1.0f, 0.8f};

// A plain mean without weights: the water colour comes to about 0.22 and the ice colour to about
// 0.92, so a threshold of 0.6 tells them apart.
float Brightness(glm::vec3 color) {
    return (color.r + color.g + color.b) / 3.0f;
}

// ---- Ice, holes and water ----

struct HoleNames {
    const char* water;
    const char* ice;
    const char* hole;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of HoleNames; without it a failing parameter would print as raw bytes.
void PrintTo(const HoleNames& names, std::ostream* out) {
    *out << names.water << " / " << names.ice << " / " << names.hole;
}

// SceneRenderTest already brings the GoogleTest fixture base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second testing::Test.
class HoleRenderTest : public SceneRenderTest, public ::testing::WithParamInterface<HoleNames> {};

TEST_P(HoleRenderTest, WaterShowsThroughTheCutMaskAndTheIceCoversItElsewhere) {
    const HoleNames names = GetParam();
    AddMesh(names.water, Square(20.0f), RenderRole::Water, glm::vec4(kWaterBlue, 1.0f),
            {0.0f, -1.0f, 0.0f});
    AddMesh(names.ice, Square(20.0f), RenderRole::Ice, kPaleIce);
    // A cut mask in a loud colour, a little above the ice: it must never be drawn itself.
    AddMesh(names.hole, Square(1.5f), RenderRole::CutMask, {1.0f, 0.0f, 0.0f, 1.0f},
            {0.0f, 0.05f, 0.0f});
    const ScenePixels frame = Draw();

    // The mask reaches 0.75 from the origin, so the origin is in the hole and the point x = 3, z =
    // 2 is well out on the ice.
    const glm::vec3 hole = frame.AtWorld({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(hole, kWaterBlue, 0.1f)) << "the water in the hole";
    const glm::vec3 ice = frame.AtWorld({3.0f, 0.0f, 2.0f});
    EXPECT_GT(Brightness(ice), 0.6f) << "the pale ice around the hole";
    EXPECT_GT(ice.b, ice.r) << "the ice shows the water through it";
    // Works out to 0.85 x 1.1 x 0.8 + 0.2 x 0.05 + 0.03 = 0.788. Opaque ice at its own red of 0.85
    // would exceed that, so passing needs the blend with the darker water.
    EXPECT_LT(ice.r, kPaleIce.r * 1.1f * kPaleIce.a + 0.2f * kWaterBlue.r + 0.03f)
        << "the ice is translucent, blended over the water";
    EXPECT_EQ(frame.CountNear({1.0f, 0.0f, 0.0f}, 0.2f), 0) << "the cut mask's own colour";
}

// The game's own names or any others: the frame is the same.
INSTANTIATE_TEST_SUITE_P(AnyNames, HoleRenderTest,
                         ::testing::Values(HoleNames{"Water", "Ice", "CutMask"},
                                           HoleNames{"b7", "floor", "patch 2"}));

// Seen at a slant, a cut mask above or below the ice cuts the ice straight under or over it: the
// water shows in the middle of its footprint and the ice all round it.
TEST_F(SceneRenderTest, ACutMaskOffTheIceCutsTheIceUnderItsOwnFootprint) {
    // Looks down at 45 degrees straight at the origin. From overhead, a mask cut along the line of
    // sight and one cut vertically would look nearly alike; the slant separates them.
    camera().transform().SetPositionAndRotation(
        {0.0f, 6.0f, -6.0f}, glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    AddMesh("water", Square(20.0f), RenderRole::Water, glm::vec4(kWaterBlue, 1.0f),
            {0.0f, -1.0f, 0.0f});
    AddMesh("ice", Square(20.0f), RenderRole::Ice, kPaleIce);
    platform::GameObject& mask =
        AddMesh("mask", Square(1.5f), RenderRole::CutMask, {1.0f, 0.0f, 0.0f, 1.0f});
    for (const float height : {0.6f, -0.4f}) {
        mask.transform().SetPosition({0.0f, height, 0.0f});
        const ScenePixels frame = Draw();
        EXPECT_TRUE(Near(frame.AtWorld({0.0f, 0.0f, 0.0f}), kWaterBlue, 0.1f))
            << "the water in the hole, mask at height " << height;
        // The points lie 0.2 outside the mask's 0.75 half side. Cut along the line of sight, the
        // mask at 0.6 would slide by about 0.6 in z and cover z = 0.95; the one at -0.4 would
        // slide the other way and cover z = -0.95.
        for (const glm::vec3 outside :
             {glm::vec3(0.95f, 0.0f, 0.0f), glm::vec3(-0.95f, 0.0f, 0.0f),
              glm::vec3(0.0f, 0.0f, 0.95f), glm::vec3(0.0f, 0.0f, -0.95f)}) {
            EXPECT_GT(Brightness(frame.AtWorld(outside)), 0.6f)
                << "ice at (" << outside.x << ", " << outside.z << "), mask at height " << height;
        }
    }
}

TEST_F(SceneRenderTest, WithoutIceTheCutMaskDrawsNothing) {
    AddMesh("under", Square(20.0f), RenderRole::Water, glm::vec4(kWaterBlue, 1.0f),
            {0.0f, -1.0f, 0.0f});
    AddMesh("mask", Square(1.5f), RenderRole::CutMask, {1.0f, 0.0f, 0.0f, 1.0f});
    // With no ice to cut, a mask drawn as an ordinary mesh would show up here as red pixels.
    EXPECT_EQ(Draw().CountNear({1.0f, 0.0f, 0.0f}, 0.2f), 0);
}

// ---- Skinned instances ----

// A square whose every vertex follows joint 0.
platform::Asset<platform::Mesh> SkinnedSquare() {
    auto mesh = Square(1.0f);
    // Joints and weights need one entry per vertex. Full weight on joint 0 means a pose of a
    // single matrix moves the whole square.
    mesh->joints.assign(mesh->vertices.size(), glm::u16vec4(0));
    mesh->weights.assign(mesh->vertices.size(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
    return mesh;
}

// Leaves jointMatrices unset, so the object shows its rest pose until the caller gives it one. The
// material is new on each call, which lets instances of one mesh differ in tint.
platform::SkinnedMeshRenderer& AddSkinned(platform::Scene& scene, const char* name,
                                          const platform::Asset<platform::Mesh>& mesh,
                                          glm::vec3 position, glm::vec4 tint) {
    platform::GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<platform::SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh;
    renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
    renderer.sharedMaterial->color = tint;
    renderer.sharedMaterial->role = RenderRole::Unlit;
    return renderer;
}

TEST_F(SceneRenderTest, SkinnedInstancesDrawInTheirOwnTintAndPoseInOneDraw) {
    const auto mesh = SkinnedSquare();
    const glm::vec3 red{1.0f, 0.1f, 0.1f};
    const glm::vec3 green{0.1f, 1.0f, 0.1f};
    auto& left = AddSkinned(scene(), "one", mesh, {-1.5f, 0.0f, 0.0f}, glm::vec4(red, 1.0f));
    auto& right = AddSkinned(scene(), "two", mesh, {1.5f, 0.0f, 0.0f}, glm::vec4(green, 1.0f));
    // Each pose moves its square along z, the two in opposite directions.
    left.jointMatrices = {glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 1.5f})};
    right.jointMatrices = {glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -1.5f})};
    const ScenePixels frame = Draw();

    // The first square covers z from 1 to 2 once posed, so z = 1.5 is its middle and its rest
    // place at z = 0 is clear; the second mirrors this towards -z.
    EXPECT_TRUE(Near(frame.AtWorld({-1.5f, 0.0f, 1.5f}), red, 0.05f)) << "the first, posed";
    EXPECT_TRUE(Near(frame.AtWorld({1.5f, 0.0f, -1.5f}), green, 0.05f)) << "the second, posed";
    EXPECT_LT(Brightness(frame.AtWorld({-1.5f, 0.0f, 0.0f})), 0.05f) << "not at its rest place";
    EXPECT_LT(Brightness(frame.AtWorld({1.5f, 0.0f, 0.0f})), 0.05f) << "not at its rest place";
    EXPECT_EQ(Counts().drawCalls, 2) << "the sky and one draw for both squares";

    // An empty pose draws the rest pose.
    left.jointMatrices.clear();
    EXPECT_TRUE(Near(Draw().AtWorld({-1.5f, 0.0f, 0.0f}), red, 0.05f));
}

// ---- Counters ----

TEST_F(SceneRenderTest, ManyInstancesOfOneMeshAreOneDraw) {
    const auto mesh = Square(0.3f);
    AddMesh("lonely", mesh, RenderRole::Opaque, {1.0f, 1.0f, 1.0f, 1.0f});
    Draw();
    // A copy, because the counts are read again after the next Draw; comparing with it cancels the
    // sky and the first square.
    const window::DrawCounts one = Counts();
    // Starts at 1 because the lonely square is number 0, which leaves 39 copies of two triangles,
    // 78 in total. Their tints vary, and that must not split the draw.
    for (int i = 1; i < 40; ++i) {
        AddMesh("copy " + std::to_string(i), mesh, RenderRole::Opaque,
                {0.1f * static_cast<float>(i % 10), 0.5f, 0.5f, 1.0f},
                {0.4f * static_cast<float>(i % 8) - 1.6f, 0.0f, 0.4f * static_cast<float>(i / 8)});
    }
    Draw();
    EXPECT_EQ(Counts().drawCalls, one.drawCalls) << "forty squares, one draw";
    EXPECT_EQ(Counts().triangles - one.triangles, 39 * 2) << "each copy's triangles counted";

    // Another role or texture is another draw.
    AddMesh("glass", mesh, RenderRole::Transparent, {1.0f, 1.0f, 1.0f, 0.5f});
    Draw();
    EXPECT_EQ(Counts().drawCalls, one.drawCalls + 1);
}

// ---- Blob shadows ----

TEST_F(SceneRenderTest, BlobShadowsDarkenTheSurfaceUnderTheirObjectOnlyAllInOneDraw) {
    AddMesh("snow", Square(20.0f), RenderRole::Unlit, {0.9f, 0.9f, 0.9f, 1.0f});
    const ScenePixels bare = Draw();
    const int bareCalls = Counts().drawCalls;
    for (float x : {-2.0f, 0.0f}) {
        // These objects carry no mesh, so nothing hides the surface right below them and the
        // shadow can be sampled there.
        platform::GameObject& thing = scene().CreateObject("thing");
        thing.transform().SetPosition({x, 0.5f, 0.0f});
        auto& shadow = thing.AddComponent<platform::BlobShadow>();
        shadow.radius = 0.6f;
        shadow.opacity = 0.6f;
    }
    const ScenePixels shaded = Draw();
    EXPECT_EQ(Counts().drawCalls, bareCalls + 1) << "both shadows in one draw";
    EXPECT_LT(Brightness(shaded.AtWorld({0.0f, 0.0f, 0.0f})),
              Brightness(bare.AtWorld({0.0f, 0.0f, 0.0f})) - 0.3f)
        << "dark under the object";
    EXPECT_NEAR(Brightness(shaded.AtWorld({1.5f, 0.0f, 0.0f})),
                Brightness(bare.AtWorld({1.5f, 0.0f, 0.0f})), 0.02f)
        << "untouched beside it";
    // Soft: lighter towards the rim than at the centre.
    const float rim = Brightness(shaded.AtWorld({0.45f, 0.0f, 0.0f}));
    // x = 0.45 is three quarters of the way from the centre to the 0.6 radius.
    EXPECT_GT(rim, Brightness(shaded.AtWorld({0.0f, 0.0f, 0.0f})) + 0.05f);
}

// ---- Lines ----

class LineRenderTest : public SceneRenderTest {
  protected:
    void SetUp() override {
        // The base class has to set up first, since it provides the scene's camera that is moved
        // next.
        SceneRenderTest::SetUp();
        // Looking along +z at the line from the side.
        camera().transform().SetPositionAndRotation({0.0f, 0.0f, -10.0f}, glm::quat(1, 0, 0, 0));
    }

    // The rows of the frame's column through the world point's x that are drawn in `color`.
    static std::vector<int> RowsIn(const ScenePixels& frame, float pixelX, glm::vec3 color) {
        // Rows go in from y = 0 upwards, so front() is the smallest matching y, and an empty
        // result means the colour is missing from the column. A thin line gives a few rows at
        // most.
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y) {
            if (Near(frame.AtPixel({pixelX, static_cast<float>(y)}), color, 0.35f)) {
                rows.push_back(y);
            }
        }
        return rows;
    }
};

TEST_F(LineRenderTest, ASaggingLineHangsBelowTheStraightOneAndStaysThin) {
    platform::GameObject& object = scene().CreateObject("string");
    auto& line = object.AddComponent<platform::LineRenderer>();
    line.width = 0.0f;
    line.color = {1.0f, 1.0f, 0.0f, 1.0f};
    const glm::vec3 ends[2] = {{-3.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f}};
    line.SetPositions(ends);
    const glm::vec3 yellow(line.color);
    const glm::vec3 top = camera().WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 low = camera().WorldToScreenPoint({0.0f, 0.0f, 0.0f});

    const std::vector<int> straight = RowsIn(Draw(), top.x, yellow);
    ASSERT_FALSE(straight.empty()) << "the straight line is drawn";
    EXPECT_NEAR(straight.front(), top.y, 2.0f);
    EXPECT_LE(straight.size(), 3u) << "a thin line, about 1.5 drawing pixels";

    line.sag = 1.0f;
    const ScenePixels sagging = Draw();
    const std::vector<int> middle = RowsIn(sagging, top.x, yellow);
    ASSERT_FALSE(middle.empty()) << "the sagging line is drawn";
    EXPECT_NEAR(middle.front(), low.y, 2.0f) << "its middle hangs a unit below its ends";
    EXPECT_LE(middle.size(), 3u);
    // Just inside the end at x = -3, so that the column meets the line. The curve has already
    // begun to drop there, and the check below allows 3 pixels instead of 2.
    const glm::vec3 end = camera().WorldToScreenPoint({-2.9f, 1.0f, 0.0f});
    EXPECT_FALSE(RowsIn(sagging, end.x, yellow).empty()) << "its ends stay where they are";
    EXPECT_NEAR(RowsIn(sagging, end.x, yellow).front(), end.y, 3.0f);
}

// ---- Textures ----

TEST_F(SceneRenderTest, TheMaterialsTextureIsSampledUnderTintAndVertexColours) {
    // A 2 x 2 texture: red on the left column, blue on the right, served as content.
    TempFolder folder;
    // RGBA bytes, two texels per row. Both rows are the same, so the test does not depend on which
    // way up the image is sampled.
    const std::uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
    window::WritePng(folder.Path() / "halves.png", 2, 2, texels);
    const std::string png = [&] {
        std::ifstream in(folder.Path() / "halves.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    platform::SetContentSource([png](const std::string& path) -> std::optional<std::string> {
        return path == "art/halves.png" ? std::optional(png) : std::nullopt;
    });
    auto mesh = Square(4.0f);
    mesh->colors.assign(4, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    mesh->colors[0] = mesh->colors[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);  // the left edge
    platform::GameObject& object =
        AddMesh("painted", mesh, RenderRole::Unlit, {1.0f, 1.0f, 0.5f, 1.0f});
    object.GetComponent<platform::MeshRenderer>()->sharedMaterial->texture = "art/halves.png";
    const ScenePixels frame = Draw();
    // The content source outlives the test unless it is cleared, and clearing has to wait until
    // Draw has had the texture loaded.
    platform::SetContentSource({});

    // At the texel centres: red under a tint of full red on the left, blue halved by the tint on
    // the right.
    // The left edge's grey vertex colour darkens the left side towards it.
    const glm::vec3 left = frame.AtWorld({-1.0f, 0.0f, 0.0f});
    const glm::vec3 right = frame.AtWorld({1.0f, 0.0f, 0.0f});
    // x runs from -2 to 2, so the samples sit a quarter and three quarters across. The vertex
    // colour there is 0.625 and 0.875, giving red 1 x 0.625 = 0.625 on the left and blue 0.5 x
    // 0.875 = 0.44 on the right, both within the bounds.
    EXPECT_GT(left.r, 0.55f);
    EXPECT_LT(left.r, 0.85f) << "the grey vertex colour darkens it";
    EXPECT_LT(left.b, 0.1f);
    EXPECT_LT(right.r, 0.1f);
    EXPECT_NEAR(right.b, 0.5f, 0.08f) << "blue under a tint of half blue";
}

// ---- Outlines ----

TEST_F(SceneRenderTest, AnOutlineRimsItsHiddenMeshesAndNothingElse) {
    const glm::vec3 rimColor{0.0f, 1.0f, 0.0f};
    // A white roof hides a box below it; the outline sits on the box's parent.
    AddMesh("roof", Square(20.0f), RenderRole::Unlit, {1.0f, 1.0f, 1.0f, 1.0f});
    platform::GameObject& holder = scene().CreateObject("holder");
    auto& outline = holder.AddComponent<platform::Outline>();
    outline.SetHiddenColor(glm::vec4(rimColor, 1.0f));
    // Alpha 0 for the visible parts, so that green in the frame comes from the hidden colour.
    outline.SetVisibleColor(glm::vec4(0.0f));
    outline.SetWidth(3.0f);
    platform::GameObject& box =
        AddMesh("lump", Box(1.0f), RenderRole::Opaque, {0.3f, 0.3f, 0.3f, 1.0f}, {0, -2, 0});
    // The outline is on the holder, which has no mesh, so the rim depends on the box being its
    // descendant.
    box.transform().SetParent(&holder.transform(), true);
    // A box beside it without an outline gets none.
    AddMesh("other", Box(1.0f), RenderRole::Opaque, {0.3f, 0.3f, 0.3f, 1.0f}, {2.5f, -2, 0});

    const ScenePixels frame = Draw();
    const int rim = frame.CountNear(rimColor, 0.1f);
    EXPECT_GT(rim, 20) << "a rim in the hidden colour";
    EXPECT_TRUE(Near(frame.AtWorld({0.0f, 0.0f, 0.0f}), glm::vec3(1.0f), 0.05f))
        << "inside the rim the roof shows, not the rim";
    // The box's top face is at -2 + 0.5 = -1.5 and its right side at x = 0.5. Seen from above,
    // that edge is the silhouette; the rim has to reach 2 pixels past it and end before 12.
    const glm::vec3 edge = camera().WorldToScreenPoint({0.5f, -1.5f, 0.0f});
    EXPECT_TRUE(Near(frame.AtPixel({edge.x + 2.0f, edge.y}), rimColor, 0.1f)) << "just outside";
    EXPECT_TRUE(Near(frame.AtPixel({edge.x + 12.0f, edge.y}), glm::vec3(1.0f), 0.05f))
        << "well outside";
    const glm::vec3 otherEdge = camera().WorldToScreenPoint({3.0f, -1.5f, 0.0f});
    EXPECT_TRUE(Near(frame.AtPixel({otherEdge.x + 2.0f, otherEdge.y}), glm::vec3(1.0f), 0.05f))
        << "no rim around the box without an outline";

    outline.SetEnabled(false);
    EXPECT_EQ(Draw().CountNear(rimColor, 0.1f), 0) << "switched off";
}

TEST_F(SceneRenderTest, OutlineRoleMeshesDrawOnlyAsARim) {
    // Nothing lies over the hull, so its rim takes the visible colour; in the test before, the
    // roof brought out the hidden one.
    platform::GameObject& hull =
        AddMesh("hull", Box(1.0f), RenderRole::Outline, {1.0f, 0.0f, 1.0f, 1.0f}, {0, -2, 0});
    EXPECT_EQ(Draw().CountNear({1.0f, 0.0f, 1.0f}, 0.1f), 0) << "not drawn without an outline";
    auto& outline = hull.AddComponent<platform::Outline>();
    outline.SetHiddenColor(glm::vec4(0.0f));
    outline.SetVisibleColor({1.0f, 0.5f, 0.0f, 1.0f});
    const ScenePixels frame = Draw();
    EXPECT_GT(frame.CountNear({1.0f, 0.5f, 0.0f}, 0.1f), 20) << "its rim in the visible colour";
    EXPECT_EQ(frame.CountNear({1.0f, 0.0f, 1.0f}, 0.1f), 0) << "still not drawn itself";
}

// ---- Sky ----

TEST_F(SceneRenderTest, TheSkyRunsFromTheHorizonColourUpToTheTop) {
    // A level camera puts the horizon at half the frame's height.
    camera().transform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    camera().SetFieldOfView(90.0f);
    camera().skyHorizonColor = {1.0f, 1.0f, 1.0f, 1.0f};
    camera().skyTopColor = {0.0f, 0.0f, 1.0f, 1.0f};
    const ScenePixels frame = Draw();
    const glm::vec3 high = frame.AtPixel({kWidth / 2.0f, kHeight - 1.0f});
    const glm::vec3 level = frame.AtPixel({kWidth / 2.0f, kHeight / 2.0f + 3.0f});
    EXPECT_GT(level.r, 0.9f) << "white at the horizon";
    // White and the top colour both have full blue, so just red and green fall on the way up. A
    // drop of 0.4 in red passes without requiring the pure top colour at the frame's edge.
    EXPECT_LT(high.r, level.r - 0.4f) << "bluer towards the top";
    EXPECT_GT(high.b, 0.9f);
}

}  // namespace
