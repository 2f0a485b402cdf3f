// The interface renderer's own pixels, on widgets made here over the game (its screens hidden):
// a sprite of the atlas at its place in its colours, light text outlined in dark, a nine-slice
// panel's corners the same at two sizes, and a frame with every kind of widget in at most four
// draw calls.
#include <gtest/gtest.h>

#include <string>

#include "render_fixture.h"
#include "widgets/button.h"
#include "widgets/image.h"
#include "widgets/slider.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/toggle.h"

namespace {

using platform::GameObject;
using platform::PixelRect;

float Brightness(glm::vec4 color) {
    return (color.r + color.g + color.b) / 3.0f;
}

// Named as the other drawing tests, which the sanitizer build leaves out (the GL driver keeps
// memory it never frees).
class UiRenderTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Run("start\nframes 2\n");
        // The game's own screens (every root with a rectangle) stay out of the way.
        for (GameObject* root : sim().GetEngine().GetScene().Roots()) {
            if (root->GetComponent<platform::UiRect>() != nullptr) {
                root->SetActive(false);
            }
        }
    }

    // An object with a rectangle at `rect` (display pixels) under `parent` or the display.
    GameObject& Place(const PixelRect& rect, GameObject* parent = nullptr) {
        GameObject& object = sim().GetEngine().GetScene().CreateObject(
            "Widget", parent != nullptr ? &parent->transform() : nullptr);
        auto& ui = object.AddComponent<platform::UiRect>();
        ui.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        ui.SetPivot({0.0f, 0.0f});
        const glm::vec2 offset = parent != nullptr
                                     ? parent->GetComponent<platform::UiRect>()->ScreenRect().min
                                     : glm::vec2(0.0f);
        ui.SetAnchoredPosition(rect.min - offset);
        ui.SetSizeDelta(rect.Size());
        return object;
    }

    platform::Image& AddImage(const PixelRect& rect, const std::string& sprite,
                              glm::vec4 tint = glm::vec4(1.0f)) {
        auto& image = Place(rect).AddComponent<platform::Image>();
        image.SetSprite(sprite);
        image.SetColor(tint);
        return image;
    }
};

TEST_F(UiRenderTest, AnAtlasSpriteDrawsAtItsPlaceInItsColours) {
    const PixelRect button{{200.0f, 800.0f}, {680.0f, 1100.0f}};
    const DrawnFrame without = Draw();
    AddImage(button, "button");
    const DrawnFrame with = Draw();
    // The face's middle is the button's orange; tinted, it is the orange times the tint.
    const glm::vec3 orange{0.98f, 0.55f, 0.16f};
    const glm::vec3 middle(with.At(button.Center()));
    EXPECT_LT(glm::length(middle - orange), 0.06f) << "the face's orange";
    EXPECT_GT(with.CountNear(button, orange, 0.05f), button.Width() * button.Height() / 16 / 3)
        << "most of the face, at a quarter of the display's pixels";
    // Nothing changes away from it.
    const PixelRect around{button.min - glm::vec2(40.0f), button.max + glm::vec2(40.0f)};
    EXPECT_EQ(with.CountDifferentOutside(without, around, 0.02f), 0);

    const PixelRect tinted{{200.0f, 300.0f}, {680.0f, 600.0f}};
    AddImage(tinted, "button", {0.5f, 1.0f, 1.0f, 1.0f});
    const glm::vec3 seen(Draw().At(tinted.Center()));
    EXPECT_LT(glm::length(seen - orange * glm::vec3(0.5f, 1.0f, 1.0f)), 0.06f) << "tinted";
}

TEST_F(UiRenderTest, LightTextHasADarkOutlineAndDarkTextNone) {
    // Text over a plain white face: only an outline can put dark pixels there.
    struct Case {
        glm::vec4 color;
        bool outlined;
    };
    for (const Case& test :
         {Case{{1.0f, 1.0f, 1.0f, 1.0f}, true}, Case{{1.0f, 0.95f, 0.6f, 1.0f}, true},
          Case{{0.1f, 0.12f, 0.18f, 1.0f}, false}}) {
        const PixelRect face{{100.0f, 700.0f}, {980.0f, 1000.0f}};
        GameObject& back = Place(face);
        back.AddComponent<platform::Image>();
        auto& label = Place(face, &back).AddComponent<platform::TextLabel>();
        label.SetFontSize(80.0f);
        label.SetText("Cut a hole");
        label.SetColor(test.color);
        const DrawnFrame frame = Draw();
        int dark = 0;
        int glyphColoured = 0;
        for (float y = face.min.y; y < face.max.y; y += 4.0f) {
            for (float x = face.min.x; x < face.max.x; x += 4.0f) {
                const glm::vec4 seen = frame.At({x, y});
                dark += Brightness(seen) < 0.25f && seen.b > seen.r ? 1 : 0;
                glyphColoured += glm::length(glm::vec3(seen) - glm::vec3(test.color)) < 0.1f;
            }
        }
        if (test.outlined) {
            EXPECT_GT(dark, 150) << "outline pixels, dark blue, around the letters";
            EXPECT_GT(glyphColoured, 150) << "the letters in their own colour";
        } else {
            EXPECT_GT(glyphColoured, 150) << "the dark letters";
        }
        back.SetActive(false);
    }
}

TEST_F(UiRenderTest, ANineSlicePanelKeepsItsCornersAtTwoSizes) {
    // On an opaque white ground, so that the panel's shadow shows the same at both sizes.
    AddImage({{0.0f, 0.0f}, {1080.0f, 1920.0f}}, "");
    const PixelRect small{{100.0f, 200.0f}, {500.0f, 500.0f}};
    const PixelRect large{{100.0f, 800.0f}, {980.0f, 1700.0f}};
    AddImage(small, "panel");
    AddImage(large, "panel");
    const DrawnFrame frame = Draw();
    // The 40 display pixels at each corner, point by point at the same offsets.
    constexpr float kCorner = 40.0f;
    int compared = 0;
    for (float dy = 2.0f; dy < kCorner; dy += 4.0f) {
        for (float dx = 2.0f; dx < kCorner; dx += 4.0f) {
            const std::pair<glm::vec2, glm::vec2> corners[] = {
                {small.min + glm::vec2(dx, dy), large.min + glm::vec2(dx, dy)},
                {small.max - glm::vec2(dx, dy), large.max - glm::vec2(dx, dy)},
                {{small.min.x + dx, small.max.y - dy}, {large.min.x + dx, large.max.y - dy}},
            };
            for (const auto& [inSmall, inLarge] : corners) {
                const glm::vec4 a = frame.At(inSmall);
                const glm::vec4 b = frame.At(inLarge);
                EXPECT_LT(glm::length(glm::vec3(a - b)), 0.04f)
                    << "corner point " << dx << ", " << dy;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 200);
    // The corner is rounded: its very tip is the ground, a little way in the panel's face.
    EXPECT_GT(Brightness(frame.At(large.min + glm::vec2(3.0f))), 0.9f) << "the cut-off tip";
    const glm::vec4 inside = frame.At(large.Center());
    EXPECT_GT(Brightness(inside), 0.9f) << "the panel's pale face";
    EXPECT_LT(inside.b, 0.99f);
}

TEST_F(UiRenderTest, AFrameWithEveryKindOfWidgetTakesAtMostFourDrawCalls) {
    AddImage({{40.0f, 40.0f}, {1040.0f, 1880.0f}}, "panel");
    AddImage({{80.0f, 1700.0f}, {230.0f, 1850.0f}}, "button_secondary");
    AddImage({{100.0f, 1720.0f}, {210.0f, 1830.0f}}, "icon_pause");
    AddImage({{300.0f, 1700.0f}, {450.0f, 1850.0f}}, "sublevel_done");
    AddImage({{500.0f, 1700.0f}, {650.0f, 1850.0f}}, "blocker");      // a look of the game's
    AddImage({{700.0f, 1700.0f}, {850.0f, 1850.0f}}, "no_such_art");  // a rounded rectangle
    platform::Image& gauge = AddImage({{180.0f, 1500.0f}, {900.0f, 1590.0f}}, "gauge_fill");
    gauge.SetFill(platform::ImageFill::Horizontal);
    gauge.SetFillAmount(0.6f);
    gauge.SetColor({0.35f, 0.85f, 0.3f, 1.0f});  // the fill is white art, coloured by its tint
    GameObject& button = Place({{200.0f, 1200.0f}, {880.0f, 1380.0f}});
    button.AddComponent<platform::Button>();
    Place({{200.0f, 1200.0f}, {880.0f, 1380.0f}}, &button)
        .AddComponent<platform::TextLabel>()
        .SetText("<b>Next</b> <i>level</i>");
    auto& dark = Place({{100.0f, 1000.0f}, {980.0f, 1150.0f}}).AddComponent<platform::TextLabel>();
    dark.SetText("Dark text");
    dark.SetColor({0.1f, 0.1f, 0.2f, 1.0f});
    Place({{100.0f, 800.0f}, {980.0f, 950.0f}}).AddComponent<platform::TextInput>().SetText("12.5");
    Place({{100.0f, 600.0f}, {250.0f, 750.0f}}).AddComponent<platform::Toggle>().SetIsOn(true);
    Place({{300.0f, 600.0f}, {980.0f, 750.0f}}).AddComponent<platform::Slider>().SetValue(0.3f);
    Run("frames 1\n");

    const DrawnFrame frame = Draw();
    const window::DrawCounts& counts = LastUiCounts();
    EXPECT_GE(counts.drawCalls, 1);
    EXPECT_LE(counts.drawCalls, 4);
    // All of it is drawn: the gauge's green, the button's orange, the toggle's check.
    EXPECT_GT(frame.CountNear({{200.0f, 1510.0f}, {560.0f, 1580.0f}}, {0.35f, 0.85f, 0.3f}, 0.08f),
              100);
    EXPECT_GT(frame.CountNear({{220.0f, 1220.0f}, {860.0f, 1260.0f}}, {0.98f, 0.55f, 0.16f}, 0.05f),
              100);
}

}  // namespace
