#pragma once
// The six planes of a camera's view volume, taken from its projection-times-view matrix.
#include "platform/Bounds.h"
#include "platform/Math.h"

class Frustum {
public:
    /// The volume -w <= x, y, z <= w of clip space, seen in world space.
    explicit Frustum(const Matrix4& viewProjection);
    /// False only when the box lies wholly outside one of the planes (a cheap, safe test).
    bool Intersects(const Bounds& box) const;

private:
    Vector4 planes_[6];  // inside: dot(xyz, p) + w >= 0
};
