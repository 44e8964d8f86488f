/*
 * Advances an effect's particles in fixed phases: age and move, remove the dead, then emit. Play
 * only arms a cycle; the burst and the rate emission happen in later Step calls, which supply the
 * emitter's position and rotation. Particles are stored in world space, so moving the emitter
 * affects new ones only. Emit can also be called on its own and obeys the same maxParticles cap.
 */
#include "engine/gl/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

// Clearing carry_ drops the fraction owed by an earlier run, so a restarted effect emits the same
// counts from its first step.
void ParticleSimulation::Play() {
    playing_ = true;
    emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0;
    carry_ = 0;
}

void ParticleSimulation::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    burstDue_ = false;
    if (clear) Clear();
}

// Size and colour depend on age alone: at age 0.5 of a lifetime of 2, t is 0.25, and a size going
// from 0.1 to 0.5 is 0.2. A lifetime of zero or less counts as finished.
void ParticleSimulation::Age(Particle& p) const {
    float t = p.lifetime > 0 ? math::Clamp01(p.age / p.lifetime) : 1.0f;
    p.size = math::Lerp(settings.startSize, settings.endSize, t);
    p.color = math::Lerp(settings.startColor, settings.endColor, t);
}

void ParticleSimulation::Step(float dt, const Vector3& origin, const Quaternion& rotation) {
    // A negative, infinite or NaN step becomes 0, which moves nothing but still lets a due burst
    // out.
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position: from rest, with gravity -10 and a step of 0.1, the
        // speed becomes -1 and the particle moves -0.1 in this same step.
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        Age(p);
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's new
    // particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(settings.burstCount, origin, rotation);
        }
        const float duration = std::max(settings.duration, 1e-3f);
        // Only the part of the step inside the cycle emits: 0.9 s into a 1 s cycle, a step of 0.25
        // s counts as 0.1 s.
        float emitTime = std::min(dt, duration - cycleTime_);
        carry_ += std::max(settings.rate, 0.0f) * std::max(emitTime, 0.0f);
        // Whole particles are emitted and the fraction waits: at rate 10 and steps of 0.25 s,
        // carry_ reaches 2.5 and emits 2, then reaches 3.0 and emits 3. Particles refused by the
        // cap are not owed later.
        int due = static_cast<int>(carry_);
        carry_ -= static_cast<float>(due);
        Emit(due, origin, rotation);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (settings.looping) {
                // The overshoot counts towards the next cycle, so 0.95 + 0.1 in a 1 s cycle
                // restarts at 0.05. The burst armed here goes out in the next Step.
                cycleTime_ = std::fmod(cycleTime_, duration);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    // A one-shot effect counts as playing until its last particle is gone, not merely until
    // emission ends.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSimulation::Emit(int count, const Vector3& origin, const Quaternion& rotation) {
    // A spread of 90 degrees gives 0, the upper half sphere, and 180 gives -1, the whole sphere.
    const float cosSpread =
        std::cos(std::clamp(settings.spreadAngle, 0.0f, 180.0f) * math::kDegToRad);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
        // Uniform over the spherical cap around +y: cos(theta) uniform in [cos(spread), 1].
        float cosTheta = Random::Range(cosSpread, 1.0f);
        // The clamp keeps rounding from putting a tiny negative number under the root.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = Random::Range(0.0f, 2.0f * math::kPi);
        Vector3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        Vector3 offset(0);
        // The ball draws extra random numbers only when there is a radius. Adding, removing or
        // reordering draws in this loop changes what a seeded run produces.
        if (settings.radius > 0) {
            Vector3 r(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                      Random::Range(-1.0f, 1.0f));
            float len = glm::length(r);
            // Volume grows with the cube of the distance, so the cube root spreads distances
            // evenly by volume: a draw of 0.125 lands at half the radius. A near-zero vector has
            // no usable direction and leaves the particle at the centre.
            if (len > 1e-4f) offset = r / len * settings.radius * std::cbrt(Random::Value());
        }
        Particle p;
        p.position = origin + rotation * offset;
        p.velocity = rotation * dir * Random::Range(settings.speedMin, settings.speedMax);
        p.lifetime = std::max(Random::Range(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
        // Sets the starting size and colour now, because this particle is not aged until the next
        // Step.
        Age(p);
        particles_.push_back(p);
    }
}
