/*
 * Exposes a flat box's fields and computes its world bounds.
 */
#include "platform/BoxCollider2D.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
}

Bounds BoxCollider2D::bounds() const {
    const Transform& t = transform();
    Matrix4 m = t.localToWorld();
    Vector3 c = t.TransformPoint(Vector3(offset, 0));
    Vector3 h(size.x * 0.5f, size.y * 0.5f, 0);
    // A 2 by 1 box turned 90 degrees gets half extents of 0.5 by 1.
    Vector3 e = glm::abs(Vector3(m[0])) * h.x + glm::abs(Vector3(m[1])) * h.y;
    return Bounds{c, e};
}
