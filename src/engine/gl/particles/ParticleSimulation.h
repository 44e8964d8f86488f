#pragma once
// The particles of one effect, simulated in world space: burst and rate emission from a cone
// around the emitter's up axis, lifetime, speed, size and colour over life, and gravity.
// Random draws go through platform/Random.h, so a seeded run repeats exactly.
#include <vector>

#include "platform/Math.h"

struct ParticleSettings {
    float duration = 1;  // seconds of one emission cycle
    bool looping = false;
    int burstCount = 0;  // emitted at the start of every cycle
    float rate = 10;     // particles per second during a cycle
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    float startSize = 0.1f, endSize = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    Vector3 gravity{0, 0, 0};  // world units per second squared
    float spreadAngle = 180;   // cone half-angle around the emitter's up, degrees; 180: all around
    float radius = 0;          // particles start anywhere within this ball around the emitter
    int maxParticles = 1000;
};

struct Particle {
    Vector3 position{0}, velocity{0};
    float age = 0, lifetime = 1;
    float size = 0;
    Color color;
};

class ParticleSimulation {
public:
    ParticleSettings settings;

    /// Starts a new cycle (a burst, then rate emission); live particles carry on.
    void Play();
    /// Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// From Play until Stop, or until a non-looping cycle is over and its particles are gone.
    bool isPlaying() const { return playing_; }
    /// True while a cycle is emitting.
    bool isEmitting() const { return emitting_; }
    /// Ages, moves and removes particles, then emits what is due this step.
    void Step(float dt, const Vector3& origin, const Quaternion& rotation);
    /// Emits count particles now, whether playing or not.
    void Emit(int count, const Vector3& origin, const Quaternion& rotation);
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

private:
    void Age(Particle& p) const;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;
    float carry_ = 0;  // fraction of a particle owed by rate emission
};
