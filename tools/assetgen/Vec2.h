#pragma once
// Point or offset in picture space: pixels, x to the right, y downwards.
#include <cmath>

struct Vec2 {
    float x = 0.0f, y = 0.0f;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
    float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};
