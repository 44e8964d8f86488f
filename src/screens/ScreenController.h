#pragma once
// The base of every screen and dialog: safe-area edges for layout, the screen's music, the
// click protocol, the time-scale pause and saving at quit. Its ad, consent and browser
// operations keep the names the scenes and the other screens call them by, and forward to
// AdPolicy, which owns the ad layer's screen-side rules and state.
#include <string>

#include "platform/AudioClip.h"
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
    static void ResetStatics();

protected:
    void ComputeSafeAreaEdges();

private:
    std::string sceneName_;
};
