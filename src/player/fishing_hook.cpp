#include "player/fishing_hook.h"

#include "core/game_object.h"
#include "core/scene.h"
#include "fish/fish.h"

namespace {

// Whether `object` is active as seen from `top`, one of its ancestors: it and every object
// between them active themselves. While `top`'s enable hook runs, the engine has not yet
// refreshed its descendants' active-in-hierarchy flags, so those cannot tell.
bool ActiveBelow(const platform::GameObject& object, const platform::GameObject& top) {
    for (const platform::Transform* at = &object.transform(); at != &top.transform();
         at = at->Parent()) {
        if (!at->gameObject().ActiveSelf()) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FishingHook::RemoveFishFromHook() {
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    for (Fish* fish : gameObject().GetComponentsInChildren<Fish>(true)) {
        if (ActiveBelow(fish->gameObject(), gameObject())) {
            scene().Destroy(fish->gameObject());
        }
    }
}
