#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/InterstitialWaitCanvas.h"

class AdListenersTest : public AdsFixture {};

TEST_F(AdListenersTest, AListenerDeliversOneClosedMessageOnItsNextFrame) {
    AdMessageRecorder& recorder = AddListener();
    auto* listener = World::FindObjectOfType<InterstitialAdListener>();
    listener->OnInterstitialClosed();
    listener->OnInterstitialClosed();
    EXPECT_EQ(recorder.closedSignals, 0);
    Frames(1);
    EXPECT_EQ(recorder.closedSignals, 1);
    Frames(1);
    EXPECT_EQ(recorder.closedSignals, 1);

    // Without a handler the notice is consumed and nothing is sent.
    listener->handler = nullptr;
    listener->OnInterstitialClosed();
    Frames(1);
    EXPECT_FALSE(listener->isSignalReceived);
    EXPECT_EQ(recorder.closedSignals, 1);
}

TEST_F(AdListenersTest, TheWaitOverlayShowsTheScreensTextsAndASecondOneLeaves) {
    AddAdObjects();
    WaitOverlay w = AddWaitOverlay();  // only rich-text labels: the plain ones are skipped
    GameObject& root = *w.root;
    GameObject& panel = *w.panel;
    TestLabel* titleLabel = w.title;
    TestLabel* waitLabel = w.wait;
    InterstitialWaitCanvas* overlay = w.overlay;

    AdMobController::SetWaitMessage("LEVEL 3 DONE", "Please wait");
    EXPECT_EQ(titleLabel->text, "LEVEL 3 DONE");
    EXPECT_EQ(waitLabel->text, "Please wait");
    ASSERT_TRUE(AdMobController::ShowWaitOverlay());
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    // Every request hides it again, so a stuck overlay cannot outlive the next ad call.
    AdMobController::CreateFullscreen();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(root.activeSelf());

    GameObject& copy = World::CreateObject("WaitCanvas (later scene)");
    copy.AddComponent<InterstitialWaitCanvas>();
    Frames(1);
    EXPECT_EQ(World::Find("WaitCanvas (later scene)"), nullptr);
    EXPECT_EQ(InterstitialWaitCanvas::_instance, overlay);
}

TEST_F(AdListenersTest, ALaterSettingsObjectLeavesAndKeepsTheFirstSwitches) {
    GameObject& first = World::CreateObject("GenericGameSettings");
    auto* settings = first.AddComponent<GenericGameSettings>();
    EXPECT_TRUE(AdMobController::ENABLE_REWARDED_VIDEO_ADS);
    EXPECT_FALSE(AdMobController::ENABLE_APP_OPEN_ADS);
    EXPECT_FALSE(AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS);
    // The next scene brings its own copy, one that would allow app-open and rewarded
    // interstitial ads: it leaves, and the first one's switches stay.
    ASSERT_TRUE(engine->LoadSceneFromJson(
        R"json({"objects": [{"name": "GenericGameSettings (later)", "components": [
             {"type": "GenericGameSettings",
              "fields": {"allowAppOpenAds": true, "allowRewardedInterstitialAds": true}}]}]})json",
        "later"));
    Frames(1);
    EXPECT_EQ(GenericGameSettings::instance, settings);
    EXPECT_EQ(World::Find("GenericGameSettings (later)"), nullptr);
    EXPECT_FALSE(AdMobController::ENABLE_APP_OPEN_ADS);
    EXPECT_FALSE(AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS);
}
