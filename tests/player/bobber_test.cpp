/*
 * Places a hook above or below the water and checks how the bobber reacts after simulated time.
 * Moving the hook's transform is the only input for floating and hiding, while a bite arrives
 * through the static FishCaught event. Results are read from the bobber's flag, its renderer and
 * its height, so time must be stepped between a change and its check.
 */
#include "player/bobber.h"

#include <gtest/gtest.h>

#include "fish/fish.h"
#include "render_model/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

class BobberTest : public EngineTest {
  protected:
    BobberTest() {
        hook.transform().SetPosition({1.0f, 2.0f, 3.0f});
        bobber = &bobberObject.AddComponent<Bobber>();
        bobber->hook = &hook;
        look = &bobberObject.AddComponent<platform::MeshRenderer>();
        bobber->look = look;
        Step();
    }

    float Height() const { return bobberObject.transform().Position().y; }

    platform::GameObject& hook = Create("Hook");
    platform::GameObject& bobberObject = Create("Bobber");
    platform::GameObject& fishObject = Create("Fish");
    Bobber* bobber = nullptr;
    platform::MeshRenderer* look = nullptr;
};

TEST_F(BobberTest, HiddenWhileTheHookIsOutOfTheWater) {
    StepSeconds(0.5f);
    EXPECT_FALSE(bobber->Floating());
    EXPECT_FALSE(look->Enabled());
}

TEST_F(BobberTest, FloatsAtTheWaterLineAboveTheHookWhileItIsIn) {
    hook.transform().SetPosition({1.0f, -0.25f, 3.0f});
    StepSeconds(1.0f);
    EXPECT_TRUE(bobber->Floating());
    EXPECT_TRUE(look->Enabled());
    const glm::vec3 at = bobberObject.transform().Position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
    // The bob may be at any phase here, so the height may differ from the water line by a full bob
    // either way, plus rounding.
    EXPECT_NEAR(at.y, Bobber::kWaterLine, Bobber::kBobHeight + 1e-6f);

    hook.transform().SetPosition({1.0f, 2.0f, 3.0f});  // reeled in
    Step();
    EXPECT_FALSE(look->Enabled());
}

TEST_F(BobberTest, DipsWhenAFishBitesAndComesBackUp) {
    hook.transform().SetPosition({0.0f, -0.25f, 0.0f});
    StepSeconds(0.5f);
    Fish& fish = fishObject.AddComponent<Fish>();
    Fish::FishCaught.Raise(fish);
    StepSeconds(Bobber::kDipDuration / 2.0f);
    EXPECT_LT(Height(), Bobber::kWaterLine - Bobber::kDipDepth + Bobber::kBobHeight + 0.01f);
    // With the half already elapsed this makes 1.5 dip durations since the bite, so the dip is
    // over and only the bob remains.
    StepSeconds(Bobber::kDipDuration);
    EXPECT_GT(Height(), Bobber::kWaterLine - Bobber::kBobHeight - 1e-6f);
}

}  // namespace
