// The pause button in the HUD's top-left corner and the pause panel: a dim layer over the whole
// screen catching every press, and a panel in the middle with the title, "Resume", the three
// switches, "Restart level" and "Quit".
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "scene/game_scene.h"
#include "scene/game_scene_parts.h"
#include "scene/ui_layout.h"
#include "ui/click_binding.h"
#include "ui/pause_menu.h"
#include "ui/pause_switch.h"
#include "widgets/button.h"
#include "widgets/image.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

using platform::GameObject;

namespace {

// ---- Layout ---- [Units: display units; anchors as fractions of the parent, (0, 0) bottom-left]
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kPauseButtonSize{150.0f, 150.0f};
constexpr glm::vec2 kPauseButtonOffset{40.0f, -40.0f};
constexpr glm::vec2 kPauseIconSize{96.0f, 96.0f};
constexpr glm::vec2 kPanelSize{880.0f, 1340.0f};
constexpr glm::vec2 kTitleSize{800.0f, 140.0f};
constexpr glm::vec2 kTitleOffset{0.0f, -50.0f};
constexpr float kTitleFontSize = 80.0f;
constexpr glm::vec2 kRowSize{760.0f, 150.0f};
constexpr float kFirstRowTop = -220.0f;
constexpr float kRowStep = 180.0f;
constexpr glm::vec2 kRowIconSize{100.0f, 100.0f};
constexpr float kRowIconLeft = 30.0f;
// The row's words keep clear of the icon on the left and of the right edge.
constexpr float kRowTextLeft = 150.0f;
constexpr float kRowTextRight = 30.0f;
constexpr float kRowFontSize = 52.0f;
// The dim layer: the game shows through, darkened.
constexpr glm::vec4 kDimColor{1.0f, 1.0f, 1.0f, 0.6f};

// A non-blocking icon `sprite` of `size` on `parent` at `anchor` moved by `offset`.
platform::Image& AddIcon(GameObject& parent, std::string sprite, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 offset = {0.0f, 0.0f}) {
    auto& icon =
        scene_ui::Place(parent, "Icon", anchor, size, offset).AddComponent<platform::Image>();
    icon.SetSprite(std::move(sprite));
    icon.SetBlocksHits(false);
    return icon;
}

struct Row {
    GameObject& button;
    platform::Image& icon;
    platform::TextLabel& text;
};

// Row `index` of the panel: a button `name` of face `face` with an icon on the left and `words`,
// doing `action` on a click.
Row AddRow(GameObject& panel, int index, const std::string& name, const char* face,
           std::string_view icon, std::string words, std::function<void()> action) {
    GameObject& row = scene_ui::Place(panel, name, kTop, kRowSize,
                                      {0.0f, kFirstRowTop - kRowStep * static_cast<float>(index)});
    row.AddComponent<platform::Button>();
    row.AddComponent<platform::Image>().SetSprite(face);
    BindClick(row, std::move(action));
    platform::Image& image =
        AddIcon(row, std::string(icon), kLeft, kRowIconSize, {kRowIconLeft, 0.0f});
    platform::TextLabel& text = scene_ui::AddLabel(row, std::move(words));
    text.SetFontSize(kRowFontSize);
    text.SetAlignment(platform::TextAlignment::Center);
    // Light words on the orange face, dark ones on the light faces.
    text.SetColor(std::string_view(face) == "button" ? scene_ui::kLightText : scene_ui::kDarkText);
    auto* rect = text.gameObject().GetComponent<platform::UiRect>();
    rect->SetSizeDelta({-(kRowTextLeft + kRowTextRight), 0.0f});
    rect->SetAnchoredPosition({(kRowTextLeft - kRowTextRight) / 2.0f, 0.0f});
    return {row, image, text};
}

// A switch row: its PauseSwitch fills in the icon and the words whenever the panel opens.
void AddSwitchRow(GameObject& panel, int index, platform::SoundSwitch which) {
    const SwitchLook look = LookOf(which);
    Row row = AddRow(panel, index, std::string(look.words) + "Switch", "button_secondary",
                     look.iconOn, "", {});
    auto& toggle = row.button.AddComponent<PauseSwitch>();
    toggle.which = which;
    toggle.icon = &row.icon;
    toggle.text = &row.text;
    row.button.GetComponent<ClickBinding>()->action = [&toggle] { toggle.Flip(); };
}

}  // namespace

PauseMenu& AddPauseMenu(platform::Scene& scene) {
    GameObject& root = scene_ui::Stretch(scene, "PauseMenu");
    auto& menu = root.AddComponent<PauseMenu>();
    menu.restartScene = kGameSceneBuildIndex;

    GameObject& button =
        scene_ui::Place(root, "PauseButton", kTopLeft, kPauseButtonSize, kPauseButtonOffset);
    button.AddComponent<platform::Button>();
    button.AddComponent<platform::Image>().SetSprite("button_secondary");
    AddIcon(button, "icon_pause", kCentre, kPauseIconSize);
    BindClick(button, [&menu] { menu.Open(); });

    GameObject& layer = scene_ui::Stretch(scene, "PausePanel", &root);
    auto& dim = layer.AddComponent<platform::Image>();
    dim.SetSprite("blocker");
    dim.SetColor(kDimColor);
    menu.panel = &layer;

    GameObject& panel = scene_ui::Place(layer, "Panel", kCentre, kPanelSize);
    panel.AddComponent<platform::Image>().SetSprite("panel");
    platform::TextLabel& title = scene_ui::AddLabel(
        scene_ui::Place(panel, "Title", kTop, kTitleSize, kTitleOffset), "Paused");
    title.SetFontSize(kTitleFontSize);
    title.SetAlignment(platform::TextAlignment::Center);
    title.SetColor(scene_ui::kDarkText);

    AddRow(panel, 0, "ResumeButton", "button", "icon_play", "Resume", [&menu] { menu.Close(); });
    AddSwitchRow(panel, 1, platform::SoundSwitch::Sound);
    AddSwitchRow(panel, 2, platform::SoundSwitch::Music);
    AddSwitchRow(panel, 3, platform::SoundSwitch::Vibration);
    AddRow(panel, 4, "RestartButton", "button_secondary", "icon_restart", "Restart level",
           [&menu] { menu.RestartLevel(); });
    AddRow(panel, 5, "QuitButton", "button_secondary", "icon_quit", "Quit",
           [&menu] { menu.Quit(); });
    return menu;
}
