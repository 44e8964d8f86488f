// The simulated banner is as tall as the SDK makes a banner of its size on that screen, in
// pixels, whatever the canvas scale of an earlier layout: a menu lays its canvases out only when
// something asks, so a size worked out from the last layout came out half as tall there.
#include <gtest/gtest.h>

#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "engine/ads_sim/TestAdCreativeView.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {
struct ScreenCase {
    int width, height;
    float dpi;
    Rect safe;             // origin bottom-left
    float expectedPixels;  // 15 % of the height in points, from 50 to 90 points
};

const RectTransform* BannerStrip() {
    for (Canvas* canvas : Canvas::All())
        for (const RectTransform* rt : canvas->elements())
            if (rt->gameObject().name() == "Banner") return rt;
    return nullptr;
}
}  // namespace

TEST(TestAdBanner, IsTheSdkBannerHeightAtTheTopOfTheSafeAreaOnEveryScreen) {
    RegisterSceneTypes();
    RegisterCanvasTypes();
    RegisterAdSimTypes();
    for (const ScreenCase& c : {
             ScreenCase{540, 960, 160, {0, 0, 540, 960}, 90},
             ScreenCase{1080, 2340, 440, {0, 100, 1080, 2180}, 247.5f},
             ScreenCase{1536, 2048, 264, {0, 0, 1536, 2048}, 148.5f},
             ScreenCase{1280, 720, 160, {0, 0, 1280, 720}, 90},
             ScreenCase{320, 400, 160, {0, 0, 320, 400}, 60},
         }) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.dpi);
        EngineConfig cfg;
        cfg.contentDir = TINCAN_CONTENT_DIR;
        cfg.inMemoryStore = true;
        Engine engine(cfg);
        Screen::Set(c.width, c.height);
        Screen::SetDpi(c.dpi);
        Screen::SetSafeArea(c.safe);
        AdSimOptions o;
        o.stepped = true;
        SimulatedAdNetwork net(o);
        engine.AddSubsystem(&net);
        AdId banner = net.CreateBanner("b", {AdSizeKind::AnchoredAdaptive, BannerPosition::Custom});
        net.LoadBanner(banner, {});
        net.queue().ReleaseAll();
        // Frames with nothing that lays the canvases out, as on a menu between draws.
        for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
        Canvas::ForceUpdateCanvases();
        const RectTransform* strip = BannerStrip();
        ASSERT_NE(strip, nullptr) << "the banner shows";
        EXPECT_NEAR(strip->screenRect().height, c.expectedPixels, 0.5f);
        EXPECT_NEAR(AdSdk::BannerHeightPixels(AdSizeKind::AnchoredAdaptive), c.expectedPixels,
                    0.01f);
        EXPECT_NEAR(strip->screenRect().y + strip->screenRect().height, c.safe.y + c.safe.height,
                    0.5f)
            << "under the notch, at the safe area's top";
        EXPECT_NEAR(strip->screenRect().width, c.safe.width, 0.5f);
        engine.RemoveSubsystem(&net);
    }
}
