/*
 * Plays one particle effect at the latest hole in answer to two events. A finished cut starts a
 * routine that waits out the throw first, while a filled gauge splashes at once; both paths end in
 * SplashAtHole.
 */
#include "player/hole_splash.h"

#include "core/game_object.h"
#include "player/catching_fish_progress_bar.h"
#include "player/fishing_pole.h"

platform::ParticleEffectSettings HoleSplash::SplashSettings() {
    platform::ParticleEffectSettings settings;
    // Two bursts of 40 make 80 particles a play, which leaves room for a second play overlapping
    // the first.
    settings.capacity = 160;
    settings.duration = 0.6f;
    settings.burstCount = 2;
    settings.burstInterval = 0.15f;
    settings.particlesPerBurst = 40;
    settings.burstSpread = 0.1f;
    settings.emissionBox = {0.3f, 0.0f, 0.3f};
    settings.minSpeed = 1.8f;
    settings.maxSpeed = 3.4f;
    settings.upwardsOnly = true;
    settings.minLifetime = 0.5f;
    settings.maxLifetime = 0.9f;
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
    // 0.5 + 0.5 = 1 second, built from the pole's own constants so that the splash keeps step if
    // the throw is retimed.
    co_await platform::Seconds{FishingPole::kThrowDelay + FishingPole::kThrowDuration};
    SplashAtHole();
}

void HoleSplash::SplashAtHole() {
    if (!cutter || !cutter->LastCut || !splash) {
        return;
    }
    splash->transform().SetPosition(cutter->LastCut->transform().Position());
    splash->Play();
}
