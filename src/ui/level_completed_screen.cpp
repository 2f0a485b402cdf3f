#include "ui/level_completed_screen.h"

#include "engine/engine.h"

void LevelCompletedScreen::NextLevel() {
    platform::Engine::Current().LoadScene(kGameSceneBuildIndex);
}
