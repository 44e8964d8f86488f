/*
 * Keeps a capsule's radius, height and axis; each setter either logs an error and keeps the old
 * value, or stores the new one and calls ShapeChanged().
 */
#include "platform/CapsuleCollider.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

Vector3 CapsuleCollider::localHalfExtents() const {
    Vector3 h(radius_);
    // Height spans the round ends too, so radius 0.5 with height 0.6 gives 0.5 here, not 0.3.
    h[static_cast<int>(direction_)] = std::max(height_ * 0.5f, radius_);
    return h;
}

void CapsuleCollider::SetRadius(float radius) {
    // The negated test also rejects NaN, which fails every comparison; zero passes.
    if (!(radius >= 0)) {
        Log::Error("Capsule radius of {} must not be negative, got {}", gameObject().path(),
                   radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0)) {
        Log::Error("Capsule height of {} must not be negative, got {}", gameObject().path(),
                   height);
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    int a = static_cast<int>(axis);
    // localHalfExtents() indexes a vector with this value, so an out-of-range cast must stop here.
    if (a < 0 || a > 2) {
        Log::Error("Capsule axis of {} must be 0 (x), 1 (y) or 2 (z), got {}", gameObject().path(),
                   a);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}
