/*
 * Serves random numbers from one generator shared by the whole program, so an extra draw anywhere
 * shifts the results of later ones. Until Random::Seed is called it runs from seed 1, which makes
 * runs repeat.
 */
#include "platform/Random.h"

#include <cmath>

namespace {
// xoshiro128**: small, fast, and the same sequence on every platform for a seed.
struct Generator {
    std::uint32_t s[4];
    void Seed(std::uint64_t seed) {
        // splitmix64 spreads the seed over the state so nearby seeds give unrelated streams
        for (int i = 0; i < 4; ++i) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s[i] = static_cast<std::uint32_t>(z ^ (z >> 31));
        }
    }
    // k must lie in 1..31, since a shift by 32 is undefined.
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x{};
        x.Seed(1);
        return x;
    }();
    return g;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Gen().Seed(seed);
}
std::uint32_t Random::Next() {
    return Gen().Next();
}
float Random::Value() {
    // The top 24 bits fit a float exactly, and dividing by 0xFFFFFF makes both 0 and 1 possible.
    return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF);
}
float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}
int Random::Range(int min, int max) {
    // max is exclusive: Range(3, 7) has span 4, so a draw of 10 gives 3 + 10 % 4 = 5.
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}
