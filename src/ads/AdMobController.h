#pragma once
// The game's only gateway to the ad network. It starts the SDK on the first request, builds
// every request with the player's consent flag, owns the one banner and the one interstitial
// (and the rewarded formats), keeps loaded ads fresh by a play-time and a wall-clock limit, and
// passes ad events on to the game. Network callbacks only change flags and fields here; the
// requests that follow them are made by AdMobListener from the frame loop.
//
// Nearly everything is class-level: screens call it without a reference. The scene instance
// exists for the engine's callbacks (kept across loads, a later copy removes itself).
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/WallClock.h"

class InterstitialWaitCanvas;
class InterstitialAdListener;
class RewardAdListener;

/// Matches load completions to their requests: an answer to a request that a newer one
/// replaced, or a second answer to the same one, is not accepted.
struct AdLoadTicket {
    unsigned long long issued = 0;
    unsigned long long answered = 0;
    unsigned long long Issue() { return ++issued; }
    bool Accept(unsigned long long request) {
        if (request != issued || request == answered) return false;
        answered = request;
        return true;
    }
};

class AdMobController : public Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static AdMobController* Instance() { return _instance; }
    static inline AdMobController* _instance = nullptr;

    // Start-up, consent, volumes.
    static void Initialize();
    /// "pa" allows personalised ads; anything else (refused, absent, unknown) asks for
    /// non-personalised ones.
    static void SetConsent(const std::string& new_consent);
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static void SetChildDirected(bool setChildDirected);
    static int GetAdHeight() { return 0; }
    static AdRequest createAdRequest();

    // Banner.
    static void ShowBannerAd();
    static void ShowTopBannerAd();
    static void HideBannerAd();
    static void DisposeBannerAd();
    static bool IsBannerAdAvailable();
    static bool HasBannerExpired();

    // Interstitial.
    static void CreateFullscreen();
    static void ShowFullscreen();
    static bool IsFullscreenLoaded();
    static bool IsFullscreenReady() { return IsFullscreenLoaded(); }
    static bool IsInterstitialOpen();
    static bool HasInterstitialExpired();
    static void HideInterstitial() { DisposeInterstitial(); }
    static void DisposeInterstitial();

    // Rewarded video and rewarded interstitial.
    static void CreateRewardBasedVideo();
    static bool IsRewardVideoReady();
    static void ShowRewardVideo();
    static void DisposeRewardBasedVideo();
    static bool HasRewardVideoExpired();
    static void CreateRewardBasedInterstitial();
    static bool IsRewardInterstitialReady();
    static void ShowRewardInterstitialAd();
    static void DisposeRewardInterstitial();
    static bool HasRewardInterstitialExpired();

    static void DisposeAppOpen();
    static void DisposeAllAds();

    // The wait overlay.
    static void GetPleaseWaitCanvas();
    static void SetWaitMessage(const std::string& message, const std::string& waitMessage);
    static bool ShowWaitOverlay();
    static bool HideWaitOverlay();
    static bool HasWaitOverlay();

    // Listener caches, dropped when a scene unloads.
    static void GetRewardAdListeners();
    static void GetInterstitialAdListeners();
    static void ReleaseRewardAdListeners();
    static void ReleaseInterstitialAdListeners();
    void OnSceneUnloaded(const std::string& current);

    // Class-level state.
    static inline bool isInitialized = false;
    static inline std::string npa = "1";
    static inline bool TEST_MODE = false;
    static inline bool TEST_MODE_USE_TEST_AD_IDS = false;
    static inline bool ADD_TEST_DEVICES_IN_NON_TEST_MODE = false;
    /// Test devices and the network's published test unit ids: test-build configuration.
    static inline std::vector<std::string> testDevices;
    static inline std::string testBannerId, testInterstitialId, testRewardedId,
        testRewardedInterstitialId, testAppOpenId;
    static inline bool USE_ADAPTIVE_BANNER = true;
    static inline bool ENABLE_APP_OPEN_ADS = false;
    static inline bool ENABLE_REWARDED_VIDEO_ADS = false;
    static inline bool ENABLE_REWARDED_INTERSTITIAL_ADS = false;
    static inline bool USE_SEND_MESSAGETO_SIGNAL_LOAD_NEW_AD = false;
    static inline bool shouldLoadInterstitialAdSignalReceived = false;
    static inline bool shouldLoadRewardedBasedVideoAdSignalReceived = false;
    static inline bool shouldLoadRewardInterstitialAdSignalReceived = false;
    static inline bool shouldHandleBannerAdReceived = false;

    static inline AdId bannerView = 0;
    static inline bool isBannerLoaded = false;
    static inline bool isBannerSetToVisibleByApp = false;
    static inline double lastBannerTimestamp = 0;
    static inline WallClock::TimePoint lastBannerLoadTime{};

    static inline AdId interstitial = 0;
    static inline bool isInterstitialOpen = false;
    static inline bool hasShownTheCurrentlyLoadedInterstitial = true;
    static inline int numOfTimesFullscreenIsLoaded = 0;
    static inline double lastInterstitialTimestamp = 0;
    static inline WallClock::TimePoint lastInterstitialLoadTime{};

    static inline AdId rewardBasedVideo = 0;
    static inline bool isRewardVideoShown = false;
    static inline bool isRewardVideoCompleted = false;
    static inline double lastRewardVideoRequestTimestamp = 0;
    static inline WallClock::TimePoint lastRewardVideoLoadTime{};
    static inline AdId rewardInterstitialAd = 0;
    static inline bool isRewardInterstitialAdShown = false;
    static inline bool isRewardInterstitialAdCompleted = false;
    static inline double lastRewardInterstitialRequestTimestamp = 0;
    static inline WallClock::TimePoint lastRewardInterstitialLoadTime{};

    static inline float idleTimeLimitInSeconds = 7200;
    static inline int expirationDurationInHours = 2;
    static inline float soundVolume = 0.0f;
    static inline float musicVolume = 0.0f;
    static inline ComponentRef<InterstitialWaitCanvas> pleaseWaitCanvas;
    static inline std::vector<ComponentRef<RewardAdListener>> rewardAdListeners;
    static inline std::vector<ComponentRef<InterstitialAdListener>> interstitialAdListeners;
    static inline std::string CONTENT_RATING = "T";
    static inline bool setChildDirected = false;

    static void ResetStatics();

    // Handlers of the network's answers (public so the rewarded half and tests reach them).
    static void HandleBannerAdLoaded(AdId banner);
    static void HandleBannerAdFailedToLoad(AdId banner, const AdError& error);
    static void HandleInterstitialLoaded(unsigned long long request, AdId ad, const AdError* error);
    static void HandleInterstitialClosed(AdId ad);
    static void HandleInerstitialFailedToShow(AdId ad, const AdError& error);
    static void HandleRewardBasedVideoLoaded(unsigned long long request, AdId ad,
                                             const AdError* error);
    static void HandleRewardBasedVideoOpened(AdId ad);
    static void HandleRewardBasedVideoRewarded(AdId ad, const AdReward& reward);
    static void HandleRewardBasedVideoClosed(AdId ad);
    static void HandleRewardBasedVideoFailedToShow(AdId ad, const AdError* error);
    static void HandleRewardedInterstitialLoaded(unsigned long long request, AdId ad,
                                                 const AdError* error);
    static void HandleRewardInterstitialAdOpened(AdId ad);
    static void HandleRewardInterstitialRewarded(AdId ad, const AdReward& reward);
    static void HandleRewardInterstitialAdClosed(AdId ad);
    static void HandleRewardInterstitialAdFullScreenContentFailed(AdId ad, const AdError& error);

    /// The unit id of a format at this moment: the published test id in test mode, otherwise
    /// the publisher's slot ("" switches the format off).
    static std::string UnitId(AdFormat format);
    /// Whether the game runs on iOS (its own unit ids).
    static bool OnIOS();
    /// True, with a log line, when the device is offline: no request of `what` goes out.
    static bool Offline(const char* what);
    /// The wall-clock start of every expiry test before a format's first request.
    static WallClock::TimePoint NeverLoaded();

private:
    static void RequestBanner(bool isTopBanner);
    static void ShowBanner(bool isTopBanner);
    static void RequestInterstitial();
    static void ShowInterstitial();
    static void TellInterstitialListenersClosed();
    static void ApplyVolume(float volume, const char* failureText);
    static bool OlderThanExpiry(WallClock::TimePoint requested);
    static void TellRewardListeners(bool completed);
    static void TellRewardListenersFailedToShow();

    /// Lets go of an ad that a dropped completion brought, unless it is one we hold.
    static void DropStray(AdId ad);
    static inline AdId closedRewardVideo = 0, closedRewardInterstitial = 0;
    static inline AdLoadTicket interstitialTicket, rewardVideoTicket, rewardInterstitialTicket;
    int sceneUnloadedListener_ = -1;
};
