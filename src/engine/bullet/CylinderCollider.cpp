/*
 * Exposes the cylinder's radius and height as fields and guards their setters. A refused size is
 * logged and the old one stays; an accepted one is stored before ShapeChanged reports it.
 */
#include "platform/CylinderCollider.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void CylinderCollider::Describe(TypeBuilder<CylinderCollider>& t) {
    t.field("radius", &CylinderCollider::radius_).field("height", &CylinderCollider::height_);
}

void CylinderCollider::SetRadius(float radius) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(radius >= 0)) {
        Log::Error("Cylinder radius of {} must not be negative, got {}", gameObject().path(),
                   radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    if (!(height >= 0)) {
        Log::Error("Cylinder height of {} must not be negative, got {}", gameObject().path(),
                   height);
        return;
    }
    height_ = height;
    ShapeChanged();
}
