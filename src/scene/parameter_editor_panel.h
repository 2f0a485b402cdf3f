// The in-game parameter editor of the game scene, for designers: a panel over the game whose
// list edits the live tuning record (each edit kept in the store). It is built in every scene but
// shown only while the developer setting kParameterEditorKey is 1 in the store, unless the run
// decided otherwise (ParameterEditorForThisRun).
#pragma once

#include <optional>

#include "core/asset.h"
#include "core/component.h"
#include "core/event.h"
#include "core/scene.h"
#include "game_manager/game_config.h"

namespace platform {
class Engine;
}

// Store key of the developer setting (integer: 1 shows the editor, anything else hides it).
inline constexpr const char* kParameterEditorKey = "DEVELOPER_PARAMETER_EDITOR";

// An engine service (Engine::Service): the editor shown or hidden in this engine's scenes
// whatever the developer setting says, which stays as it is (a tool's switch, the window's F2).
struct ParameterEditorForThisRun {
    explicit ParameterEditorForThisRun(platform::Engine&) {}
    std::optional<bool> shown;
};

// Whether `engine`'s scenes show the editor: the run's choice when it made one, else the
// developer setting.
bool ParameterEditorShown(platform::Engine& engine);
// Build index of the scene a restart request reloads.
inline constexpr int kParameterEditorReloadScene = 0;

// When the editor is shown, loads the stored edits into `config`. The scene builder calls it
// before any part is built, since parts read the record as they are created and started.
void LoadStoredTuning(const platform::Asset<GameConfig>& config);

// On the panel: when the panel starts, hands the tuning record to the configurator and makes its
// restart request reload the game scene.
class ParameterEditorHookup : public platform::Component {
  protected:
    void OnStart() override;

  private:
    platform::Connection _restart;
};

// "ParameterEditor": the configurator with its idle face (the "ParametersButton" that opens the
// list), its list face (rows in a one-column grid, "CloseParametersButton" and
// "RestartLevelButton") and the five row templates; inactive unless the developer setting is on.
void AddParameterEditor(platform::Scene& scene);
