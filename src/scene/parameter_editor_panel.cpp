/*
 * Builds the in-game tuning panel and ties it to the running game. AddParameterEditor creates two
 * faces under one root, an idle button and a scrolling list, and hands them with the row prefabs
 * to the UIConfigurator, which the buttons then call. At start the hookup gives the configurator
 * the GameManager's config and turns its restart signal into a scene load. One check,
 * ParameterEditorShown, decides both whether the panel is active and whether stored tuning reaches
 * the config.
 */
#include "scene/parameter_editor_panel.h"

#include "engine/engine.h"
#include "game_manager/game_manager.h"
#include "parameter_editor/game_config_fields.h"
#include "parameter_editor/stored_field_values.h"
#include "parameter_editor/ui_configurator.h"
#include "scene/editor_rows.h"
#include "scene/ui_layout.h"
#include "ui/click_binding.h"
#include "ui/scroll_list.h"
#include "widgets/grid_layout.h"
#include "widgets/image.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

using Torvik::Internal::ParametersEditor::UIConfigurator;

namespace {

// ---- Layout ---- [Units: display units; anchors as fractions of the parent]
// The idle face's button sits bottom-left, clear of the pause button's corner and the joystick.
constexpr glm::vec2 kOpenButtonSize{200.0f, 140.0f};
constexpr glm::vec2 kOpenButtonOffset{40.0f, 40.0f};
constexpr glm::vec2 kListButtonSize{420.0f, 150.0f};
constexpr glm::vec2 kListButtonOffset{40.0f, 40.0f};
// The rows scroll between the top margin and the band of the list's buttons.
// The top keeps clear of the pause button's corner.
constexpr float kListTopMargin = 230.0f;
constexpr float kListBottomMargin = 230.0f;
constexpr float kRowMargin = 40.0f;

// A button of the editor: the window's default face with a label of the editor's text size.
platform::GameObject& AddEditorButton(platform::GameObject& parent, const char* name,
                                      glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                                      const char* text) {
    platform::GameObject& button = scene_ui::AddButton(parent, name, anchor, size, offset, text);
    // Relies on AddButton having made a label somewhere under the button; the result is not tested
    // for null.
    button.GetComponentInChildren<platform::TextLabel>()->SetFontSize(scene_ui::kBodyTextSize);
    return button;
}

}  // namespace

// Writes the stored values into the config asset itself, so whatever shares that asset sees them.
// With the editor hidden the config is left untouched, and values stored earlier have no effect.
void LoadStoredTuning(const platform::Asset<GameConfig>& config) {
    if (ParameterEditorShown(platform::Engine::Current())) {
        Torvik::Internal::ParametersEditor::ApplyStoredValues(platform::Engine::Current().Store(),
                                                              *config);
    }
}

void ParameterEditorHookup::OnStart() {
    auto* configurator = gameObject().GetComponent<UIConfigurator>();
    if (configurator == nullptr) {
        return;
    }
    // The handler captures nothing, so running it does not depend on this component's state.
    _restart = configurator->OnRestartLevel.Connect(
        [] { platform::Engine::Current().LoadScene(kParameterEditorReloadScene); });
    // Needs the GameManager's instance, which building the panel does not; hence this happens at
    // start and not in AddParameterEditor.
    configurator->ExtractConfigurations(GameManager::Instance().gameConfig);
}

void AddParameterEditor(platform::Scene& scene) {
    platform::GameObject& root = scene_ui::Stretch(scene, "ParameterEditor");
    auto& configurator = root.AddComponent<UIConfigurator>();
    root.AddComponent<ParameterEditorHookup>();
    configurator.pauseTimescale = true;

    platform::GameObject& idle = scene_ui::Stretch(scene, "Idle", &root);
    // Looks the configurator up at each click and captures no reference to the scene's objects.
    // The Close and Restart buttons below do the same.
    BindClick(AddEditorButton(idle, "ParametersButton", scene_ui::kBottomLeft, kOpenButtonSize,
                              kOpenButtonOffset, "Tune"),
              [] { UIConfigurator::Instance()->ShowConfigurations(); });

    platform::GameObject& list = scene_ui::Stretch(scene, "Configurations", &root);
    list.AddComponent<platform::Image>().SetSprite("editor_background");
    platform::GameObject& viewport = scene_ui::Stretch(scene, "Viewport", &list);
    auto& viewportRect = *viewport.GetComponent<platform::UiRect>();
    // The size is relative to the stretched parent: -(230 + 230) makes the viewport 460 units
    // shorter than the list.
    viewportRect.SetSizeDelta({0.0f, -(kListTopMargin + kListBottomMargin)});
    // Shifts the centre by half the difference of the margins, 0 while both are 230. With a bottom
    // margin of 330 it would move up by 50, leaving 330 below and 230 above.
    viewportRect.SetAnchoredPosition({0.0f, (kListBottomMargin - kListTopMargin) / 2.0f});
    platform::GameObject& container = scene_ui::Stretch(scene, "Properties", &viewport);
    auto& grid = container.AddComponent<platform::GridLayout>();
    grid.SetColumnCount(1);
    grid.SetPadding({kRowMargin, kRowMargin, 0.0f, 0.0f});
    // One column fills the width between the side paddings: a display 1080 units wide gives cells
    // of 1080 - 2 * 40 = 1000. The width is taken once, when the panel is built.
    grid.SetCellSize({platform::Engine::Current().GetDisplay().Size().x - 2.0f * kRowMargin,
                      editor_rows::kRowHeight});
    viewport.AddComponent<ScrollList>().content = &grid;
    BindClick(AddEditorButton(list, "CloseParametersButton", scene_ui::kBottomLeft, kListButtonSize,
                              kListButtonOffset, "Close"),
              [] { UIConfigurator::Instance()->ShowIdle(); });
    BindClick(AddEditorButton(list, "RestartLevelButton", scene_ui::kBottomRight, kListButtonSize,
                              {-kListButtonOffset.x, kListButtonOffset.y}, "Restart level"),
              [] { UIConfigurator::Instance()->RestartLevel(); });

    configurator.idleHolder = &idle;
    configurator.configurationsHolder = &list;
    configurator.propertiesContainer = &container.transform();
    configurator.floatValuePrefab = editor_rows::FloatRow();
    configurator.intValuePrefab = editor_rows::IntRow();
    configurator.sliderFloatValuePrefab = editor_rows::SliderRow();
    configurator.boolValuePrefab = editor_rows::BoolRow();
    configurator.vector3ValuePrefab = editor_rows::Vector3Row();

    // The panel is built in full even when hidden; deactivating the root covers both faces.
    root.SetActive(ParameterEditorShown(platform::Engine::Current()));
}

// A choice made for this run wins, including an explicit false. Otherwise the stored number must
// be exactly 1; an absent key reads as 0 and hides the editor.
bool ParameterEditorShown(platform::Engine& engine) {
    return engine.Service<ParameterEditorForThisRun>().shown.value_or(
        engine.Store().GetInt(kParameterEditorKey, 0) == 1);
}
