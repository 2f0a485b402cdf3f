// The scene-wide game manager: where start-up enters the game's own logic. It fixes the frame
// rate and the screen-sleep setting, holds the tuning record that every other part reads through
// GameManager::Instance().gameConfig, and moves the game between its phases (walking, cutting a
// hole, fishing). The phase is no variable: it is what the commands leave shown.
#pragma once

#include "core/asset.h"
#include "game_manager/game_config.h"
#include "game_manager/singleton.h"

class GameManager : public Singleton<GameManager> {
  public:
    // Delay before the pole is hidden after returning to walking. [Units: seconds]
    static constexpr float kHideFishingPoleDelay = 2.0f;

    // The tuning record, set in the scene and never replaced. Read at every use, never copied,
    // so that run-time edits take effect at the next read.
    platform::Asset<GameConfig> gameConfig;

    // ---- Phase commands ----
    // Walking -> cutting: cutting hint, cutting camera, joystick off, cutter on.
    void IceCutting();
    // Cutting -> fishing: hint off, pole shown, cutter off, fishing camera.
    void IceCuttingCompleted();
    // Cutting or fishing -> walking; HideFishingPole is called 2 seconds later.
    void ReturnToWalking();
    void CaughtFish();
    // Hides the pole if the game still walks: a hole being cut or fished keeps its pole.
    void HideFishingPole();

  protected:
    // Sets the target frame rate, then the screen-sleep timeout.
    void OnCreate() override;
    // Hides the ice cutter (reading its instance while its object is still active).
    void OnStart() override;

  private:
    // Neither is the cutter taking input nor does a fishing attempt run.
    bool IsWalking() const;
};
