/*
 * Builds shapes as closures that map a point to a signed distance. The primitives capture their
 * parameters by value, and the combinators take the shapes they wrap into their own closures, so a
 * composed shape is a self-contained tree walked again for every point sampled. Nothing is cached
 * or shared between calls.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.Dot(ba);
    // Projects p onto the segment and clamps to its ends. A zero-length segment takes h = 0 and so
    // measures to the point a.
    const float h = len2 > 0.0f ? std::clamp(pa.Dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

}  // namespace

Shape Sdf::Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return (p - centre).Length() - radius; };
}

Shape Sdf::Ellipse(Vec2 centre, Vec2 radii) {
    return [=](Vec2 p) {
        const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        // Scaling by the smaller radius turns the ratio back into pixels: with radii 16 and 10, a
        // point 8 px beyond the wide tip gives 0.5 * 10 = 5. Both radii must be nonzero.
        return (q.Length() - 1.0f) * std::min(radii.x, radii.y);
    };
}

Shape Sdf::Box(Vec2 centre, Vec2 half, float cornerRadius) {
    return [=](Vec2 p) {
        // half already includes the rounded corner, so rounding doesn't enlarge the box: half 10
        // and corner 3 give 10 - 10 + 3 - 3 = 0 at the middle of a side.
        const float qx = std::fabs(p.x - centre.x) - half.x + cornerRadius;
        const float qy = std::fabs(p.y - centre.y) - half.y + cornerRadius;
        const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
        return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
    };
}

Shape Sdf::Segment(Vec2 a, Vec2 b, float halfWidth) {
    return [=](Vec2 p) { return SegmentDistance(p, a, b) - halfWidth; };
}

Shape Sdf::Tapered(Vec2 a, Vec2 b, float r0, float r1) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const float len2 = ba.Dot(ba);
        const float h = len2 > 0.0f ? std::clamp(pa.Dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
        return (pa - ba * h).Length() - (r0 + (r1 - r0) * h);
    };
}

Shape Sdf::Polygon(std::vector<Vec2> points, float rounding) {
    return [pts = std::move(points), rounding](Vec2 p) {
        float best = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            best = std::min(best, SegmentDistance(p, pts[j], pts[i]));
            const Vec2 a = pts[j], b = pts[i];
            // Even-odd crossing test. The first comparison skips horizontal edges, which also
            // keeps the division away from zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return (inside ? -best : best) - rounding;
    };
}

Shape Sdf::Star(Vec2 centre, float outer, float inner, int points, float rounding, float turns) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Polygon grows by the rounding, so the vertices are pulled in first: outer 17 with
        // rounding 1.5 puts a tip at 15.5 and ends at 17.
        const float r = (i % 2 == 0 ? outer : inner) - rounding;
        const double a =
            -std::numbers::pi / 2 + std::numbers::pi * i / points + turns * 2.0 * std::numbers::pi;
        pts.push_back({centre.x + r * static_cast<float>(std::cos(a)),
                       centre.y + r * static_cast<float>(std::sin(a))});
    }
    return Polygon(std::move(pts), rounding);
}

Shape Sdf::Arc(Vec2 centre, float radius, float halfWidth, float a0, float a1) {
    const float span = a1 - a0;
    const Vec2 e0{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
    const Vec2 e1{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float rel = std::atan2(d.y, d.x) - a0;
        const auto twoPi = static_cast<float>(2.0 * std::numbers::pi);
        // fmod keeps the sign of its input, so the second pass brings negative angles into one
        // positive turn: -90 degrees becomes 270. a1 must not be below a0.
        rel = std::fmod(std::fmod(rel, twoPi) + twoPi, twoPi);
        if (rel <= span) return std::fabs(d.Length() - radius) - halfWidth;
        return std::min((p - e0).Length(), (p - e1).Length()) - halfWidth;
    };
}

Shape Sdf::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Sdf::SmoothUnion(Shape a, Shape b, float k) {
    return [a = std::move(a), b = std::move(b), k](Vec2 p) {
        const float da = a(p), db = b(p);
        // Where both distances are equal, h is 0.5 and the result sinks by k / 4; once they differ
        // by k or more this is a plain union. k must be nonzero.
        const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return db + (da - db) * h - k * h * (1.0f - h);
    };
}

Shape Sdf::Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Sdf::Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Sdf::Outline(Shape s, float halfWidth) {
    return [s = std::move(s), halfWidth](Vec2 p) { return std::fabs(s(p)) - halfWidth; };
}

Shape Sdf::Grow(Shape s, float by) {
    return [s = std::move(s), by](Vec2 p) { return s(p) - by; };
}

Shape Sdf::Offset(Shape s, Vec2 by) {
    // The sample point moves back by the offset, which moves the shape forward.
    return [s = std::move(s), by](Vec2 p) { return s(p - by); };
}

Shape Sdf::WrapX(Shape s, float period) {
    return [s = std::move(s), period](Vec2 p) {
        // Only the copies one period to either side are tried, so sample within one tile.
        const Vec2 left{p.x - period, p.y}, right{p.x + period, p.y};
        return std::min(s(p), std::min(s(left), s(right)));
    };
}
