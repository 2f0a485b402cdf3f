/*
 * Turns each level event into one progression report, whose id is read from LevelManager's stored
 * indexes at the moment of the call, so it names whichever sub-level is current then.
 */
#include "levels/analytics.h"

#include "levels/level_manager.h"

void Analytics::LevelStart() {
    Report(ProgressionStatus::Start);
}

void Analytics::LevelComplete() {
    Report(ProgressionStatus::Complete);
}

void Analytics::LevelFail() {
    Report(ProgressionStatus::Fail);
}

std::string Analytics::GenerateLvlId() {
    LevelManager& levels = LevelManager::Instance();
    return std::to_string(levels.CurrentLevel()) + "-" + std::to_string(levels.CurrentSubLevel());
}

void Analytics::Report(ProgressionStatus status) {
    const std::string id = GenerateLvlId();
    Veloxa::Instance().TrackProgressionEvent(status, id, 0);
}
