// The scene's drawn-only effects: the splash in the holes and the snow falling before the camera.
#include "player/hole_splash.h"
#include "render_model/camera.h"
#include "render_model/particle_effect.h"
#include "scene/game_scene_parts.h"

namespace {

// Seeds of the effects' own random generators (each effect draws on its own).
constexpr std::uint64_t kSplashSeed = 0x5b1a5;
constexpr std::uint64_t kSnowSeed = 0x5a0f;

// Where snow is made, in the camera's axes: ahead of it and above what it looks at.
// [Units: world units]
constexpr glm::vec3 kSnowOnCamera{0.0f, 3.0f, 7.0f};

platform::ParticleEffectSettings SnowSettings() {
    platform::ParticleEffectSettings settings;
    settings.capacity = 160;
    settings.duration = 2.0f;
    settings.burstCount = 8;
    settings.burstInterval = 0.25f;
    settings.particlesPerBurst = 2;
    settings.burstSpread = 0.0f;
    settings.emissionBox = {9.0f, 1.5f, 9.0f};
    settings.minSpeed = 0.05f;
    settings.maxSpeed = 0.35f;
    settings.baseVelocity = {0.0f, -1.1f, 0.0f};
    settings.gravity = {0.0f, 0.0f, 0.0f};
    settings.minLifetime = 6.0f;
    settings.maxLifetime = 8.0f;
    settings.palette = {{1.0f, 1.0f, 1.0f, 0.9f}, {0.92f, 0.96f, 1.0f, 0.8f}};
    settings.looping = true;
    settings.playOnStart = true;
    return settings;
}

}  // namespace

void AddHoleSplash(platform::Scene& scene, IceCutter& cutter) {
    HoleSplash& holeSplash = scene.CreateObject("HoleSplash").AddComponent<HoleSplash>();
    auto& splash = scene.CreateObject("Splash", &holeSplash.transform())
                       .AddComponent<platform::ParticleEffect>();
    splash.SetSettings(HoleSplash::SplashSettings());
    splash.SetRandomSeed(kSplashSeed);
    holeSplash.splash = splash;
    holeSplash.cutter = cutter;
}

void AddSnowFall(platform::Camera& camera) {
    platform::GameObject& snow = camera.scene().CreateObject("SnowFall", &camera.transform());
    snow.transform().SetLocalPosition(kSnowOnCamera);
    auto& effect = snow.AddComponent<platform::ParticleEffect>();
    effect.SetSettings(SnowSettings());
    effect.SetRandomSeed(kSnowSeed);
}
