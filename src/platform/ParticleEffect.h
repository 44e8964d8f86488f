#pragma once
// A particle effect: bursts and a steady rate of camera-facing particles from a cone around the
// object's up axis, each with a lifetime, a speed, a size and a colour that change over its life,
// pulled by gravity, simulated in world space on the game clock.
#include <memory>

#include "platform/Renderer.h"
#include "platform/TextureAsset.h"

class ParticleSimulation;

class ParticleEffect : public Renderer {
public:
    /// Transparent and unlit, casting and receiving no shadows.
    ParticleEffect();
    ~ParticleEffect() override;

    /// Plays at the start step.
    bool playOnAwake = true;
    /// Seconds of one emission cycle.
    float duration = 1;
    /// Starts a new cycle (with its burst) whenever one ends.
    bool looping = false;
    /// Particles emitted at once at the start of every cycle.
    int burstCount = 0;
    /// Particles per second during a cycle.
    float rate = 10;
    /// Each particle lives a random time in [lifetimeMin, lifetimeMax] seconds.
    float lifetimeMin = 1, lifetimeMax = 1;
    /// Each particle starts with a random speed in [speedMin, speedMax] units per second.
    float speedMin = 1, speedMax = 1;
    /// Size in world units at birth and at death, linear in between.
    float startSize = 0.1f, endSize = 0.1f;
    /// Colour at birth and at death, linear in between (times the renderer colour).
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    /// Acceleration of every particle, world units per second squared.
    Vector3 gravity{0, 0, 0};
    /// Half-angle of the emission cone around the object's up, degrees (180: all around).
    float spreadAngle = 180;
    /// Particles start anywhere within a ball of this radius around the object.
    float radius = 0;
    /// Emission stops while this many particles live.
    int maxParticles = 1000;
    /// Adds light instead of covering (sparks, flashes).
    bool additive = false;
    /// Each particle's picture; none draws a soft round dot.
    TextureAsset texture;

    /// Starts a cycle: the burst, then the rate emission.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    /// True from Play until Stop, or until a non-looping cycle and its particles are over.
    bool isPlaying() const;
    /// Particles alive now.
    int particleCount() const;
    /// The simulation behind the effect (engine side).
    const ParticleSimulation& simulation() const { return *simulation_; }

    /// Plays when playOnAwake.
    void OnStart() override;
    /// Steps the particles by the frame's game time.
    void OnFrame() override;
    /// The world box around the live particles (the object's position when there are none).
    Bounds bounds() const override;
    /// The fields scene files set and copies carry; Play, Stop and Clear by name.
    static void Describe(TypeBuilder<ParticleEffect>& t);

private:
    void SyncSettings();
    std::unique_ptr<ParticleSimulation> simulation_;
};
