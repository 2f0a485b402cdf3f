// The character's animation controller in the game scene: the states that the movement and the
// fishing flow's parameters lead to, and the cheering state's end reaching the fishing flow.
#include "player/character_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "animation/animator.h"
#include "player/game_input.h"
#include "player/player_fishing.h"
#include "support/phase_scene.h"
#include "widgets/slider.h"

namespace {

class CharacterAnimationTest : public PhaseSceneTest {
  protected:
    CharacterAnimationTest() {
        levels = {Sublevel{{MakeObjective(1, FishColorTarget::Any, FishSize::Small)}}};
        LoadScene();
    }

    static platform::Animator& animator() { return *PlayerFishing::Instance().animator; }
    // Sets a parameter and returns the state the next frame plays.
    std::string After(const char* parameter, bool value) {
        animator().SetBool(parameter, value);
        Step();
        return animator().CurrentStateInfo().name;
    }
};

TEST_F(CharacterAnimationTest, TheFishingParametersLeadThroughTheStates) {
    EXPECT_EQ(animator().CurrentStateInfo().name, "Walking");
    struct Case {
        const char* parameter;
        bool value;
        const char* state;
    };
    const Case steps[] = {
        {"IsFishing", true, "Fishing"},   {"CatchFish", true, "Catching"},
        {"IsFishing", false, "Walking"},  // an escape or leaving the hole
        {"CatchFish", false, "Walking"},  {"IsFishing", true, "Fishing"},
        {"Cheer", true, "Cheering"},  // from any state
        {"IsFishing", false, "Cheering"}, {"Cheer", false, "Walking"},
    };
    for (const Case& step : steps) {
        EXPECT_EQ(After(step.parameter, step.value), step.state)
            << step.parameter << " = " << step.value;
    }
}

TEST_F(CharacterAnimationTest, LeavingTheCheerRemovesTheLandedFish) {
    platform::Ref<Fish> landed = &MakeFish(FishColor::Blue, FishSize::Small);
    PlayerFishing::Instance().FishOnHook(*landed);
    ASSERT_EQ(After("Cheer", true), "Cheering");
    StepSeconds(3.0f);  // the clip has ended and holds its last frame: still cheering
    EXPECT_TRUE(landed);
    // The removal is game state: it comes in the very frame the cheer is left, straight to
    // walking.
    EXPECT_EQ(After("Cheer", false), "Walking");
    EXPECT_FALSE(landed);
}

TEST_F(CharacterAnimationTest, TheCharacterWalksAgainTheFrameTheCheerEnds) {
    After("Cheer", true);
    GameInput::Instance().ySlider->SetValue(0.15f);  // "Forward" 0.5, heading 0 (+z)
    StepSeconds(0.5f);
    platform::Transform& character = PlayerFishing::Instance().transform();
    EXPECT_NEAR(character.Position().z, 0.0f, 1e-5f) << "no walking while the arms are up";
    ASSERT_EQ(After("Cheer", false), "Walking");
    const float start = character.Position().z;
    StepSeconds(0.5f);
    EXPECT_NEAR(character.Position().z - start, 0.5f * 0.5f * character_animation::kWalkSpeed,
                0.05f);
}

TEST_F(CharacterAnimationTest, WalkingMovesTheCharacterInProportionToForward) {
    platform::Transform& character = PlayerFishing::Instance().transform();
    GameInput::Instance().ySlider->SetValue(0.15f);  // boosted to "Forward" 0.5, heading 0 (+z)
    StepSeconds(1.0f);
    EXPECT_NEAR(animator().GetFloat("Forward"), 0.5f, 1e-5f);
    EXPECT_NEAR(character.Position().z, 0.5f * character_animation::kWalkSpeed, 0.05f);
    EXPECT_NEAR(character.Position().x, 0.0f, 1e-4f);
}

}  // namespace
