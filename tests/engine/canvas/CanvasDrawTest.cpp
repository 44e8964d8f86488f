// The canvas drawn by the real renderer over a camera's picture, read back as pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/canvas/CanvasTypes.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasText.h"
#include "platform/RectTransform.h"
#include "platform/World.h"
#include "support/OffscreenRig.h"

namespace {
struct Rgb {
    int r, g, b;
};
// x from the left, y from the bottom (as canvas rects count).
Rgb At(const Image& image, int x, int y) {
    // Image rows count from the top, so y is flipped: in a 200-pixel-high frame, y = 20 reads row
    // 179. The pixel holds red in its highest byte, then green and blue; the lowest byte is
    // dropped.
    std::uint32_t p = image.At(x, image.height - 1 - y);
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
               static_cast<int>((p >> 8) & 255)};
}
// The tolerance applies to each channel by itself and is inclusive, so a pixel may be off by 8 in
// all three and still match.
bool Near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};
}  // namespace

class CanvasDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderTypes();
        RegisterRenderExtrasTypes();
        RegisterCanvasTypes();
        // A skip here leaves `canvas` null, which is harmless because the test body does not run
        // then. TearDown still does, so Close is also called after an Open that returned false.
        if (!rig.Open(200, 200, "tincan_canvas")) GTEST_SKIP() << "no GL context can be made here";
        rig.Start();
        auto* camera = World::CreateObject("Main Camera").AddComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        // Opaque red is the background of each test: a pixel that reads kRed was left uncovered by
        // the canvas.
        camera->backgroundColor = Color(1, 0, 0, 1);
        canvas = &World::CreateObject("UI");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { rig.Close(); }
    // Inside the class this method hides the type of the same name, which is why the tests write
    // ::Image for a picture. When both anchors are equal, `size` is the full size of the element
    // and `at` places its centre relative to that anchor.
    CanvasImage& Image(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 at,
                       Vector2 size, Color color) {
        GameObject& o = World::CreateObject(name, &canvas->transform());
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* image = o.AddComponent<CanvasImage>();
        image->tint = color;
        return *image;
    }
    ::Image Frame() {
        // A whole engine frame runs before the read, so changes made to the scene up to this call
        // are in the picture.
        rig.engine->RunFrame();
        return rig.renderer->ReadFrame();
    }
    OffscreenRig rig;
    GameObject* canvas = nullptr;
};

TEST_F(CanvasDrawTest, ImagesLieOverTheCamerasPictureWithRoundedCornersAndFills) {
    Image("Panel", Vector2(0.5f), Vector2(0.5f), Vector2(0, 20), Vector2(100, 100),
          Color(0, 0, 1, 1))
        .cornerRadius = 30;  // 50..150 across, 70..170 up
    CanvasImage& bar =
        Image("Bar", Vector2(0), Vector2(0), Vector2(100, 20), Vector2(100, 20), Color(0, 1, 0, 1));
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.5f;  // 50..100 of 50..150, 10..30 up
    Image("Hidden", Vector2(0), Vector2(0), Vector2(20, 100), Vector2(20, 20), Color(0, 0, 1, 1))
        .gameObject()
        .SetActive(false);
    ::Image frame = Frame();
    ASSERT_EQ(frame.width, 200);
    EXPECT_TRUE(Near(At(frame, 100, 120), kBlue));
    EXPECT_TRUE(Near(At(frame, 100, 168), kBlue));  // the middle of the top edge
    // The corner's arc is centred on (80, 140). This pixel lies 28 to the left and 28 above, about
    // 39.6 away and so outside the radius of 30, though still inside the square rect.
    EXPECT_TRUE(Near(At(frame, 52, 168), kRed));    // cut off by the rounded corner
    EXPECT_TRUE(Near(At(frame, 70, 20), kGreen));
    EXPECT_TRUE(Near(At(frame, 130, 20), kRed));  // the unfilled half
    EXPECT_TRUE(Near(At(frame, 20, 100), kRed));  // hidden elements are not drawn
}

TEST_F(CanvasDrawTest, TextIsDrawnInsideItsRect) {
    GameObject& label = World::CreateObject("Label", &canvas->transform());
    auto* rt = label.AddComponent<RectTransform>();
    rt->sizeDelta = Vector2(160, 80);  // 20..180 across, 60..140 up
    auto* text = label.AddComponent<CanvasText>();
    text->text = "WWW";
    text->fontSize = 60;
    text->tint = Color(1, 1, 1, 1);
    ::Image frame = Frame();
    int white = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            // A tolerance of 40 accepts channels from 215 up, so nearly white edge pixels count
            // while fainter blends with the red background are passed over.
            if (!Near(At(frame, x, y), Rgb{255, 255, 255}, 40)) continue;
            bool inside = x >= 20 && x < 180 && y >= 60 && y < 140;
            (inside ? white : outside) += 1;
        }
    EXPECT_GT(white, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(CanvasDrawTest, NineSliceBordersKeepTheirSizeAndTheRightWayUp) {
    // 16 x 16: a yellow band on top, a green one below, blue between, each band 4 rows.
    ::Image picture{16, 16, std::vector<unsigned char>(16 * 16 * 4, 255)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Four bytes per pixel, rows from the top: pixel (1, 2) starts at byte (2 * 16 + 1) *
            // 4 = 132. Alpha keeps the 255 the vector was filled with.
            unsigned char* p = &picture.rgba[static_cast<std::size_t>((y * 16 + x) * 4)];
            bool top = y < 4, bottom = y >= 12;
            p[0] = top ? 255 : 0;
            p[1] = top || bottom ? 255 : 0;
            p[2] = top || bottom ? 0 : 255;
        }
    // The file has to be in the rig's textures folder before Frame draws the sprites that name it,
    // without its extension, as "bands". Nothing below means anything if the write fails, hence
    // the ASSERT.
    ASSERT_TRUE(WritePng(picture, (rig.dir / "textures" / "bands.png").string()));
    CanvasImage& sliced = Image("Sliced", Vector2(0), Vector2(0), Vector2(50, 100),
                                Vector2(60, 160), Color(1, 1, 1, 1));
    sliced.sprite = TextureAsset{"bands"};
    sliced.type = ImageType::Sliced;
    // 0.25 is the 4 of 16 rows each outer band takes up in the picture, and the border draws that
    // band 12 units high whatever the element's height. The middle then covers 32..168. The zeros
    // leave the left and right sides without a border.
    sliced.sliceUv = Vector4(0, 0.25f, 0, 0.25f);
    sliced.sliceBorder = Vector4(0, 12, 0, 12);  // 20..80 across, 20..180 up
    CanvasImage& plain = Image("Plain", Vector2(0), Vector2(0), Vector2(150, 100), Vector2(60, 160),
                               Color(1, 1, 1, 1));
    plain.sprite = TextureAsset{"bands"};  // 120..180 across: the bands stretch with it
    ::Image frame = Frame();
    constexpr Rgb kYellow{255, 255, 0};
    EXPECT_TRUE(Near(At(frame, 50, 175), kYellow, 40));
    // This is the row that tells slicing from stretching: unsliced, the yellow quarter would reach
    // from 140 to 180 and take in 160.
    EXPECT_TRUE(Near(At(frame, 50, 160), kBlue, 40));  // a stretched middle, not a tall border
    EXPECT_TRUE(Near(At(frame, 50, 100), kBlue, 40));
    EXPECT_TRUE(Near(At(frame, 50, 25), kGreen, 40));
    EXPECT_TRUE(Near(At(frame, 150, 165), kYellow, 40));  // a quarter of 160 is yellow
    EXPECT_TRUE(Near(At(frame, 150, 100), kBlue, 40));
    EXPECT_TRUE(Near(At(frame, 150, 30), kGreen, 40));
    // The top edge is yellow to the last row: nothing of the green bottom wraps round.
    EXPECT_TRUE(Near(At(frame, 150, 179), kYellow, 12));
    EXPECT_TRUE(Near(At(frame, 150, 20), kGreen, 12));
}
