// Walking under the joystick: the stick's boost and cap, the animation parameters and the heading
// in both camera modes, and the slow-down after the stick is released.
#include "player/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animation/animator.h"
#include "game_manager/game_manager.h"
#include "player/character_animation.h"
#include "player/game_input.h"
#include "support/engine_fixture.h"
#include "widgets/slider.h"

namespace {

using platform::Animator;

class PlayerControllerTest : public EngineTest {
  protected:
    PlayerControllerTest() {
        platform::Scene::BuildScope scope(scene());
        GameManager& gameManager = Create("GameManager").AddComponent<GameManager>();
        gameManager.gameConfig = platform::Asset<GameConfig>::Make();
        config = gameManager.gameConfig.Get();

        GameInput& input = Create("Input").AddComponent<GameInput>();
        input.xSlider = &Axis("X");
        input.ySlider = &Axis("Y");

        platform::GameObject& character = Create("Character");
        animator = &character.AddComponent<Animator>();
        animator->SetController(character_animation::MakeCharacterAnimation());
        controller = &character.AddComponent<PlayerController>();
    }

    platform::Slider& Axis(const char* name) {
        platform::Slider& slider = Create(name).AddComponent<platform::Slider>();
        slider.SetMinValue(-1.0f);
        return slider;
    }

    void Stick(float x, float y) {
        GameInput::Instance().xSlider->SetValue(x);
        GameInput::Instance().ySlider->SetValue(y);
    }
    float Forward() const { return animator->GetFloat("Forward"); }
    float Turn() const { return animator->GetFloat("Turn"); }
    float Heading() const { return controller->transform().EulerAngles().y; }

    GameConfig* config = nullptr;
    Animator* animator = nullptr;
    PlayerController* controller = nullptr;
};

// Angular distance between two headings in degrees, whatever their turn.
float HeadingDifference(float a, float b) {
    const float difference = std::fmod(std::abs(a - b), 360.0f);
    return std::min(difference, 360.0f - difference);
}

TEST(JoystickAngleTest, IsAWorldHeadingClockwiseFromStraightUpInZeroTo360) {
    struct Case {
        glm::vec2 stick;
        float heading;
    };
    const Case cases[] = {
        {{0, 1}, 0},         {{1, 0}, 90},   {{0, -1}, 180},  {{-1, 0}, 270},
        {{1, 1}, 45},        {{-1, 1}, 315}, {{-1, -1}, 225}, {{0.5f, 0.85f}, 30.4655f},
        {{-1e-9f, 1}, 0.0f},  // a hair left of up rounds to a full turn; it is reported as 0
    };
    for (const Case& c : cases) {
        const float angle = PlayerController::GetJoystickAngle(c.stick);
        EXPECT_NEAR(angle, c.heading, 1e-3f) << c.stick.x << ", " << c.stick.y;
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
}

TEST_F(PlayerControllerTest, FollowModeBoostsTheForwardAxisAndFacesTheStick) {
    struct Case {
        glm::vec2 stick;
        float forward;  // the length of (x, y'), y' boosted and capped
        float heading;  // of (x, y')
    };
    const Case cases[] = {
        {{0, 1}, 1.0f, 0.0f},                    // boosted, then capped at 1
        {{1, 0}, 1.0f, 90.0f},                   // no forward axis, no boost
        {{0, -1}, 1.0f, 180.0f},                 // backwards is not boosted
        {{-1, 0}, 1.0f, 270.0f},                 //
        {{0.5f, 0.5f}, 0.98615f, 30.4655f},      // y' = 0.85
        {{0.7071f, 0.7071f}, 1.2247f, 35.264f},  // y' capped at 1; longer than 1
        {{0.1f, 0.0005f}, 0.1f, 89.7135f},       // not above the boost threshold
        {{0.0f, 0.002f}, 0.352f, 0.0f},          // just above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        Stick(c.stick.x, c.stick.y);
        Step();
        EXPECT_NEAR(Forward(), c.forward, 1e-4f);
        EXPECT_LT(HeadingDifference(Heading(), c.heading), 1e-3f) << Heading();
        EXPECT_EQ(Turn(), 0.0f) << "Turn is not written in this mode";
    }
}

TEST_F(PlayerControllerTest, FollowModeKeepsPitchAndRollWhenItTurns) {
    controller->transform().SetEulerAngles({10.0f, 0.0f, 5.0f});
    Stick(1, 0);
    Step();
    const glm::vec3 angles = controller->transform().EulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 5.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, AtRestTheFacingStaysAndNothingStartsWhenForwardIsZero) {
    controller->transform().SetEulerAngles({0.0f, 123.0f, 0.0f});
    Step(5);
    EXPECT_NEAR(Heading(), 123.0f, 1e-3f);
    EXPECT_EQ(Forward(), 0.0f);
    EXPECT_FALSE(controller->isSlowingDown);
}

TEST_F(PlayerControllerTest, ThirdPersonSetsForwardAndTurnWithADeadZoneAndNoHeading) {
    config->cameraAngle = CameraAngle::ThirdPerson;
    controller->transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
    animator->SetSpeed(0.0f);  // no root-motion turning: the heading shows what the code set
    struct Case {
        glm::vec2 stick;
        float forward;
        float turn;
    };
    const Case cases[] = {
        {{0, -1}, -1.0f, 0.0f},       // backwards stays negative
        {{0.19f, 0}, 0.0f, 0.0f},     // inside the dead zone
        {{-0.2f, 0}, 0.0f, -0.2f},    // on its edge
        {{0.5f, 0.5f}, 0.85f, 0.5f},  // boosted as in Follow mode
        {{1, 1}, 1.0f, 1.0f},         // capped
        {{0, 0}, 0.0f, 0.0f},         // released: stops at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        Stick(c.stick.x, c.stick.y);
        Step();
        EXPECT_NEAR(Forward(), c.forward, 1e-5f);
        EXPECT_NEAR(Turn(), c.turn, 1e-5f);
        EXPECT_NEAR(Heading(), 40.0f, 1e-3f);
        EXPECT_FALSE(controller->isSlowingDown);
    }
}

TEST_F(PlayerControllerTest, ACameraModeChangeTakesEffectOnTheNextFrame) {
    Stick(0, -1);
    Step();
    EXPECT_NEAR(Forward(), 1.0f, 1e-5f);
    config->cameraAngle = CameraAngle::ThirdPerson;
    Step();
    EXPECT_NEAR(Forward(), -1.0f, 1e-5f);
}

TEST_F(PlayerControllerTest, ReleasedStickRunsForwardDownLinearlyFromTheReleaseFrame) {
    Stick(0, 0.15f);  // y' = 0.5
    Step();
    ASSERT_NEAR(Forward(), 0.5f, 1e-5f);
    Stick(0, 0);
    Step();  // the slow-down starts and takes its first step in this frame
    EXPECT_TRUE(controller->isSlowingDown);
    EXPECT_NEAR(Forward(), 0.5f - kFrame, 1e-5f);
    Step(11);
    EXPECT_NEAR(Forward(), 0.5f - 12 * kFrame, 1e-4f);
    Step(1, 0.1f);  // each step takes the frame's own duration
    EXPECT_NEAR(Forward(), 0.4f - 12 * kFrame, 1e-4f);
    StepSeconds(0.35f);
    EXPECT_EQ(Forward(), 0.0f);
    EXPECT_FALSE(controller->isSlowingDown);
}

TEST_F(PlayerControllerTest, SlowDownFromAlmostStillEndsInItsFirstFrame) {
    Stick(0.005f, 0);  // Forward 0.005, already below the stop threshold
    Step();
    Stick(0, 0);
    Step();
    EXPECT_EQ(Forward(), 0.0f);
    EXPECT_FALSE(controller->isSlowingDown);
}

TEST_F(PlayerControllerTest, SlowDownRunsOnWhileTheStickIsHeldAndIsNotStartedTwice) {
    Stick(0, 0.65f);  // y' = 1
    Step();
    Stick(0, 0);
    Step();
    ASSERT_TRUE(controller->isSlowingDown);
    Stick(0.3f, 0);
    Step(5);
    // Each frame the update sets the stick's length, then the running slow-down takes a frame.
    EXPECT_NEAR(Forward(), 0.3f - kFrame, 1e-5f);
    EXPECT_TRUE(controller->isSlowingDown);
    Stick(0, 0);
    Step(3);
    EXPECT_NEAR(Forward(), 0.3f - 4 * kFrame, 1e-5f) << "one slow-down, one frame per frame";
    StepSeconds(0.4f);
    EXPECT_EQ(Forward(), 0.0f);
    EXPECT_FALSE(controller->isSlowingDown);
}

TEST_F(PlayerControllerTest, TheWalkingAnimationMovesTheCharacterAlongItsHeading) {
    Stick(1, 0);
    StepSeconds(1.0f);
    const glm::vec3 position = controller->transform().Position();
    EXPECT_NEAR(position.x, character_animation::kWalkSpeed, 0.1f);
    EXPECT_NEAR(position.z, 0.0f, 1e-3f);
}

}  // namespace
