/*
 * Turns a collider and a world scale into a Bullet shape, and measures the inner radius of the
 * scaled shape. Both functions drop the sign of the scale, so mirrored objects work, and pick the
 * kind through a chain of casts; a new collider kind needs a branch in each. The collider's centre
 * is not applied here.
 */
#include "engine/bullet/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/bullet/BulletMath.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/CylinderCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SphereCollider.h"

namespace {
// Bullet's default margin of 0.04 m is larger than a small can's radius; a margin of a tenth of
// the thinnest side keeps small shapes their real size and still lets GJK work.
constexpr float kMaxMargin = 0.04f;
// Floor for radii and half sizes in Build, so that a zero size or scale still gives a shape with
// some volume.
constexpr float kMinSize = 1e-4f;

float MarginFor(float thinnest) {
    // A side of 0.1 gives a margin of 0.01; a side of 1 would give 0.1 and is held at 0.04.
    return std::clamp(thinnest * 0.1f, 1e-4f, kMaxMargin);
}

float MaxOf(float a, float b) {
    return std::max(a, b);
}

// Radius and half height of a capsule or cylinder along axis, with the scale applied.
void RoundShape(float radius, float height, int axis, const Vector3& scale, float& r, float& half) {
    // The larger cross scale wins because the shape has a single radius. Along axis 1, radius 0.5
    // and height 2 at scale (1, 3, 2) give r = 0.5 * 2 = 1 and half = 1 * 3 = 3.
    float s0 = scale[(axis + 1) % 3], s1 = scale[(axis + 2) % 3];
    r = std::max(radius * MaxOf(s0, s1), kMinSize);
    half = std::max(height * 0.5f * scale[axis], kMinSize);
}
}  // namespace

std::unique_ptr<btCollisionShape> ShapeBuilder::Build(const Collider& collider,
                                                      const Vector3& rawScale) {
    Vector3 scale = glm::abs(rawScale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vector3 half = glm::max(box->size() * 0.5f * scale, Vector3(kMinSize));
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        // The margin goes by the full side, hence the doubling. Bullet takes it out of the inner
        // box, so the outer size stays as given.
        shape->setMargin(MarginFor(std::min({half.x, half.y, half.z}) * 2));
        return shape;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        float r = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(std::max(r, kMinSize));
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = static_cast<int>(capsule->direction());
        float r, half;
        // Radius 0.5 and height 2 at scale 1 give r 0.5 and half 1, so the straight part is 1. A
        // height below the diameter would make it negative; held at 0, it leaves a sphere.
        RoundShape(capsule->radius(), capsule->height(), axis, scale, r, half);
        // Bullet measures the straight part only, between the two cap centres.
        float straight = std::max(2 * half - 2 * r, 0.0f);
        // Bullet has one capsule class per axis, and the plain one stands along y.
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
        return std::make_unique<btCapsuleShape>(r, straight);
    }
    if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&collider)) {
        float r, half;
        // Axis 1 is fixed because btCylinderShape stands along y; its half extents therefore go in
        // as r, half, r.
        RoundShape(cylinder->radius(), cylinder->height(), 1, scale, r, half);
        auto shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
        shape->setMargin(MarginFor(std::min(r, half) * 2));
        return shape;
    }
    Log::Error("Collider on {} has a shape the physics world does not know; using a small sphere",
               collider.gameObject().path());
    // An unknown kind still yields a shape, so the caller does not get null.
    return std::make_unique<btSphereShape>(0.01f);
}

float ShapeBuilder::InnerRadius(const Collider& collider, const Vector3& rawScale) {
    Vector3 scale = glm::abs(rawScale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vector3 half = box->size() * 0.5f * scale;
        return std::min({half.x, half.y, half.z});
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return sphere->radius() * std::max({scale.x, scale.y, scale.z});
    float r = 0, half = 0;
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
        RoundShape(capsule->radius(), capsule->height(), static_cast<int>(capsule->direction()),
                   scale, r, half);
    else if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&collider))
        RoundShape(cylinder->radius(), cylinder->height(), 1, scale, r, half);
    // A cylinder with r 0.5 and half height 0.1 gives 0.1. An unknown kind leaves both at 0 and so
    // reports 0.
    return std::min(r, half);
}
