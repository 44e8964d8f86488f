/*
 * Gates interstitial, rewarded and app-open ads by time rules and load state, and decides when the
 * banner hides and comes back. A full-screen ad first records whether the banner was visible,
 * hides it, stops the audio and raises a flag; OnBackground reads that memo and flag when the app
 * returns and schedules the restore. Delayed steps are booked by name on the calling screen, while
 * the memo, flags and time stamps are static and shared by all screens. Calls into the ad layer
 * mostly pass through Guarded, which turns an exception into false.
 */
#include "screens/AdPolicy.h"

#include <chrono>
#include <exception>

#include "ads/AdMobAppOpenAdManager.h"
#include "ads/AdMobController.h"
#include "ads/AdsCountdown.h"
#include "ads/GenericGameSettings.h"
#include "ads/InterstitialAdListener.h"
#include "ads/OrvelAdsController.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "consent/GDPRDialogController.h"
#include "consent/PolicyLink.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "screens/NqSplashScreen.h"
#include "screens/ScreenController.h"

WallClock::TimePoint AdPolicy::startupTime{};
float AdPolicy::durationBeforeCanShowInterstitialInSeconds = 150;
float AdPolicy::delayPerInterstitialInSeconds = 210;
// Zero means nothing has been stamped yet, and the spacing rules are then skipped. Interstitials,
// rewarded ads and each return from the background write it.
float AdPolicy::lastInterstitialDisplayTimeInSeconds = 0;
float AdPolicy::pauseStartTimeInSeconds = 0;
// Raised just before one of our full-screen ads starts. It is lowered when a banner restore is
// booked, either by ShowBannerAd or by OnBackground on return.
bool AdPolicy::wasShowingInterstitialBeforeLostFocus = false;
// The memo that a delayed restore obeys. HideBannerAd clears it, so code that wants the banner
// back must read the visible state first and write the memo after hiding.
bool AdPolicy::bannerAdWasOn = false;
// True while a restore booked after a full-screen ad is pending; ShowBannerAd then puts the
// request off instead of showing at once.
bool AdPolicy::showBannertAdAfterLostFocusDelayInvoked = false;
bool AdPolicy::isInAppBrowserOpen = false;

// Repeats the initial values of the definitions above, so a changed default or a new static must
// be entered in both places.
void AdPolicy::ResetStatics() {
    startupTime = {};
    durationBeforeCanShowInterstitialInSeconds = 150;
    delayPerInterstitialInSeconds = 210;
    lastInterstitialDisplayTimeInSeconds = 0;
    pauseStartTimeInSeconds = 0;
    wasShowingInterstitialBeforeLostFocus = false;
    bannerAdWasOn = false;
    showBannertAdAfterLostFocusDelayInvoked = false;
    isInAppBrowserOpen = false;
}

namespace {
// The names of the screen's own operations that the delays call.
constexpr const char* kBannerRestore = "ShowBannertAdAfterLostFocusDelay";
// Invoke and CancelInvoke find a delayed step by this text, so both must use the same constant or
// a cancel would miss its step.
constexpr const char* kAfterOverlay = "ShowInterstitialAfterWaitOverlay";
constexpr const char* kHideOverlay = "HideInterstitialWaitOverlay";

// The game never stops for an ad failure: an error in the ad layer is logged and the call
// counts as not done.
template <typename F>
bool Guarded(const char* what, F&& call) {
    // The result is the call's own answer, so false can mean either a plain no or an exception.
    // Steps with no answer of their own return true to fit the bool signature.
    try {
        return call();
    } catch (const std::exception& e) {
        Log::Warning("{} failed: {}", what, e.what());
    } catch (...) {
        Log::Warning("{} failed", what);
    }
    return false;
}

// Ad spacing is measured on this clock, but the start-up wait and the time in the background use
// realtimeSinceStartup. Stamps from the two must not be subtracted from each other.
float GameNow() {
    return static_cast<float>(Time::time());
}
}  // namespace

void AdPolicy::MarkStartup() {
    startupTime = WallClock::UtcNow();
}

// ---- Interstitials ------------------------------------------------------------------------

void AdPolicy::SetupAds() {
    Guarded("CreateFullscreen", [] {
        AdMobController::CreateFullscreen();
        return true;
    });
}

bool AdPolicy::CanShowInterstitial(bool shouldIgnoreLastDisplayTime) {
    const float elapsed = GameNow() - lastInterstitialDisplayTimeInSeconds;
    // The flag lifts only the two time rules; the countdown and the loaded check below still
    // apply.
    if (!shouldIgnoreLastDisplayTime) {
        if (Time::realtimeSinceStartup() < durationBeforeCanShowInterstitialInSeconds) return false;
        // With the last stamp at 300 and the default spacing of 210, a request at 500 is refused
        // (200 elapsed) and one at 510 passes.
        if (lastInterstitialDisplayTimeInSeconds != 0 && elapsed < delayPerInterstitialInSeconds)
            return false;
    }
    if (!AdsCountdown::CanDisplayFullscreenAds()) return false;
    return Guarded("IsFullscreenLoaded", [] {
        if (AdMobController::IsFullscreenLoaded()) return true;
        // The second network never has an ad; asking it keeps the pacing of the original.
        if (Random::Range(0, 100) < 80) (void)OrvelAdsController::IsFullscreenLoaded();
        return AdMobController::IsFullscreenLoaded();
    });
}

bool AdPolicy::ShowInterstitial(ScreenController& screen, bool shouldIgnoreLastDisplayTime) {
    if (!CanShowInterstitial(shouldIgnoreLastDisplayTime)) return false;
    // Taken before the ad starts, so the spacing counts from its start and not from whenever the
    // show call returns.
    const float now = GameNow();
    bool shown = Guarded("ShowInterstitial", [&screen] {
        // Asked again at the moment of showing: if the ad is no longer there, a new load is
        // requested and false leaves the spacing clock untouched.
        if (!AdMobController::IsFullscreenLoaded()) {
            AdMobController::CreateFullscreen();
            return false;
        }
        const bool bannerWasVisible = AdMobController::isBannerSetToVisibleByApp;
        screen.CancelInvoke(kBannerRestore);
        HideBannerAd(screen);
        // Must follow HideBannerAd, which has just set the memo to false.
        bannerAdWasOn = bannerWasVisible;
        SilenceForFullscreenAd();
        // Set before the ad is shown, so that a pause caused by the ad already finds it and keeps
        // the memo.
        wasShowingInterstitialBeforeLostFocus = true;
        AdMobController::ShowFullscreen();
        return true;
    });
    if (shown) lastInterstitialDisplayTimeInSeconds = now;
    return shown;
}

void AdPolicy::SilenceForFullscreenAd() {
    if (MusicManager* music = MusicManager::GetInstance()) music->StopMusic();
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->StopAllSounds();
}

void AdPolicy::ShowWaitOverlayThenInterstitial(ScreenController& screen, float d) {
    // Clears what an earlier call left behind: an old hide step would take down the new overlay,
    // and an old ad step would fire too soon. A second call one second into a two-second wait
    // therefore starts the full two seconds again.
    screen.CancelInvoke(kBannerRestore);
    screen.CancelInvoke(kHideOverlay);
    screen.CancelInvoke(kAfterOverlay);
    screen.ShowInterstitialWaitOverlay();
    screen.Invoke(kAfterOverlay, d);
}

// Sends no closed message, unlike the failed path of ShowInterstitialAfterWaitOverlay, so
// listeners hear nothing from a cancel.
void AdPolicy::CancelWaitOverlayThenInterstitial(ScreenController& screen) {
    screen.CancelInvoke(kAfterOverlay);
    HideWaitOverlay();
}

void AdPolicy::ShowInterstitialAfterWaitOverlay(ScreenController& screen) {
    screen.CancelInvoke(kAfterOverlay);
    screen.CancelInvoke(kHideOverlay);
    if (ShowInterstitial(screen, false)) {
        // The overlay stays up for one more second while the ad starts. No closed message is sent
        // on this path, because the ad has only just opened.
        screen.Invoke(kHideOverlay, 1.0f);
        return;
    }
    // Whoever waits for the ad to close carries on as if it had closed.
    HideWaitOverlay();
    SendInterstitialClosedMessage();
}

void AdPolicy::SendInterstitialClosedMessage() {
    for (InterstitialAdListener* listener : World::FindObjectsOfType<InterstitialAdListener>())
        listener->OnInterstitialClosed();
}

void AdPolicy::ShowWaitOverlay(ScreenController& screen, const std::string& message,
                               const std::string& waitMessage) {
    // Also drops the memo and any pending restore, so the banner does not return by itself while
    // the overlay is up.
    HideBannerAd(screen);
    Guarded("ShowWaitOverlay", [&] {
        AdMobController::SetWaitMessage(message, waitMessage);
        return AdMobController::ShowWaitOverlay();
    });
}

void AdPolicy::HideWaitOverlay() {
    Guarded("HideWaitOverlay", [] { return AdMobController::HideWaitOverlay(); });
}

bool AdPolicy::HasWaitOverlay() {
    return Guarded("HasWaitOverlay", [] { return AdMobController::HasWaitOverlay(); });
}

bool AdPolicy::IsInterstitialOpen() {
    return Guarded("IsInterstitialOpen", [] { return AdMobController::IsInterstitialOpen(); });
}

// Reports only whether an ad is loaded. The time rules and the countdown are not consulted, so
// true does not mean ShowInterstitial will succeed.
bool AdPolicy::IsInterstitialAvailable() {
    return Guarded("IsFullscreenLoaded", [] { return AdMobController::IsFullscreenLoaded(); });
}

void AdPolicy::HideInterstitial() {
    Guarded("HideInterstitial", [] {
        AdMobController::HideInterstitial();
        return true;
    });
}

// ---- Banner -------------------------------------------------------------------------------

void AdPolicy::ShowBannerAd(ScreenController& screen, bool shouldBeOnTop) {
    // The request is dropped here, not postponed: no memo is written and no restore is booked.
    if (isInAppBrowserOpen) return;
    // Never over the consent question (also while it closes): the dialog brings the banner
    // back when it has gone.
    if (GDPRDialogController::instance) {
        GDPRDialogController::bannerAskedWhileUp = true;
        return;
    }
    // Right after a full-screen ad of ours, or while a restore is pending, the banner comes back
    // a little later, once the ad's own screen is surely gone.
    if (showBannertAdAfterLostFocusDelayInvoked || wasShowingInterstitialBeforeLostFocus) {
        wasShowingInterstitialBeforeLostFocus = false;
        screen.CancelInvoke(kBannerRestore);
        // ShowBannerAfterDelay shows nothing without the memo, so the postponed request has to set
        // it.
        bannerAdWasOn = true;
        screen.Invoke(kBannerRestore, kBannerRestoreSeconds);
        return;
    }
    Guarded("ShowBannerAd", [shouldBeOnTop] {
        if (shouldBeOnTop)
            AdMobController::ShowTopBannerAd();
        else
            AdMobController::ShowBannerAd();
        return true;
    });
}

// Replaces a pending restore instead of adding one. It leaves the memo alone, so the banner
// returns only if the memo is true when the delay ends.
void AdPolicy::InvokeShowBannerAd(ScreenController& screen, float delayInSeconds) {
    screen.CancelInvoke(kBannerRestore);
    screen.Invoke(kBannerRestore, delayInSeconds);
}

void AdPolicy::ShowBannerAfterDelay(ScreenController& screen) {
    // Lowered before the screen asks for the banner, because ShowBannerAd postpones every request
    // while it is up.
    showBannertAdAfterLostFocusDelayInvoked = false;
    if (bannerAdWasOn) screen.ShowBannerAd(true);
}

void AdPolicy::HideBannerAd(ScreenController& screen) {
    screen.CancelInvoke(kBannerRestore);
    bannerAdWasOn = false;
    Guarded("HideBannerAd", [] {
        AdMobController::HideBannerAd();
        return true;
    });
}

void AdPolicy::DisposeBannerAd(ScreenController& screen) {
    HideBannerAd(screen);
    Guarded("DisposeBannerAd", [] {
        AdMobController::DisposeBannerAd();
        return true;
    });
}

void AdPolicy::DisposeAllAds(ScreenController& screen) {
    HideBannerAd(screen);
    Guarded("DisposeAllAds", [] {
        AdMobController::DisposeAllAds();
        return true;
    });
}

// ---- Rewarded and app-open ads ------------------------------------------------------------

bool AdPolicy::IsRewardAdAvailable() {
    return Guarded("IsRewardVideoReady", [] { return AdMobController::IsRewardVideoReady(); });
}

bool AdPolicy::IsRewardInterstitialAdAvailable() {
    // Has its own handler instead of Guarded: a failure is logged as an error, without the
    // exception's text, and still answers false.
    try {
        return AdMobController::IsRewardInterstitialReady();
    } catch (...) {
        Log::Error("ScreenController::IsRewardInterstitialAdAvailable EXCEPTION");
    }
    return false;
}

void AdPolicy::ShowRewardAd(ScreenController& screen) {
    PrepareForRewardedAd(screen);
    Guarded("ShowRewardVideo", [] {
        AdMobController::ShowRewardVideo();
        return true;
    });
}

void AdPolicy::ShowRewardInterstitialAd(ScreenController& screen) {
    PrepareForRewardedAd(screen);
    Guarded("ShowRewardInterstitialAd", [] {
        AdMobController::ShowRewardInterstitialAd();
        return true;
    });
}

void AdPolicy::PrepareForRewardedAd(ScreenController& screen) {
    const bool bannerWasVisible = AdMobController::isBannerSetToVisibleByApp;
    HideBannerAd(screen);
    bannerAdWasOn = bannerWasVisible;
    // A rewarded ad counts as a full-screen ad for the spacing rule.
    wasShowingInterstitialBeforeLostFocus = true;
    // Stamped before the ad is requested, whereas ShowInterstitial stamps only after success. A
    // rewarded ad at 600 holds back an ordinary interstitial until 810 with the default spacing.
    lastInterstitialDisplayTimeInSeconds = GameNow();
    SilenceForFullscreenAd();
}

void AdPolicy::CreateRewardBasedVideo() {
    Guarded("CreateRewardBasedVideo", [] {
        AdMobController::CreateRewardBasedVideo();
        return true;
    });
}

void AdPolicy::GetRewardAdListeners() {
    Guarded("GetRewardAdListeners", [] {
        AdMobController::GetRewardAdListeners();
        return true;
    });
}

bool AdPolicy::CanShowAppOpenAd() {
    const auto sinceStartup = WallClock::UtcNow() - startupTime;
    if (sinceStartup < std::chrono::duration<double>(MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN))
        return false;
    const float sinceLast = GameNow() - lastInterstitialDisplayTimeInSeconds;
    // With the last stamp at 100, a check at 115 is refused and one at 120 passes on to the
    // app-open manager.
    if (lastInterstitialDisplayTimeInSeconds != 0 && sinceLast < MIN_SECONDS_BETWEEN_APP_OPEN_ADS)
        return false;
    return Guarded("CanShowAppOpenAd",
                   [] { return AdMobAppOpenAdManager::Instance().CanShowAppOpenAd(); });
}

void AdPolicy::HideSplashScreen() {
    // The cover only ever shows around app-open ads, so only then is it ours to lift.
    GenericGameSettings* settings = GenericGameSettings::instance;
    NqSplashScreen* splash = NqSplashScreen::GetInstance();
    if (settings && settings->allowAppOpenAds && splash) splash->HideSplashScreen();
}

// ---- Background ---------------------------------------------------------------------------

void AdPolicy::OnBackground(ScreenController& screen, bool paused) {
    if (paused) {
        pauseStartTimeInSeconds = static_cast<float>(Time::realtimeSinceStartup());
        // A pending ad step must not fire once the app is back, when its moment has passed.
        screen.CancelInvoke(kAfterOverlay);
        if (wasShowingInterstitialBeforeLostFocus) {
            // Our own full-screen ad took the focus: keep the memo made when it started.
            const bool memo = bannerAdWasOn;
            HideBannerAd(screen);
            bannerAdWasOn = memo;
            return;
        }
        const bool bannerWasVisible = AdMobController::isBannerSetToVisibleByApp;
        HideBannerAd(screen);
        bannerAdWasOn = bannerWasVisible;
        return;
    }

    lastInterstitialDisplayTimeInSeconds = GameNow();
    // Paused at 1000 and back at 8300 gives 7300 seconds, over the 7200 limit, so the ads are
    // discarded.
    if (Time::realtimeSinceStartup() - pauseStartTimeInSeconds > kAdsStaleAfterBackgroundSeconds)
        DisposeAllAds(screen);
    HideWaitOverlay();
    screen.CancelInvoke(kAfterOverlay);
    screen.CancelInvoke(kHideOverlay);
    if (CanShowAppOpenAd()) {
        screen.ShowAppOpenAd();
    } else {
        // Coming back from our own full-screen ad is not treated as a real return, so it does not
        // signal for an app-open ad to load.
        if (!wasShowingInterstitialBeforeLostFocus)
            AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = true;
        HideSplashScreen();
    }
    // The memo is false if the banner was off before the pause, or if DisposeAllAds has just
    // cleared it.
    if (!bannerAdWasOn) return;
    screen.CancelInvoke(kBannerRestore);
    showBannertAdAfterLostFocusDelayInvoked = false;
    if (wasShowingInterstitialBeforeLostFocus) {
        wasShowingInterstitialBeforeLostFocus = false;
        screen.Invoke(kBannerRestore, kBannerRestoreAfterFullscreenSeconds);
        // A screen that asks for its banner two seconds into this 3.1-second wait replaces it with
        // a fresh 2.1 seconds, so the banner appears about 4.1 seconds after the return.
        showBannertAdAfterLostFocusDelayInvoked = true;
    } else {
        screen.Invoke(kBannerRestore, kBannerRestoreSeconds);
    }
}

// ---- Consent and browser ------------------------------------------------------------------

void AdPolicy::OnConsentChanged(ScreenController& screen) {
    HideBannerAd(screen);
    SetupAds();
    screen.ShowBannerAd(true);
}

void AdPolicy::OpenConsentDialog(ScreenController& screen) {
    HideBannerAd(screen);
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(sound->buttonClickSound);
    GDPRDialogController::CreateInstance(true);
}

void AdPolicy::OpenPrivacyPolicy(ScreenController& screen) {
    HideBannerAd(screen);
    PolicyLink::OpenLink();
}

void AdPolicy::SetInAppBrowserIsOpen(bool isOpen) {
    isInAppBrowserOpen = isOpen;
    ScreenController* screen = World::FindObjectOfType<ScreenController>();
    // No screen may exist at this point. Closing only lowers the flag; OnBrowserClosed books the
    // restore.
    if (screen && isOpen) screen->HideBannerAd();
}

void AdPolicy::OnBrowserClosed(ScreenController& screen) {
    // Must come before the restore is booked, since ShowBannerAd refuses while the flag is set.
    SetInAppBrowserIsOpen(false);
    // With the consent dialog visible no restore is booked, as the dialog handles the banner when
    // it goes.
    if (!GDPRDialogController::isVisible())
        InvokeShowBannerAd(screen, kBannerRestoreAfterBrowserSeconds);
}
