// The HUD of the game scene, laid out for a portrait phone screen (1080 x 1920 display units;
// every widget is anchored, so other sizes keep the corners). The top-left corner belongs to the
// pause button; the band around 62% of the height stays free for the floating feedback words.
#include "player/catch_fish_progress.h"
#include "player/catching_fish_progress_bar.h"
#include "scene/game_scene_parts.h"
#include "scene/ui_layout.h"
#include "ui/big_objective_bubble.h"
#include "ui/click_binding.h"
#include "ui/hud.h"
#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/small_objective_panel.h"
#include "ui/sublevels_progress_panel.h"
#include "widgets/image.h"

using platform::GameObject;
using platform::Scene;
using namespace scene_ui;

namespace {

// ---- Layout ---- [Units: display units]
// The objective panel at the top, between the pause button's corner and the "X".
constexpr glm::vec2 kSmallPanelSize{600.0f, 220.0f};
constexpr glm::vec2 kSmallPanelOffset{0.0f, -40.0f};
constexpr glm::vec2 kSmallPanelInset{32.0f, 24.0f};
// The "X", top-right.
constexpr glm::vec2 kCloseButtonSize{150.0f, 150.0f};
constexpr glm::vec2 kCloseButtonOffset{-40.0f, -40.0f};
// The cut button, bottom-right, clear of the joystick's area left of x = 750.
constexpr glm::vec2 kCutButtonSize{280.0f, 290.0f};
constexpr glm::vec2 kCutButtonOffset{-40.0f, 220.0f};
// The catch gauge, below the character's feet.
constexpr glm::vec2 kGaugeSize{800.0f, 110.0f};
constexpr glm::vec2 kGaugeOffset{0.0f, 230.0f};
// The objective bubble in the middle, its text above a line that says how to go on.
constexpr glm::vec2 kBubbleSize{940.0f, 760.0f};
constexpr glm::vec2 kBubbleTextSize{800.0f, 520.0f};
constexpr glm::vec2 kBubbleTextOffset{0.0f, -60.0f};
constexpr float kBubbleFontSize = 56.0f;
constexpr glm::vec2 kBubbleFooterSize{800.0f, 70.0f};
constexpr glm::vec2 kBubbleFooterOffset{0.0f, 50.0f};
// The cutting hint and the sub-level row, under the objective panel.
constexpr glm::vec2 kHintSize{900.0f, 180.0f};
constexpr glm::vec2 kHintOffset{0.0f, -290.0f};
constexpr glm::vec2 kHintInset{40.0f, 26.0f};
constexpr glm::vec2 kMarkSize{150.0f, 150.0f};
constexpr float kMarkSpacing = 190.0f;
constexpr glm::vec2 kRowOffset{0.0f, -300.0f};

// A light panel of `size` whose first label, inset from its edges, shows `text` in dark letters.
GameObject& AddTextPanel(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 offset, glm::vec2 inset, std::string text, float textSize) {
    GameObject& panel = Place(parent, name, anchor, size, offset);
    AddDecoration(panel, "panel");
    GameObject& band = Place(panel, "Text", kCentre, size - 2.0f * inset);
    AddText(band, std::move(text), textSize, kDarkText);
    return panel;
}

void AddGauge(Hud& hud) {
    GameObject& gauge =
        Place(hud.gameObject(), "CatchingFishProgress", kBottom, kGaugeSize, kGaugeOffset);
    auto& bar = gauge.AddComponent<CatchingFishProgressBar>();
    platform::Image& fill = AddDecoration(gauge, "gauge_fill");
    fill.SetFill(platform::ImageFill::Horizontal);
    bar.fill = &fill;
    gauge.AddComponent<CatchFishProgress>();
    hud.catchingfishProgress = &gauge;
}

void AddObjectiveBubble(GameObject& hud) {
    GameObject& bubble = Place(hud, "BigObjectiveBubble", kCentre, kBubbleSize);
    bubble.AddComponent<BigObjectiveBubble>();
    AddDecoration(bubble, "panel");
    // The objective's label comes first: the bubble writes to its first label.
    AddText(Place(bubble, "Text", kTop, kBubbleTextSize, kBubbleTextOffset), "", kBubbleFontSize,
            kDarkText);
    AddText(Place(bubble, "Footer", kBottom, kBubbleFooterSize, kBubbleFooterOffset),
            "Tap to start", kSmallTextSize, kMutedText);
}

void AddSublevelsRow(Hud& hud, int iconCount) {
    GameObject& row =
        Place(hud.gameObject(), "SublevelsProgressPanel", kTop,
              {kMarkSpacing * static_cast<float>(iconCount), kMarkSize.y}, kRowOffset);
    auto& panel = row.AddComponent<SublevelsProgressPanel>();
    panel.levelCompletedSprite = "sublevel_done";
    panel.levelUncompletedSprite = "sublevel_todo";
    for (int i = 0; i < iconCount; ++i) {
        const float x =
            (static_cast<float>(i) - static_cast<float>(iconCount - 1) / 2.0f) * kMarkSpacing;
        GameObject& icon = Place(row, "Icon", kCentre, kMarkSize, {x, 0.0f});
        panel.subLevels.emplace_back(&AddDecoration(icon, "sublevel_todo"));
    }
}

}  // namespace

void AddHud(Scene& scene, int iconCount) {
    GameObject& object = Stretch(scene, "HUD");
    Hud& hud = object.AddComponent<Hud>();

    GameObject& cut = AddIconButton(object, "IceCuttingButton", kBottomRight, kCutButtonSize,
                                    kCutButtonOffset, "button", "icon_cut", "Cut a hole");
    BindClick(cut, [] { Hud::Instance().OnSelectSpotButtonPressed(); });
    hud.iceCuttingButton = &cut;
    GameObject& close = AddIconButton(object, "ContinueFishingButton", kTopRight, kCloseButtonSize,
                                      kCloseButtonOffset, "button", "icon_close");
    BindClick(close, [] { Hud::Instance().OnContinueFisshingButtonPressed(); });
    hud.continueFishingButton = &close;
    AddGauge(hud);

    AddObjectiveBubble(object);
    AddTextPanel(object, "SmallObjectivePanel", kTop, kSmallPanelSize, kSmallPanelOffset,
                 kSmallPanelInset, "", kSmallTextSize)
        .AddComponent<SmallObjectivePanel>();
    AddTextPanel(object, "IceCuttingTutorialPanel", kTop, kHintSize, kHintOffset, kHintInset,
                 "Draw a circle around a fish to cut a hole", kSmallTextSize)
        .AddComponent<IceCuttingTutorialPanel>();
    AddSublevelsRow(hud, iconCount);
}
