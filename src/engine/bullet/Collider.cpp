/*
 * Keeps the current physics world informed about a collider and computes its world-space bounding
 * box. Enabling registers the collider, disabling and destruction unregister it, and an accepted
 * setter call stores its value before ShapeChanged reports it. With no current world these reports
 * are skipped and the fields alone carry the state. The box comes from the transform and the
 * collider's own sizes, without asking the physics world.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/bullet/BulletPhysics.h"
#include "platform/CapsuleCollider.h"
#include "platform/CylinderCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SphereCollider.h"
#include "platform/TypeRegistry.h"

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger_)
        .field("center", &Collider::center_)
        .field("material", &Collider::material_);
}

// Bodies in the physics world hold plain pointers to colliders, so one must be taken out before
// its memory goes.
Collider::~Collider() {
    if (auto* p = BulletPhysics::Current()) p->Unregister(*this);
}

void Collider::OnEnable() {
    if (auto* p = BulletPhysics::Current()) p->Register(*this);
}

void Collider::OnDisable() {
    if (auto* p = BulletPhysics::Current()) p->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (auto* p = BulletPhysics::Current()) p->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("Collider centre of {} must be finite; keeping the old one",
                   gameObject().path());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    // The comparisons are negated so that NaN, which fails every comparison, is refused along with
    // negative values.
    if (!(material.friction >= 0) || !(material.bounciness >= 0)) {
        Log::Error(
            "Physic material of {} needs friction and bounciness of at least 0, got {} "
            "and {}; keeping the old one",
            gameObject().path(), material.friction, material.bounciness);
        return;
    }
    material_ = material;
    ShapeChanged();
}

// The nearest enabled body on this object or an ancestor wins. A disabled one is passed over and
// the walk goes on upwards; nullptr means that no enabled body was found.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

namespace {
// The box of a cylinder or capsule whose axis points along a (world, unit): along each world
// axis the ends reach h*|a_i| and the round rim r*sqrt(1 - a_i^2) (a capsule's caps: r).
Vector3 RoundExtents(const Vector3& a, float r, float h, bool capsule) {
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
        float ai = std::fabs(a[i]);
        // An upright capsule with r 0.5 and h 1 reaches 0.5 * 1 + 0.5 = 1 along y and 0.5 along x.
        // The inner max keeps rounding in ai from putting a negative number under the root.
        e[i] = capsule ? std::max(h - r, 0.0f) * ai + r
                       : h * ai + r * std::sqrt(std::max(0.0f, 1.0f - ai * ai));
    }
    return e;
}
}  // namespace

Bounds Collider::bounds() const {
    const Transform& t = transform();
    // A disabled collider reports an empty box at the object's position, with center_ left out.
    if (!isActiveAndEnabled()) return Bounds{t.position(), Vector3(0)};
    Vector3 c = t.TransformPoint(center_);
    // Mirrored objects have negative scale, but extents must stay positive.
    Vector3 s = glm::abs(t.lossyScale());
    if (dynamic_cast<const SphereCollider*>(this))
        return Bounds{c, Vector3(localHalfExtents().x * std::max({s.x, s.y, s.z}))};
    int axis = -1;
    float radius = 0, half = 0;
    bool capsule = false;
    if (auto* cyl = dynamic_cast<const CylinderCollider*>(this)) {
        axis = 1;
        radius = cyl->radius();
        half = cyl->height() * 0.5f;
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(this)) {
        axis = static_cast<int>(cap->direction());
        capsule = true;
        radius = cap->radius();
        // A capsule is at least as long as its two caps, so a height below the diameter acts as a
        // sphere.
        half = std::max(cap->height() * 0.5f, radius);
    }
    if (axis >= 0) {
        Vector3 unit(0);
        unit[axis] = 1;
        // The modulo picks the two axes across the shape: for axis 1 they are 2 and 0. The larger
        // scale counts, which keeps the cross-section round.
        float r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        return Bounds{
            c, RoundExtents(glm::normalize(t.rotation() * unit), r, half * s[axis], capsule)};
    }
    // The box of a rotated, scaled box: each world axis gathers the absolute local axes.
    Matrix4 m = t.localToWorld();
    Vector3 h = localHalfExtents();
    Vector3 e(0);
    // Column i of the matrix is local axis i, already rotated and scaled. A box with half extents
    // of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i) e += glm::abs(Vector3(m[i])) * h[i];
    return Bounds{c, e};
}
