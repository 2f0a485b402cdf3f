// TransformVelocity: velocity and rate of turn from one frame to the next, the shortest turn
// through north, pitch and roll ignored, scaled game time, and frames of no game time.
#include <gtest/gtest.h>

#include <span>

#include "fish/transform_velocity.h"
#include "support/engine_fixture.h"
#include "support/vector_expect.h"

namespace {

// One sampled object; the first Step only records its placement.
class TransformVelocityTest : public EngineTest {
  protected:
    TransformVelocityTest()
        : object(Create("fish")), velocity(object.AddComponent<TransformVelocity>()) {}

    platform::Transform& transform() { return object.transform(); }

    // A turn about the vertical over a frame of 0.1 s.
    struct Turn {
        float from;
        float to;
        float degreesPerSecond;
    };
    void ExpectTurnRates(std::span<const Turn> turns) {
        for (const Turn& turn : turns) {
            transform().SetEulerAngles({0, turn.from, 0});
            Step(1, 0.1f);
            transform().SetEulerAngles({0, turn.to, 0});
            Step(1, 0.1f);
            EXPECT_NEAR(velocity.AngularVelocity().y, turn.degreesPerSecond, 0.05f)
                << turn.from << " to " << turn.to;
        }
    }

    platform::GameObject& object;
    TransformVelocity& velocity;
};

TEST_F(TransformVelocityTest, NothingIsMeasuredBeforeTheSecondFrame) {
    transform().SetPosition({3, 0, 4});
    transform().SetEulerAngles({0, 90, 0});
    Step(1, 0.1f);
    ExpectNear(velocity.Velocity(), {0, 0, 0});
    ExpectNear(velocity.AngularVelocity(), {0, 0, 0});
}

TEST_F(TransformVelocityTest, StandingStillReportsZeroFromTheSecondFrame) {
    transform().SetPosition({3, 1, 4});
    transform().SetEulerAngles({10, 200, 30});
    Step(1, 0.1f);
    transform().SetPosition({4, 1, 4});  // one move, then still
    Step(1, 0.1f);
    ExpectNear(velocity.Velocity(), {10, 0, 0});
    Step(1, 0.1f);
    ExpectNear(velocity.Velocity(), {0, 0, 0});
    ExpectNear(velocity.AngularVelocity(), {0, 0, 0});
}

TEST_F(TransformVelocityTest, VelocityIsTheWorldMoveOverTheFrame) {
    platform::GameObject& parent = Create("shoal");
    transform().SetParent(&parent.transform());
    Step(1, 0.1f);
    // Moving the parent moves the sampled object in the world.
    parent.transform().SetPosition({0, -1, 2});
    Step(1, 0.1f);
    ExpectNear(velocity.Velocity(), {0, -10, 20});
}

TEST_F(TransformVelocityTest, JumpShowsAsOneFrameOfHighVelocity) {
    Step(1, kFrame);
    transform().SetPosition({100, 0, 0});
    Step(1, kFrame);
    EXPECT_NEAR(velocity.Velocity().x, 100.0f / kFrame, 1.0f);
    Step(1, kFrame);
    ExpectNear(velocity.Velocity(), {0, 0, 0});
}

TEST_F(TransformVelocityTest, TurnsTakeTheShortWayRound) {
    const Turn turns[] = {
        {350, 10, 200},   {10, 350, -200}, {359, 1, 20},   {1, 359, -20},
        {90, 100, 100},   {100, 90, -100}, {0, 170, 1700}, {170, 0, -1700},
        {10, 200, -1700}, {200, 10, 1700}, {45, 45, 0},
    };
    ExpectTurnRates(turns);
}

// Turns starting on the axes and across them: the recorded direction is read back correctly
// whichever way the object faced.
TEST_F(TransformVelocityTest, TurnsAreMeasuredFromEveryFacing) {
    const Turn turns[] = {
        {0, 5, 50},      {90, 85, -50},  {180, 185, 50}, {270, 265, -50},    {135, 225, 900},
        {225, 315, 900}, {315, 45, 900}, {45, 135, 900}, {180, 0.5f, -1795}, {270, 100, -1700},
    };
    ExpectTurnRates(turns);
}

TEST_F(TransformVelocityTest, PitchAndRollDoNotCountAsTurning) {
    transform().SetEulerAngles({0, 120, 0});
    Step(1, 0.1f);
    transform().SetEulerAngles({40, 120, 25});
    Step(1, 0.1f);
    ExpectNear(velocity.AngularVelocity(), {0, 0, 0}, 0.05f);
    transform().SetEulerAngles({320, 130, 335});
    Step(1, 0.1f);
    ExpectNear(velocity.AngularVelocity(), {0, 100, 0}, 0.05f);
}

TEST_F(TransformVelocityTest, RatesAreOverScaledGameTime) {
    engine->Clock().SetTimeScale(0.5f);
    Step(1, 0.1f);
    transform().SetPosition({1, 0, 0});
    transform().SetEulerAngles({0, 10, 0});
    Step(1, 0.1f);
    ExpectNear(velocity.Velocity(), {20, 0, 0});
    EXPECT_NEAR(velocity.AngularVelocity().y, 200.0f, 0.05f);
}

TEST_F(TransformVelocityTest, FrameOfNoGameTimeKeepsTheLastValuesAndRecords) {
    Step(1, 0.1f);
    transform().SetPosition({1, 0, 0});
    transform().SetEulerAngles({0, 10, 0});
    Step(1, 0.1f);
    engine->Clock().SetTimeScale(0.0f);
    transform().SetPosition({5, 0, 0});
    transform().SetEulerAngles({0, 50, 0});
    Step(1, 0.1f);
    ExpectNear(velocity.Velocity(), {10, 0, 0});
    EXPECT_NEAR(velocity.AngularVelocity().y, 100.0f, 0.05f);
    // The paused frame's placement was recorded: standing still afterwards measures zero.
    engine->Clock().SetTimeScale(1.0f);
    Step(1, 0.1f);
    ExpectNear(velocity.Velocity(), {0, 0, 0});
    ExpectNear(velocity.AngularVelocity(), {0, 0, 0});
}

}  // namespace
