/*
 * Checks the pose functions on their own, with no engine running: sampling a clip at a time,
 * blending two poses and turning a pose into skinning matrices. Each test but the first reads the
 * result at one spot, the tip of the strip model, which a turn of the joint at height 1 swings
 * around.
 */
#include "model/skeleton_pose.h"

#include <gtest/gtest.h>

#include "model/model_loader.h"
#include "support/test_model.h"
#include "support/vector_expect.h"

namespace {

// Where the strip's tip (standing at height 2 at rest) is drawn by `pose`.
glm::vec3 TipAt(const platform::ModelAsset& model, const platform::SkeletonPose& pose) {
    std::vector<glm::mat4> matrices;
    platform::SkinningMatrices(model.skeleton, pose, matrices);
    return glm::vec3(matrices.at(2) * glm::vec4(0.0f, 2.0f, 0.0f, 1.0f));
}

class SkeletonPoseTest : public ::testing::Test {
  protected:
    // The reference below points into this model, and members are built in the order they are
    // declared, so the model has to stay first.
    const platform::ModelAsset model =
        platform::LoadModel(test_model::WriteGlb(test_model::SkinnedStrip()), "strip.glb");
    const platform::AnimationClip& bend = *model.FindClip("bend");
    platform::SkeletonPose pose;

    glm::vec3 TipOfBend(double time, bool looping) {
        platform::SampleClip(model.skeleton, bend, time, looping, pose);
        return TipAt(model, pose);
    }
};

TEST_F(SkeletonPoseTest, RestPoseSkinsEveryJointWithIdentity) {
    std::vector<glm::mat4> matrices;
    platform::SkinningMatrices(model.skeleton, platform::RestPose(model.skeleton), matrices);
    ASSERT_EQ(matrices.size(), 3u);
    for (const glm::mat4& matrix : matrices) {
        EXPECT_EQ(matrix, glm::mat4(1.0f));
    }
}

TEST_F(SkeletonPoseTest, AJointTurnedByAKeyCarriesItsChildren) {
    // "mid" at height 1 turns 90 degrees about +z at 1 s: the tip swings from (0, 2) to (-1, 1).
    ExpectNear(TipOfBend(0.0, false), {0.0f, 2.0f, 0.0f});
    ExpectNear(TipOfBend(1.0, false), {-1.0f, 1.0f, 0.0f});
    // Half way, 45 degrees.
    const float s = std::sqrt(0.5f);
    ExpectNear(TipOfBend(0.5, false), {-s, 1.0f + s, 0.0f});
}

TEST_F(SkeletonPoseTest, LoopingWrapsTheTimeAndClampingHoldsTheEnds) {
    ExpectNear(TipOfBend(3.0, true), TipOfBend(1.0, false));
    ExpectNear(TipOfBend(3.0, false), {0.0f, 2.0f, 0.0f});  // the last key: back upright
    // Wrapped into the 2 s clip, -1 s would be 1 s, with the tip at (-1, 1); the upright tip shows
    // that a time before 0 holds the start even when looping.
    ExpectNear(TipOfBend(-1.0, true), {0.0f, 2.0f, 0.0f});
}

TEST_F(SkeletonPoseTest, StepKeysHoldUntilTheNextKey) {
    const platform::AnimationClip& snap = *model.FindClip("snap");
    platform::SampleClip(model.skeleton, snap, 0.99, false, pose);
    ExpectNear(TipAt(model, pose), {0.0f, 2.0f, 0.0f});
    platform::SampleClip(model.skeleton, snap, 1.0, false, pose);
    ExpectNear(TipAt(model, pose), {-1.0f, 1.0f, 0.0f});
}

TEST_F(SkeletonPoseTest, BlendingMovesByTheWeightAlongTheShorterWay) {
    platform::SkeletonPose upright = platform::RestPose(model.skeleton);
    platform::SkeletonPose bent;
    platform::SampleClip(model.skeleton, bend, 1.0, false, bent);
    // The same turn written with the opposite sign blends the same way.
    bent[1].rotation = -bent[1].rotation;
    platform::SkeletonPose half = upright;
    // A blend that took the quaternions as written would go the long way round, 270 degrees
    // backwards; half of that is 135 degrees and would put the tip near (0.707, 0.293).
    platform::BlendPoses(half, bent, 0.5f);
    const float s = std::sqrt(0.5f);
    ExpectNear(TipAt(model, half), {-s, 1.0f + s, 0.0f});
    platform::SkeletonPose none = upright;
    // Weights are held to the range 0 to 1: -3 leaves the pose as it is, and 7 below gives the
    // other pose in full.
    platform::BlendPoses(none, bent, -3.0f);
    ExpectNear(TipAt(model, none), {0.0f, 2.0f, 0.0f});
    platform::SkeletonPose full = upright;
    platform::BlendPoses(full, bent, 7.0f);
    ExpectNear(TipAt(model, full), {-1.0f, 1.0f, 0.0f});
}

}  // namespace
