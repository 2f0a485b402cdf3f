// Renderers: shared materials, own copies and shared tinted copies, world bounds through the
// object's placement, and the skinned kind found among an object's descendants.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "render_model/mesh_renderer.h"
#include "render_model/skinned_mesh_renderer.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

using platform::Asset;
using platform::Bounds;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshFilter;
using platform::MeshRenderer;
using platform::SkinnedMeshRenderer;

// A box from -half to +half, as its eight corners.
Asset<Mesh> BoxMesh(glm::vec3 half) {
    auto mesh = Asset<Mesh>::Make();
    // The three lowest bits of the corner number choose the signs: bit 0 for x, bit 1 for y, bit 2
    // for z. Corner 5, binary 101, is (+x, -y, +z).
    for (int corner = 0; corner < 8; ++corner) {
        mesh->vertices.emplace_back((corner & 1) ? half.x : -half.x,
                                    (corner & 2) ? half.y : -half.y,
                                    (corner & 4) ? half.z : -half.z);
    }
    return mesh;
}

class RendererTest : public EngineTest {
  protected:
    // The mesh sits on a MeshFilter beside the renderer, not on the renderer itself. Without a
    // mesh argument the filter's mesh is null, which suits the material tests and serves as a case
    // of its own for the bounds.
    MeshRenderer& AddRenderer(GameObject& object, Asset<Mesh> mesh = nullptr) {
        object.AddComponent<MeshFilter>().mesh = std::move(mesh);
        return object.AddComponent<MeshRenderer>();
    }
};

// ---- Materials ----

TEST_F(RendererTest, MaterialCopiesTheSharedMaterialOnceAndLeavesTheOthersAlone) {
    const auto shared = Asset<Material>::Make(Material{"ice", "Diffuse", {1, 1, 1, 1}, "snow"});
    MeshRenderer& first = AddRenderer(Create("first"));
    MeshRenderer& second = AddRenderer(Create("second"));
    first.sharedMaterial = shared;
    second.sharedMaterial = shared;
    EXPECT_FALSE(first.HasOwnMaterial());

    // The first call to material() is what makes the copy and puts it into sharedMaterial; reading
    // sharedMaterial never copies. Later calls return the same object, so the reference stays good
    // while the renderer keeps that copy.
    Material& own = first.material();
    own.color = {1, 0, 0, 1};
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_NE(first.sharedMaterial, shared);  // the copy is what it draws with now
    EXPECT_EQ(first.sharedMaterial.Get(), &own);
    EXPECT_EQ(own.texture, "snow");  // copied whole
    EXPECT_EQ(shared->color, glm::vec4(1.0f));
    EXPECT_EQ(second.sharedMaterial, shared);
    EXPECT_EQ(&first.material(), &own);  // no second copy
}

TEST_F(RendererTest, ChangingTheSharedMaterialChangesEveryRendererThatHoldsIt) {
    const auto shared = Asset<Material>::Make();
    MeshRenderer& first = AddRenderer(Create("first"));
    MeshRenderer& second = AddRenderer(Create("second"));
    first.sharedMaterial = shared;
    second.sharedMaterial = shared;
    // Writing through sharedMaterial edits the shared asset itself, so the second renderer sees
    // the blue without being touched.
    first.sharedMaterial->color = {0, 0, 1, 1};
    EXPECT_EQ(second.sharedMaterial->color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RendererTest, AssigningAnotherSharedMaterialMakesTheNextCopyFromIt) {
    MeshRenderer& renderer = AddRenderer(Create("fish"));
    renderer.sharedMaterial = Asset<Material>::Make();
    renderer.material().color = {1, 0, 0, 1};
    const auto mask = Asset<Material>::Make(Material{"mask", "Mask", {0, 1, 0, 1}, ""});
    // Assigning here gives up the red copy. The next material() then copies from the mask: the
    // shader proves the source, and the mask's own green proves that the black went only into the
    // copy.
    renderer.sharedMaterial = mask;
    EXPECT_FALSE(renderer.HasOwnMaterial());
    renderer.material().color = {0, 0, 0, 1};
    EXPECT_EQ(mask->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(renderer.sharedMaterial->shader, "Mask");
}

// Whatever is assigned to a renderer holding its own copy, the copy stays its own only when the
// assignment hands it that same copy; a renderer given another's own copy shares it.
TEST_F(RendererTest, OnlyTheCopyItselfAssignedBackKeepsAMaterialTheRenderersOwn) {
    struct Case {
        const char* what;
        // The owner holds its own copy when this runs, while the other still uses the plain shared
        // material.
        std::function<void(MeshRenderer& owner, MeshRenderer& other)> assign;
        bool ownerOwns;
        bool otherOwns;
    };
    const Case cases[] = {
        {"itself", [](MeshRenderer& o, MeshRenderer&) { o.sharedMaterial = o.sharedMaterial; },
         true, false},
        {"its copy by value",
         [](MeshRenderer& o, MeshRenderer&) {
             const Asset<Material> copy = o.sharedMaterial;
             o.sharedMaterial = copy;
         },
         true, false},
        {"nothing", [](MeshRenderer& o, MeshRenderer&) { o.sharedMaterial = nullptr; }, false,
         false},
        {"the other's material",
         [](MeshRenderer& o, MeshRenderer& other) { o.sharedMaterial = other.sharedMaterial; },
         false, false},
        {"to the other",
         [](MeshRenderer& o, MeshRenderer& other) { other.sharedMaterial = o.sharedMaterial; },
         true, false},
        {"to the other, chained",
         [](MeshRenderer& o, MeshRenderer& other) {
             // Assignment runs right to left: the owner is given its own copy back and keeps it,
             // then the other renderer receives that copy and only shares it.
             other.sharedMaterial = o.sharedMaterial = o.sharedMaterial;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New renderers and a new material for each case, so that one assignment's outcome cannot
        // affect the next.
        MeshRenderer& owner = AddRenderer(Create("owner"));
        MeshRenderer& other = AddRenderer(Create("other"));
        owner.sharedMaterial = other.sharedMaterial = Asset<Material>::Make();
        owner.material();
        c.assign(owner, other);
        EXPECT_EQ(owner.HasOwnMaterial(), c.ownerOwns);
        EXPECT_EQ(other.HasOwnMaterial(), c.otherOwns);
    }
}

TEST_F(RendererTest, MaterialWithoutASharedMaterialThrowsNamingTheObject) {
    MeshRenderer& renderer = AddRenderer(Create("bare"));
    try {
        renderer.material();
        FAIL() << "expected an error";
    } catch (const platform::EmptyReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("'bare'"), std::string::npos) << error.what();
    }
}

// ---- Tinted materials ----

TEST_F(RendererTest, RenderersTintedAlikeShareOneCopyOfTheirMaterial) {
    const auto species = Asset<Material>::Make(Material{"fish", "Diffuse", {1, 1, 1, 1}, "scales"});
    // Equal in content to species but a separate asset. Tinted copies are shared by source asset,
    // not by equal content, so otherSource must get a copy of its own.
    const auto other = Asset<Material>::Make(*species);
    const glm::vec4 blue(0, 0, 1, 1);
    MeshRenderer& first = AddRenderer(Create("first"));
    MeshRenderer& second = AddRenderer(Create("second"));
    MeshRenderer& pink = AddRenderer(Create("pink"));
    MeshRenderer& otherSource = AddRenderer(Create("otherSource"));
    MeshRenderer& untinted = AddRenderer(Create("untinted"));
    first.sharedMaterial = second.sharedMaterial = pink.sharedMaterial = untinted.sharedMaterial =
        species;
    otherSource.sharedMaterial = other;

    first.SetTint(blue);
    second.SetTint(blue);
    pink.SetTint({1, 0, 1, 1});
    otherSource.SetTint(blue);

    // A tinted copy counts as the renderer's own material even while another renderer shares it.
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_TRUE(second.HasOwnMaterial());
    EXPECT_EQ(first.sharedMaterial, second.sharedMaterial);
    EXPECT_NE(first.sharedMaterial, species);
    EXPECT_NE(pink.sharedMaterial, first.sharedMaterial);
    EXPECT_NE(otherSource.sharedMaterial, first.sharedMaterial);
    Material expected = *species;
    expected.color = blue;
    EXPECT_EQ(*first.sharedMaterial, expected);  // copied whole, only the colour replaced
    EXPECT_EQ(species->color, glm::vec4(1.0f));
    EXPECT_EQ(untinted.sharedMaterial, species);
    EXPECT_FALSE(untinted.HasOwnMaterial());
}

TEST_F(RendererTest, ATintedRendererTintedAgainCopiesFromTheMaterialItWasGiven) {
    const auto species = Asset<Material>::Make(Material{"fish", "Diffuse", {1, 1, 1, 1}, "scales"});
    MeshRenderer& stays = AddRenderer(Create("stays"));
    MeshRenderer& moves = AddRenderer(Create("moves"));
    MeshRenderer& fresh = AddRenderer(Create("fresh"));
    stays.sharedMaterial = moves.sharedMaterial = fresh.sharedMaterial = species;
    stays.SetTint({0, 0, 1, 1});
    moves.SetTint({0, 0, 1, 1});

    // moves leaves the blue copy, which it shares with stays, instead of recolouring it. Its
    // yellow copy is made from species, so it is the very one fresh gets.
    moves.SetTint({1, 1, 0, 1});
    fresh.SetTint({1, 1, 0, 1});
    EXPECT_EQ(stays.sharedMaterial->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(moves.sharedMaterial->color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(moves.sharedMaterial, fresh.sharedMaterial);  // as if tinted from the start
    EXPECT_EQ(moves.sharedMaterial->texture, "scales");
}

TEST_F(RendererTest, MaterialAfterATintMakesAPrivateCopyAndATintRecoloursAPrivateCopy) {
    const auto species = Asset<Material>::Make();
    MeshRenderer& first = AddRenderer(Create("first"));
    MeshRenderer& second = AddRenderer(Create("second"));
    first.sharedMaterial = second.sharedMaterial = species;
    first.SetTint({0, 0, 1, 1});
    second.SetTint({0, 0, 1, 1});

    // The tinted copy is shared with second, so material() has to make first a private one before
    // returning it for editing; the blue carries over, and the new texture stays out of second's
    // copy.
    Material& own = first.material();
    own.texture = "spots";
    EXPECT_EQ(own.color, glm::vec4(0, 0, 1, 1));
    EXPECT_NE(first.sharedMaterial, second.sharedMaterial);
    EXPECT_EQ(second.sharedMaterial->texture, "");
    EXPECT_EQ(&first.material(), &own);  // no second copy

    // A private copy is recoloured where it is, because starting again from species would lose the
    // spots and leave own referring to a material the renderer no longer uses.
    first.SetTint({1, 0, 0, 1});
    EXPECT_EQ(first.sharedMaterial.Get(), &own);  // recoloured in place
    EXPECT_EQ(own.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(own.texture, "spots");
    EXPECT_EQ(second.sharedMaterial->color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RendererTest, ATintedCopyThatNoLongerMatchesItsSourceIsNotHandedOutAgain) {
    const auto species = Asset<Material>::Make();
    const glm::vec4 blue(0, 0, 1, 1);
    MeshRenderer& edited = AddRenderer(Create("edited"));
    MeshRenderer& afterEdit = AddRenderer(Create("afterEdit"));
    MeshRenderer& afterSourceEdit = AddRenderer(Create("afterSourceEdit"));
    edited.sharedMaterial = afterEdit.sharedMaterial = afterSourceEdit.sharedMaterial = species;

    edited.SetTint(blue);
    // This edit goes straight into the shared tinted copy, which now is no longer species with a
    // blue colour. A renderer tinted blue afterwards needs a new copy, or it would pick up the
    // edited texture.
    edited.sharedMaterial->texture = "edited in place";
    afterEdit.SetTint(blue);
    EXPECT_NE(afterEdit.sharedMaterial, edited.sharedMaterial);
    EXPECT_EQ(afterEdit.sharedMaterial->texture, "");

    // The source changes this time: afterEdit's copy was made with the old shader, so the next
    // blue tint must copy species again.
    species->shader = "Unlit";
    afterSourceEdit.SetTint(blue);
    EXPECT_NE(afterSourceEdit.sharedMaterial, afterEdit.sharedMaterial);
    EXPECT_EQ(afterSourceEdit.sharedMaterial->shader, "Unlit");
    EXPECT_EQ(afterSourceEdit.sharedMaterial->color, blue);
}

TEST_F(RendererTest, TintWithoutASharedMaterialThrowsNamingTheObject) {
    MeshRenderer& renderer = AddRenderer(Create("bare"));
    try {
        renderer.SetTint({1, 0, 0, 1});
        FAIL() << "expected EmptyReferenceError";
    } catch (const platform::EmptyReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("'bare'"), std::string::npos);
    }
    // The failed tint leaves the renderer without a material, not with a partly made one.
    EXPECT_FALSE(renderer.sharedMaterial);
}

// ---- World bounds ----

TEST_F(RendererTest, WorldBoundsFollowPositionScaleAndTheParentChain) {
    // Worked through: the parent's scale doubles the child's offset of 1 to 2, so the child sits
    // at (10, 2, 0). The combined scale (3, 2, -1) turns the unit half-box into half-extents 3, 2
    // and 1, giving (7, 0, -1) to (13, 4, 1). The negative scale swaps the z ends, so minimum and
    // maximum have to be sorted out again after the transform.
    GameObject& parent = Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({1, 2, 1});
    GameObject& child = Create("child", &parent.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    child.transform().SetLocalScale({3, 1, -1});  // mirrored in z: the box stays a box
    MeshRenderer& renderer = AddRenderer(child, BoxMesh({1, 1, 1}));
    const Bounds bounds = renderer.WorldBounds();
    ExpectNear(bounds.min, {7, 0, -1});
    ExpectNear(bounds.max, {13, 4, 1});
}

TEST_F(RendererTest, WorldBoundsOfATurnedObjectEncloseEveryTurnedCorner) {
    GameObject& object = Create("turned");
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // Turning just the minimum and maximum corners would not do: they land about 1.06 from the
    // centre in x but only 0.35 in z. Other corners reach 1.06 in z, so all eight have to be taken
    // in. Height is untouched by a turn about y.
    MeshRenderer& renderer = AddRenderer(object, BoxMesh({1, 0.5f, 0.5f}));
    const Bounds bounds = renderer.WorldBounds();
    // Half-extent in x and z of a 2 x 1 rectangle turned by 45 degrees: (1 + 0.5) / sqrt(2).
    const float half = 1.5f / std::sqrt(2.0f);
    ExpectNear(bounds.min, {1 - half, 1.5f, 3 - half});
    ExpectNear(bounds.max, {1 + half, 2.5f, 3 + half});
}

TEST_F(RendererTest, WithoutAMeshTheBoundsAreAnEmptyBoxAtTheObject) {
    GameObject& object = Create("empty");
    object.transform().SetPosition({4, 5, 6});
    MeshRenderer& renderer = AddRenderer(object);
    // With no points to enclose, the box shrinks to the object's position and does not keep the
    // extremes a minimum and maximum search would begin with.
    EXPECT_EQ(renderer.WorldBounds().min, glm::vec3(4, 5, 6));
    EXPECT_EQ(renderer.WorldBounds().max, glm::vec3(4, 5, 6));
    object.GetComponent<MeshFilter>()->mesh = Asset<Mesh>::Make();  // a mesh of no vertices
    EXPECT_EQ(renderer.WorldBounds().Size(), glm::vec3(0.0f));
}

// ---- Skinned renderers ----

TEST_F(RendererTest, TheSkinnedRendererIsFoundAmongDescendantsAndBoundsItsOwnMesh) {
    GameObject& fish = Create("fish");
    AddRenderer(fish, BoxMesh({5, 5, 5}));  // a plain renderer first, on the root
    GameObject& body = Create("body", &fish.transform());
    body.transform().SetLocalPosition({0, 0, 2});
    auto& skinned = body.AddComponent<SkinnedMeshRenderer>();
    // The skinned renderer carries its mesh itself and needs no MeshFilter. Its box, 1 around (0,
    // 0, 2), spans z from 1 to 3, and the root's larger box must not enter into it.
    skinned.sharedMesh = BoxMesh({1, 1, 1});

    EXPECT_EQ(fish.GetComponentInChildren<SkinnedMeshRenderer>(), &skinned);
    EXPECT_EQ(fish.GetComponentsInChildren<platform::Renderer>().size(), 2u);
    EXPECT_EQ(fish.GetComponentsInChildren<MeshRenderer>().size(), 1u);  // not the skinned one
    ExpectNear(skinned.WorldBounds().min, {-1, -1, 1});
    ExpectNear(skinned.WorldBounds().max, {1, 1, 3});
}

TEST_F(RendererTest, TintingTheSkinnedRenderersMaterialInPlaceTintsTheOwnCopy) {
    // The fish's order: its body renderer takes its own copy, then the tint goes onto whatever
    // material the first skinned renderer uses, without another copy.
    const auto species = Asset<Material>::Make();
    GameObject& fish = Create("fish");
    auto& body = fish.AddComponent<SkinnedMeshRenderer>();
    body.sharedMaterial = species;
    // From here on sharedMaterial is the copy that material() made, so the yellow written through
    // it below lands in the copy and species stays white.
    body.material().color = {0, 0, 1, 1};
    fish.GetComponentInChildren<SkinnedMeshRenderer>()->sharedMaterial->color = {1, 1, 0, 1};
    EXPECT_EQ(body.material().color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(species->color, glm::vec4(1.0f));
}

}  // namespace
