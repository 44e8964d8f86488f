/*
 * Drives a screen controller, a sliding section and a splash cover through simulated frames, and
 * checks when full-screen ads may show, when the banner leaves and comes back, and how pause and
 * volume behave. The ad tests lean on static state in AdPolicy, AdMobController and AdsCountdown:
 * a shown ad leaves its time and a memo that the banner was on, and later calls read both. Tests
 * of the time rules run a frame first and set the clocks after it, then ask. Sixty frames make one
 * second, so frame counts stand for delays.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "ads/AdMobController.h"
#include "ads/AdsCountdown.h"
#include "ads/GenericGameSettings.h"
#include "ads/InterstitialAdListener.h"
#include "audio/MusicManager.h"
#include "consent/GDPRDialogController.h"
#include "engine/core/Clock.h"
#include "platform/AudioSource.h"
#include "platform/KeyValueStore.h"
#include "platform/ModalStack.h"
#include "screens/AdPolicy.h"
#include "screens/NqSplashScreen.h"
#include "screens/SectionController.h"

class ScreenControllerTest : public ScreenFixture {
protected:
    // The clocks as a test wants them: real seconds since start-up and game seconds.
    static void Clocks(double real, double game) {
        // Sets both clocks at once without running a frame, so a time rule can be asked about
        // second 151 or 1000 without simulating the seconds before it.
        Clock::Get().realTime = real;
        Clock::Get().gameTime = game;
    }
};

// The panel rests at x 10 and slides to x 0 and back, keeping its z of 5. Each slide is still
// under way after 30 frames and over after 70, so the second Show or Hide lands in the middle of
// it. The trace must hold one event for each direction, which tells an ignored repeat from a
// second run.
TEST_F(ScreenControllerTest, SectionSlidesInAndOutAndIgnoresARepeatedShowOrHide) {
    GameObject& panel = World::CreateObject("Panel");
    panel.transform().SetPosition(Vector3(10, 0, 5));
    auto* section = panel.AddComponent<SectionController>();
    Frames(1);
    TraceCapture trace;

    section->Show();
    Frames(30);
    const Vector3 halfway = panel.transform().position();
    EXPECT_LT(halfway.x, 10.0f);
    section->Show();  // already shown: only re-activates, the slide goes on undisturbed
    Frames(40);
    EXPECT_NEAR(panel.transform().position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(panel.transform().position().z, 5.0f);
    EXPECT_TRUE(section->IsVisible());

    section->Hide();
    Frames(30);
    EXPECT_TRUE(panel.activeSelf()) << "still sliding out";
    section->Hide();
    Frames(40);
    EXPECT_FALSE(panel.activeSelf()) << "deactivated at the end of the slide";
    EXPECT_NEAR(panel.transform().position().x, 10.0f, 1e-4f);
    EXPECT_EQ(trace.OfType("screen shown").size(), 1u);
    EXPECT_EQ(trace.OfType("screen hidden").size(), 1u);
}

// No Show comes first here. A Hide that trusted the visible flag alone would be safe, but one that
// dropped calls before the first Show would leave the panel active; the 70 frames cover the whole
// slide, at whose end the panel is switched off.
TEST_F(ScreenControllerTest, FirstHideRunsEvenThoughTheSectionCountsAsVisible) {
    GameObject& panel = World::CreateObject("Panel");
    panel.transform().SetPosition(Vector3(0, 8, 0));
    auto* section = panel.AddComponent<SectionController>();
    Frames(1);
    section->Hide();
    Frames(70);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(section->IsVisible());
}

namespace {
// One row of the gate table: the two clocks, the game second of the last ad, the levels still to
// play, whether an ad is loaded, and the answer expected. In the row with game 390 and lastShown
// 190 the gap is 200 s and the gate stays shut; 401 gives 211 s and opens it.
struct GateCase {
    const char* name;
    double real, game;
    float lastShown;
    bool ignoreLastDisplayTime;
    int countdown;
    bool loaded;
    bool allowed;
};
}  // namespace

TEST_F(ScreenControllerTest, InterstitialGate) {
    Frames(1);
    AdsCountdown::isInitialized = true;  // the count comes from each row, not the store
    const GateCase cases[] = {
        {"first 150 s after start-up", 149, 149, 0, false, 0, true, false},
        {"at 151 s with an ad loaded", 151, 151, 0, false, 0, true, true},
        {"at 151 s with none loaded", 151, 151, 0, false, 0, false, false},
        {"200 s after the last ad", 400, 390, 190, false, 0, true, false},
        {"211 s after the last ad", 411, 401, 190, false, 0, true, true},
        {"time rules skipped", 10, 200, 190, true, 0, true, true},
        {"time rules skipped, levels still to play", 10, 200, 190, true, 1, true, false},
        {"time rules skipped, none loaded", 10, 200, 190, true, 0, false, false},
    };
    // Each row sets every input again, because the values are static and would otherwise carry
    // over from the row before. Skipping the time rules lifts only those: at real second 10, and
    // 10 s after the last ad, the gate opens, yet a countdown of 1 or a missing ad still shuts it.
    for (const GateCase& c : cases) {
        Clocks(c.real, c.game);
        AdPolicy::lastInterstitialDisplayTimeInSeconds = c.lastShown;
        AdsCountdown::coundownValue = c.countdown;
        SetInterstitialLoaded(c.loaded);
        EXPECT_EQ(screen->CanShowInterstitial(c.ignoreLastDisplayTime), c.allowed) << c.name;
    }
}

TEST_F(ScreenControllerTest, InterstitialHidesTheBannerWhichComesBackLater) {
    Frames(1);
    screen->ShowBannerAd(true);
    ASSERT_TRUE(AdMobController::isBannerSetToVisibleByApp);
    Clocks(151, 151);
    SetInterstitialLoaded(true);
    TraceCapture trace;

    ASSERT_TRUE(screen->ShowInterstitial());
    EXPECT_EQ(trace.OfType("ad shown").size(), 1u);
    EXPECT_FLOAT_EQ(AdPolicy::lastInterstitialDisplayTimeInSeconds, 151.0f);
    EXPECT_TRUE(AdPolicy::bannerAdWasOn);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    // A fresh ad is loaded so that the refusal cannot come from having none.
    SetInterstitialLoaded(true);
    EXPECT_FALSE(screen->ShowInterstitial()) << "the spacing rule now applies";

    screen->ShowBannerAd(true);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp) << "not at once after our ad";
    Frames(150);  // 2.5 s under the ad: the game, and its delayed restore, stand still
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    // The wait is bounded at 600 frames, ten seconds, so an ad that never closes fails the next
    // assertion instead of hanging the test.
    for (int i = 0; i < 600 && network->display().fullscreen; ++i) Frames(1);
    ASSERT_FALSE(network->display().fullscreen) << "the simulated player closes the ad";
    // The restore is pinned from both sides: not yet after 120 frames, done after 132, which is
    // 2.2 s.
    Frames(120);  // 2.0 s after the close
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    Frames(12);
    EXPECT_TRUE(AdMobController::isBannerSetToVisibleByApp);
}

namespace {
// Stands in for a screen that waits for the ad to close, and counts the signals it gets. The
// method is registered under its name because the signal is delivered by name.
struct ClosedSignalRecorder : Component {
    int received = 0;
    void OnInterstitialClosedSignalFromListener() { ++received; }
    static void Describe(TypeBuilder<ClosedSignalRecorder>& t) {
        t.call("OnInterstitialClosedSignalFromListener",
               &ClosedSignalRecorder::OnInterstitialClosedSignalFromListener);
    }
};
}  // namespace

TEST_F(ScreenControllerTest, FailedInterstitialAfterTheOverlayLetsTheWaitingScreenGoOn) {
    // Registers the type only if the registry does not know it yet, so a repeated run in the same
    // process does not register it twice.
    if (!TypeRegistry::Of<ClosedSignalRecorder>())
        TypeRegistry::Register<ClosedSignalRecorder, Component>("ClosedSignalRecorder");
    GameObject& waiting = World::CreateObject("Waiting");
    auto* recorder = waiting.AddComponent<ClosedSignalRecorder>();
    auto* listener = World::CreateObject("Listener").AddComponent<InterstitialAdListener>();
    listener->handler = &waiting;
    Frames(1);
    Clocks(10, 10);  // too early for any interstitial
    TraceCapture trace;
    screen->ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(0.5f);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    // The overlay's 0.5 s are 30 frames: 25 fall short of it and 35 are past it. The signal must
    // then come exactly once although no ad was shown, or the waiting screen would be stuck.
    Frames(25);
    EXPECT_EQ(recorder->received, 0) << "the overlay stays for its half second";
    Frames(10);
    EXPECT_EQ(recorder->received, 1);
    EXPECT_TRUE(trace.OfType("ad shown").empty());
}

TEST_F(ScreenControllerTest, ReturnFromTheBackgroundRestartsTheSpacingAndRestoresTheBanner) {
    screen->shouldHandlePause = true;
    Frames(1);
    screen->ShowBannerAd(true);
    Clocks(1000, 1000);
    // At second 1000 this is 900 s ago, so the spacing rule alone would allow an ad. The refusal
    // at 1010 therefore shows that the return itself moved the reference time.
    AdPolicy::lastInterstitialDisplayTimeInSeconds = 100;
    SetInterstitialLoaded(true);

    engine->SendBackground(true);
    EXPECT_TRUE(AdPolicy::bannerAdWasOn);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    engine->SendBackground(false);
    EXPECT_TRUE(AdMobController::IsFullscreenLoaded()) << "a short stay keeps the ads";
    Clocks(1010, 1010);
    EXPECT_FALSE(screen->CanShowInterstitial(false)) << "10 s after the return";
    Frames(140);
    EXPECT_TRUE(AdMobController::isBannerSetToVisibleByApp) << "restored 2.1 s later";

    engine->SendBackground(true);
    // Two hours are 7200 s, so 7201 is just over the limit. The game clock is set only to 1020, so
    // the long stay shows in real time alone.
    Clocks(Time::realtimeSinceStartup() + 7201, 1020);
    engine->SendBackground(false);
    EXPECT_EQ(AdMobController::interstitial, 0u) << "a stay over two hours drops them";
}

TEST_F(ScreenControllerTest, InAppBrowserKeepsTheBannerAway) {
    Frames(1);
    screen->ShowBannerAd(true);
    ScreenController::SetInAppBrowserIsOpen(true);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    screen->ShowBannerAd(true);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    screen->onBrowserClosed();
    EXPECT_TRUE(screen->IsInvoking("ShowBannertAdAfterLostFocusDelay")) << "the restore, 4 s on";
    // 260 frames are about 4.3 s, enough for the scheduled restore to have run and found no memo.
    Frames(260);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp)
        << "opening the browser cleared the memo: the next screen brings the banner back";

    // With the memo on (a banner to come back), the restore brings it 4 s after the close.
    ScreenController::SetInAppBrowserIsOpen(true);
    screen->onBrowserClosed();
    // The memo has to be set after the browser opens, since opening clears it. The restore reads
    // it only when it fires, so setting it after the close is early enough.
    AdPolicy::bannerAdWasOn = true;
    Frames(234);  // 3.9 s
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    Frames(12);
    EXPECT_TRUE(AdMobController::isBannerSetToVisibleByApp);

    // Closed while the consent question is up: nothing is scheduled.
    screen->HideBannerAd();
    ScreenController::SetInAppBrowserIsOpen(true);
    GameObject& consent = World::CreateObject("Consent");
    ModalStack::Push(consent, consent.AddComponent<GDPRDialogController>());
    ASSERT_TRUE(GDPRDialogController::isVisible());
    screen->onBrowserClosed();
    EXPECT_FALSE(screen->IsInvoking("ShowBannertAdAfterLostFocusDelay"));
    World::DestroyImmediate(&consent);
}

TEST_F(ScreenControllerTest, VolumeSlidersStoreTheirValueAndTellTheServices) {
    GameObject& musicObject = World::CreateObject("MusicManager");
    musicObject.AddComponent<AudioSource>();
    auto* music = musicObject.AddComponent<MusicManager>();
    Frames(1);
    // The slider sends 0 to 100 while the store and the services hold 0 to 1: 50 becomes 0.5. The
    // default of -1 in the reads below would give away a key that was never written.
    World::SendMessage(screen->gameObject(), "OnSoundVolumeChanged", 50.0f);
    World::SendMessage(screen->gameObject(), "OnMusicVolumeChanged", 25.0f);
    EXPECT_FLOAT_EQ(Store::GetFloat("soundVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(Store::GetFloat("musicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(sound->globalVolume, 0.5f);
    EXPECT_FLOAT_EQ(music->globalVolume, 0.25f);

    World::SendMessage(screen->gameObject(), "OnSoundVolumeChanged", std::string("loud"));
    EXPECT_FLOAT_EQ(Store::GetFloat("soundVolume", -1), 0.5f) << "a value that is no number";
}

TEST_F(ScreenControllerTest, PauseStopsGameTimeAndRestoresTheScaleFoundAtStart) {
    // Set before the first frame, so that the screen finds 1.5 at its start; resuming to a fixed 1
    // would fail the last check.
    Time::SetTimeScale(1.5f);
    Frames(1);
    screen->Pause(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(screen->IsPaused());
    screen->Pause(false);
    EXPECT_EQ(Time::timeScale(), 1.5f);
}

TEST_F(ScreenControllerTest, RewardedAdCountsAsAFullScreenAdForTheSpacing) {
    Frames(1);
    screen->ShowBannerAd(true);
    Clocks(300, 300);
    SetInterstitialLoaded(true);
    ASSERT_TRUE(screen->CanShowInterstitial(false));
    screen->ShowRewardAd();
    EXPECT_TRUE(AdPolicy::bannerAdWasOn);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    // 400 is 100 s after the rewarded ad and 520 is 220 s after it. No ad is loaded in between, so
    // the yes at 520 shows that the earlier no came from the spacing.
    Clocks(400, 400);
    EXPECT_FALSE(screen->CanShowInterstitial(false)) << "100 s after the rewarded ad";
    Clocks(520, 520);
    EXPECT_TRUE(screen->CanShowInterstitial(false));
}

TEST_F(ScreenControllerTest, SplashCoverIsLiftedOnlyWhereAppOpenAdsAreAllowed) {
    GameObject& splashObject = World::CreateObject("NqSplashScreen");
    GameObject& cover = World::CreateObject("Cover", &splashObject.transform());
    auto* splash = splashObject.AddComponent<NqSplashScreen>();
    splash->screen = &cover;
    auto* settings = World::CreateObject("GenericGameSettings").AddComponent<GenericGameSettings>();
    Frames(1);
    // The cover is switched on again in each pass, so the second result does not rest on the
    // first. The cover must stay up when the setting is off, even though the closing call arrives.
    for (bool allowed : {false, true}) {
        settings->allowAppOpenAds = allowed;
        cover.SetActive(true);
        screen->OnAppOpenAdClosed();
        EXPECT_EQ(cover.activeSelf(), !allowed) << (allowed ? "allowed" : "not allowed");
    }
}
