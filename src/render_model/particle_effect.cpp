/*
 * Simulates bursts of particles in a fixed pool whose first _aliveCount slots are the living ones.
 * Play fires the first burst; OnUpdate then moves the living particles before it fires the bursts
 * that have come due, so particles fired in an update first move in the next one. Bursts from both
 * paths go through FireBurst, which fills free slots and counts the burst. SetSettings checks its
 * values before storing them, and the simulation relies on those limits.
 */
#include "render_model/particle_effect.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "core/engine_core.h"
#include "core/game_object.h"

namespace platform {

namespace {

// Rounding allowed when play time and ages are summed from frame times. [Units: seconds]
constexpr float kTimeRounding = 1e-5f;

// Throws EngineError naming the object, the field and what was expected, unless `valid`.
void Require(bool valid, const std::string& owner, const char* field, const char* expected) {
    if (!valid) {
        throw EngineError("particle effect on '" + owner + "': " + field + " must be " + expected);
    }
}

void Validate(const ParticleEffectSettings& s, const std::string& owner) {
    // Comparisons are written so that NaN fails them.
    Require(s.capacity >= 1, owner, "capacity", ">= 1");
    Require(s.duration > 0.0f, owner, "duration", "seconds > 0");
    Require(s.burstCount >= 1, owner, "burstCount", ">= 1");
    Require(s.burstInterval >= 0.0f, owner, "burstInterval", "seconds >= 0");
    // The last burst is due at (burstCount - 1) * burstInterval. The defaults give 2 * 0.4 = 0.8
    // s, well before the end at 2 s.
    Require(static_cast<float>(s.burstCount - 1) * s.burstInterval < s.duration, owner,
            "burstInterval", "short enough for every burst to fire within the duration");
    Require(s.particlesPerBurst >= 0, owner, "particlesPerBurst", ">= 0");
    Require(s.burstSpread >= 0.0f, owner, "burstSpread", ">= 0");
    Require(s.emissionBox.x >= 0.0f && s.emissionBox.y >= 0.0f && s.emissionBox.z >= 0.0f, owner,
            "emissionBox", ">= 0 along each axis");
    Require(s.minSpeed >= 0.0f && s.maxSpeed >= s.minSpeed, owner, "minSpeed, maxSpeed",
            "0 <= minSpeed <= maxSpeed");
    Require(s.minLifetime > 0.0f && s.maxLifetime >= s.minLifetime, owner,
            "minLifetime, maxLifetime", "0 < minLifetime <= maxLifetime");
    // FireBurst picks an entry without checking for an empty palette.
    Require(!s.palette.empty(), owner, "palette", "at least one colour");
}

// A uniform direction: a point inside the unit ball, rejected until it is not near the centre.
glm::vec3 RandomDirection(Random& random) {
    while (true) {
        const glm::vec3 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                              random.Range(-1.0f, 1.0f));
        const float length = glm::length(point);
        // Dropping points outside the ball keeps the cube's corners from favouring diagonal
        // directions; dropping those near the centre avoids dividing by almost zero.
        if (length > 1e-3f && length <= 1.0f) {
            return point / length;
        }
    }
}

}  // namespace

// The pool can be sized from _settings because that member is declared, and so constructed, before
// _pool.
ParticleEffect::ParticleEffect() : _pool(static_cast<std::size_t>(_settings.capacity)) {}

// ---- Settings -------------------------------------------------------------------------------

void ParticleEffect::SetSettings(ParticleEffectSettings settings) {
    // Validation comes before any change, so a throw leaves the settings, the play and the pool as
    // they were.
    Validate(settings, gameObject().Name());
    _settings = std::move(settings);
    // Sets the living count to zero before the pool is resized, so AliveParticles never spans more
    // slots than a smaller pool has.
    Stop();
    _pool.assign(static_cast<std::size_t>(_settings.capacity), Particle{});
}

void ParticleEffect::SetDuration(float seconds) {
    // Goes through SetSettings, so it also stops the effect, and it throws if the bursts no longer
    // fit: with the default bursts, 0.8 s is already too short.
    ParticleEffectSettings settings = _settings;
    settings.duration = seconds;
    SetSettings(std::move(settings));
}

// ---- Playing --------------------------------------------------------------------------------

void ParticleEffect::Play() {
    if (!IsActiveAndEnabled()) {
        engineCore().Errors().Log("particle effect on '" + gameObject().Name() +
                                  "' cannot play: it is not active and enabled");
        return;
    }
    _playing = true;
    _playTime = 0.0f;
    // Reset before FireBurst, which raises it to 1, so the next update does not fire the first
    // burst again.
    _burstsFired = 0;
    ++_playCount;
    FireBurst();
}

void ParticleEffect::Stop() {
    _playing = false;
    // The slots keep their old contents; only the count says which are alive.
    _aliveCount = 0;
}

// ---- Simulation -----------------------------------------------------------------------------

void ParticleEffect::OnStart() {
    if (_settings.playOnStart) {
        Play();
    }
}

void ParticleEffect::OnUpdate() {
    const float delta = engineCore().Clock().DeltaTime();
    // Runs even when no play is under way, so the particles of a finished play fly on until they
    // die.
    Advance(delta);
    if (!_playing) {
        return;
    }
    _playTime += delta;
    FireDueBursts();
    if (_playTime + kTimeRounding >= _settings.duration) {
        if (!_settings.looping) {
            _playing = false;
            return;
        }
        // The next round starts where this one ended, its first burst at once.
        _playTime -= _settings.duration;
        // The time past the end is carried over: 2.03 s of a 2 s round leaves 0.03 s. At most one
        // round ends per update.
        _burstsFired = 0;
        FireDueBursts();
    }
}

void ParticleEffect::FireDueBursts() {
    // The default bursts are due at 0, 0.4 and 0.8 s. A long frame fires several at once, and an
    // interval of 0 fires all that remain. FireBurst advances the count that ends this loop.
    while (_burstsFired < _settings.burstCount &&
           _playTime + kTimeRounding >=
               static_cast<float>(_burstsFired) * _settings.burstInterval) {
        FireBurst();
    }
}

void ParticleEffect::OnDisable() {
    Stop();
}

void ParticleEffect::Advance(float delta) {
    std::size_t index = 0;
    while (index < _aliveCount) {
        Particle& particle = _pool[index];
        particle.age += delta;
        if (particle.age + kTimeRounding >= particle.lifetime) {
            // Swap-remove: the last living particle takes this slot and is advanced next.
            particle = _pool[--_aliveCount];
            continue;
        }
        // Velocity changes first and the new value moves the particle: from rest, 0.1 s of the
        // default gravity gives -0.981 units/s and a drop of 0.0981 units.
        particle.velocity += _settings.gravity * delta;
        particle.position += particle.velocity * delta;
        ++index;
    }
}

void ParticleEffect::FireBurst() {
    // The order of the draws below decides what a given seed produces, so adding or moving one
    // changes the particles of every seeded effect.
    Random& random = _random;
    const glm::vec2 spread = random.InsideUnitCircle() * _settings.burstSpread;
    const glm::vec3 centre = transform().Position() + glm::vec3(spread.x, 0.0f, spread.y);
    const int colourIndex = random.Range(0, static_cast<int>(_settings.palette.size()));
    const glm::vec4 colour = _settings.palette[static_cast<std::size_t>(colourIndex)];
    const glm::vec3 box = _settings.emissionBox;
    const bool inBox = box != glm::vec3(0.0f);
    // A full pool cuts the burst short: with 512 slots and 480 alive, a burst of 80 emits 32.
    for (int i = 0; i < _settings.particlesPerBurst && _aliveCount < _pool.size(); ++i) {
        // The slot may hold a dead particle, so every field is written below.
        Particle& particle = _pool[_aliveCount++];
        particle.position = centre;
        if (inBox) {  // effects without a box draw exactly as before it existed
            particle.position += glm::vec3(random.Range(-box.x, box.x), random.Range(-box.y, box.y),
                                           random.Range(-box.z, box.z));
        }
        glm::vec3 direction = RandomDirection(random);
        if (_settings.upwardsOnly) {
            // Mirrors the lower half upwards instead of drawing again. The base velocity is added
            // afterwards and can still make the particle fall.
            direction.y = std::abs(direction.y);
        }
        particle.velocity = direction * random.Range(_settings.minSpeed, _settings.maxSpeed) +
                            _settings.baseVelocity;
        particle.color = colour;
        particle.age = 0.0f;
        particle.lifetime = random.Range(_settings.minLifetime, _settings.maxLifetime);
    }
    // Counts the burst even if it emitted nothing; otherwise FireDueBursts would loop forever on a
    // full pool.
    ++_burstsFired;
}

}  // namespace platform
