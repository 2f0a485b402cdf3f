// The tuning record: one authored asset with the camera mode, the joystick look, the size and
// population of the ice field, fish movement, the cutting line's spacing and the catch gauge.
// The game reaches it only as GameManager::Instance().gameConfig and reads it at every use. The
// units and limits of every field are in its field table (parameter_editor/game_config_fields.cpp),
// which the content loader, the parameter editor and the simulator's config command read.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/asset.h"
#include "game_manager/camera_angle.h"
#include "game_manager/play_mode_data.h"

enum class MissingFields;

class GameConfig {
  public:
    // ---- Camera and controls ----
    // Camera and steering style while walking.
    CameraAngle cameraAngle = CameraAngle::Follow;
    // Whether the joystick's background and handle images are drawn (it works either way).
    bool showJoystick = false;

    // ---- Ice field ----
    // Fish per cell: x lowest, y highest, drawn as a real number per cell; z unused.
    glm::vec3 fishCountInDivision{1.0f, 5.0f, 0.0f};
    // Side of the square ice field.
    float levelSize = 50.0f;
    // Cells along each side of the field.
    std::int32_t subDivisions = 5;

    // ---- Ice cutting ----
    // Least distance between two sampled points of the cutting line.
    float drawingMinimalWorldDistance = 0.02f;

    // ---- Fish movement ----
    // Swimming speed.
    float fishSpeed = 3.5f;
    // Radius of the next wandering target around a fish.
    float fishWanderDistance = 5.0f;
    // Base wait between two wandering targets.
    float fishIdleTime = 4.0f;
    // Distance a fleeing fish swims back.
    float fishFleeDistance = 5.0f;
    // Factor on fishSpeed while fleeing.
    float fishFleeSpeedMultiplier = 5.0f;
    // Wait at the hook before biting: x shortest, y longest; z unused.
    glm::vec3 fishEatHookTimeRange{1.0f, 4.0f, 0.0f};

    // ---- Catch gauge ----
    // Base drain speed of the per-fish gauge speed (a path not in force).
    float catchDefaultDepletionSpeed = 0.25f;
    // Fish scale at which the per-fish drain speed equals the base (a path not in force).
    float catchDepletionSpeedReferenceFishScale = 2.0f;
    // Gauge fill added by one tap; the gauge runs from 0 to 1.
    float fillAmountOnTap = 0.2f;

    // ---- Play mode ----
    // The play-mode asset set in the record; empty by default. Nothing in the game reads it.
    const platform::Asset<Torvik::Internal::DataBank::PlayModeData>& CurrentPlayMode() const {
        return currentPlayMode;
    }

  private:
    // Content reading sets the asset reference, as authoring does.
    friend GameConfig ReadGameConfig(std::string_view text, std::string_view source,
                                     MissingFields missing);

    platform::Asset<Torvik::Internal::DataBank::PlayModeData> currentPlayMode;
};
