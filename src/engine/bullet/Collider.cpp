#include "platform/Collider.h"

#include <cmath>

#include "engine/bullet/BulletPhysics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SphereCollider.h"
#include "platform/TypeRegistry.h"

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger_)
        .field("center", &Collider::center_)
        .field("material", &Collider::material_);
}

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

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    if (!isActiveAndEnabled()) return Bounds{t.position(), Vector3(0)};
    Vector3 c = t.TransformPoint(center_);
    if (dynamic_cast<const SphereCollider*>(this)) {
        Vector3 s = glm::abs(t.lossyScale());
        return Bounds{c, Vector3(localHalfExtents().x * std::max({s.x, s.y, s.z}))};
    }
    // The box of a rotated, scaled box: each world axis gathers the absolute local axes.
    Matrix4 m = t.localToWorld();
    Vector3 h = localHalfExtents();
    Vector3 e(0);
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(Vector3(m[axis])) * h[axis];
    return Bounds{c, e};
}
