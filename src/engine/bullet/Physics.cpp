/*
 * Passes the static physics calls on to the current BulletPhysics, and answers queries with no hit
 * or an empty list when there is none. Gravity is also kept here, so it can be set and read
 * without a physics world.
 */
#include "platform/Physics.h"

#include "engine/bullet/BulletPhysics.h"

namespace {
constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
Vector3 gGravity = kDefaultGravity;
}  // namespace

Vector3 Physics::gravity() {
    return gGravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    gGravity = gravity;
    if (auto* p = BulletPhysics::Current()) p->SetGravity(gravity);
}

// Goes through SetGravity and not straight to the variable, so that a current world returns to the
// default as well.
void ResetPhysicsStatics() {
    Physics::SetGravity(kDefaultGravity);
}

std::uint64_t Physics::stepCount() {
    return BulletPhysics::StepsSinceStart();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
    auto* p = BulletPhysics::Current();
    // Without a current world the result is false and hit is left as it was.
    return p && p->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    auto* p = BulletPhysics::Current();
    return p ? p->RaycastAll(ray, maxDistance, layerMask, hitTriggers) : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               int layerMask, bool hitTriggers) {
    auto* p = BulletPhysics::Current();
    return p ? p->SphereCastAll(ray, radius, maxDistance, layerMask, hitTriggers)
             : std::vector<RaycastHit>{};
}
