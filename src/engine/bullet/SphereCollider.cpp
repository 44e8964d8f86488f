/*
 * Exposes the sphere's radius as a field and guards its setter: a negative or NaN radius is logged
 * and dropped, a good one stored before ShapeChanged runs.
 */
#include "platform/SphereCollider.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    if (!(radius >= 0)) {
        Log::Error("Sphere collider radius of {} must not be negative, got {}", gameObject().path(),
                   radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}
