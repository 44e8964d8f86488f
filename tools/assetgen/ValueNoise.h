#pragma once
// Smooth value noise on a lattice that repeats every (periodX, periodY) cells, so wood and
// clouds built from it tile without a seam.
#include <cstdint>

class ValueNoise {
public:
    ValueNoise(std::uint32_t seed, int periodX, int periodY)
        : seed_(seed), periodX_(periodX), periodY_(periodY) {}

    /// Noise in 0..1 at lattice coordinates (x, y).
    float At(float x, float y) const;
    /// Several octaves, each twice the frequency and half the weight; stays periodic.
    float Fractal(float x, float y, int octaves) const;

private:
    float Lattice(int x, int y, int periodX, int periodY) const;
    float At(float x, float y, int periodX, int periodY) const;

    std::uint32_t seed_;
    int periodX_, periodY_;
};
