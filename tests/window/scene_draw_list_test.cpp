// What the scene renderer gathers from a scene, by component type and material role: batches by
// mesh, texture and role in the order met, each instance's tint and pose, outlines over an
// object's descendants, and what is left out (inactive objects, disabled components, meshless
// renderers, the outline role outside outlines), and cut masks laid onto the ice under them.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "core/game_object.h"
#include "render_model/blob_shadow.h"
#include "render_model/line_renderer.h"
#include "render_model/mesh_renderer.h"
#include "render_model/outline.h"
#include "render_model/skinned_mesh_renderer.h"
#include "support/engine_fixture.h"
#include "window/gl_vertex_layout.h"
#include "window/scene_draw_list.h"

namespace {

using platform::RenderRole;

// Makes a new mesh asset on every call, so two results are different meshes to the renderer
// although their contents match.
platform::Asset<platform::Mesh> Triangle() {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->indices = {0, 1, 2};
    return mesh;
}

class SceneDrawListTest : public EngineTest {
  protected:
    platform::MeshRenderer& Add(const char* name, const platform::Asset<platform::Mesh>& mesh,
                                RenderRole role, std::string texture = "",
                                platform::Transform* parent = nullptr) {
        platform::GameObject& object = Create(name, parent);
        object.AddComponent<platform::MeshFilter>().mesh = mesh;
        auto& renderer = object.AddComponent<platform::MeshRenderer>();
        // A fresh material per object, so that instances sharing a batch shows that batching goes
        // by texture and role, not by material identity.
        renderer.sharedMaterial = platform::Asset<platform::Material>::Make();
        renderer.sharedMaterial->role = role;
        renderer.sharedMaterial->texture = std::move(texture);
        return renderer;
    }

    window::SceneDrawList Collected() {
        window::SceneDrawList list;
        list.Collect(scene());
        return list;
    }
};

// The tint (red) and first pose of instance `index` of `instances`.
float TintRed(const std::vector<float>& instances, int index) {
    // An instance is a run of kInstanceFloats floats: the model matrix in 0 to 15, the tint from
    // 16, the outline width at 20 and the first pose matrix at 21. These literal offsets have to
    // follow any change to that layout.
    return instances[static_cast<std::size_t>(index) * window::kInstanceFloats + 16];
}
float FirstPose(const std::vector<float>& instances, int index) {
    // Counts in matrices, not floats, and is negative when the instance has no pose.
    return instances[static_cast<std::size_t>(index) * window::kInstanceFloats + 21];
}

TEST_F(SceneDrawListTest, RenderersOfOneMeshTextureAndRoleShareABatch) {
    const auto a = Triangle();
    const auto b = Triangle();
    Add("x", a, RenderRole::Opaque);
    Add("y", b, RenderRole::Opaque);
    Add("z", a, RenderRole::Opaque).sharedMaterial->color.r = 0.25f;
    Add("w", a, RenderRole::Opaque, "t.png");
    Add("v", a, RenderRole::Ice);
    const window::SceneDrawList list = Collected();

    // x opens batch 0 and y batch 1; z returns to batch 0 in spite of its tint and of y in
    // between; w's texture opens batch 2 and v's role batch 3.
    ASSERT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[0].mesh.get(), a.Get());
    EXPECT_EQ(list.Batches()[0].Count(), 2) << "x and z";
    EXPECT_FLOAT_EQ(TintRed(list.Batches()[0].instances, 1), 0.25f) << "z's own tint";
    EXPECT_EQ(list.Batches()[1].mesh.get(), b.Get());
    EXPECT_EQ(list.Batches()[2].texture, "t.png");
    EXPECT_EQ(list.Batches()[3].role, RenderRole::Ice);
    EXPECT_TRUE(list.Has(RenderRole::Ice));
    EXPECT_FALSE(list.Has(RenderRole::Water));
}

TEST_F(SceneDrawListTest, LeavesOutWhatIsNotShown) {
    const auto mesh = Triangle();
    Add("off", mesh, RenderRole::Opaque).SetEnabled(false);
    Add("hidden", mesh, RenderRole::Opaque).gameObject().SetActive(false);
    platform::GameObject& parent = Create("parent");
    Add("child", mesh, RenderRole::Opaque, "", &parent.transform());
    // Switched off after the child was added: the child's own flag stays on, so it has to be left
    // out because of its parent.
    parent.SetActive(false);
    Add("empty", platform::Asset<platform::Mesh>::Make(), RenderRole::Opaque);
    Create("bare").AddComponent<platform::MeshRenderer>();  // no mesh filter
    Add("rim only", mesh, RenderRole::Outline);
    EXPECT_TRUE(Collected().Batches().empty());
}

TEST_F(SceneDrawListTest, PosedInstancesPointAtTheirOwnMatrices) {
    auto mesh = Triangle();
    // Every vertex blends joints 0 and 1 equally, so a full pose for this mesh has two matrices.
    mesh->joints.assign(3, glm::u16vec4(0, 1, 0, 0));
    mesh->weights.assign(3, glm::vec4(0.5f, 0.5f, 0.0f, 0.0f));
    auto add = [&](const char* name, std::vector<glm::mat4> pose) {
        auto& renderer = Create(name).AddComponent<platform::SkinnedMeshRenderer>();
        renderer.sharedMesh = mesh;
        renderer.jointMatrices = std::move(pose);
    };
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {0.0f, 7.0f, 0.0f});
    add("first", {glm::mat4(1.0f), moved});
    add("rest", {});
    add("second", {moved, moved});
    const window::SceneDrawList list = Collected();

    ASSERT_EQ(list.Batches().size(), 1u) << "one batch for the three";
    const std::vector<float>& instances = list.Batches()[0].instances;
    // Poses are packed one after another: the first takes matrices 0 and 1, the empty one adds
    // none, so the second starts at 2 and the total is four matrices of 16 floats.
    EXPECT_EQ(FirstPose(instances, 0), 0.0f);
    EXPECT_EQ(FirstPose(instances, 1), -1.0f) << "an empty pose draws the rest pose";
    EXPECT_EQ(FirstPose(instances, 2), 2.0f);
    ASSERT_EQ(list.Poses().size(), 4u * 16u);
    // Skips one whole matrix, then takes element 13: glm stores columns in sequence, so column 3,
    // row 1 is the y translation.
    EXPECT_EQ(list.Poses()[16 + 13], 7.0f) << "the first's second matrix moves up";
}

TEST_F(SceneDrawListTest, AnOutlineTracesItsObjectsAndDescendantsOfEveryRole) {
    const auto mesh = Triangle();
    platform::GameObject& root = Create("root");
    auto& outline = root.AddComponent<platform::Outline>();
    outline.SetHiddenColor({0.0f, 1.0f, 0.0f, 1.0f});
    outline.SetWidth(2.0f);
    // The extra level puts body and hull two steps below the outline, so collecting direct
    // children alone would miss them.
    platform::GameObject& middle = Create("middle", &root.transform());
    Add("body", mesh, RenderRole::Opaque, "", &middle.transform());
    Add("hull", mesh, RenderRole::Outline, "", &middle.transform());
    Add("floor", mesh, RenderRole::Ice, "", &root.transform());
    Add("outside", mesh, RenderRole::Opaque);
    window::SceneDrawList list = Collected();

    ASSERT_EQ(list.Outlines().size(), 1u);
    EXPECT_EQ(list.Outlines()[0].hidden.size(), 2u * window::kInstanceFloats)
        << "body and hull; not the ice, nor the object outside";
    EXPECT_FLOAT_EQ(list.Outlines()[0].hidden[20],
                    window::SceneDrawList::kOutlinePixelsPerWidth * 2.0f);
    // body and outside share a mesh, texture and role and so one batch; the ice floor is the
    // second.
    ASSERT_EQ(list.Batches().size(), 2u) << "the hull is drawn only as a rim";

    outline.SetEnabled(false);
    // Collecting into the same list again has to replace the earlier result, or the old outline
    // would remain.
    list.Collect(scene());
    EXPECT_TRUE(list.Outlines().empty());
}

TEST_F(SceneDrawListTest, GathersShadowsLinesAndEnabledOnly) {
    Create("a").AddComponent<platform::BlobShadow>();
    Create("b").AddComponent<platform::BlobShadow>().SetEnabled(false);
    Create("c").AddComponent<platform::LineRenderer>();
    const window::SceneDrawList list = Collected();
    EXPECT_EQ(list.Shadows().size(), 1u);
    EXPECT_EQ(list.Lines().size(), 1u);
}

// A flat square of side `size` around its origin.
platform::Asset<platform::Mesh> Square(float size) {
    auto mesh = platform::Asset<platform::Mesh>::Make();
    const float h = size / 2.0f;
    mesh->vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    // Wound so that (v2 - v0) x (v1 - v0) points up along +y.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

TEST_F(SceneDrawListTest, CutMasksLieOnTheTopOfTheIceUnderTheirMiddle) {
    // The low sheet spans -5 to 5 in x and z at height 0; the raised one spans x 2 to 4 and z -1
    // to 1 at height 1.5. Both cover the point x = 3, z = 0, where the raised one has to win.
    Add("low ice", Square(10.0f), RenderRole::Ice).transform().SetPosition({0.0f, 0.0f, 0.0f});
    Add("raised ice", Square(2.0f), RenderRole::Ice).transform().SetPosition({3.0f, 1.5f, 0.0f});
    struct Case {
        glm::vec3 place;
        float drawnHeight;
    };
    const Case cases[] = {
        {{0.0f, 0.5f, 0.0f}, 0.0f},    // above the ice
        {{-2.0f, -0.4f, 1.0f}, 0.0f},  // under it
        {{3.0f, 0.5f, 0.0f}, 1.5f},    // over both sheets: the higher one
        {{50.0f, 0.5f, 0.0f}, 0.5f},   // over no ice: where it lies
    };
    const auto mask = Square(1.0f);
    for (const Case& c : cases) {
        // One shared mesh puts the masks in a single batch in the order added, which lets instance
        // i be checked against case i below.
        Add("mask", mask, RenderRole::CutMask).transform().SetPosition(c.place);
    }
    const window::SceneDrawList list = Collected();
    const window::MeshBatch* masks = nullptr;
    for (const window::MeshBatch& batch : list.Batches()) {
        masks = batch.role == RenderRole::CutMask ? &batch : masks;
    }
    ASSERT_NE(masks, nullptr);
    ASSERT_EQ(masks->Count(), 4);
    // A corner instead of the middle, so that a scaled or turned mask would show as well as a
    // wrong height.
    const glm::vec3 corner(0.5f, 0.0f, -0.5f);
    for (int i = 0; i < 4; ++i) {
        glm::mat4 model;
        // The first 16 floats are the matrix in glm's own column order, so they copy straight in.
        std::copy_n(&masks->instances[static_cast<std::size_t>(i) * window::kInstanceFloats], 16,
                    &model[0][0]);
        const glm::vec3 drawn(model * glm::vec4(corner, 1.0f));
        const Case& c = cases[i];
        EXPECT_FLOAT_EQ(drawn.y, c.drawnHeight) << "mask " << i;
        EXPECT_FLOAT_EQ(drawn.x, c.place.x + corner.x) << "mask " << i;
        EXPECT_FLOAT_EQ(drawn.z, c.place.z + corner.z) << "mask " << i;
    }
}

}  // namespace
