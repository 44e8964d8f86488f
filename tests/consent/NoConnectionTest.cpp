// The no-connection notice: shown on the title when the device is offline, one at a time, and
// gone when the player closes it or the connection comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ads/AdMobController.h"
#include "consent/NoInternetErrorCanvasController.h"
#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "platform/Connectivity.h"
#include "screens/MenuFixture.h"

namespace {
class NoConnectionTest : public MenuTest {};

TEST_F(NoConnectionTest, TheNoticeComesWhenOfflineAndGoesWithItsButtonOrTheConnection) {
    Start();
    Open("TitleScene");
    Frames(5);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);

    Connectivity::SimulateOffline(true);
    Open("TitleScene");
    Frames(5);
    ASSERT_NE(NoInternetErrorCanvasController::instance, nullptr);
    NoInternetErrorCanvasController::CreateInstance();
    Frames(1);
    EXPECT_EQ(World::FindObjectsOfType<NoInternetErrorCanvasController>().size(), 1u);
    Click("OkButton");
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);
    EXPECT_TRUE(World::FindObjectsOfType<NoInternetErrorCanvasController>().empty());

    NoInternetErrorCanvasController::CreateInstance();
    Frames(2);
    ASSERT_NE(NoInternetErrorCanvasController::instance, nullptr);
    Connectivity::SimulateOffline(false);
    Frames(2);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);
    NoInternetErrorCanvasController::StaticInitiateSelfDestruct();  // none live: nothing happens
}

TEST_F(NoConnectionTest, TheTitleTellsOfEachLossOfTheConnectionWhileItIsUp) {
    Start();
    Open("TitleScene");
    Frames(5);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);

    connection.up = false;
    Frames(1);
    ASSERT_NE(NoInternetErrorCanvasController::instance, nullptr);
    connection.up = true;
    Frames(2);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);

    // Closed while still offline, it stays closed; the next loss tells the player again.
    connection.up = false;
    Frames(2);
    Click("OkButton");
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);
    Frames(30);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);
    connection.up = true;
    Frames(2);
    connection.up = false;
    Frames(2);
    EXPECT_NE(NoInternetErrorCanvasController::instance, nullptr);
    EXPECT_EQ(World::FindObjectsOfType<NoInternetErrorCanvasController>().size(), 1u);
}
}  // namespace

// The title asks for its banner as it opens; offline, the notice keeps the banner away while it
// is up (the banner draws above every canvas), and the banner comes back once it goes.
TEST_F(NoConnectionTest, TheBannerStaysAwayWhileTheNoticeIsUpAndComesBackAfter) {
    options.ads = "latency=0";
    Start(540, 1170);
    Connectivity::SimulateOffline(true);
    Open("TitleScene");
    // The network answers on its own thread: frames run until the banner has loaded (2 s at most).
    bool bannerOverNotice = false;
    auto framesUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            bannerOverNotice = bannerOverNotice || (NoInternetErrorCanvasController::instance &&
                                                    runtime->ads()->display().bannerVisible);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(framesUntil([] { return AdMobController::IsBannerAdAvailable(); }));
    Frames(10);
    ASSERT_NE(NoInternetErrorCanvasController::instance, nullptr);
    EXPECT_FALSE(bannerOverNotice || runtime->ads()->display().bannerVisible);

    Click("OkButton", 5);
    EXPECT_EQ(NoInternetErrorCanvasController::instance, nullptr);
    EXPECT_TRUE(framesUntil([this] { return runtime->ads()->display().bannerVisible; }));
}
