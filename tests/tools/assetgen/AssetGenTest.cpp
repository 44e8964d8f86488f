// Runs the built asset generator and checks what the game will load from its output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <vorbis/vorbisfile.h>

namespace fs = std::filesystem;

namespace {

// The names the scenes refer to: a missing or renamed file is a silent hole in the game.
const std::vector<std::string> kEffects = {
    "throw",        "can_hit_1",      "can_hit_2",    "can_hit_3",
    "ground_1",     "ground_2",       "ground_3",     "explosion",
    "button_click", "nav_tick",       "star_1",       "star_2",
    "star_3",       "level_finished", "level_failed", "win_tune",
    "lose_tune",    "countdown_tick", "splat",        "unlock",
    "score_tick",   "counting_ding",  "ball_bounce",  "pop",
    "monster_hit",  "monster_death",  "whistle",      "level_start",
    "locked"};
const std::vector<std::string> kMusic = {"music_title_1", "music_title_2", "music_level_ambience"};
const std::vector<std::string> kPictures = {"star_on",
                                            "star_off",
                                            "lock",
                                            "icon_sound_on",
                                            "icon_sound_off",
                                            "icon_music_on",
                                            "icon_music_off",
                                            "icon_pause",
                                            "icon_play",
                                            "icon_restart",
                                            "icon_home",
                                            "icon_next",
                                            "icon_back",
                                            "icon_info",
                                            "icon_options",
                                            "icon_quit",
                                            "icon_sign_in",
                                            "icon_leaderboard",
                                            "icon_achievements",
                                            "icon_ball",
                                            "icon_can",
                                            "aim_dot",
                                            "aim_marker",
                                            "hint_finger",
                                            "background_sky",
                                            "background_wall",
                                            "floor_wood",
                                            "can_label_1",
                                            "can_label_2",
                                            "can_label_3",
                                            "can_label_4",
                                            "can_label_explosive",
                                            "can_label_extra",
                                            "splat",
                                            "button_round",
                                            "button_panel",
                                            "ball",
                                            "particle_soft",
                                            "white",
                                            "menu_backdrop",
                                            "can_stack",
                                            "logo_sign",
                                            "cell_open",
                                            "cell_locked",
                                            "cell_ring",
                                            "button_wide_green",
                                            "button_wide_blue",
                                            "button_wide_orange",
                                            "panel_board",
                                            "card_panel",
                                            "card_panel_wide",
                                            "pause_panel",
                                            "result_ribbon",
                                            "swipe_hint",
                                            "highlight_ring",
                                            "ad_test_banner",
                                            "ad_test_interstitial",
                                            "ad_test_rewarded",
                                            "ad_test_app_open",
                                            "ad_test_close",
                                            "stars_0",
                                            "stars_1",
                                            "stars_2",
                                            "stars_3"};

// The sizes a desktop's icon theme looks the game's icon up at.
const std::vector<int> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

std::string Quote(const std::string& s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.push_back('\'');
    q.append(s);
    q.push_back('\'');
    return q;
}

int RunGenerator(const std::string& args) {
    std::string cmd = Quote(TINCAN_ASSETGEN_EXE);
    cmd.append(" ").append(args).append(" >/dev/null 2>&1");
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Pcm {
    bool ok = false;
    int channels = 0, rate = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
    std::int16_t At(std::size_t frame, int ch) const { return samples[frame * channels + ch]; }
};

// Decodes a whole Ogg Vorbis file to 16-bit samples, as the game does.
Pcm DecodeOgg(const fs::path& path) {
    Pcm w;
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0) return w;
    const vorbis_info* info = ov_info(&file, -1);
    w.channels = info->channels;
    w.rate = static_cast<int>(info->rate);
    w.samples.resize(static_cast<std::size_t>(ov_pcm_total(&file, -1)) * w.channels);
    std::size_t bytes = 0;
    const std::size_t want = w.samples.size() * 2;
    int section = 0;
    while (bytes < want) {
        const long got = ov_read(&file, reinterpret_cast<char*>(w.samples.data()) + bytes,
                                 static_cast<int>(want - bytes), 0, 2, 1, &section);
        if (got <= 0) break;
        bytes += static_cast<std::size_t>(got);
    }
    ov_clear(&file);
    w.ok = bytes == want && want > 0;
    return w;
}

double PeakDb(const Pcm& w) {
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(std::max(peak, 1) / 32767.0);
}

// The checks read the build's own output (the build runs the generator once); one test runs
// the generator again to see that it writes the same bytes.
class AssetGenTest : public ::testing::Test {
protected:
    static fs::path Built() { return TINCAN_GENERATED_DIR; }
    static fs::path Sound(const std::string& name) { return Built() / "sounds" / (name + ".ogg"); }
    static fs::path Picture(const std::string& name) {
        return Built() / "textures" / (name + ".png");
    }
};

TEST_F(AssetGenTest, AFreshRunWritesTheBuildsBytes) {
    const fs::path fresh =
        fs::temp_directory_path() / ("tincan_assetgen_" + std::to_string(::getpid()));
    fs::remove_all(fresh);
    ASSERT_EQ(RunGenerator(Quote(fresh.string())), 0);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(fresh))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), fresh));
    EXPECT_EQ(files.size(), kEffects.size() + kMusic.size() + kPictures.size() + kIconSizes.size());
    for (const fs::path& rel : files)
        EXPECT_TRUE(ReadAll(fresh / rel) == ReadAll(Built() / rel)) << rel << " differs";
    fs::remove_all(fresh);
}

TEST_F(AssetGenTest, EffectsAreCompressedMonoWithAShapedBody) {
    std::uintmax_t compressed = 0, pcm = 0;
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Pcm w = DecodeOgg(Sound(name));
        ASSERT_TRUE(w.ok) << "missing or undecodable";
        compressed += fs::file_size(Sound(name));
        pcm += w.samples.size() * 2;
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        const double seconds = static_cast<double>(w.Frames()) / w.rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 4.0);
        EXPECT_NEAR(PeakDb(w), -1.0, 0.5);
        // Edges at silence: a sound that starts or stops mid-wave clicks. The coder leaves a
        // trace of the attack's noise on the first samples, far below 1 % of full scale.
        EXPECT_LE(std::abs(w.samples.front()), 328);
        EXPECT_LE(std::abs(w.samples.back()), 328);
        // The sound is in the body, not a burst at one end: the middle half carries energy.
        double middle = 0.0;
        for (std::size_t i = w.Frames() / 4; i < w.Frames() * 3 / 4; ++i)
            middle = std::max(middle, std::fabs(w.samples[i] / 32767.0));
        EXPECT_GT(middle, 0.01);
    }
    // Each file carries its own codebooks (a few kB), so the ratio is taken over all of them.
    EXPECT_LT(compressed * 5, pcm);
}

TEST_F(AssetGenTest, MusicLoopsAreCompressedLongQuieterAndSeamless) {
    for (const std::string& name : kMusic) {
        SCOPED_TRACE(name);
        const fs::path file = Built() / "sounds" / (name + ".ogg");
        const Pcm w = DecodeOgg(file);
        ASSERT_TRUE(w.ok) << "missing or undecodable";
        EXPECT_EQ(w.rate, 44100);
        // Compression is the point of the format: at least five times smaller than its PCM.
        EXPECT_LT(fs::file_size(file) * 5, w.samples.size() * 2);
        ASSERT_GE(w.channels, 1);
        ASSERT_LE(w.channels, 2);
        const double seconds = static_cast<double>(w.Frames()) / w.rate;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        EXPECT_NEAR(PeakDb(w), -6.0, 0.5);
        // Going from the last frame back to the first must be as small a step as any other.
        for (int ch = 0; ch < w.channels; ++ch) {
            const int seam = std::abs(w.At(w.Frames() - 1, ch) - w.At(0, ch));
            EXPECT_LT(seam, 655) << "channel " << ch;  // 2% of full scale
        }
    }
}

TEST_F(AssetGenTest, PicturesDecodeAsRgba) {
    for (const std::string& name : kPictures) {
        SCOPED_TRACE(name);
        int w = 0, h = 0, comp = 0;
        unsigned char* px = stbi_load(Picture(name).string().c_str(), &w, &h, &comp, 4);
        ASSERT_NE(px, nullptr) << "missing or not a PNG";
        // Only a picture that is opaque all over may leave its alpha out of the file.
        bool opaque = true;
        for (int i = 0; i < w * h; ++i) opaque = opaque && px[4 * i + 3] == 255;
        ASSERT_TRUE(stbi_info(Picture(name).string().c_str(), &w, &h, &comp));
        EXPECT_EQ(comp, opaque ? 3 : 4);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        // Something is drawn: a picture that is all one colour and alpha is a broken drawing
        // (except the plain white one).
        bool varied = false;
        for (int i = 1; i < w * h && !varied; ++i) varied = !std::equal(px, px + 4, px + 4 * i);
        EXPECT_EQ(varied, name != "white");
        stbi_image_free(px);
    }
}

// A theme folder promises its size: a picture of another size there is scaled or refused by the
// desktop. The tile is opaque in the middle and leaves the corners clear round its rounding.
TEST_F(AssetGenTest, TheDesktopIconFillsEveryThemeSizeWithAnOpaqueRoundedTile) {
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const std::string edge = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = Built() / "icons" / "hicolor" / edge / "apps" / "tincan.png";
        int w = 0, h = 0, comp = 0;
        unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &comp, 4);
        ASSERT_NE(px, nullptr) << file;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        auto alpha = [&](int x, int y) { return px[(y * w + x) * 4 + 3]; };
        // At 16 pixels the rounding is two pixels wide: the corner pixel is mostly desktop.
        EXPECT_LT(alpha(0, 0), 128);
        EXPECT_LT(alpha(w - 1, h - 1), 128);
        EXPECT_EQ(alpha(w / 2, h / 2), 255);
        EXPECT_EQ(alpha(w / 2, 1 + h / 16), 255);  // the tile reaches near the edges
        stbi_image_free(px);
    }
}

TEST_F(AssetGenTest, WhiteIsFourByFourOpaqueWhite) {
    int w = 0, h = 0, comp = 0;
    unsigned char* px = stbi_load(Picture("white").string().c_str(), &w, &h, &comp, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    EXPECT_TRUE(std::all_of(px, px + 64, [](unsigned char c) { return c == 255; }));
    stbi_image_free(px);
}

// Textures that wrap round a can, a ball or a scrolling backdrop must match across the seam.
TEST_F(AssetGenTest, WrappingTexturesMatchAcrossTheirEdges) {
    struct Case {
        const char* name;
        bool vertical;  // also wraps top to bottom
    };
    const Case cases[] = {
        {"can_label_1", false}, {"can_label_2", false},         {"can_label_3", false},
        {"can_label_4", false}, {"can_label_explosive", false}, {"can_label_extra", false},
        {"ball", false},        {"background_sky", false},      {"background_wall", false},
        {"floor_wood", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0, comp = 0;
        unsigned char* px = stbi_load(Picture(c.name).string().c_str(), &w, &h, &comp, 4);
        ASSERT_NE(px, nullptr);
        auto at = [&](int x, int y, int ch) { return static_cast<int>(px[(y * w + x) * 4 + ch]); };
        // Mean colour step across the seam, against the mean step between two inner neighbours.
        auto columnStep = [&](int xa, int xb) {
            double sum = 0;
            for (int y = 0; y < h; ++y)
                for (int ch = 0; ch < 3; ++ch) sum += std::abs(at(xa, y, ch) - at(xb, y, ch));
            return sum / (h * 3);
        };
        EXPECT_LT(columnStep(w - 1, 0), columnStep(w / 2, w / 2 + 1) + 6.0);
        if (c.vertical) {
            double sum = 0;
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch) sum += std::abs(at(x, h - 1, ch) - at(x, 0, ch));
            EXPECT_LT(sum / (w * 3), 12.0);
        }
        stbi_image_free(px);
    }
}

TEST(AssetGenUsage, RefusesMissingOrUnusableOutputDir) {
    const fs::path blocker =
        fs::temp_directory_path() / ("tincan_assetgen_file_" + std::to_string(::getpid()));
    std::ofstream(blocker) << "not a directory";
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {{"", 2}, {"a b", 2}, {Quote((blocker / "out").string()), 1}};
    for (const Case& c : cases) EXPECT_EQ(RunGenerator(c.args), c.status) << "args: " << c.args;
    fs::remove(blocker);
}

}  // namespace
