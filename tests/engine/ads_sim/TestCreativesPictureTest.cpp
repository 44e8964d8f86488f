// The simulated network's creatives drawn for real: the banner across the top of the safe area,
// the full-screen ad over everything, its close button only after a few seconds.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "engine/ads_sim/TestAdCreativeView.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/ImageFile.h"
#include "engine/scene/SceneTypes.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {
namespace fs = std::filesystem;

// Holds one pixel's colour as 0 to 255 per channel. Alpha is left out, as the checks compare only
// what is seen.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
// Unpacks a pixel stored with red in the top byte, then green, then blue: 0xC828A0FF gives 200,
// 40, 160. Rows are counted down from the top edge.
Rgb At(const Image& image, int x, int yFromTop) {
    std::uint32_t p = image.At(x, yFromTop);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
            static_cast<int>((p >> 8) & 255)};
}
// The match is exact, so a pixel with anything blended over the background no longer counts as
// sky.
bool IsSky(Rgb c) {
    return c.r == 200 && c.g == 40 && c.b == 160;  // the scene's own clear colour
}

class TestCreativesPicture : public ::testing::Test {
protected:
    static constexpr int kW = 540, kH = 960, kTopInset = 60;

    void SetUp() override {
        // The final 0 keeps a video driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterSceneTypes();
        RegisterCanvasTypes();
        RegisterAdSimTypes();
        EngineConfig cfg;
        cfg.contentDir = TINCAN_CONTENT_DIR;
        cfg.generatedDir = TINCAN_GENERATED_DIR;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
        WindowConfig wc;
        wc.width = kW;
        wc.height = kH;
        wc.offscreen = true;
        window = std::make_unique<SdlWindow>(*engine, wc);
        // The skip returns from SetUp here, so TearDown then runs with renderer and net still
        // null.
        if (!window->Open()) GTEST_SKIP() << "no GL context can be made here";
        renderer = std::make_unique<GlRenderer>();
        engine->AddSubsystem(window.get());
        engine->AddSubsystem(renderer.get());
        // The height shrinks from 960 to 900 while the origin stays at 0, which leaves the top 60
        // rows outside the safe area.
        Screen::SetSafeArea({0, 0, kW, kH - kTopInset});  // a notch at the top
        AdSimOptions o;
        // In stepped mode the network's answers wait in its queue until Frame releases them.
        o.stepped = true;
        net = std::make_unique<SimulatedAdNetwork>(o);
        engine->AddSubsystem(net.get());
        GameObject& cam = World::CreateObject("Camera");
        auto* c = cam.AddComponent<Camera>();
        c->clearFlags = CameraClear::SolidColor;
        // Dividing whole byte values by 255 lets the cleared pixels read back as exactly the 200,
        // 40, 160 that IsSky expects.
        c->backgroundColor = Color(200 / 255.0f, 40 / 255.0f, 160 / 255.0f, 1);
    }
    void TearDown() override {
        // The network is taken out while the engine still exists. The window was built on a
        // reference to the engine, so it goes before the engine does.
        if (engine) engine->RemoveSubsystem(net.get());
        renderer.reset();
        window.reset();
        engine.reset();
        net.reset();
    }
    // Releases the waiting answers before running the frame, so what they change is already in the
    // picture read back. The PNG in the temp directory is for looking at by eye.
    Image Frame(const char* keepAs) {
        net->queue().ReleaseAll();
        engine->RunFrame();
        Image image = renderer->ReadFrame();
        WritePng(image, (fs::temp_directory_path() / keepAs).string());
        return image;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SimulatedAdNetwork> net;
};
}  // namespace

TEST_F(TestCreativesPicture, BannerSitsUnderTheNotchAndTheFullScreenAdCoversAll) {
    AdId banner = net->CreateBanner("b", {AdSizeKind::AnchoredAdaptive, BannerPosition::Custom});
    net->LoadBanner(banner, {});
    engine->RunFrame();  // the answer arrives
    Image withBanner = Frame("tincan_ads_banner.png");
    EXPECT_TRUE(IsSky(At(withBanner, kW / 2, kTopInset / 2))) << "the notch stays clear";
    EXPECT_FALSE(IsSky(At(withBanner, kW / 2, kTopInset + 20))) << "the strip starts below it";
    EXPECT_TRUE(IsSky(At(withBanner, kW / 2, kH / 2)));

    AdId ad = 0;
    // The callback writes to a local by reference, so ad stays 0 until the next Frame call
    // delivers the answer.
    net->Load(AdFormat::Interstitial, "i", {}, [&](AdId a, const AdError*) { ad = a; });
    Frame("tincan_ads_loading.png");
    ASSERT_NE(ad, 0u);
    net->Show(ad, {});
    Image up = Frame("tincan_ads_interstitial.png");
    // Row 5 lies inside the 60 rows of the notch, so this also shows that the full-screen ad
    // ignores the safe area.
    for (int y : {5, kH / 2, kH - 5}) EXPECT_FALSE(IsSky(At(up, kW / 2, y))) << y;
    Rgb closeCorner = At(up, kW - 40, 40);
    // Moving the clock by hand passes the delay without waiting; the extra 0.1 puts it clearly
    // beyond the limit.
    Clock::Get().realTime += SimulatedAdNetwork::kCloseButtonDelay + 0.1;
    Image withClose = Frame("tincan_ads_interstitial_close.png");
    Rgb closeNow = At(withClose, kW - 40, 40);
    EXPECT_NE(closeCorner.r + closeCorner.g + closeCorner.b, closeNow.r + closeNow.g + closeNow.b)
        << "the close button appears in the corner";
    net->PressClose();
    Image after = Frame("tincan_ads_after.png");
    EXPECT_TRUE(IsSky(At(after, kW / 2, kH / 2)));
}
