// Owns the fireworks played when an objective is met.
#pragma once

#include "frame/singleton.h"
#include "platform/particle_effect.h"

class PlayerVFX : public Singleton<PlayerVFX> {
  public:
    // Set in the scene.
    platform::Ref<platform::ParticleEffect> fireworks;

    void ShowFireworks() { fireworks->Play(); }
};
