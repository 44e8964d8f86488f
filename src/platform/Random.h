#pragma once
// The one seedable source of the game's randomness.
#include <cstdint>

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// A float in [min, max].
    static float Range(float min, float max);
    /// An int in [min, max) (max exclusive); min when the range is empty.
    static int Range(int min, int max);
    /// A float in [0, 1].
    static float Value();
    static std::uint32_t Next();
};
