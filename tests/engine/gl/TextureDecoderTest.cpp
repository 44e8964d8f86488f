// Texture files read on the decoder's thread: taken once decoded (or decoded by the taker when
// still queued), with every mip level; a file that cannot be read says why; what a scene no
// longer wants is dropped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/gl/ImageFile.h"
#include "engine/gl/TextureDecoder.h"

namespace {
namespace fs = std::filesystem;

class TextureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tincan_decoder_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Image image{8, 2, std::vector<unsigned char>(8 * 2 * 4, 200)};
        for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(WritePng(image, Path(name)));
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / (name + ".png")).string(); }
    fs::path dir;
};

TEST_F(TextureDecoderTest, RequestedFilesAreTakenDecodedWithEveryLevelOnce) {
    TextureDecoder decoder;
    decoder.Request("a", Path("a"));
    decoder.Request("b", Path("b"));
    decoder.Request("a", Path("a"));  // asked twice, queued once
    EXPECT_TRUE(decoder.Requested("a"));
    EXPECT_FALSE(decoder.Take("c", true)) << "never asked for";

    for (const char* name : {"b", "a"}) {
        std::optional<DecodedTexture> t = decoder.Take(name, true);
        ASSERT_TRUE(t) << name;
        ASSERT_TRUE(t->ok) << t->error;
        // 8x2, 4x1, 2x1, 1x1.
        ASSERT_EQ(t->levels.size(), 4u);
        EXPECT_EQ(t->levels[1].width, 4);
        EXPECT_EQ(t->levels[1].height, 1);
        EXPECT_EQ(t->levels.back().width, 1);
        EXPECT_EQ(t->levels[0].rgba[0], 200);
        EXPECT_FALSE(decoder.Take(name, true)) << name << " is taken once";
    }
    EXPECT_FALSE(decoder.Busy());
}

TEST_F(TextureDecoderTest, AMissingFileSaysWhyAndWhatIsNoLongerWantedIsDropped) {
    TextureDecoder decoder;
    decoder.Request("gone", (dir / "gone.png").string());
    std::optional<DecodedTexture> gone = decoder.Take("gone", true);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->ok);
    EXPECT_FALSE(gone->error.empty());

    for (const char* name : {"a", "b", "c"}) decoder.Request(name, Path(name));
    decoder.KeepOnly({"b"});
    EXPECT_FALSE(decoder.Requested("a"));
    EXPECT_FALSE(decoder.Take("c", true));
    std::optional<DecodedTexture> b = decoder.Take("b", true);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->ok);
    // Dropped and asked for again: decoded again.
    decoder.Request("a", Path("a"));
    std::optional<DecodedTexture> a = decoder.Take("a", true);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->ok);
    EXPECT_FALSE(decoder.Busy());
}
}  // namespace
