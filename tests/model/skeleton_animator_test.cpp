/*
 * Checks how an animator's current state becomes a skeleton pose on a skinned renderer. The
 * fixture puts an animator, a renderer and a skeleton animator on one object and links states to
 * clips of a small strip model through a table. The tests step the engine, change parameters,
 * speed or drawing, and then read the clip time or where the strip's tip ends up. The last test
 * checks such a table against a model without running an engine.
 */
#include "model/skeleton_animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "content/content_files.h"
#include "model/model_loader.h"
#include "support/engine_fixture.h"
#include "support/test_model.h"

namespace {

using platform::ClipBlend;
using platform::StateClips;

// Two states: "Bend" (the default) and "Snap" while "Snapping" is true; "Amount" weights a blend.
platform::Asset<platform::AnimationController> Controller() {
    auto controller = platform::Asset<platform::AnimationController>::Make();
    controller->name = "Strip";
    controller->parameters = {platform::AnimationParameter::Bool("Snapping"),
                              platform::AnimationParameter::Float("Amount")};
    platform::AnimationState bend;
    bend.name = "Bend";
    platform::AnimationState snap;
    snap.name = "Snap";
    controller->states = {bend, snap};
    // There is no transition back, so once "Snapping" has taken the controller to "Snap" it stays
    // there.
    controller->transitions = {
        {"Bend", "Snap", {platform::TransitionCondition::IsTrue("Snapping")}, std::nullopt}};
    return controller;
}

class SkeletonAnimatorTest : public EngineTest {
  protected:
    SkeletonAnimatorTest() {
        platform::GameObject& object = Create("Strip");
        animator = &object.AddComponent<platform::Animator>();
        animator->SetController(Controller());
        renderer = &object.AddComponent<platform::SkinnedMeshRenderer>();
        renderer->sharedMesh = model->mesh;
        skeletonAnimator = &object.AddComponent<platform::SkeletonAnimator>();
        skeletonAnimator->model = model;
        skeletonAnimator->table = {{"Bend", "bend", true, {}},
                                   {"Snap", "snap", false, {ClipBlend{"bend", "Amount"}}}};
    }

    // The tip (at height 2 at rest) as the renderer's pose draws it.
    glm::vec3 Tip() const {
        // at() throws while there are no joint matrices, so a test that asks for the tip too early
        // fails instead of reading past the end.
        return glm::vec3(renderer->jointMatrices.at(2) * glm::vec4(0.0f, 2.0f, 0.0f, 1.0f));
    }

    // A member's initialiser runs before the constructor's body, so the model is loaded by the
    // time the body hands it to the renderer and the skeleton animator.
    std::shared_ptr<const platform::ModelAsset> model =
        std::make_shared<const platform::ModelAsset>(
            platform::LoadModel(test_model::WriteGlb(test_model::SkinnedStrip()), "strip.glb"));
    platform::Animator* animator = nullptr;
    platform::SkinnedMeshRenderer* renderer = nullptr;
    platform::SkeletonAnimator* skeletonAnimator = nullptr;
};

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

TEST_F(SkeletonAnimatorTest, PlaysTheStatesClipAtTheAnimatorsSpeed) {
    // The first step only enters the state: the clip stands at 0 s, and time counts from the next
    // step on.
    Step();
    EXPECT_EQ(skeletonAnimator->ClipTime(), 0.0);
    StepSeconds(1.0f);
    EXPECT_NEAR(skeletonAnimator->ClipTime(), 1.0, 1e-4);
    EXPECT_TRUE(Near(Tip(), {-1.0f, 1.0f, 0.0f}));

    animator->SetSpeed(0.5f);
    StepSeconds(1.0f);
    EXPECT_NEAR(skeletonAnimator->ClipTime(), 1.5, 1e-4);
}

TEST_F(SkeletonAnimatorTest, SpeedZeroHoldsThePoseStill) {
    StepSeconds(0.5f);
    animator->SetSpeed(0.0f);
    Step();
    const std::vector<glm::mat4> held = renderer->jointMatrices;
    StepSeconds(1.0f);
    EXPECT_EQ(renderer->jointMatrices, held);
}

TEST_F(SkeletonAnimatorTest, ANewStateStartsItsClipAndBlendsByTheParameter) {
    StepSeconds(0.5f);
    animator->SetBool("Snapping", true);
    // Two frames are about 0.03 s, so a clip time under 0.05 shows that "snap" began at 0 and did
    // not take over the 0.5 s of "bend".
    Step(2);
    // "snap" holds upright before 1 s; with "Amount" 0 nothing is blended in.
    EXPECT_LT(skeletonAnimator->ClipTime(), 0.05);
    EXPECT_TRUE(Near(Tip(), {0.0f, 2.0f, 0.0f}));
    // Held at its end (not looping): 90 degrees; blended fully with "bend" at 3 s (looped: 1 s).
    StepSeconds(3.0f - static_cast<float>(skeletonAnimator->ClipTime()));
    EXPECT_TRUE(Near(Tip(), {-1.0f, 1.0f, 0.0f}));
    // The tip expected below is that of "bend" alone, while "snap" by itself is still held at 90
    // degrees, so a parameter of -1 has to weigh the blend fully.
    animator->SetFloat("Amount", -1.0f);
    StepSeconds(1.0f);  // 4 s: "bend" loops back to 0 s, upright
    EXPECT_TRUE(Near(Tip(), {0.0f, 2.0f, 0.0f}));
}

TEST_F(SkeletonAnimatorTest, PosesOnlyWhileFramesAreDrawnAndKeepsTheClipsTime) {
    engine->Settings().SetFramesDrawn(false);
    Step();  // enters the state's clip at 0 s
    StepSeconds(1.0f);
    EXPECT_TRUE(renderer->jointMatrices.empty()) << "no pose is made when nothing is drawn";
    EXPECT_NEAR(skeletonAnimator->ClipTime(), 1.0, 1e-4);

    engine->Settings().SetFramesDrawn(true);
    animator->SetSpeed(0.0f);  // the next frame draws the clip at 1 s
    Step();
    EXPECT_TRUE(Near(Tip(), {-1.0f, 1.0f, 0.0f})) << "drawn again at the clip's time";
}

TEST_F(SkeletonAnimatorTest, AStateWithoutClipsDrawsTheRestPose) {
    skeletonAnimator->table.clear();
    StepSeconds(0.5f);
    EXPECT_TRUE(renderer->jointMatrices.empty());
}

TEST(ClipTableTest, NamesTheFirstClipTheModelLacks) {
    const platform::ModelAsset model =
        platform::LoadModel(test_model::WriteGlb(test_model::SkinnedStrip()), "strip.glb");
    const std::vector<StateClips> table{{"Bend", "bend", true, {ClipBlend{"wave", "Amount"}}}};
    EXPECT_THROW(
        try {
            platform::CheckClipTable(model, table, "content/assets/strip.glb");
        } catch (const platform::ContentError& error) {
            EXPECT_STREQ(error.what(),
                         "content/assets/strip.glb: expected an animation clip named 'wave' (for "
                         "state Bend)");
            // Thrown on so that EXPECT_THROW sees the error; the catch is only there to compare
            // its text.
            throw;
        },
        platform::ContentError);
    EXPECT_NO_THROW(platform::CheckClipTable(model, {{"Bend", "bend", true, {}}}, "strip.glb"));
    const platform::ModelAsset rigid =
        platform::LoadModel(test_model::WriteGlb(test_model::RigidTriangle()), "tri.glb");
    // An empty table names no clip that could be lacking, so here it is the model itself that is
    // refused.
    EXPECT_THROW(platform::CheckClipTable(rigid, {}, "tri.glb"), platform::ContentError);
}

}  // namespace
