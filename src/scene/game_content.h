// Everything the game scene is built from, read from the content folder at start-up: the tuning
// record, the levels and the objective pool, the fish and the character's gear. A bad file stops
// the start with one ContentError naming the file, the field and what was expected; so does an
// asset file a content file names that is missing or broken. The cameras' placements are read
// with them.
#pragma once

#include "core/asset.h"
#include "game_manager/game_config.h"
#include "scene/camera_content_loader.h"
#include "scene/fish_content_loader.h"
#include "scene/gear_content_loader.h"
#include "scene/levels_loader.h"
#include "scene/world_content_loader.h"

struct GameContent {
    // The live tuning record: every scene built from this content shares it, so edits made in
    // the parameter editor outlive a scene reload.
    platform::Asset<GameConfig> config;
    LevelsContent levels;
    FishContent fish;
    GearContent gear;
    CameraContent cameras;
    // How the world looks: models and textures only, nothing the game plays by.
    WorldContent world;
};

// Reads every content file. Throws platform::ContentError for the first bad one.
GameContent LoadGameContent();
