#include "engine/gl/Frustum.h"

#include <cmath>

Frustum::Frustum(const Matrix4& m) {
    // Each plane is the fourth row of the matrix plus or minus one of the others.
    Matrix4 t = glm::transpose(m);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = t[3] + t[axis];
        planes_[axis * 2 + 1] = t[3] - t[axis];
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes_) {
        Vector3 n(p);
        // The corner of the box farthest along the plane's inward normal.
        float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0) return false;
    }
    return true;
}
