// A played particle effect (fireworks, snow, splashes): each play fires a few bursts of
// particles from the object's position, which then fly under gravity until their lifetime ends;
// a looping effect plays on and on. The simulation runs on the CPU in a fixed-capacity pool, on
// game time, drawing from the effect's own seeded random generator, never the engine's random
// source (particles are only drawn, so they must not shift the game's draws); a renderer draws
// the living particles.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/component.h"
#include "core/random.h"

namespace platform {

// One particle of the pool, in world space.
struct Particle {
    glm::vec3 position{0.0f};  // [Units: world units]
    glm::vec3 velocity{0.0f};  // [Units: world units/s]
    glm::vec4 color{1.0f};     // red, green, blue, alpha
    float age = 0.0f;          // time since emission [Units: seconds]
    float lifetime = 1.0f;     // age at which it dies [Units: seconds]
};

struct ParticleEffectSettings {
    // Particles alive at once; emissions beyond it are dropped. [Limit: >= 1]
    int capacity = 512;
    // How long one play lasts: IsPlaying() from Play() until then. [Units: seconds; Limit: > 0]
    float duration = 2.0f;
    // Bursts fired by one play, the first at Play(). [Limit: >= 1]
    int burstCount = 3;
    // Time between two bursts of a play. [Units: seconds; Limit: >= 0, (burstCount - 1) *
    // burstInterval < duration]
    float burstInterval = 0.4f;
    // Particles per burst. [Limit: >= 0]
    int particlesPerBurst = 80;
    // Each burst's centre lies within this horizontal distance of the object. [Units: world units;
    // Limit: >= 0]
    float burstSpread = 1.5f;
    // Each particle starts within this box (half extents along the world axes) around its
    // burst's centre; zero starts them all at the centre. [Units: world units; Limit: >= 0 each]
    glm::vec3 emissionBox{0.0f};
    // Speed of a particle at emission, in a random direction. [Units: world units/s;
    // Limit: 0 <= min <= max]
    float minSpeed = 3.0f;
    float maxSpeed = 6.0f;
    // Random directions point upwards only (a splash), else anywhere.
    bool upwardsOnly = false;
    // Added to every particle's velocity at emission (snow drifting down). [Units: world units/s]
    glm::vec3 baseVelocity{0.0f};
    // [Units: seconds; Limit: 0 < min <= max]
    float minLifetime = 0.8f;
    float maxLifetime = 1.4f;
    // Acceleration of every particle. [Units: world units/s^2]
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Each burst takes one of these colours (red, green, blue, alpha). [Limit: not empty]
    std::vector<glm::vec4> palette{{1.0f, 0.3f, 0.3f, 1.0f},
                                   {1.0f, 0.85f, 0.2f, 1.0f},
                                   {0.3f, 0.8f, 1.0f, 1.0f},
                                   {0.6f, 1.0f, 0.4f, 1.0f}};
    // A looping play starts over when its duration ends, its particles flying on, until Stop().
    bool looping = false;
    // Plays once the component has started, without a Play() call.
    bool playOnStart = false;
};

class ParticleEffect : public Component {
  public:
    ParticleEffect();

    // ---- Settings ----
    const ParticleEffectSettings& Settings() const { return _settings; }
    // Throws EngineError naming the field when a value is outside its limits; stops the effect
    // and empties the pool.
    void SetSettings(ParticleEffectSettings settings);
    // How long one play lasts. [Units: seconds; Limit: > 0]
    float Duration() const { return _settings.duration; }
    void SetDuration(float seconds);

    // ---- Random draws ----
    // Seeds the effect's own generator; the same seed and plays give the same particles.
    // Effects that are not seeded start from the same fixed seed.
    void SetRandomSeed(std::uint64_t seed) { _random.Seed(seed); }

    // ---- Playing ----
    // Starts a play and fires its first burst at once; a play under way starts over, its
    // particles flying on. On a component that is not active and enabled nothing plays and the
    // error log says so.
    void Play();
    // Ends the play and removes every particle.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Plays started since the component was created.
    int PlayCount() const { return _playCount; }

    // ---- Particles (for renderers) ----
    // The living particles, in no particular order.
    std::span<const Particle> AliveParticles() const { return {_pool.data(), _aliveCount}; }
    std::size_t Capacity() const { return _pool.size(); }

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    // Advances every particle by `delta` seconds and removes those whose lifetime ended.
    void Advance(float delta);
    void FireBurst();
    // Fires the bursts of the play whose time has come.
    void FireDueBursts();

    ParticleEffectSettings _settings;
    std::vector<Particle> _pool;  // capacity slots; the first _aliveCount are alive
    static constexpr std::uint64_t kDefaultRandomSeed = 0x5eed;

    // The effect's own draws, so that playing it never shifts the game's random sequence.
    Random _random{kDefaultRandomSeed};
    std::size_t _aliveCount = 0;
    bool _playing = false;
    float _playTime = 0.0f;  // time since Play() [Units: seconds]
    int _burstsFired = 0;
    int _playCount = 0;
};

}  // namespace platform
