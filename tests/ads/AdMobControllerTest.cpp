/*
 * Drives the static ad controller against a simulated network and checks when it requests, shows,
 * drops and reloads interstitials and banners. In most tests the network is stepped: a call only
 * queues an answer, Deliver() hands it over at once, and Frames() lets the pump act on it. Play
 * time, real time and wall clock are moved separately, so each time limit can be crossed alone.
 * Request counts are mostly compared with a count taken just before, because the network's list
 * only grows while that network is in use.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "engine/device/SimulatedTrackingAuthorization.h"
#include "support/LogCapture.h"

using std::chrono::hours;
using std::chrono::minutes;

class InterstitialAndBannerTest : public AdsFixture {};

TEST_F(InterstitialAndBannerTest, RequestsAskForNonPersonalisedAdsUnlessThePlayerAccepted) {
    struct Case {
        const char* stored;  // nullptr: no choice stored
        bool npaExtra;
    };
    // Only the exact text "pa" leaves the extra out. "PA " differs in case and has a trailing
    // space, so it counts as no acceptance, just like a missing choice.
    for (const Case& c : {Case{nullptr, true}, Case{"npa", true}, Case{"pa", false},
                          Case{"PA ", true}, Case{"", true}}) {
        Store::DeleteAll();
        if (c.stored) Store::SetString("GDPR_npa", c.stored);
        std::size_t before = network->requests().size();
        // Drops the ad that the previous case loaded, so each case starts with none in hand and
        // must add exactly one request.
        AdMobController::DisposeAllAds();
        AdMobController::CreateFullscreen();
        ASSERT_EQ(network->requests().size(), before + 1) << (c.stored ? c.stored : "absent");
        const auto& extras = network->requests().back().request.extras;
        EXPECT_EQ(extras.count("npa") == 1, c.npaExtra) << (c.stored ? c.stored : "absent");
        if (c.npaExtra) {
            EXPECT_EQ(extras.at("npa"), "1");
        }
        Deliver();
    }
}

TEST_F(InterstitialAndBannerTest, AnInterstitialOlderThanEitherLimitIsDiscardedAndRequestedAgain) {
    struct Case {
        const char* what;
        double playSeconds;
        minutes wall;
        bool fresh;
    };
    // Each clock can age the ad alone. 7201 s of play with no wall time is too old, and so is 2 h
    // 1 min of wall time with no play; 100 s with 10 min is within both limits.
    for (const Case& c :
         {Case{"young", 100, minutes(10), true}, Case{"play time", 7201, minutes(0), false},
          Case{"wall clock", 0, hours(2) + minutes(1), false}}) {
        AdMobController::DisposeAllAds();
        LoadInterstitial();
        ASSERT_TRUE(AdMobController::IsFullscreenLoaded()) << c.what;
        AdvancePlayTime(c.playSeconds);
        WallClock::Advance(c.wall);
        EXPECT_EQ(AdMobController::IsFullscreenLoaded(), c.fresh) << c.what;
        // The id must be read after the query above: no frame runs in between, so it is
        // IsFullscreenLoaded() itself that lets a stale ad go and sets the id to 0.
        EXPECT_EQ(AdMobController::interstitial != 0, c.fresh) << c.what << ": stale ad destroyed";
        if (!c.fresh) {
            int before = RequestsOf(AdFormat::Interstitial);
            AdMobController::CreateFullscreen();
            EXPECT_EQ(RequestsOf(AdFormat::Interstitial), before + 1) << c.what;
            Deliver();
        }
    }
}

TEST_F(InterstitialAndBannerTest, ShowingSpendsTheInterstitialAndTheNextShowOnlyRequestsOne) {
    LoadInterstitial();
    AdMobController::ShowFullscreen();
    EXPECT_TRUE(network->display().fullscreen.has_value());
    EXPECT_TRUE(AdMobController::IsInterstitialOpen());
    int before = RequestsOf(AdFormat::Interstitial);
    AdMobController::CreateFullscreen();
    EXPECT_EQ(RequestsOf(AdFormat::Interstitial), before) << "nothing is requested while open";
    EXPECT_FALSE(network->PressClose()) << "its close button comes after a few seconds";
    EXPECT_TRUE(network->display().fullscreen.has_value());
    // The close button is timed on real time, not on play time. Going 0.1 s past the delay makes
    // the same press that was refused above succeed.
    AdvanceRealTime(SimulatedAdNetwork::kCloseButtonDelay + 0.1);
    ASSERT_TRUE(network->PressClose());
    Deliver();  // the closed event
    EXPECT_FALSE(AdMobController::IsInterstitialOpen());

    // The spent ad is not shown again: the next show only asks for a new one.
    const auto shownBefore = network->requests().size();
    // This show finds only the spent ad, so it displays nothing and sends a request. The answer is
    // not delivered before the second show, which must therefore notice the pending request and
    // add no other. shownBefore counts requests of every format.
    AdMobController::ShowFullscreen();
    EXPECT_FALSE(network->display().fullscreen.has_value());
    EXPECT_EQ(network->requests().size(), shownBefore + 1);
    EXPECT_EQ(network->requests().back().format, AdFormat::Interstitial);
    AdMobController::ShowFullscreen();
    EXPECT_EQ(network->requests().size(), shownBefore + 1) << "one request, not one per show";
}

TEST_F(InterstitialAndBannerTest, ACloseOrFailedShowTellsListenersOnceAndThePumpReloadsNextFrame) {
    // A closed ad and one that failed to show must end alike: one closed signal and one reload.
    for (const char* options : {"dwell=0", "fail-show=1"}) {
        StartNetwork(options);
        // The controller's state is static and outlives the network just replaced, so ids and
        // flags of the first pass would otherwise reach the second.
        AdMobController::ResetStatics();
        AddAdObjects();
        AdMessageRecorder& recorder = AddListener();
        LoadInterstitial();
        int before = RequestsOf(AdFormat::Interstitial);
        AdMobController::ShowFullscreen();
        Deliver();  // the close (dwell 0) or the failure
        Deliver();
        EXPECT_FALSE(AdMobController::isInterstitialOpen) << options;
        // Delivering the event only raises this flag. The next frame tells the listener, sends the
        // new request and clears the flag, which is why the two later frames repeat nothing.
        EXPECT_TRUE(AdMobController::shouldLoadInterstitialAdSignalReceived) << options;
        EXPECT_EQ(recorder.closedSignals, 0) << options << ": never inside the notice";
        Frames(1);
        EXPECT_EQ(recorder.closedSignals, 1) << options;
        EXPECT_EQ(RequestsOf(AdFormat::Interstitial), before + 1) << options << ": reloaded";
        EXPECT_FALSE(AdMobController::shouldLoadInterstitialAdSignalReceived);
        Frames(2);
        EXPECT_EQ(recorder.closedSignals, 1) << options;
        EXPECT_EQ(RequestsOf(AdFormat::Interstitial), before + 1) << options;
        // Both passes create objects of the same names. A listener or pump left over from the
        // first would take part in the second and disturb its counts.
        World::DestroyImmediate(World::Find("Handler"));
        World::DestroyImmediate(World::Find("Listener"));
        World::DestroyImmediate(World::Find("AdMobController"));
        World::DestroyImmediate(World::Find("GenericGameSettings"));
    }
}

TEST_F(InterstitialAndBannerTest, DoubledLateAndAfterDestroyEventsChangeNothing) {
    StartNetwork("doubled=1,after-destroy=1,dwell=0");
    AddAdObjects(false);  // no settings: the pump does not replace the spent ad
    AdMessageRecorder& recorder = AddListener();
    LoadInterstitial();  // its completion arrives twice
    AdId first = AdMobController::interstitial;
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(AdMobController::IsFullscreenLoaded());
    AdMobController::ShowFullscreen();
    // One event per frame, so each doubled close would reach the screen on its own.
    for (int i = 0; i < 40; ++i) {
        network->queue().ReleaseNext();
        Frames(1);
    }
    EXPECT_EQ(recorder.closedSignals, 1) << "a doubled close reaches the screen once";
    // A nonzero id therefore does not mean that there is an ad to show: it stays after the close,
    // until the ad is disposed of or replaced.
    EXPECT_EQ(AdMobController::interstitial, first) << "the spent ad stays until replaced";
    EXPECT_FALSE(AdMobController::isInterstitialOpen);
    // Its destruction sends stray events of the destroyed ad: nothing reacts.
    AdMobController::DisposeInterstitial();
    Deliver();
    Frames(1);
    EXPECT_EQ(recorder.closedSignals, 1);
    EXPECT_EQ(AdMobController::interstitial, 0u);

    // A completion of a request that a newer one replaced is dropped, its ad let go.
    StartNetwork("");
    AdMobController::DisposeAllAds();
    AdMobController::CreateFullscreen();
    // Disposing before the answer arrives leaves the first request under way, so Deliver() below
    // brings two completions and only the second may be kept. The count of 2 covers just these,
    // since the network is new.
    AdMobController::DisposeInterstitial();
    AdMobController::CreateFullscreen();
    Deliver();
    EXPECT_EQ(RequestsOf(AdFormat::Interstitial), 2);
    EXPECT_TRUE(AdMobController::IsFullscreenLoaded());
    AdId kept = AdMobController::interstitial;
    EXPECT_TRUE(network->CanShow(kept));
    // Relies on the simulated network numbering its ads one after the other, which makes kept - 1
    // the ad of the first request.
    EXPECT_FALSE(network->CanShow(kept - 1)) << "the replaced request's ad was destroyed";
}

TEST_F(InterstitialAndBannerTest, ABurstOfFiveRequestsHoldsTheNextOneBackWhileAnAdIsLoaded) {
    for (int i = 0; i < 5; ++i) {
        AdMobController::DisposeInterstitial();
        // A time stamp 1 s ahead of now keeps each request inside the burst, however far the 10 s
        // steps have moved play time. Five passes bring the count to 5.
        AdMobController::lastInterstitialTimestamp = Time::time() + 1;  // inside the burst
        AdMobController::CreateFullscreen();
        Deliver();
        AdvancePlayTime(10);
    }
    EXPECT_EQ(AdMobController::numOfTimesFullscreenIsLoaded, 5);
    // Marks the loaded ad as used without showing it. The two calls that follow then differ only
    // in the 181 s of play time between them: the first is held back, the second goes out.
    AdMobController::hasShownTheCurrentlyLoadedInterstitial = true;
    int before = RequestsOf(AdFormat::Interstitial);
    AdMobController::CreateFullscreen();
    EXPECT_EQ(RequestsOf(AdFormat::Interstitial), before) << "held back within 180 s";
    AdvancePlayTime(181);
    AdMobController::CreateFullscreen();
    EXPECT_EQ(RequestsOf(AdFormat::Interstitial), before + 1) << "a pause ends the burst";
    // No answer has been delivered yet, so the count restarts with the request and not with the
    // load that its name suggests.
    EXPECT_EQ(AdMobController::numOfTimesFullscreenIsLoaded, 1);
}

TEST_F(InterstitialAndBannerTest, TheBannerIsRequestedOnceShownWhenLoadedAndRenewedWhenStale) {
    AddAdObjects();
    AdMobController::ShowTopBannerAd();
    AdMobController::ShowTopBannerAd();
    EXPECT_EQ(RequestsOf(AdFormat::Banner), 1) << "a second show within 60 s waits";
    // Hiding while the request is still under way does not cancel it. The banner loads anyway, and
    // the later show uses it without a second request.
    AdMobController::HideBannerAd();
    Deliver();
    EXPECT_TRUE(AdMobController::IsBannerAdAvailable());
    // It loaded while the app wanted it hidden: the pump hides it in the next frame.
    Frames(1);
    EXPECT_FALSE(network->display().bannerVisible);
    AdMobController::ShowTopBannerAd();
    EXPECT_TRUE(network->display().bannerVisible);
    EXPECT_EQ(network->display().banner.position, BannerPosition::Custom);
    EXPECT_EQ(RequestsOf(AdFormat::Banner), 1);

    AdvancePlayTime(7201);
    AdMobController::ShowTopBannerAd();
    EXPECT_EQ(RequestsOf(AdFormat::Banner), 2) << "older than 7200 s of play";
    // Completes the renewed banner, so the next check starts from a fresh one and only the wall
    // clock ages it.
    Deliver();
    WallClock::Advance(hours(2) + minutes(1));
    AdMobController::ShowTopBannerAd();
    EXPECT_EQ(RequestsOf(AdFormat::Banner), 3) << "older than 2 h of wall clock";
}

TEST_F(InterstitialAndBannerTest, EmptyUnitIdsMakeNoRequestAndNoFailure) {
    // Clears the unit ids that SetUp() filled in. The frames further down also give the pump a
    // chance to send a request, which it must not take.
    NqAdSettings::ResetStatics();
    AddAdObjects();
    LogCapture log;
    AdMobController::ShowTopBannerAd();
    AdMobController::CreateFullscreen();
    AdMobController::ShowFullscreen();
    Deliver();
    Frames(2);
    EXPECT_TRUE(network->requests().empty());
    EXPECT_FALSE(AdMobController::IsFullscreenLoaded());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(InterstitialAndBannerTest, TheAdVolumeOnlyFollowsAVolumeBelowTheOther) {
    AdMobController::Initialize();
    float start = network->applicationVolume();
    AdMobController::SetMusicVolume(0.5f);
    AdMobController::SetSoundVolume(1.0f);
    EXPECT_FLOAT_EQ(network->applicationVolume(), start);
    // With sound at 1.0, music at 0.25 is the lower one and becomes the ad volume. Sound at 0.0 is
    // then below music's 0.25, so it takes over and also mutes the ads.
    AdMobController::SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(network->applicationVolume(), 0.25f);
    AdMobController::SetSoundVolume(0.0f);
    EXPECT_FLOAT_EQ(network->applicationVolume(), 0.0f);
    EXPECT_TRUE(network->applicationMuted());
}

TEST_F(InterstitialAndBannerTest, AnswersFromTheNetworkThreadChangeTheControllerOnlyInAFrame) {
    StartNetwork("latency=0.1", /*stepped=*/false);
    // As in a headless run: each drain first waits for the worker to carry everything over, so
    // the answer's frame follows from its latency alone.
    network->queue().SetWaitForWorker(true);
    AdMobController::CreateFullscreen();
    EXPECT_EQ(AdMobController::interstitial, 0u) << "never inside the request";
    Frames(2);  // 0.033 s of the game's real clock: not due yet (at least 0.05 s)
    EXPECT_EQ(AdMobController::interstitial, 0u);
    // Fourteen frames make about 0.233 s, well past the latency of 0.1 s. Deliver() is not called
    // here: the network's own thread supplies the answer and a frame picks it up.
    Frames(12);
    EXPECT_NE(AdMobController::interstitial, 0u);
    EXPECT_TRUE(AdMobController::IsFullscreenLoaded());
}

// On iOS the requests carry the iOS slots of the configuration, elsewhere the Android ones.
TEST_F(InterstitialAndBannerTest, EachPlatformRequestsItsOwnUnitIds) {
    NqAdSettings::AdMobIOSBannerId = "ios-banner-unit";
    NqAdSettings::AdMobIOSInterstitialId = "ios-interstitial-unit";
    SimulatedTrackingAuthorization iphone(TrackingAuthorization::Status::NotDetermined,
                                          TrackingAuthorization::Status::Authorized);
    for (bool ios : {true, false}) {
        SCOPED_TRACE(ios ? "ios" : "desktop");
        // The controller takes the platform from this setting: with an authorization object
        // present it uses the iOS ids, with none the Android ids from SetUp().
        TrackingAuthorization::Set(ios ? &iphone : nullptr);
        AdMobController::DisposeAllAds();
        AdMobController::CreateFullscreen();
        AdMobController::ShowTopBannerAd();
        ASSERT_GE(network->requests().size(), 2u);
        const auto& requests = network->requests();
        // The list grows over both passes, so the ids are read from its end: the interstitial was
        // requested first and the banner last.
        EXPECT_EQ(requests[requests.size() - 2].unitId,
                  ios ? "ios-interstitial-unit" : "interstitial-unit");
        EXPECT_EQ(requests.back().unitId, ios ? "ios-banner-unit" : "banner-unit");
        Deliver();
    }
    // The object is local to this test, so the global pointer must not outlast it, whichever
    // platform the loop ends with.
    TrackingAuthorization::Set(nullptr);
}
