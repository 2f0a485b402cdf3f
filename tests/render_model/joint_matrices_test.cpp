// JointMatrices: a skinning pose that reads and writes like a vector of matrices, with copies
// that own their matrices and a rest pose that holds no storage.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "render_model/joint_matrices.h"

namespace {

using platform::JointMatrices;

// The two matrices differ, so a pose that swapped its joints or repeated one of them would fail
// the equality checks below.
const glm::mat4 kJointRaised = glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f});
const glm::mat4 kJointTurned = glm::rotate(glm::mat4(1.0f), 0.5f, {0.0f, 1.0f, 0.0f});

// Writes `matrices` the way a skinning pass does: through the vector it fills in place.
void WritePoseInPlace(std::vector<glm::mat4>& pose, const std::vector<glm::mat4>& matrices) {
    // assign replaces whatever the vector held, so matrices of an earlier pose never linger behind
    // a shorter one. The parameter is a plain non-const vector reference: a JointMatrices passed
    // here has to convert to one, and the writes must land in the pose itself.
    pose.assign(matrices.begin(), matrices.end());
}

TEST(JointMatricesTest, RestPoseReadsAsAnEmptyVector) {
    const JointMatrices pose;
    EXPECT_TRUE(pose.empty());
    EXPECT_EQ(pose.size(), 0u);
    EXPECT_EQ(pose.begin(), pose.end());
    EXPECT_EQ(pose, std::vector<glm::mat4>{});
    EXPECT_THROW((void)pose.at(0), std::out_of_range);
    const std::vector<glm::mat4>& read = pose;
    EXPECT_TRUE(read.empty());
}

TEST(JointMatricesTest, PoseSetEveryWayReadsBackInJointOrder) {
    const std::vector<glm::mat4> expected{kJointRaised, kJointTurned};
    JointMatrices assigned;
    assigned = expected;
    JointMatrices listed;
    listed = {kJointRaised, kJointTurned};
    JointMatrices written;
    WritePoseInPlace(written, expected);
    // The same checks run over all three, so assigning a vector, assigning a list and writing
    // through the reference must look the same to a reader. With two joints, index 1 is the last
    // valid one and index 2 the first that throws.
    for (const JointMatrices* pose : {&assigned, &listed, &written}) {
        EXPECT_EQ(*pose, expected);
        EXPECT_EQ(pose->size(), 2u);
        EXPECT_EQ(pose->at(1), kJointTurned);
        EXPECT_EQ(std::vector<glm::mat4>(pose->begin(), pose->end()), expected);
        EXPECT_THROW((void)pose->at(2), std::out_of_range);
    }
}

TEST(JointMatricesTest, ClearingOrAssigningNothingGivesTheRestPose) {
    JointMatrices cleared;
    cleared = {kJointRaised};
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(cleared.begin(), cleared.end());

    JointMatrices emptied;
    emptied = {kJointRaised};
    emptied = std::vector<glm::mat4>{};
    EXPECT_TRUE(emptied.empty());

    JointMatrices neverPosed;
    neverPosed = std::vector<glm::mat4>{};
    EXPECT_TRUE(neverPosed.empty());
}

TEST(JointMatricesTest, CopiesOwnTheirMatrices) {
    JointMatrices original;
    original = {kJointRaised};
    JointMatrices constructed(original);
    JointMatrices assigned;
    // Three matrices beforehand, one in the source: the copy has to replace them all, not just
    // overwrite the first.
    assigned = {kJointTurned, kJointTurned, kJointTurned};
    assigned = original;

    // This reference reaches into the original, so both writes change it after the copies were
    // made. It ends as turned, turned, while the copies still hold the single raised matrix.
    std::vector<glm::mat4>& written = original;
    written[0] = kJointTurned;
    written.push_back(kJointTurned);

    const std::vector<glm::mat4> unchanged{kJointRaised};
    EXPECT_EQ(constructed, unchanged);
    EXPECT_EQ(assigned, unchanged);
    EXPECT_EQ(original, (std::vector<glm::mat4>{kJointTurned, kJointTurned}));

    // Copying a pose onto itself must leave both matrices in place; an assignment that cleared the
    // target first would lose them.
    const JointMatrices& self = original;
    original = self;
    EXPECT_EQ(original, (std::vector<glm::mat4>{kJointTurned, kJointTurned}));

    JointMatrices restCopy(JointMatrices{});
    EXPECT_TRUE(restCopy.empty());
}

TEST(JointMatricesTest, MovingHandsThePoseOverAndLeavesTheRestPose) {
    JointMatrices source;
    source = {kJointRaised, kJointTurned};
    JointMatrices moved(std::move(source));
    EXPECT_EQ(moved, (std::vector<glm::mat4>{kJointRaised, kJointTurned}));
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): moved-from state is defined

    JointMatrices target;
    target = {kJointTurned};
    // The target already holds one matrix, which the two moved in replace.
    target = std::move(moved);
    EXPECT_EQ(target, (std::vector<glm::mat4>{kJointRaised, kJointTurned}));
}

}  // namespace
