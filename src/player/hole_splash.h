// The splash in a hole: played where the latest cut lies when the thrown hook reaches the water
// and when a landed fish is pulled out (the catch gauge fills). Only drawn: it listens to the
// cutter's and the gauge's events and changes nothing the game plays by.
#pragma once

#include "core/component.h"
#include "core/event.h"
#include "core/object.h"
#include "core/routine.h"
#include "ice_cutting/ice_cutter.h"
#include "render_model/particle_effect.h"

class HoleSplash : public platform::Component {
  public:
    // ---- Set in the scene ----
    // The splash, played at the hole; its object is moved there.
    platform::Ref<platform::ParticleEffect> splash;
    // The cutter whose latest cut is the hole.
    platform::Ref<IceCutter> cutter;

    // ---- Look ----
    // The splash's settings: a short upward spray of water-white drops.
    static platform::ParticleEffectSettings SplashSettings();

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    // Waits until the thrown hook has flown into the hole, then splashes.
    platform::Routine SplashWhenTheHookLands();
    // Plays the splash at the latest cut's "Center" (the middle of the hole's drawn edge); nothing
    // before the first cut.
    void SplashAtHole();

    platform::Connection _iceCutComplete;
    platform::Connection _gaugeFilled;
};
