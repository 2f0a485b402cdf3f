// The game scene (build index 0), built from the game's content: managers, lake and fish, the
// character with pole and hook rig, cameras, HUD, screens and joystick, cutter, fireworks, the
// scene look and the parameter editor. It is built afresh for every level.
#pragma once

#include <memory>

#include "core/scene.h"
#include "engine/engine.h"
#include "scene/game_content.h"

// Build index of the game scene.
inline constexpr int kGameSceneBuildIndex = 0;

// Fills `scene` with the game built from `content`.
void BuildGameScene(platform::Scene& scene, const GameContent& content);

// Registers the game scene at kGameSceneBuildIndex; the engine keeps `content` alive.
void RegisterGameScene(platform::Engine& engine, std::shared_ptr<const GameContent> content);
