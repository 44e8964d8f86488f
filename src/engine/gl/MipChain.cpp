#include "engine/gl/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
struct Tap {
    int a, b;
    float w;  // weight of b
};

// Where a smaller texel's centre falls between two texels of the larger side (clamped at the
// edges, as a linear sampler clamps).
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        float s = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        float lo = std::floor(s);
        int a = std::clamp(static_cast<int>(lo), 0, from - 1);
        int b = std::clamp(static_cast<int>(lo) + 1, 0, from - 1);
        taps[static_cast<std::size_t>(i)] = {a, b, s - lo};
    }
    return taps;
}
}  // namespace

MipLevel NextMipLevel(const unsigned char* rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const auto xs = Taps(width, out.width);
    const auto ys = Taps(height, out.height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    unsigned char* dst = out.rgba.data();
    for (const Tap& ty : ys) {
        const unsigned char* row0 = rgba + static_cast<std::size_t>(ty.a) * stride;
        const unsigned char* row1 = rgba + static_cast<std::size_t>(ty.b) * stride;
        for (const Tap& tx : xs) {
            const std::size_t a = static_cast<std::size_t>(tx.a) * 4;
            const std::size_t b = static_cast<std::size_t>(tx.b) * 4;
            for (int c = 0; c < 4; ++c) {
                float top = row0[a + c] + (row0[b + c] - row0[a + c]) * tx.w;
                float bottom = row1[a + c] + (row1[b + c] - row1[a + c]) * tx.w;
                float v = top + (bottom - top) * ty.w;
                *dst++ = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
        }
    }
    return out;
}
