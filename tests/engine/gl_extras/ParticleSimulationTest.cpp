/*
 * Steps a particle simulation at a fixed 60 frames per second and checks the resulting particle
 * list. Each test fills in the settings and calls Play, then advances time with Step or Simulate,
 * because the particles are emitted by the steps and not by Play itself. Burst supplies a
 * simulation whose only source is one burst, and Simulate turns seconds into whole steps. Spawning
 * draws on the global Random generator, so a test that needs repeatable values seeds it before the
 * first step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gl/particles/ParticleSimulation.h"
#include "platform/Random.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
const Vector3 kOrigin(1, 2, 3);

// A rate of 0 leaves the burst as the only source of particles. The 10 s lifetime outlasts the
// longest run here, so counts do not shrink unless a test sets a shorter life.
ParticleSimulation Burst(int count) {
    ParticleSimulation sim;
    sim.settings.burstCount = count;
    sim.settings.rate = 0;
    sim.settings.lifetimeMin = sim.settings.lifetimeMax = 10;
    return sim;
}

void Simulate(ParticleSimulation& sim, float seconds,
              Quaternion rotation = Quaternion(1, 0, 0, 0)) {
    // Rounding keeps the step count exact: 0.5 s divided by the frame time may land just under 30,
    // and a plain cast would then drop a step.
    for (int i = 0; i < static_cast<int>(std::round(seconds / kFrame)); ++i)
        sim.Step(kFrame, kOrigin, rotation);
}
}  // namespace

TEST(ParticleSimulation, BurstLeavesTheEmitterWithinTheConeAndSpeedRange) {
    Random::Seed(7);
    ParticleSimulation sim = Burst(200);
    sim.settings.speedMin = 2;
    sim.settings.speedMax = 3;
    sim.settings.spreadAngle = 30;
    const Quaternion tilt = math::AngleAxis(90, Vector3(0, 0, 1));  // up turns to -x
    sim.Play();
    sim.Step(kFrame, kOrigin, tilt);
    ASSERT_EQ(sim.particles().size(), 200u);
    float widest = 0;
    for (const Particle& p : sim.particles()) {
        // New particles are not moved in the step that emits them, so after one step they still
        // sit exactly on the emitter.
        EXPECT_EQ(p.position, kOrigin);
        float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        float angle = std::acos(glm::dot(p.velocity / speed, Vector3(-1, 0, 0))) * math::kRadToDeg;
        EXPECT_LE(angle, 30.0f + 1e-2f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 20.0f);  // the cone is filled, not a single ray
}

TEST(ParticleSimulation, RateEmitsPerSecondForOneCycleThenFinishes) {
    ParticleSimulation sim;
    sim.settings.rate = 30;
    sim.settings.duration = 1;
    // With 30 per second and a life of 0.5 s, about 15 are alive at 0.5 s. Emission ends at 1 s,
    // so the last ones die near 1.5 s, before the final check at 1.6 s.
    sim.settings.lifetimeMin = sim.settings.lifetimeMax = 0.5f;
    sim.Play();
    Simulate(sim, 0.5f);
    EXPECT_NEAR(static_cast<float>(sim.particles().size()), 15.0f, 1.0f);
    EXPECT_TRUE(sim.isEmitting());
    Simulate(sim, 0.6f);
    EXPECT_FALSE(sim.isEmitting());
    EXPECT_TRUE(sim.isPlaying());  // the last particles still live
    Simulate(sim, 0.5f);
    EXPECT_TRUE(sim.particles().empty());
    EXPECT_FALSE(sim.isPlaying());
}

TEST(ParticleSimulation, LoopingBurstsAgainEveryCycle) {
    ParticleSimulation sim = Burst(5);
    sim.settings.looping = true;
    sim.settings.duration = 0.5f;
    sim.Play();
    Simulate(sim, 1.2f);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(sim.particles().size(), 15u);
    EXPECT_TRUE(sim.isPlaying());
}

TEST(ParticleSimulation, SizeAndColourFollowTheParticlesLife) {
    ParticleSimulation sim = Burst(1);
    sim.settings.lifetimeMin = sim.settings.lifetimeMax = 1;
    sim.settings.startSize = 0.2f;
    sim.settings.endSize = 1.0f;
    sim.settings.startColor = Color(1, 1, 0, 1);
    sim.settings.endColor = Color(1, 0, 0, 0);
    sim.Play();
    // The first step only emits, at age 0, so the size is exactly startSize and the 0.5 s that
    // follow give an age of 0.5.
    sim.Step(kFrame, kOrigin, Quaternion(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(sim.particles()[0].size, 0.2f);
    Simulate(sim, 0.5f);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-4f);
    // Halfway through a life of 1 s the size is 0.2 + 0.5 * (1.0 - 0.2) = 0.6, and green and alpha
    // have both gone from 1 to 0.5.
    EXPECT_NEAR(p.size, 0.6f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST(ParticleSimulation, GravityBendsThePaths) {
    ParticleSimulation sim = Burst(3);
    sim.settings.speedMin = sim.settings.speedMax = 0;
    sim.settings.gravity = Vector3(0, -10, 0);
    sim.Play();
    sim.Step(kFrame, kOrigin, Quaternion(1, 0, 0, 0));
    Simulate(sim, 1.0f);
    for (const Particle& p : sim.particles()) {
        EXPECT_NEAR(p.velocity.y, -10.0f, 1e-3f);
        // The tolerance leaves room for the stepwise sum: 60 steps that update velocity before
        // position fall about 5.083, not 5.
        EXPECT_NEAR(p.position.y, kOrigin.y - 5.0f, 0.1f);  // half g t squared
        EXPECT_FLOAT_EQ(p.position.x, kOrigin.x);
    }
}

TEST(ParticleSimulation, StopEndsEmissionAndOptionallyClears) {
    ParticleSimulation sim;
    sim.settings.rate = 60;
    sim.settings.looping = true;
    sim.settings.lifetimeMin = sim.settings.lifetimeMax = 5;
    sim.Play();
    Simulate(sim, 0.5f);
    const std::size_t alive = sim.particles().size();
    ASSERT_GT(alive, 0u);
    sim.Stop();
    // Stop makes isPlaying false at once although particles are still alive, whereas a cycle that
    // runs out keeps it true until the last one dies.
    EXPECT_FALSE(sim.isPlaying());
    Simulate(sim, 0.5f);
    EXPECT_EQ(sim.particles().size(), alive);  // they live on, no new ones
    sim.Stop(true);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSimulation, NeverExceedsTheParticleBudget) {
    ParticleSimulation sim = Burst(500);
    // The cap wins over the burst: 500 are asked for and 64 appear.
    sim.settings.maxParticles = 64;
    sim.Play();
    Simulate(sim, 0.1f);
    EXPECT_EQ(sim.particles().size(), 64u);
}

TEST(ParticleSimulation, SameSeedGivesTheSameParticles) {
    auto positions = [](std::uint64_t seed) {
        // Seeding right before the run makes each draw depend on the seed alone, so equal seeds
        // must give bit-equal positions. The run with another seed shows that the random values
        // really reach the particles.
        Random::Seed(seed);
        ParticleSimulation sim = Burst(20);
        sim.settings.radius = 0.5f;
        sim.settings.speedMin = 1;
        sim.settings.speedMax = 4;
        sim.Play();
        Simulate(sim, 0.3f);
        std::vector<Vector3> out;
        for (auto& p : sim.particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(11), positions(11));
    EXPECT_NE(positions(11), positions(12));
}
