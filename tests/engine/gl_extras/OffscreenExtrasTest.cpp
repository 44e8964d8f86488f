// Text, sprites and particles rendered for real through SDL's offscreen driver (Mesa).
#include <gtest/gtest.h>

#include "support/OffscreenRig.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/Camera.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/World.h"

namespace {
namespace fs = std::filesystem;

// Channels are held as int so that sums and differences, such as top.b + 80, cannot wrap round as
// bytes would.
struct Rgb {
    int r = 0, g = 0, b = 0;
    int sum() const { return r + g + b; }
};
Rgb RgbAt(const Image& image, int x, int y) {
    // Red is in the highest byte, then green, then blue; the lowest byte is dropped.
    std::uint32_t p = image.At(x, y);
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
               static_cast<int>((p >> 8) & 255)};
}

// Pixel rectangle, columns x0..x1 and rows y0..y1 counted from the top, inclusive.
struct PixelBox {
    int x0, y0, x1, y1;
    bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

class OffscreenExtras : public ::testing::Test {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;

    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderExtrasTypes();
        // Without a context the tests are skipped, not failed. TearDown still runs after a skip,
        // so Close is also called on a rig that did not open.
        if (!rig.Open(kWidth, kHeight, "tincan_extras"))
            GTEST_SKIP() << "no GL context can be made here";
        rig.Start();
        // Shortcuts into the rig, which keeps ownership; the pointers are not to be used after
        // rig.Close().
        dir = rig.dir;
        engine = rig.engine.get();
        renderer = rig.renderer.get();
        // Orthographic, 4 units high: 32 pixels per unit, black behind.
        GameObject& o = World::CreateObject("Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(Vector3(0, 0, -10));
        camera = o.AddComponent<Camera>();
        camera->orthographic = true;
        // This is half the height of the view: 2 gives 4 units over 128 rows, so 32 pixels per
        // unit. The 256 columns then span 8 units, from -4 to 4.
        camera->orthographicSize = 2;
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override { rig.Close(); }

    TextMesh& Text(std::string content, int fontSize) {
        GameObject& o = World::CreateObject("Text");
        auto* t = o.AddComponent<TextMesh>();
        t->text = std::move(content);
        t->fontSize = fontSize;
        t->anchor = TextAnchor::MiddleCenter;
        return *t;
    }
    // Runs one engine frame and then reads the picture back, so changes made to a component before
    // the call are in the image.
    Image Frame(const std::string& keepAs = {}) {
        engine->RunFrame();
        Image image = renderer->ReadFrame();
        // Kept outside the test's own folder, to look at after a run.
        if (!keepAs.empty()) WritePng(image, (fs::temp_directory_path() / keepAs).string());
        return image;
    }
    // The screen rectangle a world box covers, rows counted from the top.
    PixelBox OnScreen(const Bounds& b) const {
        // Screen y grows upwards while image rows grow downwards, so the top row comes from hi.y.
        // Rounding goes outwards to keep partly covered edge pixels inside. A box from -1 to 1 on
        // both axes covers x 96 to 160 and y 32 to 96, which gives columns 96 to 160 and rows 127
        // - 96 = 31 to 127 - 32 = 95.
        Vector3 lo = camera->WorldToScreenPoint(b.min());
        Vector3 hi = camera->WorldToScreenPoint(b.max());
        return PixelBox{
            static_cast<int>(std::floor(lo.x)), kHeight - 1 - static_cast<int>(std::ceil(hi.y)),
            static_cast<int>(std::ceil(hi.x)), kHeight - 1 - static_cast<int>(std::floor(lo.y))};
    }

    OffscreenRig rig;
    fs::path dir;
    Engine* engine = nullptr;
    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
};
}  // namespace

// The cases vary what can upset a text box: a line break, a non-ASCII character, a rotation and
// three different anchors.
TEST_F(OffscreenExtras, TextPutsGlyphPixelsInsideItsBoxAndNoneOutside) {
    struct Case {
        const char* text;
        Vector3 position;
        Vector3 euler;
        TextAnchor anchor;
    } cases[] = {
        {"Tin Can Alley", Vector3(0), Vector3(0), TextAnchor::MiddleCenter},
        {"Level 12\nwon!", Vector3(-3.5f, 1.8f, 0), Vector3(0), TextAnchor::UpperLeft},
        {"Q\xC3\xA9j", Vector3(2.5f, -0.5f, 0), Vector3(0, 0, 20), TextAnchor::LowerRight}};
    // One TextMesh serves all cases, so the test also covers a mesh that must be rebuilt when
    // text, anchor or transform change between frames.
    TextMesh& text = Text("", 10);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        text.anchor = c.anchor;
        text.transform().SetPosition(c.position);
        text.transform().SetEulerAngles(c.euler);
        Image frame = Frame(fmt::format("tincan_extras_text_{}.png", index++));
        ASSERT_EQ(frame.width, kWidth);
        // Asked for after the frame is drawn, so the box belongs to the text that is in the image.
        PixelBox box = OnScreen(text.bounds());
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Sums run to 765; anything below 60 is taken as background, so a faint smoothed
                // edge does not count as ink.
                if (RgbAt(frame, x, y).sum() < 60) continue;
                if (box.Contains(x, y))
                    ++inside;
                else
                    ++outside;
            }
        // Both ends of the box are inclusive, hence the + 1 on each side.
        const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
        // A low bound of about 8 percent: it catches missing glyphs or a far too large box without
        // depending on the exact letter shapes.
        EXPECT_GT(inside, area / 12) << "glyphs fill a fair part of their box";
        EXPECT_EQ(outside, 0) << "box " << box.x0 << "," << box.y0 << " - " << box.x1 << ","
                              << box.y1;
    }
}

TEST_F(OffscreenExtras, MagnifiedTextKeepsSharpEdges) {
    // An 'l' with 256-pixel lines magnifies the 36-pixel atlas seven times; a plain bitmap
    // font would smear each edge over about seven pixels.
    Text("l", 80);
    Image frame = Frame("tincan_extras_sharp.png");
    int ink = 0, soft = 0;
    // One row through the middle is enough, as the stem of the letter crosses it with one left and
    // one right edge.
    for (int x = 0; x < kWidth; ++x) {
        int v = RgbAt(frame, x, kHeight / 2).sum() / 3;
        // On the 0 to 255 mean, above 230 is solid ink, 26 to 230 is a soft edge, and the rest is
        // background. Two edges smeared over seven pixels each would give about 14 soft pixels,
        // far over the limit of 4.
        if (v > 230)
            ++ink;
        else if (v > 25)
            ++soft;
    }
    EXPECT_GT(ink, 8) << "the stem crosses the middle row";
    EXPECT_LE(soft, 4) << "at most two half-covered pixels per edge";
}

TEST_F(OffscreenExtras, GradientAndColourTagsShadeTheGlyphs) {
    // Two equal letters side by side, where only the second has a colour tag, so one image shows
    // the gradient and its override.
    TextMesh& text = Text("I<color=#00FF00>I</color>", 30);
    text.useGradient = true;
    text.gradientTop = Color(1, 0, 0, 1);
    text.gradientBottom = Color(0, 0, 1, 1);
    Image frame = Frame("tincan_extras_gradient.png");
    PixelBox box = OnScreen(text.bounds());
    // The text is centred and its two letters are equally wide, so the middle of the box falls in
    // the gap between them.
    const int midX = (box.x0 + box.x1) / 2;
    Rgb top, bottom, tagged;
    // Rows must be the outer loop: the first ink met in the left half is then the top of the
    // letter and the last is its bottom.
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            Rgb p = RgbAt(frame, x, y);
            // Skips dimmed edge pixels. Full green sums to 255, and so does any mix along the red
            // to blue gradient, so solid ink passes.
            if (p.sum() < 200) continue;
            if (x < midX) {
                // A sum of 0 means not set yet; that cannot be mistaken for a found pixel, because
                // those have a sum of at least 200.
                if (top.sum() == 0) top = p;  // first ink row from the top
                bottom = p;                   // last one
            } else {
                tagged = p;
            }
        }
    EXPECT_GT(top.r, top.b + 80) << "red at the top";
    EXPECT_GT(bottom.b, bottom.r + 40) << "blue towards the bottom";
    EXPECT_GT(tagged.g, 200);
    EXPECT_LT(tagged.r + tagged.b, 40) << "the tagged glyph ignores the gradient";
}

TEST_F(OffscreenExtras, SpriteShowsItsRegionFlippedAndTinted) {
    // Left half red, right half green; wide enough that filtering only mixes at the seam.
    Image picture{16, 1, {}};
    // Four bytes per pixel, red for x = 0 to 7 and green for 8 to 15.
    for (int x = 0; x < 16; ++x)
        picture.rgba.insert(picture.rgba.end(),
                            {static_cast<unsigned char>(x < 8 ? 255 : 0),
                             static_cast<unsigned char>(x < 8 ? 0 : 255), 0, 255});
    // The picture must be in the textures folder before the sprite's first frame. The sprite then
    // names it without folder or extension.
    ASSERT_TRUE(WritePng(picture, (dir / "textures" / "halves.png").string()));
    GameObject& o = World::CreateObject("Sprite");
    auto* sprite = o.AddComponent<SpriteRenderer>();
    sprite->texture = TextureAsset{"halves"};
    // 2 units are 64 pixels, so the sprite covers columns 96 to 160. The samples 16 pixels either
    // side of the middle fall in the centre of each half, and the one at + 40 is 8 pixels beyond
    // the edge.
    sprite->size = Vector2(2, 2);
    Image whole = Frame("tincan_extras_sprite.png");
    EXPECT_GT(RgbAt(whole, kWidth / 2 - 16, kHeight / 2).r, 200) << "left is red";
    EXPECT_GT(RgbAt(whole, kWidth / 2 + 16, kHeight / 2).g, 200) << "right is green";
    EXPECT_EQ(RgbAt(whole, kWidth / 2 + 40, kHeight / 2).sum(), 0) << "nothing beyond 1 unit";

    sprite->flipX = true;
    Image flipped = Frame();
    EXPECT_GT(RgbAt(flipped, kWidth / 2 - 16, kHeight / 2).g, 200);

    // The chosen region is stretched over the whole sprite, so the point at + 16, green in the
    // first frame, must now be red.
    sprite->SetFrame(Vector4(0, 0, 0.5f, 1));  // the red half only
    sprite->flipX = false;
    sprite->SetColor(Color(1, 1, 1, 0.5f));
    Image region = Frame();
    Rgb p = RgbAt(region, kWidth / 2 + 16, kHeight / 2);
    // Half of 255 over black is about 128; the tolerance leaves room for rounding in blending and
    // filtering.
    EXPECT_NEAR(p.r, 128, 12) << "half-transparent red over black";
    EXPECT_LT(p.g, 10);
}

// The effect is set up to stand still, so that its box and its pixels can be compared after a
// single frame.
TEST_F(OffscreenExtras, ParticlesDrawAroundTheEmitter) {
    GameObject& o = World::CreateObject("Spark");
    o.transform().SetPosition(Vector3(2, 0, 0));
    auto* spark = o.AddComponent<ParticleEffect>();
    spark->burstCount = 40;
    // With no steady rate, the burst of 40 is all there is to draw.
    spark->rate = 0;
    // No speed keeps the particles where they appear, within the radius of the emitter.
    spark->speedMin = spark->speedMax = 0;
    spark->radius = 0.5f;
    spark->startSize = spark->endSize = 0.3f;
    spark->startColor = spark->endColor = Color(1, 0.8f, 0.2f, 1);
    spark->additive = true;
    Image frame = Frame("tincan_extras_particles.png");
    // Read after the frame, when the burst has been emitted and the bounds have particles to
    // enclose.
    PixelBox box = OnScreen(spark->bounds());
    int lit = 0, stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (RgbAt(frame, x, y).sum() < 30) continue;
            if (box.Contains(x, y))
                ++lit;
            else
                ++stray;
        }
    // A particle is 0.3 * 32, about 10 pixels across, so 100 lit pixels is a modest demand on 40
    // of them, even when they overlap.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(stray, 0);
    // Column 64 is x = -2, the mirror image of the emitter at x = 2. Light here would mean that
    // its position was ignored or flipped.
    EXPECT_EQ(RgbAt(frame, kWidth / 4, kHeight / 2).sum(), 0) << "the left side stays dark";
}
