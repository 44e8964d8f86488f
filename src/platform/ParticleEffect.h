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
    ParticleEffect();
    ~ParticleEffect() override;

    bool playOnAwake = true;
    float duration = 1;  // seconds of one emission cycle
    bool looping = false;
    int burstCount = 0;  // particles at the start of every cycle
    float rate = 10;     // particles per second during a cycle
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    float startSize = 0.1f, endSize = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    Vector3 gravity{0, 0, 0};
    float spreadAngle = 180;  // half-angle of the cone around up, degrees
    float radius = 0;         // start anywhere within this ball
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
    int particleCount() const;
    /// The simulation behind the effect (engine side).
    const ParticleSimulation& simulation() const { return *simulation_; }

    void OnStart() override;
    void OnFrame() override;
    Bounds bounds() const override;
    static void Describe(TypeBuilder<ParticleEffect>& t);

private:
    void SyncSettings();
    std::unique_ptr<ParticleSimulation> simulation_;
};
