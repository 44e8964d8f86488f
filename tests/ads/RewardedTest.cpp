/*
 * Tests rewarded videos and rewarded interstitials, from the request to what a listener hears. The
 * fixture adds the ad objects and a listener that writes each callback down as a word, so a test
 * can compare the order of events as a list. The rewarded ids are not set by the fixture; a test
 * that wants requests sets them itself.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/RewardAdListener.h"

namespace {
// Overrides the callbacks to append one word each, in the order the controller calls them.
struct RecordingRewardListener : RewardAdListener {
    std::vector<std::string> heard;
    void OnRewardVideoCompleted() override { heard.push_back("completed"); }
    void OnRewardVideoClosed() override { heard.push_back("closed"); }
    void OnRewardVideoIncomplete() override { heard.push_back("incomplete"); }
    void OnRewardVideoFailedToShow() override { heard.push_back("failed"); }
    void OnRewardAdLoaded() override { heard.push_back("loaded"); }
};
}  // namespace

class RewardedTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The guard keeps the type from being registered again when a later test in the same
        // process runs SetUp.
        if (!TypeRegistry::Of<RecordingRewardListener>())
            TypeRegistry::Register<RecordingRewardListener, RewardAdListener>(
                "RecordingRewardListener");
        AddAdObjects();  // settings: rewarded video allowed, rewarded interstitial not
        listener = World::CreateObject("Rewards").AddComponent<RecordingRewardListener>();
    }
    RecordingRewardListener* listener = nullptr;
};

TEST_F(RewardedTest, AsShippedTheEmptyIdsRequestNothingAndAShowReportsAFailure) {
    AdMobController::CreateRewardBasedVideo();
    AdMobController::CreateRewardBasedInterstitial();
    EXPECT_FALSE(AdMobController::IsRewardVideoReady());
    EXPECT_FALSE(AdMobController::IsRewardInterstitialReady());
    AdMobController::ShowRewardVideo();
    AdMobController::ShowRewardInterstitialAd();
    Deliver();
    EXPECT_EQ(RequestsOf(AdFormat::Rewarded), 0);
    EXPECT_EQ(RequestsOf(AdFormat::RewardedInterstitial), 0);
    // Two shows were asked for, yet exactly one failure is heard.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"failed"});
}

TEST_F(RewardedTest, WithIdsSetTheVideoTellsListenersWhetherTheRewardWasEarned) {
    NqAdSettings::AdMobAndroidRewardedId = "rewarded-unit";
    struct Case {
        const char* options;
        std::vector<std::string> heard;
    };
    // A dwell of 6 earns the reward and one of 2 does not. In both cases the result is heard
    // before the close.
    for (const Case& c : {Case{"dwell=6", {"loaded", "completed", "closed"}},
                          Case{"dwell=2", {"loaded", "incomplete", "closed"}}}) {
        StartNetwork(c.options);
        // The pump asked for another video at the end of the previous case; it is dropped so that
        // this case makes its own request.
        AdMobController::DisposeRewardBasedVideo();
        listener->heard.clear();
        AdMobController::CreateRewardBasedVideo();
        Deliver();
        ASSERT_TRUE(AdMobController::IsRewardVideoReady()) << c.options;
        AdMobController::ShowRewardVideo();
        // Eight steps of one second of real time outlast the longer dwell of 6, and each Deliver()
        // passes on what has come due.
        for (int i = 0; i < 8; ++i) {
            AdvanceRealTime(1);
            Deliver();
        }
        Deliver();
        EXPECT_EQ(listener->heard, c.heard) << c.options;
        // Checked before a frame runs, because the pump acts on this flag in the next one.
        EXPECT_TRUE(AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived);
        Frames(1);
        // Each case has a new network, so the two are the test's own request and the pump's.
        EXPECT_EQ(RequestsOf(AdFormat::Rewarded), 2) << "the pump asks for the next one";
    }
}

TEST_F(RewardedTest, AStaleVideoIsDestroyedAndTheRewardedInterstitialNeedsItsSwitch) {
    NqAdSettings::AdMobAndroidRewardedId = "rewarded-unit";
    NqAdSettings::AdMobAndroidRewardedInterstitialId = "rewarded-interstitial-unit";
    AdMobController::CreateRewardBasedVideo();
    Deliver();
    AdvancePlayTime(7201);
    EXPECT_FALSE(AdMobController::IsRewardVideoReady());
    // Asking whether the video is ready has already destroyed it: 7201 s of play is past the age
    // limit, and no frame has run since.
    EXPECT_EQ(AdMobController::rewardBasedVideo, 0u);
    AdMobController::CreateRewardBasedVideo();
    EXPECT_EQ(RequestsOf(AdFormat::Rewarded), 2);

    AdMobController::CreateRewardBasedInterstitial();
    EXPECT_EQ(RequestsOf(AdFormat::RewardedInterstitial), 0) << "switched off by the settings";
    // Turns on the switch that the settings left off; the unit id alone was not enough.
    AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS = true;
    AdMobController::CreateRewardBasedInterstitial();
    // No answer has arrived between the two calls, so the second sends a request too. After
    // Deliver() a third call sends none.
    AdMobController::CreateRewardBasedInterstitial();
    EXPECT_EQ(RequestsOf(AdFormat::RewardedInterstitial), 2)
        << "a request under way is not an ad yet";
    Deliver();
    EXPECT_TRUE(AdMobController::IsRewardInterstitialReady());
    AdMobController::CreateRewardBasedInterstitial();
    EXPECT_EQ(RequestsOf(AdFormat::RewardedInterstitial), 2) << "one is ready and unshown";
}
