#include "scene/parameter_editor_panel.h"

#include "engine/engine.h"
#include "game_manager/game_manager.h"
#include "parameter_editor/game_config_fields.h"
#include "parameter_editor/stored_field_values.h"
#include "parameter_editor/ui_configurator.h"
#include "scene/editor_rows.h"
#include "scene/ui_layout.h"
#include "ui/click_binding.h"
#include "widgets/grid_layout.h"
#include "widgets/image.h"

using Torvik::Internal::ParametersEditor::UIConfigurator;

namespace {

// ---- Layout ---- [Units: pixels; anchors as fractions of the parent]
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kOpenButtonSize{160.0f, 100.0f};
// Below the top-left corner, which holds the pause button.
constexpr glm::vec2 kOpenButtonOffset{40.0f, -250.0f};
constexpr glm::vec2 kListButtonSize{400.0f, 140.0f};
constexpr glm::vec2 kListButtonOffset{40.0f, 40.0f};
constexpr float kRowHeight = 100.0f;
// The rows fill the list above this share of its height; the buttons sit below. [Units: fraction]
constexpr float kListBottom = 0.12f;

}  // namespace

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
    _restart = configurator->OnRestartLevel.Connect(
        [] { platform::Engine::Current().LoadScene(kParameterEditorReloadScene); });
    configurator->ExtractConfigurations(GameManager::Instance().gameConfig);
}

void AddParameterEditor(platform::Scene& scene) {
    platform::GameObject& root = scene_ui::Stretch(scene, "ParameterEditor");
    auto& configurator = root.AddComponent<UIConfigurator>();
    root.AddComponent<ParameterEditorHookup>();
    configurator.pauseTimescale = true;

    platform::GameObject& idle = scene_ui::Stretch(scene, "Idle", &root);
    BindClick(scene_ui::AddButton(idle, "ParametersButton", kTopLeft, kOpenButtonSize,
                                  kOpenButtonOffset, "Tune"),
              [] { UIConfigurator::Instance()->ShowConfigurations(); });

    platform::GameObject& list = scene_ui::Stretch(scene, "Configurations", &root);
    list.AddComponent<platform::Image>().SetSprite("editor_background");
    platform::GameObject& container = scene_ui::Stretch(scene, "Properties", &list);
    container.GetComponent<platform::UiRect>()->SetAnchors({0.0f, kListBottom}, {1.0f, 1.0f});
    auto& grid = container.AddComponent<platform::GridLayout>();
    grid.SetColumnCount(1);
    grid.SetCellSize({platform::Engine::Current().GetDisplay().Size().x, kRowHeight});
    BindClick(scene_ui::AddButton(list, "CloseParametersButton", kBottomLeft, kListButtonSize,
                                  kListButtonOffset, "Close"),
              [] { UIConfigurator::Instance()->ShowIdle(); });
    BindClick(scene_ui::AddButton(list, "RestartLevelButton", kBottomRight, kListButtonSize,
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

    root.SetActive(ParameterEditorShown(platform::Engine::Current()));
}

bool ParameterEditorShown(platform::Engine& engine) {
    return engine.Service<ParameterEditorForThisRun>().shown.value_or(
        engine.Store().GetInt(kParameterEditorKey, 0) == 1);
}
