// The splash in the hole: played at the latest cut once the thrown hook reaches the water and
// again when the catch gauge fills, and never before a cut.
#include "player/hole_splash.h"

#include <gtest/gtest.h>

#include "ice_cutting/ice_cutter.h"
#include "player/catching_fish_progress_bar.h"
#include "player/fishing_pole.h"
#include "scene/game_scene_parts.h"
#include "support/phase_scene.h"
#include "support/vector_expect.h"

namespace {

class HoleSplashTest : public PhaseSceneTest {
  protected:
    // Where the latest cut's centre is. [Units: world units]
    static constexpr glm::vec3 kHole{3.0f, 0.5f, 4.0f};
    // When the thrown hook reaches the water, after the cut. [Units: seconds]
    static constexpr float kHookLands = FishingPole::kThrowDelay + FishingPole::kThrowDuration;

    HoleSplashTest() {
        levels = {Sublevel{{MakeObjective(2, FishColorTarget::Any, FishSize::Small)}}};
        extraObjects = [](platform::Scene& scene) { AddHoleSplash(scene, IceCutter::Instance()); };
        LoadScene();
        DismissBubble();
    }

    static platform::ParticleEffect& Splash() {
        return *platform::Engine::Current().GetScene().FindFirstObjectOfType<HoleSplash>()->splash;
    }

    void CutAHole() {
        platform::GameObject& center = Create("Center");
        center.transform().SetPosition(kHole);
        IceCutter::Instance().LastCut = &center;
        IceCutter::OnIceCutComplete.Raise();
    }
};

TEST_F(HoleSplashTest, TheHookLandingInTheHoleSplashesThere) {
    CutAHole();
    StepSeconds(kHookLands - 0.1f);
    EXPECT_EQ(Splash().PlayCount(), 0) << "the hook is still flying";
    StepSeconds(0.15f);
    EXPECT_EQ(Splash().PlayCount(), 1);
    EXPECT_TRUE(Splash().IsPlaying());
    ExpectNear(Splash().transform().Position(), kHole);
    EXPECT_FALSE(Splash().AliveParticles().empty());
}

TEST_F(HoleSplashTest, AFilledGaugeSplashesAsTheFishComesOut) {
    CutAHole();
    StepSeconds(kHookLands + 0.1f);
    CatchingFishProgressBar::OnFilled.Raise();
    EXPECT_EQ(Splash().PlayCount(), 2);
}

TEST_F(HoleSplashTest, NoSplashBeforeTheFirstCut) {
    CatchingFishProgressBar::OnFilled.Raise();
    StepSeconds(kHookLands + 0.1f);
    EXPECT_EQ(Splash().PlayCount(), 0);
    EXPECT_TRUE(engine->Errors().Empty());
}

}  // namespace
