#pragma once
// Straight (not premultiplied) RGBA, each channel 0..1.
#include <algorithm>
#include <cstdint>

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    /// Linear blend: t = 0 gives this colour, t = 1 gives o.
    Color Mix(Color o, float t) const {
        t = std::clamp(t, 0.0f, 1.0f);
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color Scaled(float k) const { return {r * k, g * k, b * k, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};
