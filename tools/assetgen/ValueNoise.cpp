/*
 * Hashes the lattice corners around a point to values in 0..1 and blends them, so a result depends
 * only on seed, position and periods. Nothing is stored between calls.
 */
#include "ValueNoise.h"

#include <cmath>

float ValueNoise::Lattice(int x, int y, int periodX, int periodY) const {
    // The second modulo brings negative cells into range: -1 with period 8 becomes -1, then 7.
    // Periods must be positive.
    x = ((x % periodX) + periodX) % periodX;
    y = ((y % periodY) + periodY) % periodY;
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
                      (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float ValueNoise::At(float x, float y, int periodX, int periodY) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep has zero slope at both ends, which hides creases along the cell borders.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Lattice(ix, iy, periodX, periodY), b = Lattice(ix + 1, iy, periodX, periodY);
    const float c = Lattice(ix, iy + 1, periodX, periodY);
    const float d = Lattice(ix + 1, iy + 1, periodX, periodY);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float ValueNoise::At(float x, float y) const {
    return At(x, y, periodX_, periodY_);
}

float ValueNoise::Fractal(float x, float y, int octaves) const {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    int scale = 1;
    for (int o = 0; o < octaves; ++o) {
        // The period grows with the coordinates, so every octave still repeats after periodX_ by
        // periodY_ original cells.
        sum += weight * At(x * scale, y * scale, periodX_ * scale, periodY_ * scale);
        total += weight;
        weight *= 0.5f;
        scale *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1; octaves must be at least 1 or total
    // is zero.
    return sum / total;
}
