/*
 * Stores a box as centre and half size and derives its corners on demand, so the tests and
 * Encapsulate work on corners and convert back.
 */
#pragma once
// An axis-aligned box in world space.
#include <algorithm>

#include "platform/Math.h"

struct Bounds {
    // A default box is the origin point, so growing one with Encapsulate keeps the origin inside.
    Vector3 center{0};
    Vector3 extents{0};  // half the size

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
    // Boxes that merely share a face, edge or corner count as intersecting.
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    /// Grows the box to hold p.
    void Encapsulate(const Vector3& p) {
        // Both corners are taken before center changes, since min() and max() read it. On one
        // axis, 0..2 grown to 6 gives center 3, extents 3.
        Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // Needs lo <= hi on each axis; otherwise extents turn negative and Contains rejects every
    // point.
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};
