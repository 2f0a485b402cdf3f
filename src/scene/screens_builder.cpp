// The full screens of the game scene and the on-screen joystick, laid out for a portrait phone
// screen (1080 x 1920 display units, anchored). The full screens catch every press with a button
// over the whole screen that carries a clear image, so that the window draws no button face.
#include <array>

#include "core/errors.h"
#include "player/game_input.h"
#include "scene/game_scene_parts.h"
#include "scene/ui_layout.h"
#include "ui/click_binding.h"
#include "ui/hud.h"
#include "ui/joystick_visibility.h"
#include "ui/level_completed_screen.h"
#include "ui/transition_screen.h"
#include "ui/tutorial_hand.h"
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
using namespace scene_ui;

namespace {

// ---- Layout ---- [Units: display units]
// The joystick's area (where dragging walks, drawn or not), at the bottom in the middle.
constexpr glm::vec2 kJoystickSize{420.0f, 420.0f};
// The circle's own bottom edge sits 120 units above the screen's, so its area spans heights 120 to
// 540. The real joystick and the tutorial's picture of it both use this size and offset.
constexpr glm::vec2 kJoystickOffset{0.0f, 120.0f};
constexpr glm::vec2 kJoystickHandleSize{160.0f, 160.0f};
// Text inside a screen's panel keeps this far from its edges.
constexpr float kPanelInset = 60.0f;
constexpr float kPanelWidth = 940.0f;
// 940 less 60 on either side leaves 820 units, the width of the text blocks in both panels.
constexpr float kPanelTextWidth = kPanelWidth - 2.0f * kPanelInset;
// The tutorial: its steps in a panel under the objective panel, the lower screen left to the
// hand that shows how to walk and where to cut.
constexpr glm::vec2 kTutorialPanelSize{kPanelWidth, 640.0f};
// Negative because it is measured down from the top edge: the panel covers 290 to 930 units below
// it.
constexpr glm::vec2 kTutorialPanelOffset{0.0f, -290.0f};
constexpr glm::vec2 kTitleSize{kPanelTextWidth, 100.0f};
constexpr glm::vec2 kTutorialTitleOffset{0.0f, -50.0f};
constexpr glm::vec2 kStepsSize{kPanelTextWidth, 320.0f};
// The steps take up 160 to 480 units below the panel's top, between the title, which ends at 150,
// and the footer, which starts at 530.
constexpr glm::vec2 kStepsOffset{0.0f, -160.0f};
constexpr glm::vec2 kFooterSize{kPanelTextWidth, 70.0f};
constexpr glm::vec2 kFooterOffset{0.0f, 40.0f};
constexpr glm::vec2 kWalkCaptionSize{700.0f, 80.0f};
// Starts 20 units above the walk area, whose top is at 120 + 420 = 540. Move the joystick or
// change its size and this needs to follow.
constexpr glm::vec2 kWalkCaptionOffset{0.0f, 560.0f};
constexpr glm::vec4 kWalkAreaTint{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec2 kHandSize{170.0f, 170.0f};
constexpr glm::vec2 kHandFingertip{0.42f, 0.96f};  // the pointing finger's tip in the sprite
constexpr const char* kTutorialSteps =
    "1. Drag in the circle below to walk\n"
    "2. Tap \"Cut a hole\" near a fish\n"
    "3. Draw a circle around the fish\n"
    "4. Tap fast to reel it in";
// The level-completed panel, from its top: stars, title, level, caught fish, button.
constexpr glm::vec2 kCompletedPanelSize{kPanelWidth, 920.0f};
constexpr glm::vec2 kStarSize{130.0f, 130.0f};
// The middle star sits 20 units higher than its neighbours. Stars 130 wide at steps of 170 leave
// gaps of 40.
constexpr std::array<glm::vec2, 3> kStarOffsets{glm::vec2{-170.0f, -60.0f}, glm::vec2{0.0f, -40.0f},
                                                glm::vec2{170.0f, -60.0f}};
constexpr glm::vec2 kCompletedTitleOffset{0.0f, -200.0f};
constexpr glm::vec2 kLevelSize{kPanelTextWidth, 70.0f};
constexpr glm::vec2 kLevelOffset{0.0f, -310.0f};
constexpr float kLevelFontSize = 56.0f;
constexpr glm::vec2 kFishRowSize{kPanelTextWidth, 140.0f};
constexpr glm::vec2 kFishRowOffset{0.0f, -410.0f};
constexpr std::size_t kFishSlots = 3;
constexpr glm::vec2 kFishSlotSize{250.0f, 140.0f};
// Measured from centre to centre, so slots 250 wide stand 20 apart. Three of them need 3 * 250 + 2
// * 20 = 790 units and fit in the 820 of the row; a fourth would not.
constexpr float kFishSlotSpacing = 270.0f;
constexpr glm::vec2 kFishIconSize{120.0f, 120.0f};
constexpr glm::vec2 kFishCountSize{120.0f, 80.0f};
constexpr glm::vec2 kCaughtSize{kPanelTextWidth, 70.0f};
constexpr glm::vec2 kCaughtOffset{0.0f, -580.0f};
constexpr glm::vec2 kNextLevelButtonSize{600.0f, 170.0f};
// Measured up from the panel's bottom. In a panel 920 high the button's top is 680 below the
// panel's top, 30 under the end of the caught line at 650.
constexpr glm::vec2 kNextLevelButtonOffset{0.0f, 70.0f};
constexpr float kButtonFontSize = 56.0f;

// Makes a full screen catch every press on it while drawing nothing.
void AddTapCatcher(GameObject& screen) {
    screen.AddComponent<platform::Button>();
    screen.AddComponent<platform::Image>().SetColor(glm::vec4(0.0f));
}

// A light panel on `screen`; presses go through it to the screen.
GameObject& AddScreenPanel(GameObject& screen, const char* name, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 offset = {0.0f, 0.0f}) {
    GameObject& panel = Place(screen, name, anchor, size, offset);
    AddDecoration(panel, "panel");
    return panel;
}

// Needs a HUD whose cutting button already exists and carries a UiRect, since the hand takes that
// rect as its target here.
void AddTutorial(GameObject& screens, Hud& hud) {
    GameObject& tutorial = Stretch(screens.scene(), "TutorialScreen", &screens);
    AddTapCatcher(tutorial);
    tutorial.AddComponent<TutorialScreen>();
    GameObject& panel =
        AddScreenPanel(tutorial, "TutorialPanel", kTop, kTutorialPanelSize, kTutorialPanelOffset);
    AddText(Place(panel, "Title", kTop, kTitleSize, kTutorialTitleOffset), "How to fish",
            kTitleTextSize, kDarkText);
    // AddText centres whatever it makes, so the left alignment has to be set on the label it
    // returns.
    AddText(Place(panel, "Steps", kTop, kStepsSize, kStepsOffset), kTutorialSteps, kBodyTextSize,
            kDarkText)
        .SetAlignment(platform::TextAlignment::Left);
    AddText(Place(panel, "Footer", kBottom, kFooterSize, kFooterOffset), "Tap anywhere to start",
            kSmallTextSize, kMutedText);

    // Placed with the joystick's own anchor, size and offset, so the circle shown here covers the
    // spot where AddJoystick puts the real one. It is only a picture and takes no input.
    GameObject& walk = Place(tutorial, "WalkArea", kBottom, kJoystickSize, kJoystickOffset);
    AddDecoration(walk, "joystick_bg").SetColor(kWalkAreaTint);
    AddText(Place(tutorial, "WalkCaption", kBottom, kWalkCaptionSize, kWalkCaptionOffset),
            "Drag here to walk", kBodyTextSize, kLightText);
    GameObject& handObject = Place(tutorial, "Hand", kBottomLeft, kHandSize);
    // Place has set the pivot to the anchor corner; this replaces it with the fingertip, so that
    // positioning the hand positions the tip. On the 170 x 170 sprite the tip is 71.4 units from
    // the left and 163.2 from the bottom. A new sprite needs a new kHandFingertip.
    handObject.GetComponent<platform::UiRect>()->SetPivot(kHandFingertip);
    AddDecoration(handObject, "hand");
    auto& hand = handObject.AddComponent<TutorialHand>();
    hand.size = kHandSize;
    hand.walkArea = walk.GetComponent<platform::UiRect>();
    hand.target = hud.iceCuttingButton->GetComponent<platform::UiRect>();
}

// Makes the slots one on top of another in the middle of the row. They get no offsets here; the
// spacing is handed to the screen together with the slots.
void AddFishSlots(LevelCompletedScreen& screen, GameObject& panel) {
    GameObject& row = Place(panel, "FishRow", kTop, kFishRowSize, kFishRowOffset);
    screen.fishSlotSpacing = kFishSlotSpacing;
    for (std::size_t i = 0; i < kFishSlots; ++i) {
        GameObject& slot = Place(row, "Fish", kCentre, kFishSlotSize);
        GameObject& icon = Place(slot, "Icon", kLeft, kFishIconSize);
        // Anchored to the slot's right edge while the icon holds the left: 120 + 120 in a width of
        // 250 leaves 10 units between them.
        GameObject& count = Place(slot, "Count", {1.0f, 0.5f}, kFishCountSize);
        auto& label = AddText(count, "", kBodyTextSize, kDarkText);
        label.SetAlignment(platform::TextAlignment::Left);
        // The order inside the braces is slot, icon, label. The screen gets plain pointers to
        // them; the objects themselves belong to the scene.
        screen.fishSlots.push_back({&slot, &AddDecoration(icon, "icon_fish"), &label});
    }
}

void AddLevelCompleted(GameObject& screens) {
    GameObject& completed = Stretch(screens.scene(), "LevelCompletedScreen", &screens);
    AddTapCatcher(completed);
    auto& screen = completed.AddComponent<LevelCompletedScreen>();
    GameObject& panel =
        AddScreenPanel(completed, "LevelCompletedPanel", kCentre, kCompletedPanelSize);
    for (const glm::vec2 offset : kStarOffsets) {
        AddDecoration(Place(panel, "Star", kTop, kStarSize, offset), "star");
    }
    AddText(Place(panel, "Title", kTop, kTitleSize, kCompletedTitleOffset), "Level completed!",
            kTitleTextSize, kDarkText);
    // The level and caught labels start empty, and the screen keeps pointers to them, as their
    // words depend on the level played.
    screen.levelText = &AddText(Place(panel, "Level", kTop, kLevelSize, kLevelOffset), "",
                                kLevelFontSize, kDarkText);
    AddFishSlots(screen, panel);
    screen.caughtText = &AddText(Place(panel, "Caught", kTop, kCaughtSize, kCaughtOffset), "",
                                 kBodyTextSize, kDarkText);

    GameObject& next =
        Place(panel, "NextLevelButton", kBottom, kNextLevelButtonSize, kNextLevelButtonOffset);
    next.AddComponent<platform::Button>();
    next.AddComponent<platform::Image>().SetSprite("button");
    AddText(Stretch(screens.scene(), "Text", &next), "Next level", kButtonFontSize, kLightText);
    // The handler carries its own Ref to the screen, so it relies on none of this function's
    // locals, which are gone by the time of a click.
    BindClick(next,
              [screen = platform::Ref<LevelCompletedScreen>(&screen)] { screen->NextLevel(); });
}

// Both pictures are decorations that let presses through, so the clear button on the root is what
// receives them, wherever the press falls.
void AddTransition(GameObject& screens) {
    GameObject& transition = Stretch(screens.scene(), "TransitionScreen", &screens);
    AddTapCatcher(transition);
    transition.AddComponent<TransitionScreen>();
    AddDecoration(Stretch(screens.scene(), "Blocker", &transition), "blocker");
    AddDecoration(Place(transition, "TransitionImage", kCentre, {kPanelWidth, kPanelWidth}),
                  "transition");
}

// Ties together the parts that make up the joystick: the widget that is dragged, the component
// holding its two images, and the axes the game reads.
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
    // GameInput goes on the manager's object, while its two sliders become children of the
    // joystick.
    GameInput& input = AddJoystickAxes(manager.gameObject(), joystick);
    // The widget and GameInput refer to the same two sliders, which is how a drag on one side
    // reaches the reader on the other. Giving either of them different sliders would cut that
    // link.
    widget.xSlider = input.xSlider;
    widget.ySlider = input.ySlider;
}

}  // namespace

// Adds GameInput to `holder` and hangs its two axis sliders under `joystick`. The sliders get no
// rect or image here: they serve as stored values, not as something to see.
GameInput& AddJoystickAxes(GameObject& holder, GameObject& joystick) {
    GameInput& input = holder.AddComponent<GameInput>();
    auto axis = [&](const char* name) {
        auto& slider = joystick.scene()
                           .CreateObject(name, &joystick.transform())
                           .AddComponent<platform::Slider>();
        // An axis needs negative values for left and down. Only the lower end is set; the upper
        // one stays at the slider's default.
        slider.SetMinValue(-1.0f);
        return platform::Ref<platform::Slider>(&slider);
    };
    input.xSlider = axis("JoystickX");
    input.ySlider = axis("JoystickY");
    return input;
}

// Call it once the HUD is in the scene. Everything made here hangs under the one "UI" object that
// also carries the manager, in the order tutorial, level completed, transition, joystick.
UIManager& AddScreens(Scene& scene) {
    GameObject& object = Stretch(scene, "UI");
    UIManager& manager = object.AddComponent<UIManager>();
    Hud* hud = scene.FindFirstObjectOfType<Hud>();
    // Checked before any screen is built, because AddTutorial takes the HUD by reference and reads
    // its cutting button at once.
    if (hud == nullptr) {
        throw platform::EmptyReferenceError(
            "the screens are built after the HUD, but there is none");
    }
    AddTutorial(object, *hud);
    AddLevelCompleted(object);
    AddTransition(object);
    AddJoystick(manager);
    return manager;
}
