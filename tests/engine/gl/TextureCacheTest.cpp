// What the texture cache hands the driver: every mip level of a texture holds, before it is ever
// drawn, the pixels made for it on the CPU, for a file read when needed, one decoded ahead and one
// put from memory, under OpenGL and OpenGL ES alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/gl/ImageFile.h"
#include "engine/gl/MipChain.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/TextureDecoder.h"
#include "support/OffscreenRig.h"

namespace {
// A picture of odd sides (so levels are filtered, not only halved) with no two texels alike.
Image Pattern(int width, int height) {
    Image image{width, height,
                std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<unsigned char>((i * 37 + i / 4 * 11) % 251);
    return image;
}

std::vector<MipLevel> ChainOf(const Image& image) {
    std::vector<MipLevel> levels{MipLevel{image.width, image.height, image.rgba}};
    while (levels.back().width > 1 || levels.back().height > 1) {
        const MipLevel& above = levels.back();
        levels.push_back(NextMipLevel(above.rgba.data(), above.width, above.height));
    }
    return levels;
}

// A level's pixels as the driver holds them, read through a framebuffer (ES has no
// glGetTexImage).
std::vector<unsigned char> ReadLevel(GLuint texture, int level, int width, int height) {
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                           level);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fb);
    return rgba;
}

void ExpectLevels(GLuint texture, const std::vector<MipLevel>& expected, const char* what) {
    ASSERT_NE(texture, 0u) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MipLevel& want = expected[i];
        const int level = static_cast<int>(i);
        EXPECT_EQ(ReadLevel(texture, level, want.width, want.height), want.rgba)
            << what << ": level " << level << " (" << want.width << "x" << want.height << ")";
    }
}

class TextureCacheTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!rig.Open(8, 8, "tincan_texture_cache", GetParam()))
            GTEST_SKIP() << "no GL context can be made here";
    }
    void TearDown() override {
        cache.Clear();
        rig.Close();
    }
    std::string Path(const std::string& name) const {
        return (rig.dir / "textures" / (name + ".png")).string();
    }
    OffscreenRig rig;
    TextureCache cache;
};

TEST_P(TextureCacheTest, EveryLevelHoldsItsPixelsBeforeTheFirstDraw) {
    const Image read = Pattern(13, 6), ahead = Pattern(6, 11), put = Pattern(9, 9);
    ASSERT_TRUE(WritePng(read, Path("read")));
    ASSERT_TRUE(WritePng(ahead, Path("ahead")));

    ExpectLevels(cache.Get("read"), ChainOf(read), "read when needed");

    TextureDecoder decoder;
    cache.SetDecoder(&decoder);
    cache.Prefetch("ahead");
    while (cache.UploadDecoded(std::chrono::steady_clock::now())) {
    }
    ASSERT_TRUE(cache.Has("ahead"));
    ExpectLevels(cache.Get("ahead"), ChainOf(ahead), "decoded ahead");
    cache.SetDecoder(nullptr);

    ExpectLevels(cache.Put("put", put.width, put.height, put.rgba.data()), ChainOf(put),
                 "put from memory");
    // Put again under the same name: the new pixels replace the old.
    const Image again = Pattern(4, 4);
    ExpectLevels(cache.Put("put", again.width, again.height, again.rgba.data()), ChainOf(again),
                 "put again");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Contexts, TextureCacheTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "OpenGlEs" : "OpenGl"; });
}  // namespace
