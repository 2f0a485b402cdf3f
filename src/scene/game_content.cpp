/*
 * Reads the content in braced order, configuration first and world last, so the first bad file
 * throws.
 */
#include "scene/game_content.h"

#include "scene/game_config_loader.h"

GameContent LoadGameContent() {
    return GameContent{LoadGameConfig(),  LoadLevels(),        LoadFishContent(),
                       LoadGearContent(), LoadCameraContent(), LoadWorldContent()};
}
