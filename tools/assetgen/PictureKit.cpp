/*
 * Small helpers that return paints and shapes as closures holding copies of their arguments, plus
 * a shadowed fill and a wood colour.
 */
#include "PictureKit.h"

#include <cmath>
#include <utility>

namespace kit {

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

Paint Vertical(Color top, Color bottom, float y0, float y1) {
    // y0 and y1 must differ, since their distance is the divisor.
    return [=](Vec2 p) { return top.Mix(bottom, (p.y - y0) / (y1 - y0)); };
}

Shape MirrorX(Shape s, float width) {
    return [s = std::move(s), width](Vec2 p) { return s({width - p.x, p.y}); };
}

void WithShadow(Canvas& c, const Shape& shape, const Paint& paint, float drop) {
    c.Fill(Sdf::Offset(shape, {0, drop}), Color{0.05f, 0.05f, 0.15f, 0.35f}, 8.0f);
    c.Fill(shape, paint);
}

Color Wood(Color base, Vec2 p, const ValueNoise& noise, bool vertical, float board) {
    const float along = vertical ? p.y : p.x, across = vertical ? p.x : p.y;
    // Noise changes sixteen times faster across the grain than along it, which draws it out into
    // streaks; board shifts the pattern.
    const float n = noise.Fractal(across / 8.0f + board * 3.0f, along / 128.0f, 3);
    const float rings = 0.5f + 0.5f * std::sin((across + n * 40.0f) * 0.45f);
    return base.Scaled(0.86f + 0.1f * n + 0.07f * rings);
}

}  // namespace kit
