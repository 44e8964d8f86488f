#pragma once
// A sphere collider; the largest axis of the object's scale scales its radius.
#include "platform/Collider.h"

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    /// Negative radii are refused with a log line.
    void SetRadius(float radius);
    Vector3 localHalfExtents() const override { return Vector3(radius_); }
    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<SphereCollider>& t);

private:
    float radius_ = 0.5f;
};
