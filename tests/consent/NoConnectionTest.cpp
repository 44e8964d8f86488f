// The no-connection notice: shown on the title when the device is offline, one at a time, and
// gone when the player closes it or the connection comes back.
#include <gtest/gtest.h>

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
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);

    Connectivity::SimulateOffline(true);
    Open("TitleScene");
    Frames(5);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    NoInternetErrorCanvasController::CreateInstance();
    Frames(1);
    EXPECT_EQ(World::FindObjectsOfType<NoInternetErrorCanvasController>().size(), 1u);
    Click("OkButton");
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    EXPECT_TRUE(World::FindObjectsOfType<NoInternetErrorCanvasController>().empty());

    NoInternetErrorCanvasController::CreateInstance();
    Frames(2);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    Connectivity::SimulateOffline(false);
    Frames(2);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    const auto hiddenBefore = trace.OfType("dialog hidden").size();
    NoInternetErrorCanvasController::StaticInitiateSelfDestruct();  // none live: nothing happens
    Frames(1);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    EXPECT_TRUE(World::FindObjectsOfType<NoInternetErrorCanvasController>().empty());
    EXPECT_EQ(trace.OfType("dialog hidden").size(), hiddenBefore);
    EXPECT_EQ(trace.OfType("dialog shown").size(), trace.OfType("dialog hidden").size());
}

TEST_F(NoConnectionTest, TheTitleTellsOfEachLossOfTheConnectionWhileItIsUp) {
    Start();
    Open("TitleScene");
    Frames(5);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);

    connection.up = false;
    Frames(1);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    connection.up = true;
    Frames(2);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);

    // Closed while still offline, it stays closed; the next loss tells the player again.
    connection.up = false;
    Frames(2);
    Click("OkButton");
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    Frames(30);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    connection.up = true;
    Frames(2);
    connection.up = false;
    Frames(2);
    EXPECT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    EXPECT_EQ(World::FindObjectsOfType<NoInternetErrorCanvasController>().size(), 1u);
}
}  // namespace

// Offline nothing goes out: no ad request, no web fetch, no banner; the notice is up. Once the
// connection is back the notice goes by itself and the banner the title asked for comes.
TEST_F(NoConnectionTest, OfflineNothingGoesOutAndTheBannerComesOnceTheConnectionIsBack) {
    Start();
    connection.up = false;
    Open("TitleScene");
    Frames(120);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    EXPECT_TRUE(trace.OfType("ad request").empty());
    EXPECT_TRUE(trace.OfType("http request").empty());
    EXPECT_FALSE(runtime->ads()->display().bannerVisible);

    connection.up = true;
    Frames(2);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    Frames(60);  // the network's 0.4 s
    EXPECT_EQ(trace.OfType("ad request").size(), 1u);
    EXPECT_TRUE(runtime->ads()->display().bannerVisible);
}

// Told once of each loss: a notice closed offline does not come back on the next visit of the
// title (title, a level, Home), only after the connection has come back and gone again.
TEST_F(NoConnectionTest, ThePlayerIsToldOnceOfEachLossWhateverScreensComeBetween) {
    Start();
    connection.up = false;
    Open("TitleScene");
    Frames(5);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    Click("OkButton");
    ASSERT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    Open("level-1");
    Frames(5);
    Open("TitleScene");
    Frames(5);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr) << "the same loss";
    EXPECT_EQ(trace.OfType("dialog shown").size(), 1u);

    connection.up = true;
    Frames(2);
    connection.up = false;
    Frames(2);
    EXPECT_NE(NoInternetErrorCanvasController::instance(), nullptr) << "a new loss";
    EXPECT_EQ(trace.OfType("dialog shown").size(), 2u);
}
