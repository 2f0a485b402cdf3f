// Owns the fireworks played when an objective is met.
#pragma once

#include "game_manager/singleton.h"
#include "render_model/particle_effect.h"

class PlayerVFX : public Singleton<PlayerVFX> {
  public:
    // Set in the scene.
    platform::Ref<platform::ParticleEffect> fireworks;

    void ShowFireworks() { fireworks->Play(); }
};
