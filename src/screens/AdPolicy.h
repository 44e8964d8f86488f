#pragma once
// The screen side of the ad layer, in one place: the interstitial gate and its time rules, the
// wait overlay before an interstitial, the banner with its memo and its delayed restores after
// the app comes back or a full-screen ad ends, the rewarded ads' spacing, the app-open gate, the
// screens' reaction to a consent change and the in-app browser flag.
//
// Its state is static: it outlives scenes, so a banner memo or a pending restore decided on one
// screen is honoured by the next. The delayed calls themselves are scheduled by name on the
// screen that asked (ScreenController keeps those names), so they go with that screen's scene.
// The disposal of ads loaded under an old consent answer is the consent dialog's, once, before
// it tells the screens; a screen only sets its ads up again.
#include <string>

#include "platform/WallClock.h"

class ScreenController;

class AdPolicy {
public:
    // Interstitials.
    /// Asks for an interstitial to be loaded.
    static void SetupAds();
    static bool CanShowInterstitial(bool shouldIgnoreLastDisplayTime);
    /// Shows an interstitial when the gate allows; true when one was started.
    static bool ShowInterstitial(ScreenController& screen, bool shouldIgnoreLastDisplayTime);
    /// The wait overlay now, "ShowInterstitialAfterWaitOverlay" on the screen after d seconds.
    static void ShowWaitOverlayThenInterstitial(ScreenController& screen, float d);
    static void CancelWaitOverlayThenInterstitial(ScreenController& screen);
    /// The framework's step after the overlay: the ad, or the closed signal when none showed.
    static void ShowInterstitialAfterWaitOverlay(ScreenController& screen);
    /// Tells every live interstitial listener that the ad has closed.
    static void SendInterstitialClosedMessage();
    static void ShowWaitOverlay(ScreenController& screen, const std::string& message,
                                const std::string& waitMessage);
    static void HideWaitOverlay();
    static bool HasWaitOverlay();
    static bool IsInterstitialOpen();
    static bool IsInterstitialAvailable();
    static void HideInterstitial();

    // Banner.
    static void ShowBannerAd(ScreenController& screen, bool shouldBeOnTop);
    static void InvokeShowBannerAd(ScreenController& screen, float delayInSeconds);
    /// The delayed restore: the banner comes back when it was on.
    static void ShowBannerAfterDelay(ScreenController& screen);
    static void HideBannerAd(ScreenController& screen);
    static void DisposeBannerAd(ScreenController& screen);
    static void DisposeAllAds(ScreenController& screen);

    // Rewarded and app-open ads.
    static bool IsRewardAdAvailable();
    static bool IsRewardInterstitialAdAvailable();
    static void ShowRewardAd(ScreenController& screen);
    static void ShowRewardInterstitialAd(ScreenController& screen);
    static void CreateRewardBasedVideo();
    static void GetRewardAdListeners();
    static bool CanShowAppOpenAd();
    static void HideSplashScreen();

    /// The app went to (true) or came back from the background, on a screen that follows it.
    static void OnBackground(ScreenController& screen, bool paused);

    // Consent and browser.
    /// A screen's answer to "OnGDPRChanged": the dialog has already disposed the old ads, so the
    /// screen hides its banner, asks for new ads and shows the banner again.
    static void OnConsentChanged(ScreenController& screen);
    static void OpenConsentDialog(ScreenController& screen);
    static void OpenPrivacyPolicy(ScreenController& screen);
    static void SetInAppBrowserIsOpen(bool isOpen);
    static void OnBrowserClosed(ScreenController& screen);

    /// Stamps the start-up time for the app-open gate (the first screen's creation).
    static void MarkStartup();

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

private:
    /// Stops the music and every sound effect before a full-screen ad.
    static void SilenceForFullscreenAd();
    /// The banner memo, the spacing clock and the silence a rewarded ad starts with.
    static void PrepareForRewardedAd(ScreenController& screen);
};
