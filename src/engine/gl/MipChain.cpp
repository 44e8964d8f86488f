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

// Both sides halve exactly (or stay one texel): every texel is the rounded mean of a 2x2 block,
// which is what the linear sample gives, in integers (a few times faster; most textures are
// powers of two).
void HalveExactly(const unsigned char* rgba, int width, int height, MipLevel& out) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t dx = width > 1 ? 4 : 0;
    const std::size_t dy = height > 1 ? stride : 0;
    unsigned char* dst = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = rgba + static_cast<std::size_t>(y) * 2 * dy;
        for (int x = 0; x < out.width; ++x) {
            const unsigned char* p = row + static_cast<std::size_t>(x) * 2 * dx;
            for (std::size_t c = 0; c < 4; ++c)
                *dst++ = static_cast<unsigned char>(
                    (p[c] + p[dx + c] + p[dy + c] + p[dy + dx + c] + 2) >> 2);
        }
    }
}
}  // namespace

MipLevel NextMipLevel(const unsigned char* rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    if ((width % 2 == 0 || width == 1) && (height % 2 == 0 || height == 1)) {
        HalveExactly(rgba, width, height, out);
        return out;
    }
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
