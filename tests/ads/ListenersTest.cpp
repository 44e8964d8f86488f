#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/InterstitialWaitCanvas.h"

namespace {
// A label kind that takes "SetText", as the game's text kinds do.
struct TestLabel : Component {
    std::string text;
    void SetText(const std::string& t) { text = t; }
    static void Describe(TypeBuilder<TestLabel>& t) { t.call("SetText", &TestLabel::SetText); }
};
}  // namespace

TEST_F(AdsFixture, AListenerDeliversOneClosedMessageOnItsNextFrame) {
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

TEST_F(AdsFixture, TheWaitOverlayShowsTheScreensTextsAndASecondOneLeaves) {
    if (!TypeRegistry::Of<TestLabel>()) TypeRegistry::Register<TestLabel, Component>("TestLabel");
    AddAdObjects();
    GameObject& root = World::CreateObject("WaitCanvas");
    GameObject& panel = World::CreateObject("Panel", &root.transform());
    GameObject& title = World::CreateObject("Title", &panel.transform());
    GameObject& wait = World::CreateObject("Wait", &panel.transform());
    auto* titleLabel = title.AddComponent<TestLabel>();
    auto* waitLabel = wait.AddComponent<TestLabel>();
    // Only rich-text labels: the plain ones are missing and skipped.
    auto* overlay = root.AddComponent<InterstitialWaitCanvas>();
    overlay->panel = &panel;
    overlay->messageTextFieldTMP = &title;
    overlay->waitMessageTextFieldTMP = &wait;
    Frames(1);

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

TEST_F(AdsFixture, ALaterSettingsObjectLeavesAndKeepsTheFirstSwitches) {
    GameObject& first = World::CreateObject("GenericGameSettings");
    auto* settings = first.AddComponent<GenericGameSettings>();
    EXPECT_TRUE(AdMobController::ENABLE_REWARDED_VIDEO_ADS);
    EXPECT_FALSE(AdMobController::ENABLE_APP_OPEN_ADS);
    GameObject& later = World::CreateObject("GenericGameSettings (later)");
    later.AddComponent<GenericGameSettings>();  // a copy that would allow app-open ads
    Frames(1);
    EXPECT_EQ(GenericGameSettings::instance, settings);
    EXPECT_EQ(World::Find("GenericGameSettings (later)"), nullptr);
    EXPECT_FALSE(AdMobController::ENABLE_APP_OPEN_ADS);
}
