// The HUD and the screens of the game scene, laid out for a portrait phone screen (1080 x 1920
// pixels at design size; every widget is anchored, so other sizes keep the corners).
#include "player/catch_fish_progress.h"
#include "player/catching_fish_progress_bar.h"
#include "player/game_input.h"
#include "scene/game_scene_parts.h"
#include "scene/ui_layout.h"
#include "ui/big_objective_bubble.h"
#include "ui/click_binding.h"
#include "ui/hud.h"
#include "ui/ice_cutting_tutorial_panel.h"
#include "ui/joystick_visibility.h"
#include "ui/level_completed_screen.h"
#include "ui/small_objective_panel.h"
#include "ui/sublevels_progress_panel.h"
#include "ui/transition_screen.h"
#include "ui/tutorial_screen.h"
#include "ui/ui_manager.h"
#include "ui/virtual_joystick.h"
#include "widgets/button.h"
#include "widgets/image.h"
#include "widgets/slider.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

using platform::GameObject;
using platform::Scene;
using scene_ui::AddButton;
using scene_ui::AddLabel;
using scene_ui::Place;
using scene_ui::Stretch;

namespace {

// ---- Layout ---- [Units: pixels; anchors as fractions of the parent, (0, 0) bottom-left]
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kSpotButtonSize{280.0f, 280.0f};
constexpr glm::vec2 kSpotButtonOffset{-60.0f, 420.0f};
constexpr glm::vec2 kCloseButtonSize{160.0f, 160.0f};
constexpr glm::vec2 kCloseButtonOffset{-40.0f, -300.0f};
constexpr glm::vec2 kGaugeSize{720.0f, 90.0f};
constexpr glm::vec2 kGaugeOffset{0.0f, 520.0f};
constexpr glm::vec2 kBubbleSize{900.0f, 560.0f};
// Gap between a panel's edges (the bubble's, the screens' panels') and its text.
// [Units: display pixels]
constexpr glm::vec2 kPanelTextInset{60.0f, 50.0f};
constexpr glm::vec2 kSmallPanelSize{820.0f, 200.0f};
constexpr glm::vec2 kSmallPanelOffset{0.0f, -80.0f};
constexpr glm::vec2 kHintSize{900.0f, 160.0f};
constexpr glm::vec2 kHintOffset{0.0f, -320.0f};
constexpr glm::vec2 kIconSize{120.0f, 120.0f};
constexpr float kIconSpacing = 160.0f;
constexpr glm::vec2 kJoystickSize{420.0f, 420.0f};
constexpr glm::vec2 kJoystickOffset{0.0f, 120.0f};
constexpr glm::vec2 kJoystickHandleSize{160.0f, 160.0f};
// The tutorial's and the level-completed screen's panels, in the middle of the screen.
constexpr glm::vec2 kTutorialPanelSize{900.0f, 480.0f};
constexpr glm::vec2 kCompletedPanelSize{900.0f, 720.0f};
// The title of the level-completed panel fills the panel above this share of its height; the
// button sits below it. [Units: fraction]
constexpr float kCompletedTitleBottom = 0.45f;
constexpr float kCompletedTitleFontSize = 72.0f;
constexpr glm::vec2 kNextLevelButtonSize{560.0f, 180.0f};
constexpr glm::vec2 kNextLevelButtonOffset{0.0f, 80.0f};

// An image that draws but lets presses through to what lies below.
platform::Image& AddDecoration(GameObject& object, const char* sprite) {
    auto& image = object.AddComponent<platform::Image>();
    image.SetSprite(sprite);
    image.SetBlocksHits(false);
    return image;
}

// A label over `parent` that keeps clear of its rounded edges.
platform::TextLabel& AddInsetLabel(GameObject& parent, std::string text) {
    platform::TextLabel& label = AddLabel(parent, std::move(text));
    label.gameObject().GetComponent<platform::UiRect>()->SetSizeDelta(-2.0f * kPanelTextInset);
    return label;
}

// Makes a full screen catch every press on it while drawing nothing: a button over the whole
// screen with a clear image, so that the window gives it no button face.
void AddTapCatcher(GameObject& screen) {
    screen.AddComponent<platform::Button>();
    screen.AddComponent<platform::Image>().SetColor(glm::vec4(0.0f));
}

// A panel of the bubble's look in the middle of `screen`; presses go through it to the screen.
GameObject& AddScreenPanel(GameObject& screen, const char* name, glm::vec2 size) {
    GameObject& panel = Place(screen, name, kCentre, size);
    AddDecoration(panel, "bubble");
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

void AddSublevelsRow(Hud& hud, int iconCount) {
    GameObject& row = Place(hud.gameObject(), "SublevelsProgressPanel", kCentre,
                            {kIconSpacing * static_cast<float>(iconCount), kIconSize.y});
    auto& panel = row.AddComponent<SublevelsProgressPanel>();
    panel.levelCompletedSprite = "sublevel_done";
    panel.levelUncompletedSprite = "sublevel_todo";
    for (int i = 0; i < iconCount; ++i) {
        const float x =
            (static_cast<float>(i) - static_cast<float>(iconCount - 1) / 2.0f) * kIconSpacing;
        GameObject& icon = Place(row, "Icon", kCentre, kIconSize, {x, 0.0f});
        panel.subLevels.emplace_back(&AddDecoration(icon, "sublevel_todo"));
    }
}

}  // namespace

void AddHud(Scene& scene, int iconCount) {
    GameObject& object = Stretch(scene, "HUD");
    Hud& hud = object.AddComponent<Hud>();

    GameObject& spot = AddButton(object, "IceCuttingButton", kBottomRight, kSpotButtonSize,
                                 kSpotButtonOffset, "Cut a hole");
    BindClick(spot, [] { Hud::Instance().OnSelectSpotButtonPressed(); });
    hud.iceCuttingButton = &spot;
    GameObject& close = AddButton(object, "ContinueFishingButton", kTopRight, kCloseButtonSize,
                                  kCloseButtonOffset, "X");
    BindClick(close, [] { Hud::Instance().OnContinueFisshingButtonPressed(); });
    hud.continueFishingButton = &close;
    AddGauge(hud);

    GameObject& bubble = Place(object, "BigObjectiveBubble", kCentre, kBubbleSize);
    bubble.AddComponent<BigObjectiveBubble>();
    AddDecoration(bubble, "bubble");
    AddInsetLabel(bubble, "");
    GameObject& small =
        Place(object, "SmallObjectivePanel", kTop, kSmallPanelSize, kSmallPanelOffset);
    small.AddComponent<SmallObjectivePanel>();
    AddLabel(small, "");
    GameObject& hint = Place(object, "IceCuttingTutorialPanel", kTop, kHintSize, kHintOffset);
    hint.AddComponent<IceCuttingTutorialPanel>();
    AddLabel(hint, "Draw a circle on the ice to cut a hole");
    AddSublevelsRow(hud, iconCount);
}

namespace {

void AddJoystick(UIManager& manager) {
    GameObject& joystick =
        Place(manager.gameObject(), "Joystick", kBottom, kJoystickSize, kJoystickOffset);
    manager.joystick = &joystick;
    auto& widget = joystick.AddComponent<VirtualJoystick>();
    auto& look = joystick.AddComponent<JoystickVisibility>();
    look.joystickBg = &AddDecoration(joystick, "joystick_bg");
    GameObject& handle = Place(joystick, "Handle", kCentre, kJoystickHandleSize);
    look.joystickHandle = &AddDecoration(handle, "joystick_handle");
    widget.handle = handle.GetComponent<platform::UiRect>();
    GameInput& input = AddJoystickAxes(manager.gameObject(), joystick);
    widget.xSlider = input.xSlider;
    widget.ySlider = input.ySlider;
}

}  // namespace

GameInput& AddJoystickAxes(GameObject& holder, GameObject& joystick) {
    GameInput& input = holder.AddComponent<GameInput>();
    auto axis = [&](const char* name) {
        auto& slider = joystick.scene()
                           .CreateObject(name, &joystick.transform())
                           .AddComponent<platform::Slider>();
        slider.SetMinValue(-1.0f);
        return platform::Ref<platform::Slider>(&slider);
    };
    input.xSlider = axis("JoystickX");
    input.ySlider = axis("JoystickY");
    return input;
}

UIManager& AddScreens(Scene& scene) {
    GameObject& object = Stretch(scene, "UI");
    UIManager& manager = object.AddComponent<UIManager>();

    GameObject& tutorial = Stretch(scene, "TutorialScreen", &object);
    AddTapCatcher(tutorial);
    tutorial.AddComponent<TutorialScreen>();
    AddInsetLabel(AddScreenPanel(tutorial, "TutorialPanel", kTutorialPanelSize),
                  "Walk with the joystick, press the button and draw a circle on the ice!")
        .SetAlignment(platform::TextAlignment::Center);

    GameObject& completed = Stretch(scene, "LevelCompletedScreen", &object);
    AddTapCatcher(completed);
    auto& completedScreen = completed.AddComponent<LevelCompletedScreen>();
    GameObject& panel = AddScreenPanel(completed, "LevelCompletedPanel", kCompletedPanelSize);
    platform::TextLabel& title = AddInsetLabel(panel, "Level completed!");
    title.SetAlignment(platform::TextAlignment::Center);
    title.SetFontSize(kCompletedTitleFontSize);
    title.gameObject().GetComponent<platform::UiRect>()->SetAnchors({0.0f, kCompletedTitleBottom},
                                                                    {1.0f, 1.0f});
    GameObject& next = AddButton(panel, "NextLevelButton", kBottom, kNextLevelButtonSize,
                                 kNextLevelButtonOffset, "Next level");
    BindClick(next, [screen = platform::Ref<LevelCompletedScreen>(&completedScreen)] {
        screen->NextLevel();
    });

    GameObject& transition = Stretch(scene, "TransitionScreen", &object);
    AddTapCatcher(transition);
    transition.AddComponent<TransitionScreen>();
    AddDecoration(Stretch(scene, "Blocker", &transition), "blocker");
    AddDecoration(Place(transition, "TransitionImage", kCentre, kBubbleSize), "transition");

    AddJoystick(manager);
    return manager;
}
