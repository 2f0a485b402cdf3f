// Reports the player's progress to the service layer: each sub-level is reported as a level of
// its own, started when its objective bubble is dismissed and completed when its objective is met.
#pragma once

#include <string>

#include "game_manager/singleton.h"
#include "services/veloxa.h"

class Analytics : public Singleton<Analytics> {
  public:
    // Reports that the current sub-level starts.
    void LevelStart();
    // Reports that the current sub-level is completed (before the indexes advance).
    void LevelComplete();
    // Reports that the current sub-level failed; nothing in the game calls it.
    void LevelFail();

    // "{level}-{sub-level}" from the stored progression indexes, 0-based, e.g. "1-2".
    std::string GenerateLvlId();

  private:
    void Report(ProgressionStatus status);
};
