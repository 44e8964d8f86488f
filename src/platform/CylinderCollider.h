#pragma once
// A cylinder collider standing on the object's y axis: the shape of a can.
#include "platform/Collider.h"

class CylinderCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Vector3 localHalfExtents() const override { return {radius_, height_ * 0.5f, radius_}; }
    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<CylinderCollider>& t);

private:
    float radius_ = 0.5f;
    float height_ = 1.0f;
};
