#pragma once
// A box collider, size along the object's own axes.
#include "platform/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    /// Negative sizes are refused with a log line.
    void SetSize(const Vector3& size);
    Vector3 localHalfExtents() const override { return size_ * 0.5f; }
    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<BoxCollider>& t);

private:
    Vector3 size_{1, 1, 1};
};
