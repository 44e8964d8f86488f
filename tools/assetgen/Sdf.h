#pragma once
// Signed distances (negative inside, in pixels) of the shapes the pictures are made of. Drawing
// from distances gives every edge the same one-pixel anti-aliased ramp at any size.
#include <functional>
#include <vector>

#include "Vec2.h"

using Shape = std::function<float(Vec2)>;

class Sdf {
public:
    static Shape Circle(Vec2 centre, float radius);
    /// An axis-aligned ellipse (distance is approximate away from the edge, exact enough to draw).
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    static Shape Box(Vec2 centre, Vec2 half, float cornerRadius = 0.0f);
    /// A stroke from a to b with round ends.
    static Shape Segment(Vec2 a, Vec2 b, float halfWidth);
    /// A stroke whose half width goes from r0 at a to r1 at b (approximate distance).
    static Shape Tapered(Vec2 a, Vec2 b, float r0, float r1);
    /// A closed polygon (either winding), optionally with rounded corners.
    static Shape Polygon(std::vector<Vec2> points, float rounding = 0.0f);
    /// A star with `points` tips; the first tip points up, rotated by `turns` of a full circle.
    static Shape Star(Vec2 centre, float outer, float inner, int points, float rounding = 0.0f,
                      float turns = 0.0f);
    /// The part of a ring between angles a0 and a1 (radians, clockwise from +x in y-down space).
    static Shape Arc(Vec2 centre, float radius, float halfWidth, float a0, float a1);

    static Shape Union(Shape a, Shape b);
    /// A union that melts the two shapes together over about k pixels, like wet paint.
    static Shape SmoothUnion(Shape a, Shape b, float k);
    static Shape Intersect(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    /// A band of `halfWidth` either side of a shape's edge.
    static Shape Outline(Shape s, float halfWidth);
    static Shape Grow(Shape s, float by);
    static Shape Offset(Shape s, Vec2 by);
    /// Repeats a shape every `period` pixels along x, for textures that wrap round a can.
    static Shape WrapX(Shape s, float period);
};
