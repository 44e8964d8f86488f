/*
 * Holds the particle settings that scenes and scripts can change and leaves the motion to a
 * ParticleSimulation of its own. Each frame OnFrame copies the settings across, then steps the
 * simulation with the object's position and rotation. ParticleDrawer reads the resulting
 * particles, and bounds is worked out from the same list.
 */
#include "platform/ParticleEffect.h"

#include "engine/gl/particles/ParticleSimulation.h"
#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "platform/Transform.h"

ParticleEffect::ParticleEffect() : simulation_(std::make_unique<ParticleSimulation>()) {
    // The additive flag depends on this: ParticleDrawer adds colours only when the material is
    // transparent too.
    material().transparent = true;
    material().unlit = true;
    castShadows = false;
    receiveShadows = false;
}

// Defined here, where ParticleSimulation is a complete type, because unique_ptr needs that to
// delete it.
ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& t) {
    t.field("playOnAwake", &ParticleEffect::playOnAwake)
        .field("duration", &ParticleEffect::duration)
        .field("looping", &ParticleEffect::looping)
        .field("burstCount", &ParticleEffect::burstCount)
        .field("rate", &ParticleEffect::rate)
        .field("lifetimeMin", &ParticleEffect::lifetimeMin)
        .field("lifetimeMax", &ParticleEffect::lifetimeMax)
        .field("speedMin", &ParticleEffect::speedMin)
        .field("speedMax", &ParticleEffect::speedMax)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("gravity", &ParticleEffect::gravity)
        .field("spreadAngle", &ParticleEffect::spreadAngle)
        .field("radius", &ParticleEffect::radius)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("additive", &ParticleEffect::additive)
        .field("texture", &ParticleEffect::texture)
        .call("Play", &ParticleEffect::Play)
        .call("Stop", &ParticleEffect::Stop)
        .call("Clear", &ParticleEffect::Clear);
}

// Copies field by field, so a new setting must be added here as well as in Describe, or changing
// it never reaches the simulation.
void ParticleEffect::SyncSettings() {
    ParticleSettings& s = simulation_->settings;
    s.duration = duration;
    s.looping = looping;
    s.burstCount = burstCount;
    s.rate = rate;
    s.lifetimeMin = lifetimeMin;
    s.lifetimeMax = lifetimeMax;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.startSize = startSize;
    s.endSize = endSize;
    s.startColor = startColor;
    s.endColor = endColor;
    s.gravity = gravity;
    s.spreadAngle = spreadAngle;
    s.radius = radius;
    s.maxParticles = maxParticles;
}

void ParticleEffect::Play() {
    simulation_->Play();
}
void ParticleEffect::Stop() {
    simulation_->Stop();
}
void ParticleEffect::Clear() {
    simulation_->Clear();
}
bool ParticleEffect::isPlaying() const {
    return simulation_->isPlaying();
}
int ParticleEffect::particleCount() const {
    return static_cast<int>(simulation_->particles().size());
}

void ParticleEffect::OnStart() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnFrame() {
    SyncSettings();
    simulation_->Step(Time::deltaTime(), transform().position(), transform().rotation());
}

Bounds ParticleEffect::bounds() const {
    const auto& particles = simulation_->particles();
    if (particles.empty()) return Renderer::bounds();
    // Starts at the first particle and not at the origin, so the box does not stretch to a point
    // where there is no particle.
    Bounds b{particles.front().position, Vector3(0)};
    float largest = 0;
    for (const Particle& p : particles) {
        b.Encapsulate(p.position);
        largest = std::max(largest, p.size);
    }
    // Positions are centres, so half the largest size is added on each axis: particles at x 0 and
    // 4 with sizes 1 and 2 get an x extent of 2 + 1 = 3, from -1 to 5.
    b.extents += Vector3(largest * 0.5f);
    return b;
}
