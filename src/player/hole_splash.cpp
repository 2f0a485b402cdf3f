#include "player/hole_splash.h"

#include "core/game_object.h"
#include "player/catching_fish_progress_bar.h"
#include "player/fishing_pole.h"

platform::ParticleEffectSettings HoleSplash::SplashSettings() {
    platform::ParticleEffectSettings settings;
    settings.capacity = 96;
    settings.duration = 0.6f;
    settings.burstCount = 2;
    settings.burstInterval = 0.12f;
    settings.particlesPerBurst = 24;
    settings.burstSpread = 0.1f;
    settings.emissionBox = {0.2f, 0.0f, 0.2f};
    settings.minSpeed = 1.2f;
    settings.maxSpeed = 2.6f;
    settings.upwardsOnly = true;
    settings.minLifetime = 0.35f;
    settings.maxLifetime = 0.7f;
    settings.palette = {{0.85f, 0.95f, 1.0f, 0.9f}, {0.6f, 0.8f, 0.95f, 0.9f}};
    return settings;
}

void HoleSplash::OnCreate() {
    _iceCutComplete =
        IceCutter::OnIceCutComplete.Connect([this] { StartRoutine(SplashWhenTheHookLands()); });
    _gaugeFilled = CatchingFishProgressBar::OnFilled.Connect([this] { SplashAtHole(); });
}

void HoleSplash::OnDestroy() {
    _iceCutComplete.Disconnect();
    _gaugeFilled.Disconnect();
}

platform::Routine HoleSplash::SplashWhenTheHookLands() {
    co_await platform::Seconds{FishingPole::kThrowDelay + FishingPole::kThrowDuration};
    SplashAtHole();
}

void HoleSplash::SplashAtHole() {
    if (!cutter || !cutter->LastCut || !splash) {
        return;
    }
    const glm::vec3 hole = cutter->LastCut->transform().Position();
    splash->transform().SetPosition({hole.x, 0.0f, hole.z});
    splash->Play();
}
