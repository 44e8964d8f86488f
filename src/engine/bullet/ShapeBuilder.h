#pragma once
// Bullet shapes for the game's colliders, with the object's scale applied.
#include <memory>

#include "platform/Math.h"

class btCollisionShape;
class Collider;

class ShapeBuilder {
public:
    /// The collider's shape at a world scale; nullptr (and a log line) for an unknown kind.
    static std::unique_ptr<btCollisionShape> Build(const Collider& collider, const Vector3& scale);
    /// Radius of the largest sphere inside the scaled shape, for continuous collision.
    static float InnerRadius(const Collider& collider, const Vector3& scale);
};
