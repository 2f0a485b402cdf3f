// The pause panel: opening it pauses the engine (Engine::SetPaused: the game clock stands still,
// the panel's own buttons still work) and closing it resumes the game where it stopped. From it
// the player restarts the level or quits. It changes nothing the game plays by.
#pragma once

#include "core/component.h"
#include "core/event.h"
#include "core/game_object.h"
#include "core/object.h"

class PauseMenu : public platform::Component {
  public:
    // ---- Set in the scene ----
    // The dim layer and the panel over the whole screen: active exactly while the menu is open.
    platform::Ref<platform::GameObject> panel;
    // Build index of the scene "Restart level" loads.
    int restartScene = 0;

    // Raised by Quit: the program running the game ends it (the window closes).
    static inline platform::Event<> OnQuit;

    // The pause menu created most recently; empty once it is destroyed.
    static platform::Ref<PauseMenu> Instance() { return _instance; }

    bool IsOpen() const;
    // Shows the panel and pauses; an open menu stays as it is.
    void Open();
    // Hides the panel and resumes; a closed menu stays as it is.
    void Close();
    // Escape and the back key: opens a closed menu, closes an open one.
    void Toggle();
    // Closes the menu and loads `restartScene`: the level starts afresh.
    void RestartLevel();
    // Raises OnQuit.
    void Quit();

  protected:
    // Becomes Instance and hides the panel.
    void OnCreate() override;
    // An open menu going with its scene resumes the engine.
    void OnDestroy() override;

  private:
    static inline platform::Ref<PauseMenu> _instance;
};
