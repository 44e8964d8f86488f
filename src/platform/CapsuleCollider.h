#pragma once
// A capsule collider: a cylinder with half-sphere caps along one of the object's axes.
#include "platform/Collider.h"

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Total height, caps included; never less than the diameter.
    float height() const { return height_; }
    void SetHeight(float height);
    Axis direction() const { return direction_; }
    void SetDirection(Axis axis);
    Vector3 localHalfExtents() const override;
    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<CapsuleCollider>& t);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};
