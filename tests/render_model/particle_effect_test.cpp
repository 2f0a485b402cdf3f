// Particle effects: playing and stopping, bursts over a play, looping plays and plays on start,
// the fixed pool, gravity, emission boxes, upward sprays and drift, settings limits, and draws
// from each effect's own seeded generator, never from the engine's random source.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "render_model/particle_effect.h"
#include "support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Particle;
using platform::ParticleEffect;
using platform::ParticleEffectSettings;

// Three bursts of 10 particles, 0.5 s apart, in a 2 s play; particles live 1 s.
ParticleEffectSettings SmallFireworks() {
    // The numbers make the particle counts exact. Equal lifetimes mean a burst disappears as a
    // whole, one second after it was fired; the bursts come at 0, 0.5 and 1 s, so the last one
    // expires at 2 s, just as the play ends. A play fires 30 particles in all, well within the
    // capacity of 64.
    ParticleEffectSettings settings;
    settings.capacity = 64;
    settings.duration = 2.0f;
    settings.burstCount = 3;
    settings.burstInterval = 0.5f;
    settings.particlesPerBurst = 10;
    settings.minLifetime = 1.0f;
    settings.maxLifetime = 1.0f;
    return settings;
}

class ParticleEffectTest : public EngineTest {
  protected:
    // The settings go in before the first step, which starts the component. Nothing plays yet, so
    // a test begins with an idle effect at (3, 5, 7) and a play count of zero.
    ParticleEffectTest()
        : object(Create("fireworks")), effect(object.AddComponent<ParticleEffect>()) {
        object.transform().SetPosition({3, 5, 7});
        effect.SetSettings(SmallFireworks());
        Step();  // started
    }

    std::size_t Alive() const { return effect.AliveParticles().size(); }

    GameObject& object;
    ParticleEffect& effect;
};

// Counts over time: 10 at the start, 20 at 0.5 s, still 20 at 1 s, where one burst expires as
// another is fired. At 1.9 s the play goes on; at 2 s it ends and the last burst is gone with it.
TEST_F(ParticleEffectTest, PlayFiresBurstsOverThePlayAndEndsAfterTheDuration) {
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(Alive(), 0u);
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.PlayCount(), 1);
    EXPECT_EQ(Alive(), 10u);  // the first burst at once
    StepSeconds(0.5f);
    EXPECT_EQ(Alive(), 20u);
    StepSeconds(0.5f);
    // The first burst has lived its second; the third has just been fired.
    EXPECT_EQ(Alive(), 20u);
    StepSeconds(0.9f);
    EXPECT_TRUE(effect.IsPlaying());
    StepSeconds(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(Alive(), 0u);
    EXPECT_EQ(effect.PlayCount(), 1);
}

TEST_F(ParticleEffectTest, PlayingAgainStartsOverAndCountsEachPlay) {
    effect.Play();
    StepSeconds(0.25f);
    effect.Play();
    EXPECT_EQ(effect.PlayCount(), 2);
    EXPECT_EQ(Alive(), 20u);  // the earlier burst flies on
    // The new play has its own full duration. This brings the total to 2.15 s, past the 2 s end of
    // the first play, and the effect is still playing; it ends 2 s after the second call.
    StepSeconds(1.9f);
    EXPECT_TRUE(effect.IsPlaying());
    StepSeconds(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, StopEndsThePlayAndRemovesEveryParticle) {
    effect.Play();
    Step(3);
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(Alive(), 0u);
    StepSeconds(1.0f);
    EXPECT_EQ(Alive(), 0u);  // no later bursts
}

TEST_F(ParticleEffectTest, DeactivatingStopsAndAnInactiveEffectDoesNotPlay) {
    effect.Play();
    object.SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(Alive(), 0u);
    effect.Play();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.PlayCount(), 1);
    EXPECT_TRUE(engine->Errors().Contains("'fireworks' cannot play"));
}

TEST_F(ParticleEffectTest, PoolNeverHoldsMoreThanItsCapacity) {
    ParticleEffectSettings settings = SmallFireworks();
    settings.capacity = 25;
    effect.SetSettings(settings);
    EXPECT_EQ(effect.Capacity(), 25u);
    effect.Play();
    effect.Play();  // 20 at once, then 5 of the next burst fit
    EXPECT_EQ(Alive(), 20u);
    // The peak is tracked because the upper limit alone would also hold for a pool that never
    // filled. 200 frames at 60 per second cover the whole 2 s play.
    std::size_t most = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        most = std::max(most, Alive());
        ASSERT_LE(Alive(), 25u);
    }
    EXPECT_EQ(most, 25u);
}

TEST_F(ParticleEffectTest, ParticlesFallUnderGravityFromTheBurstCentre) {
    ParticleEffectSettings settings = SmallFireworks();
    // With no spread and no speed, gravity alone moves the particles. Stepping 0.4 s stays short
    // of the second burst at 0.5 s, so the ones alive all come from the first and share one age,
    // and their fall speed is 10 * 0.4 = 4.
    settings.burstSpread = 0.0f;
    settings.minSpeed = settings.maxSpeed = 0.0f;
    settings.gravity = {0, -10, 0};
    effect.SetSettings(settings);
    effect.Play();
    for (const Particle& particle : effect.AliveParticles()) {
        EXPECT_EQ(particle.position, glm::vec3(3, 5, 7));
        EXPECT_EQ(particle.color, settings.palette[0]) << "one burst, one colour";
    }
    StepSeconds(0.4f);
    for (const Particle& particle : effect.AliveParticles()) {
        // Half g t^2 = 0.8; stepping at 60 frames per second overshoots by g t dt / 2.
        EXPECT_NEAR(particle.position.y, 5.0f - 0.8f, 0.04f);
        EXPECT_NEAR(particle.velocity.y, -4.0f, 1e-3f);
        EXPECT_NEAR(particle.age, 0.4f, 1e-4f);
    }
}

TEST_F(ParticleEffectTest, SpeedsAndLifetimesStayWithinTheirRanges) {
    ParticleEffectSettings settings = SmallFireworks();
    settings.minSpeed = 2.0f;
    settings.maxSpeed = 3.0f;
    settings.minLifetime = 0.5f;
    settings.maxLifetime = 0.7f;
    settings.gravity = {0, 0, 0};
    settings.burstSpread = 1.0f;
    effect.SetSettings(settings);
    effect.Play();
    for (const Particle& particle : effect.AliveParticles()) {
        const float speed = glm::length(particle.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        EXPECT_GE(particle.lifetime, 0.5f);
        EXPECT_LE(particle.lifetime, 0.7f);
        EXPECT_LE(glm::length(particle.position - glm::vec3(3, 5, 7)), 1.0f + 1e-4f);
        // The spread lies in the horizontal plane: a particle may start up to 1 unit away, but at
        // exactly the object's height.
        EXPECT_EQ(particle.position.y, 5.0f);
    }
}

TEST_F(ParticleEffectTest, SameSeedGivesTheSameParticles) {
    // Each run replaces the fixture's engine with a fresh one of the same seed, so nothing carries
    // over. It therefore uses the object and effect it makes itself; the fixture's references
    // belong to the engine just destroyed.
    auto run = [this] {
        engine.reset();
        platform::EngineOptions options;
        options.randomSeed = 7;
        engine = std::make_unique<platform::Engine>(std::move(options));
        GameObject& fireworks = Create("fireworks");
        auto& played = fireworks.AddComponent<ParticleEffect>();
        Step();
        played.Play();
        StepSeconds(0.6f);
        const auto alive = played.AliveParticles();
        return std::vector<Particle>(alive.begin(), alive.end());
    };
    const std::vector<Particle> first = run();
    const std::vector<Particle> second = run();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].color, second[i].color);
        EXPECT_EQ(first[i].lifetime, second[i].lifetime);
    }
}

TEST_F(ParticleEffectTest, SettingsOutsideTheirLimitsAreRefusedByName) {
    struct Case {
        void (*change)(ParticleEffectSettings&);
        const char* field;
    };
    // Each change is made to settings that are otherwise accepted, so an error must name the field
    // changed. NaN has its own cases because ordered comparisons with it are false: a check such
    // as value < 0 would let it through.
    const Case cases[] = {
        {[](ParticleEffectSettings& s) { s.capacity = 0; }, "capacity"},
        {[](ParticleEffectSettings& s) { s.duration = 0; }, "duration"},
        {[](ParticleEffectSettings& s) { s.duration = NAN; }, "duration"},
        {[](ParticleEffectSettings& s) { s.burstCount = 0; }, "burstCount"},
        {[](ParticleEffectSettings& s) { s.burstInterval = -1; }, "burstInterval"},
        {[](ParticleEffectSettings& s) { s.burstInterval = 1; },
         "burstInterval"},  // 2 s > duration
        {[](ParticleEffectSettings& s) { s.particlesPerBurst = -1; }, "particlesPerBurst"},
        {[](ParticleEffectSettings& s) { s.burstSpread = -1; }, "burstSpread"},
        {[](ParticleEffectSettings& s) {
             s.emissionBox = {1, -1, 1};
         },
         "emissionBox"},
        {[](ParticleEffectSettings& s) {
             s.emissionBox = {NAN, 0, 0};
         },
         "emissionBox"},
        {[](ParticleEffectSettings& s) { s.maxSpeed = s.minSpeed - 1; }, "maxSpeed"},
        {[](ParticleEffectSettings& s) { s.minLifetime = 0; }, "minLifetime"},
        {[](ParticleEffectSettings& s) { s.palette.clear(); }, "palette"},
    };
    // Played first, so that a refused change which stopped or reset the effect would show in the
    // checks after the loop.
    effect.Play();
    for (const Case& c : cases) {
        ParticleEffectSettings settings = SmallFireworks();
        c.change(settings);
        try {
            effect.SetSettings(settings);
            ADD_FAILURE() << "accepted a bad " << c.field;
        } catch (const platform::EngineError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    // Refused settings leave the effect as it was.
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.Settings().capacity, 64);
    EXPECT_THROW(effect.SetDuration(-1.0f), platform::EngineError);
    effect.SetDuration(3.0f);
    EXPECT_FLOAT_EQ(effect.Duration(), 3.0f);
}

// Falling snow: particles spread through a box, drifting down, in a looping play.
ParticleEffectSettings Snow() {
    // Two bursts half a second apart fill the 1 s duration evenly, so the looped bursts keep
    // coming every 0.5 s. Particles live 5 s, longer than these tests step, so the count only
    // grows until the effect is stopped.
    ParticleEffectSettings settings;
    settings.capacity = 256;
    settings.duration = 1.0f;
    settings.burstCount = 2;
    settings.burstInterval = 0.5f;
    settings.particlesPerBurst = 5;
    settings.burstSpread = 0.0f;
    settings.emissionBox = {4.0f, 1.0f, 2.0f};
    settings.minSpeed = 0.0f;
    settings.maxSpeed = 0.2f;
    settings.baseVelocity = {0.0f, -1.0f, 0.0f};
    settings.gravity = {0.0f, 0.0f, 0.0f};
    settings.minLifetime = 5.0f;
    settings.maxLifetime = 5.0f;
    settings.looping = true;
    return settings;
}

TEST_F(ParticleEffectTest, ALoopingPlayFiresItsBurstsAgainUntilStopped) {
    effect.SetSettings(Snow());
    effect.Play();
    // Seven bursts of 5 make 35. The extra 0.05 s puts the check clearly after the burst at 3 s
    // instead of on its edge.
    StepSeconds(3.05f);  // bursts at 0, 0.5, 1, 1.5, 2, 2.5 and 3 s
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(Alive(), 35u);
    EXPECT_EQ(effect.PlayCount(), 1) << "a loop is one play";
    effect.Stop();
    StepSeconds(1.0f);
    EXPECT_EQ(Alive(), 0u);
}

TEST_F(ParticleEffectTest, PlayOnStartPlaysWithoutACall) {
    GameObject& snowObject = Create("snow");
    ParticleEffectSettings settings = Snow();
    settings.playOnStart = true;
    auto& snow = snowObject.AddComponent<ParticleEffect>();
    // Set before the first step, since the start of the component is where playOnStart takes
    // effect.
    snow.SetSettings(settings);
    EXPECT_FALSE(snow.IsPlaying());
    Step();
    EXPECT_TRUE(snow.IsPlaying());
    EXPECT_EQ(snow.AliveParticles().size(), 5u);
    EXPECT_FALSE(effect.IsPlaying()) << "an effect without it waits for Play()";
}

TEST_F(ParticleEffectTest, ParticlesStartInTheBoxAndDriftWithTheBaseVelocity) {
    effect.SetSettings(Snow());
    effect.Play();
    const glm::vec3 centre(3, 5, 7);
    // Being inside the box would also be true of particles that all started at its centre, so at
    // least one has to lie more than 0.5 away in x.
    bool spread = false;
    for (const Particle& particle : effect.AliveParticles()) {
        const glm::vec3 offset = glm::abs(particle.position - centre);
        EXPECT_LE(offset.x, 4.0f);
        EXPECT_LE(offset.y, 1.0f);
        EXPECT_LE(offset.z, 2.0f);
        spread = spread || offset.x > 0.5f;
        // Downwards at 1 unit/s, give or take the random drift of at most 0.2.
        EXPECT_NEAR(particle.velocity.y, -1.0f, 0.2f + 1e-5f);
    }
    EXPECT_TRUE(spread) << "each particle has its own place in the box";
}

TEST_F(ParticleEffectTest, AnUpwardSprayNeverFliesDown) {
    ParticleEffectSettings settings = SmallFireworks();
    settings.upwardsOnly = true;
    // A burst of 60 still fits the capacity of 64, and is large enough that directions left
    // unrestricted would almost surely include a downward one. The check comes before any step,
    // while gravity has not yet acted.
    settings.particlesPerBurst = 60;
    effect.SetSettings(settings);
    effect.Play();
    for (const Particle& particle : effect.AliveParticles()) {
        EXPECT_GE(particle.velocity.y, 0.0f);
    }
}

TEST_F(ParticleEffectTest, AnEffectDrawsFromItsOwnSeedNeverFromTheEngine) {
    const auto particlesOf = [this](std::uint64_t seed) {
        // Stop removes the particles of the previous seed, so what is alive after Play is one
        // burst from this seed alone.
        effect.Stop();
        effect.SetRandomSeed(seed);
        effect.Play();
        const auto alive = effect.AliveParticles();
        return std::vector<Particle>(alive.begin(), alive.end());
    };
    platform::Random untouched(engine->Rng());  // the engine's source as it stands
    const std::vector<Particle> first = particlesOf(11);
    const std::vector<Particle> again = particlesOf(11);
    const std::vector<Particle> other = particlesOf(12);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].velocity, again[i].velocity);
    }
    EXPECT_NE(first.front().velocity, other.front().velocity) << "another seed, other draws";
    // Both sources started from the same state, so an equal next number means the effect drew
    // nothing from the engine's. The wide range makes a match by chance very unlikely.
    EXPECT_EQ(engine->Rng().Range(0, 1 << 30), untouched.Range(0, 1 << 30))
        << "the engine's random sequence has not moved";
}

}  // namespace
