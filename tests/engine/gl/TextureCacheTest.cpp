// What the texture cache hands the driver: every mip level of a texture holds, before it is ever
// drawn, the pixels made for it on the CPU, for a file read when needed, one decoded ahead and one
// put from memory, under OpenGL and OpenGL ES alike; and while the cameras' detail is capped, a
// large texture only they draw, never shown at more than half its side, is held from its second
// level down, while the canvas's, a magnified one's and a small one keep every level.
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

    ExpectLevels(cache.Get("read", TextureUse::Canvas), ChainOf(read), "read when needed");

    TextureDecoder decoder;
    cache.SetDecoder(&decoder);
    cache.Prefetch("ahead");
    while (cache.UploadDecoded(std::chrono::steady_clock::now())) {
    }
    ASSERT_TRUE(cache.Has("ahead"));
    ExpectLevels(cache.Get("ahead", TextureUse::Canvas), ChainOf(ahead), "decoded ahead");
    cache.SetDecoder(nullptr);

    ExpectLevels(cache.Put("put", put.width, put.height, put.rgba.data()), ChainOf(put),
                 "put from memory");
    // Put again under the same name: the new pixels replace the old.
    const Image again = Pattern(4, 4);
    ExpectLevels(cache.Put("put", again.width, again.height, again.rgba.data()), ChainOf(again),
                 "put again");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The size the driver holds a texture's first level at.
std::pair<int, int> FirstLevelSize(GLuint texture) {
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return {width, height};
}

TEST_P(TextureCacheTest, OnACappedBudgetOnlyTheCamerasLargeTexturesLeaveTheirLargestLevelOut) {
    if (!epoxy_is_desktop_gl() && epoxy_gl_version() < 31)
        GTEST_SKIP() << "OpenGL ES before 3.1 cannot tell a level's size";
    const Image large = Pattern(512, 256), small = Pattern(256, 128);
    std::vector<MipLevel> lean = ChainOf(large);
    lean.erase(lean.begin());
    struct Case {
        const char* name;
        bool capped;
        TextureUse use;
        float shownSide;  // pixels a camera shows the texture's side at
        bool small;
        int width;  // of the first level held
    };
    const Case cases[] = {
        {"world", true, TextureUse::World, 200, false, 256},
        {"world_unknown_size", true, TextureUse::World, 0, false, 512},
        {"world_magnified", true, TextureUse::World, 300, false, 512},
        {"canvas", true, TextureUse::Canvas, 0, false, 512},
        {"world_small", true, TextureUse::World, 10, true, 256},
        {"world_full_budget", false, TextureUse::World, 200, false, 512},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WritePng(c.small ? small : large, Path(c.name)));
        cache.SetWorldDetailCapped(c.capped);
        const GLuint texture = cache.Get(c.name, c.use, c.shownSide);
        EXPECT_EQ(FirstLevelSize(texture), (std::pair<int, int>{c.width, c.width / 2})) << c.name;
        if (c.width == 256 && !c.small) ExpectLevels(texture, lean, c.name);
    }

    // Decoded ahead for the cameras, it reaches the driver lean; when the canvas draws it too,
    // it is read again whole, and so it stays.
    cache.SetWorldDetailCapped(true);
    ASSERT_TRUE(WritePng(large, Path("ahead")));
    TextureDecoder decoder;
    cache.SetDecoder(&decoder);
    cache.NoteUse("ahead", TextureUse::World, 100);
    cache.Prefetch("ahead");
    while (cache.UploadDecoded(std::chrono::steady_clock::now())) {
    }
    ASSERT_TRUE(cache.Has("ahead"));
    const long long reads = cache.reads();
    EXPECT_EQ(FirstLevelSize(cache.Get("ahead", TextureUse::World, 100)),
              (std::pair<int, int>{256, 128}));
    EXPECT_EQ(cache.reads(), reads) << "handed over once";
    const GLuint both = cache.Get("ahead", TextureUse::Canvas);
    ExpectLevels(both, ChainOf(large), "drawn by the canvas too");
    EXPECT_EQ(cache.Get("ahead", TextureUse::World, 100), both);
    cache.SetDecoder(nullptr);

    // A camera that comes to show a lean texture larger wants its largest level after all.
    EXPECT_EQ(FirstLevelSize(cache.Get("world", TextureUse::World, 200)),
              (std::pair<int, int>{256, 128}));
    ExpectLevels(cache.Get("world", TextureUse::World, 400), ChainOf(large), "magnified later");

    // Capped since the ahead one, what was held whole on a full budget came back lean; the
    // player's "full" brings it back whole, and capped again, it is lean again.
    EXPECT_EQ(FirstLevelSize(cache.Get("world_full_budget", TextureUse::World, 200)),
              (std::pair<int, int>{256, 128}));
    cache.SetWorldDetailCapped(false);
    EXPECT_EQ(FirstLevelSize(cache.Get("world_full_budget", TextureUse::World, 200)),
              (std::pair<int, int>{512, 256}));
    cache.SetWorldDetailCapped(true);
    EXPECT_EQ(FirstLevelSize(cache.Get("world_full_budget", TextureUse::World, 200)),
              (std::pair<int, int>{256, 128}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Contexts, TextureCacheTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "OpenGlEs" : "OpenGl"; });
}  // namespace
