/*
 * Exposes a box's size and guards changes to it: a bad size is logged and the old one kept.
 */
#include "platform/BoxCollider.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vector3& size) {
    // Negating the whole test refuses NaN too; zero passes.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) {
        Log::Error("Box collider size of {} must not be negative, got ({}, {}, {})",
                   gameObject().path(), size.x, size.y, size.z);
        return;
    }
    size_ = size;
    ShapeChanged();
}
