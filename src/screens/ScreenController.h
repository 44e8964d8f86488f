#pragma once
// The base of every screen and dialog: safe-area edges for layout, the screen's music, the
// click protocol, the time-scale pause, saving at quit, and the screen side of the ad layer (the
// interstitial gate and its time rules, the banner and its restore after the app comes back or a
// full-screen ad ends, consent changes and the in-app browser).
//
// The ad state is static: it outlives scenes, so a banner memo or a pending restore decided on
// one screen is honoured by the next.
#include <string>

#include "platform/AudioClip.h"
#include "platform/WallClock.h"
#include "screens/SectionController.h"

class ScreenController : public SectionController {
public:
    static void Describe(TypeBuilder<ScreenController>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnBackground(bool paused) override;
    void OnQuit() override;

    // Ads.
    void SetupAds();
    bool CanShowInterstitial(bool shouldIgnoreLastDisplayTime);
    bool ShowInterstitial();
    bool ShowInterstitial(bool shouldIgnoreLastDisplayTime);
    void ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(float overlayDurationInSeconds);
    void CancelShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke();
    virtual void ShowInterstitialAfterWaitOverlay();
    void SendInterstitialClosedMessage();
    void ShowInterstitialWaitOverlay();
    void HideInterstitialWaitOverlay();
    void SetInterstitialWaitMesssage(const std::string& message, const std::string& waitMessage);
    bool HasInterstitialWaitOverlay();
    bool IsInterstitialOpen();
    bool IsInterstitialAvailable();
    void HideInterstitial();
    void CreateFullscreenAd();
    virtual void ShowBannerAd(bool shouldBeOnTop);
    void CallShowBannerAd();
    void InvokeShowBannerAd(float delayInSeconds);
    void ShowBannertAdAfterLostFocusDelay();
    void HideBannerAd();
    void DisposeBannerAd();
    void DisposeAllAds();
    bool IsRewardAdAvailable();
    bool IsRewardInterstitialAdAvailable();
    void ShowRewardAd();
    void ShowRewardInterstitialAd();
    void CreateRewardBasedVideo();
    void GetRewardAdListeners();
    bool CanShowAppOpenAd();
    virtual void ShowAppOpenAd();
    virtual void CheckForSpecialKeys();
    void HideSplashScreen();
    void OnAppOpenAdClosed();

    // Consent and the in-app browser.
    virtual void OnGDPRChanged(const std::string& choice);
    virtual void OnGDPRChanged();
    virtual void OnGDPRButtonClicked();
    virtual void OnPrivacyPolicyButtonClicked();
    void OpenPrivacyPolicy();
    static void SetInAppBrowserIsOpen(bool isOpen);
    void onBrowserClosed();

    // Volume sliders send a percent, 0..100.
    void OnSoundVolumeChanged(float value);
    void OnMusicVolumeChanged(float value);

    void Pause(bool shouldPause);
    bool IsPaused() const { return isPaused; }

    /// Replaces the scene; "LoadingScene" goes on to LoadingScreenController::nextSceneName.
    static void ReplaceScene(const std::string& sceneName);
    /// Goes to a scene through the loading scene.
    static void LoadThroughLoadingScene(const std::string& target);

    AudioClipRef musicAudioClip;
    Vector3 bottomPosition{0};
    Vector3 topPosition{0};
    bool isPaused = false;
    float mOriginalTimeScale = 1;
    bool shouldHandlePause = false;
    std::string interstitialWaitOverlayMessage;
    std::string interstitialWaitOverlayWaitMessage = "Please wait";

    static bool isFirstScene;
    static WallClock::TimePoint startupTime;
    static constexpr double MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN = 20.0;
    static constexpr double MIN_SECONDS_BETWEEN_APP_OPEN_ADS = 20.0;
    static float durationBeforeCanShowInterstitialInSeconds;
    static float delayPerInterstitialInSeconds;
    static float lastInterstitialDisplayTimeInSeconds;
    static float pauseStartTimeInSeconds;
    static bool wasShowingInterstitialBeforeLostFocus;
    static bool bannerAdWasOn;
    static bool showBannertAdAfterLostFocusDelayInvoked;
    static bool isInAppBrowserOpen;
    static void ResetStatics();

    /// A stay in the background longer than this discards every loaded ad on return.
    static constexpr float kAdsStaleAfterBackgroundSeconds = 7200.0f;
    static constexpr float kBannerRestoreSeconds = 2.1f;
    static constexpr float kBannerRestoreAfterFullscreenSeconds = 3.1f;
    static constexpr float kBannerRestoreAfterBrowserSeconds = 4.0f;

protected:
    void ComputeSafeAreaEdges();
    /// Stops the music and every sound effect before a full-screen ad.
    static void SilenceForFullscreenAd();
    /// The banner memo, the spacing clock and the silence a rewarded ad starts with.
    void PrepareForRewardedAd();

private:
    std::string sceneName_;
};
