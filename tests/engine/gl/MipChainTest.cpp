// The mipmap levels the texture cache makes must be the ones the driver's own
// glGenerateMipmap would have made, or textures would look different when drawn small.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <random>
#include <utility>

#include "engine/gl/MipChain.h"
#include "support/OffscreenRig.h"

namespace {
std::vector<unsigned char> Noise(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<unsigned char> px(static_cast<std::size_t>(width) * height * 4);
    // Smooth ramps plus noise, so both the averaging and the rounding are exercised.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                px[(static_cast<std::size_t>(y) * width + x) * 4 + c] = static_cast<unsigned char>(
                    (x * 7 + y * 3 + c * 60 + static_cast<int>(rng() % 40)) % 256);
    return px;
}
}  // namespace

TEST(MipChain, SidesHalveDownToOne) {
    const std::pair<int, int> cases[][2] = {{{4, 4}, {2, 2}},
                                            {{5, 3}, {2, 1}},
                                            {{1, 8}, {1, 4}},
                                            {{512, 160}, {256, 80}},
                                            {{1, 1}, {1, 1}}};
    for (auto& [from, to] : cases) {
        auto px = Noise(from.first, from.second, 1);
        MipLevel next = NextMipLevel(px.data(), from.first, from.second);
        EXPECT_EQ(next.width, to.first) << from.first << "x" << from.second;
        EXPECT_EQ(next.height, to.second) << from.first << "x" << from.second;
        EXPECT_EQ(next.rgba.size(), static_cast<std::size_t>(to.first) * to.second * 4);
    }
}

TEST(MipChain, AnExactHalfIsTheMeanOfFour) {
    const unsigned char px[] = {0, 10, 200, 255, 1, 20, 100, 255,  //
                                3, 30, 0,   0,   4, 41, 51,  1};
    MipLevel next = NextMipLevel(px, 2, 2);
    ASSERT_EQ(next.rgba.size(), 4u);
    EXPECT_EQ(next.rgba[0], 2);    // 8 / 4
    EXPECT_EQ(next.rgba[1], 25);   // 101 / 4 rounds to 25
    EXPECT_EQ(next.rgba[2], 88);   // 351 / 4 rounds to 88
    EXPECT_EQ(next.rgba[3], 128);  // 511 / 4 rounds to 128
}

TEST(MipChain, EveryLevelMatchesTheDriversOwn) {
    OffscreenRig rig;
    if (!rig.Open(16, 16, "tincan_mipchain")) GTEST_SKIP() << "no GL context can be made here";
    const std::pair<int, int> sizes[] = {{64, 64}, {512, 160}, {37, 21}, {256, 1}};
    for (auto [width, height] : sizes) {
        auto base = Noise(width, height, static_cast<unsigned>(width + height));
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     base.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Each level is made from the driver's level above it, so the filter is compared and
        // not the rounding that builds up over a chain.
        MipLevel above{width, height, base};
        for (int level = 1; above.width > 1 || above.height > 1; ++level) {
            MipLevel ours = NextMipLevel(above.rgba.data(), above.width, above.height);
            std::vector<unsigned char> driver(ours.rgba.size());
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
            int worst = 0;
            for (std::size_t i = 0; i < driver.size(); ++i)
                worst = std::max(worst, std::abs(int(driver[i]) - int(ours.rgba[i])));
            // The driver filters in fixed point, so a step of rounding may differ.
            EXPECT_LE(worst, 1) << width << "x" << height << " level " << level << " ("
                                << ours.width << "x" << ours.height << ")";
            above = MipLevel{ours.width, ours.height, std::move(driver)};
        }
        glDeleteTextures(1, &tex);
    }
    rig.Close();
}
