// Where fish find the hook and where a landed fish hangs: a scene-wide single component that
// fish behaviour reaches through PlayerHook::Instance().
#pragma once

#include "core/game_object.h"
#include "game_manager/singleton.h"

class PlayerHook : public Singleton<PlayerHook> {
  public:
    // ---- Set in the scene ----
    platform::Ref<platform::GameObject> hook;              // tagged "Hook", with its collider
    platform::Ref<platform::GameObject> caughtFishParent;  // a landed fish hangs under it

    // ---- For fish behaviour ---- (an unset object throws EmptyReferenceError)
    platform::GameObject& GetHook() const { return *hook; }
    platform::GameObject& GetCaughtFishParent() const { return *caughtFishParent; }
};
