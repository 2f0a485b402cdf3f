// The catch gauge's feel: its colour by how full it is, and the pop of a rise (a tap) that the
// drain never gives, settling back to the laid-out size.
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "support/engine_fixture.h"
#include "ui/gauge_feel.h"
#include "widgets/image.h"
#include "widgets/ui_rect.h"

namespace {

TEST(GaugeColorTest, GreenThenAmberThenRedAsItDrains) {
    // One sample from inside each band serves as the reference. The channel checks confirm that it
    // has the right hue, and the table then shows that the whole band shares this exact colour.
    const glm::vec4 green = GaugeColor(1.0f);
    const glm::vec4 amber = GaugeColor(0.4f);
    const glm::vec4 red = GaugeColor(0.1f);
    EXPECT_GT(green.g, green.r) << "green";
    EXPECT_GT(amber.r, amber.b + 0.5f) << "amber";
    EXPECT_GT(amber.g, 0.5f) << "amber";
    EXPECT_GT(red.r, red.g + 0.5f) << "red";
    // The limits belong to the upper band: 0.5 is still green and 0.25 still amber, while 0.49 and
    // 0.24 fall to the next colour.
    const struct {
        float fill;
        glm::vec4 color;
    } cases[] = {{1.0f, green},  {0.75f, green}, {0.5f, green}, {0.49f, amber},
                 {0.25f, amber}, {0.24f, red},   {0.0f, red}};
    for (const auto& c : cases) {
        EXPECT_EQ(GaugeColor(c.fill), c.color) << "fill " << c.fill;
    }
}

class GaugeFeelTest : public EngineTest {
  protected:
    static constexpr glm::vec2 kSize{720.0f, 90.0f};

    void SetUp() override {
        platform::GameObject& gauge = Create("Gauge");
        rect = &gauge.AddComponent<platform::UiRect>();
        rect->SetSizeDelta(kSize);
        fill = &gauge.AddComponent<platform::Image>();
        fill->SetFillAmount(0.5f);
        feel = &gauge.AddComponent<GaugeFeel>();
        feel->fill = fill;
        feel->rect = rect;
        // One frame with the half-full gauge, so that the tests' later changes are judged against
        // 0.5 and not against an unseen start.
        Step();
    }

    platform::UiRect* rect = nullptr;
    platform::Image* fill = nullptr;
    GaugeFeel* feel = nullptr;
};

TEST_F(GaugeFeelTest, ARisePopsAndSettlesWhileTheDrainDoesNot) {
    // The fill goes from 0.5 to about 0.3, passing from green into amber, and the scale must stay
    // at exactly 1 throughout.
    for (int frame = 0; frame < 20; ++frame) {
        fill->SetFillAmount(fill->FillAmount() - 0.01f);
        Step();
        ASSERT_EQ(feel->PopScale(), 1.0f) << "draining, frame " << frame;
    }
    EXPECT_EQ(fill->Color(), GaugeColor(fill->FillAmount()));
    fill->SetFillAmount(fill->FillAmount() + 0.2f);
    Step();
    EXPECT_GT(feel->PopScale(), 1.0f + GaugeFeel::kPopGrowth / 2.0f) << "a tap pops";
    EXPECT_GT(rect->SizeDelta().x, kSize.x);
    EXPECT_GT(rect->SizeDelta().y, kSize.y);
    // The extra frame carries the time safely past the end of the pop, where scale and size must
    // match exactly, with no remainder left.
    StepSeconds(GaugeFeel::kPopSeconds + kFrame);
    EXPECT_EQ(feel->PopScale(), 1.0f);
    EXPECT_EQ(rect->SizeDelta(), kSize) << "back to the laid-out size";
}

TEST_F(GaugeFeelTest, ShowingTheGaugeAgainNeitherPopsNorKeepsAPop) {
    fill->SetFillAmount(0.7f);
    Step();
    ASSERT_GT(feel->PopScale(), 1.0f);
    feel->gameObject().SetActive(false);
    // Checked without a Step in between: hiding in mid-pop restores the size at once.
    EXPECT_EQ(rect->SizeDelta(), kSize) << "hidden at its laid-out size";
    // Shown for the next fish, the gauge starts higher than it was left: no tap, no pop.
    fill->SetFillAmount(0.2f);
    feel->gameObject().SetActive(true);
    Step();
    // The rise from 0.2 to 0.5 is larger than the one that popped above, but no frame runs before
    // the gauge is hidden and shown again, so it must not count as a tap. The colour still follows
    // the new fill.
    fill->SetFillAmount(0.5f);
    feel->gameObject().SetActive(false);
    feel->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(feel->PopScale(), 1.0f);
    EXPECT_EQ(fill->Color(), GaugeColor(0.5f));
}

}  // namespace
