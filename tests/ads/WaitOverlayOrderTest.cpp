// The screen side and the ad layer together: the wait overlay comes first with the screen's
// texts, the interstitial follows it, and the overlay goes a second of game time after the ad
// came up: the game stands still under the ad, so that second runs once it has closed.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "screens/ScreenController.h"
#include "screens/ScreenTypes.h"

class WaitOverlayOrderTest : public AdsFixture {
protected:
    void SetUp() override {
        RegisterScreenTypes();
        AdsFixture::SetUp();
        AddAdObjects();
        w = AddWaitOverlay();
        screen = World::CreateObject("ScreenController").AddComponent<ScreenController>();
        Frames(1);
        // Without this the screen would still be within its start-up period, which could hold the
        // ad back.
        AdvanceRealTime(151);  // past the start-up rule
    }
    // Runs whole frames until the game clock has moved on by at least this much, so it may
    // overshoot by part of a frame.
    void FramesFor(double gameSeconds) {
        double end = Time::time() + gameSeconds;
        while (Time::time() < end) Frames(1);
    }
    WaitOverlay w{};
    ScreenController* screen = nullptr;
};

TEST_F(WaitOverlayOrderTest, TheOverlayShowsItsTextsThenTheAdThenItGoes) {
    LoadInterstitial();
    std::vector<std::string> order;
    screen->SetInterstitialWaitMesssage("LEVEL 4 CLEARED", "Please wait");
    screen->ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(1.5f);
    EXPECT_TRUE(w.panel->activeSelf());
    EXPECT_EQ(w.title->text, "LEVEL 4 CLEARED");
    EXPECT_EQ(w.wait->text, "Please wait");
    EXPECT_FALSE(network->display().fullscreen.has_value()) << "the overlay comes first";
    FramesFor(1.4);
    EXPECT_FALSE(network->display().fullscreen.has_value());
    Frames(12);  // 0.2 s
    EXPECT_TRUE(network->display().fullscreen.has_value()) << "then the ad";
    const double gameTimeAtAd = Time::time();
    Frames(240);  // 4 s under the ad
    EXPECT_TRUE(network->display().fullscreen.has_value());
    EXPECT_DOUBLE_EQ(Time::time(), gameTimeAtAd) << "game time stands still under the ad";
    EXPECT_TRUE(w.panel->activeSelf()) << "the overlay stays under the ad";
    for (int i = 0; i < 120 && network->display().fullscreen; ++i) Frames(1);
    ASSERT_FALSE(network->display().fullscreen.has_value()) << "closed after its 5 s";
    EXPECT_TRUE(w.panel->activeSelf());
    FramesFor(1.1);
    EXPECT_FALSE(w.panel->activeSelf()) << "a second after the ad came up, in game time";
}

TEST_F(WaitOverlayOrderTest, WithNoAdTheOverlayGoesAndTheWaitingScreenCarriesOn) {
    AdMessageRecorder& waiting = AddListener();
    screen->ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(1.0f);
    EXPECT_TRUE(w.panel->activeSelf());
    FramesFor(1.1);
    EXPECT_FALSE(w.panel->activeSelf());
    EXPECT_FALSE(network->display().fullscreen.has_value());
    EXPECT_EQ(waiting.closedSignals, 1) << "as if an ad had closed";
}

TEST_F(WaitOverlayOrderTest, AFadeAsksForTheInterstitialByName) {
    LoadInterstitial();
    World::SendMessage(screen->gameObject(), "ShowInterstitial");
    EXPECT_TRUE(network->display().fullscreen.has_value());
    EXPECT_TRUE(AdMobController::IsInterstitialOpen());
}
