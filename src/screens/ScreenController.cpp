/*
 * Gives the screens a common start-up, music, ad handling, pause and scene changes. Timing and
 * banner state sit in static fields, so they outlast a single screen: one stamp spaces the
 * full-screen ads, and bannerAdWasOn remembers whether a hidden banner should come back. A
 * full-screen ad hides the banner, saves that memo, silences the audio and raises
 * wasShowingInterstitialBeforeLostFocus; OnBackground and ShowBannerAd read these to bring the
 * banner back later through ShowBannertAdAfterLostFocusDelay. Delayed steps are started and
 * cancelled by the names listed in Describe.
 */
#include "screens/ScreenController.h"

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
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "screens/LoadingScreenController.h"
#include "screens/NqSplashScreen.h"

bool ScreenController::isFirstScene = true;
WallClock::TimePoint ScreenController::startupTime{};
// An interstitial needs 150 s of real time since startup; the 210 s below separate it from the
// last full-screen ad. CanShowInterstitial applies both unless told to ignore them.
float ScreenController::durationBeforeCanShowInterstitialInSeconds = 150;
float ScreenController::delayPerInterstitialInSeconds = 210;
// Zero stands for no full-screen ad yet, and switches the spacing checks off.
float ScreenController::lastInterstitialDisplayTimeInSeconds = 0;
float ScreenController::pauseStartTimeInSeconds = 0;
bool ScreenController::wasShowingInterstitialBeforeLostFocus = false;
bool ScreenController::bannerAdWasOn = false;
bool ScreenController::showBannertAdAfterLostFocusDelayInvoked = false;
bool ScreenController::isInAppBrowserOpen = false;

// These values repeat the initial ones above; change both together, or a reset run would pace its
// ads differently from a fresh one.
void ScreenController::ResetStatics() {
    isFirstScene = true;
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
// The game never stops for an ad failure: an error in the ad layer is logged and the call
// counts as not done.
template <typename F>
bool Guarded(const char* what, F&& call) {
    // A call that throws gives the same false as one that declines. Ad calls without a result
    // return true from their lambda, so there true means only that nothing was thrown.
    try {
        return call();
    } catch (const std::exception& e) {
        Log::Warning("{} failed: {}", what, e.what());
    } catch (...) {
        Log::Warning("{} failed", what);
    }
    return false;
}

// Both ends of an ad interval are read from this clock; mixing it with realtimeSinceStartup would
// make the difference meaningless.
float GameNow() {
    return static_cast<float>(Time::time());
}
}  // namespace

// The strings must match those given to Invoke and CancelInvoke exactly, since the compiler cannot
// check them. The casts pick one overload of ShowInterstitial and of OnGDPRChanged.
void ScreenController::Describe(TypeBuilder<ScreenController>& t) {
    t.field("musicAudioClip", &ScreenController::musicAudioClip)
        .field("shouldHandlePause", &ScreenController::shouldHandlePause)
        .call("ShowInterstitialAfterWaitOverlay",
              &ScreenController::ShowInterstitialAfterWaitOverlay)
        .call("HideInterstitialWaitOverlay", &ScreenController::HideInterstitialWaitOverlay)
        // The in-game screen's end-of-level fade asks for the interstitial by this name.
        .call("ShowInterstitial",
              static_cast<bool (ScreenController::*)()>(&ScreenController::ShowInterstitial))
        .call("ShowBannertAdAfterLostFocusDelay",
              &ScreenController::ShowBannertAdAfterLostFocusDelay)
        .call("CallShowBannerAd", &ScreenController::CallShowBannerAd)
        .call("HideBannerAd", &ScreenController::HideBannerAd)
        .call("OnGDPRChanged", static_cast<void (ScreenController::*)(const std::string&)>(
                                   &ScreenController::OnGDPRChanged))
        .call("OnGDPRButtonClicked", &ScreenController::OnGDPRButtonClicked)
        .call("OnPrivacyPolicyButtonClicked", &ScreenController::OnPrivacyPolicyButtonClicked)
        .call("OnAppOpenAdClosed", &ScreenController::OnAppOpenAdClosed)
        .call("onBrowserClosed", &ScreenController::onBrowserClosed)
        .call("OnSoundVolumeChanged", &ScreenController::OnSoundVolumeChanged)
        .call("OnMusicVolumeChanged", &ScreenController::OnMusicVolumeChanged)
        .call("Pause", &ScreenController::Pause);
}

void ScreenController::OnCreate() {
    SectionController::OnCreate();
    interstitialWaitOverlayMessage = "";
    interstitialWaitOverlayWaitMessage = "Please wait";
    isInAppBrowserOpen = false;
    ComputeSafeAreaEdges();
    sceneName_ = SceneManager::ActiveSceneName();
    // Only the first screen of the run sets the start time, so CanShowAppOpenAd measures from
    // there and not from the latest scene.
    if (isFirstScene) {
        isFirstScene = false;
        startupTime = WallClock::UtcNow();
    }
}

// Without a main camera the edges keep their former values; OnStart calls this again, when a
// camera may have appeared.
void ScreenController::ComputeSafeAreaEdges() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Rect safe = Screen::safeArea();
    bottomPosition = camera->ScreenToWorldPoint(Vector3(safe.x, safe.y, 0));
    topPosition = camera->ScreenToWorldPoint(Vector3(safe.x, safe.y + safe.height, 0));
}

void ScreenController::OnStart() {
    SectionController::OnStart();
    // Pause(false) goes back to this scale, so a scale set after the start is not restored.
    mOriginalTimeScale = Time::timeScale();
    ComputeSafeAreaEdges();
    MusicManager* music = MusicManager::GetInstance();
    // A clip that is already playing is left alone, so the music runs on without a restart between
    // screens that share it. A screen with no clip keeps whatever plays.
    if (music && musicAudioClip && musicAudioClip != music->GetPlayingAudioClip()) {
        music->SwapMusic(musicAudioClip, 0);
        music->TurnOn(MusicManager::mIsOn, false);
    }
    SetupAds();
    sceneName_ = SceneManager::ActiveSceneName();
    Trace::Event("screen shown", {{"screen", sceneName_}, {"section", name()}});
}

void ScreenController::OnDestroy() {
    // By now the next scene may be the active one: name the scene this screen belonged to (a
    // screen that replaced both framework steps never learnt it).
    const std::string& scene = sceneName_.empty() ? SceneManager::ActiveSceneName() : sceneName_;
    Trace::Event("screen hidden", {{"screen", scene}, {"section", name()}});
}

void ScreenController::OnQuit() {
    Store::Flush();
}

// ---- Interstitials ------------------------------------------------------------------------

void ScreenController::SetupAds() {
    Guarded("CreateFullscreen", [] {
        AdMobController::CreateFullscreen();
        return true;
    });
}

// An ad shown at 300 s blocks the next until 510 s: at 400 s the elapsed 100 is below 210.
// Ignoring the last display time skips both time rules, but the countdown and the loaded check
// still apply.
bool ScreenController::CanShowInterstitial(bool shouldIgnoreLastDisplayTime) {
    const float elapsed = GameNow() - lastInterstitialDisplayTimeInSeconds;
    if (!shouldIgnoreLastDisplayTime) {
        if (Time::realtimeSinceStartup() < durationBeforeCanShowInterstitialInSeconds) return false;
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

bool ScreenController::ShowInterstitial() {
    return ShowInterstitial(false);
}

bool ScreenController::ShowInterstitial(bool shouldIgnoreLastDisplayTime) {
    if (!CanShowInterstitial(shouldIgnoreLastDisplayTime)) return false;
    const float now = GameNow();
    bool shown = Guarded("ShowInterstitial", [this] {
        // The ad layer is asked again because its answer can differ from the one the gate got. The
        // false return leaves the spacing stamp untouched, so a later try is not held back.
        if (!AdMobController::IsFullscreenLoaded()) {
            AdMobController::CreateFullscreen();
            return false;
        }
        // HideBannerAd clears bannerAdWasOn, so the banner's state is read before it and stored
        // after it. In the other order the banner would not return after the ad.
        const bool bannerWasVisible = AdMobController::isBannerSetToVisibleByApp;
        CancelInvoke("ShowBannertAdAfterLostFocusDelay");
        HideBannerAd();
        bannerAdWasOn = bannerWasVisible;
        SilenceForFullscreenAd();
        // Raised before the ad opens, so that OnBackground already sees it if the ad sends the
        // game to the background.
        wasShowingInterstitialBeforeLostFocus = true;
        AdMobController::ShowFullscreen();
        return true;
    });
    if (shown) lastInterstitialDisplayTimeInSeconds = now;
    return shown;
}

void ScreenController::SilenceForFullscreenAd() {
    if (MusicManager* music = MusicManager::GetInstance()) music->StopMusic();
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->StopAllSounds();
}

void ScreenController::ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(
    float overlayDurationInSeconds) {
    // Dropping the pending calls first makes a repeated request start its wait anew, and stops an
    // old hide from removing the new overlay.
    CancelInvoke("ShowBannertAdAfterLostFocusDelay");
    CancelInvoke("HideInterstitialWaitOverlay");
    CancelInvoke("ShowInterstitialAfterWaitOverlay");
    ShowInterstitialWaitOverlay();
    Invoke("ShowInterstitialAfterWaitOverlay", overlayDurationInSeconds);
}

void ScreenController::CancelShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke() {
    CancelInvoke("ShowInterstitialAfterWaitOverlay");
    HideInterstitialWaitOverlay();
}

void ScreenController::ShowInterstitialAfterWaitOverlay() {
    CancelInvoke("ShowInterstitialAfterWaitOverlay");
    CancelInvoke("HideInterstitialWaitOverlay");
    if (ShowInterstitial(false)) {
        // The overlay is left for one more second behind the opening ad, then taken away by the
        // delayed call.
        Invoke("HideInterstitialWaitOverlay", 1.0f);
        return;
    }
    // Whoever waits for the ad to close carries on as if it had closed.
    HideInterstitialWaitOverlay();
    SendInterstitialClosedMessage();
}

void ScreenController::SendInterstitialClosedMessage() {
    for (InterstitialAdListener* listener : World::FindObjectsOfType<InterstitialAdListener>())
        listener->OnInterstitialClosed();
}

void ScreenController::ShowInterstitialWaitOverlay() {
    HideBannerAd();
    // The texts are set right before showing, so a change through SetInterstitialWaitMesssage
    // reaches the ad layer with the next overlay.
    Guarded("ShowWaitOverlay", [this] {
        AdMobController::SetWaitMessage(interstitialWaitOverlayMessage,
                                        interstitialWaitOverlayWaitMessage);
        return AdMobController::ShowWaitOverlay();
    });
}

void ScreenController::HideInterstitialWaitOverlay() {
    Guarded("HideWaitOverlay", [] { return AdMobController::HideWaitOverlay(); });
}

void ScreenController::SetInterstitialWaitMesssage(const std::string& message,
                                                   const std::string& waitMessage) {
    interstitialWaitOverlayMessage = message;
    interstitialWaitOverlayWaitMessage = waitMessage;
}

bool ScreenController::HasInterstitialWaitOverlay() {
    return Guarded("HasWaitOverlay", [] { return AdMobController::HasWaitOverlay(); });
}
bool ScreenController::IsInterstitialOpen() {
    return Guarded("IsInterstitialOpen", [] { return AdMobController::IsInterstitialOpen(); });
}
bool ScreenController::IsInterstitialAvailable() {
    return Guarded("IsFullscreenLoaded", [] { return AdMobController::IsFullscreenLoaded(); });
}
void ScreenController::HideInterstitial() {
    Guarded("HideInterstitial", [] {
        AdMobController::HideInterstitial();
        return true;
    });
}
void ScreenController::CreateFullscreenAd() {
    Guarded("CreateFullscreen", [] {
        AdMobController::CreateFullscreen();
        return true;
    });
}

// ---- Banner -------------------------------------------------------------------------------

void ScreenController::ShowBannerAd(bool shouldBeOnTop) {
    // Requests made while the browser is open are dropped, not queued.
    if (isInAppBrowserOpen) return;
    // Right after a full-screen ad of ours, or while a restore is pending, the banner comes back
    // a little later, once the ad's own screen is surely gone.
    if (showBannertAdAfterLostFocusDelayInvoked || wasShowingInterstitialBeforeLostFocus) {
        // The flag is cleared and the memo set so that the delayed call gets through: it finds
        // bannerAdWasOn true, calls this method again and now passes on to the ad layer.
        wasShowingInterstitialBeforeLostFocus = false;
        CancelInvoke("ShowBannertAdAfterLostFocusDelay");
        bannerAdWasOn = true;
        Invoke("ShowBannertAdAfterLostFocusDelay", kBannerRestoreSeconds);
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

void ScreenController::CallShowBannerAd() {
    ShowBannerAd(true);
}

// A new delay replaces the pending one. The banner appears only if bannerAdWasOn is still set when
// the time is up.
void ScreenController::InvokeShowBannerAd(float delayInSeconds) {
    CancelInvoke("ShowBannertAdAfterLostFocusDelay");
    Invoke("ShowBannertAdAfterLostFocusDelay", delayInSeconds);
}

void ScreenController::ShowBannertAdAfterLostFocusDelay() {
    // Clearing the pending flag comes first; otherwise ShowBannerAd would postpone the banner
    // again, and go on doing so each time. A HideBannerAd in the meantime clears the memo, so
    // nothing is shown.
    showBannertAdAfterLostFocusDelayInvoked = false;
    if (bannerAdWasOn) ShowBannerAd(true);
}

// Also forgets a pending restore, so a caller that wants the banner back must save and rewrite
// bannerAdWasOn itself.
void ScreenController::HideBannerAd() {
    CancelInvoke("ShowBannertAdAfterLostFocusDelay");
    bannerAdWasOn = false;
    Guarded("HideBannerAd", [] {
        AdMobController::HideBannerAd();
        return true;
    });
}

void ScreenController::DisposeBannerAd() {
    HideBannerAd();
    Guarded("DisposeBannerAd", [] {
        AdMobController::DisposeBannerAd();
        return true;
    });
}

void ScreenController::DisposeAllAds() {
    // The hide comes first, so no delayed restore asks for a banner after the ads are gone.
    HideBannerAd();
    Guarded("DisposeAllAds", [] {
        AdMobController::DisposeAllAds();
        return true;
    });
}

// ---- Rewarded and app-open ads ------------------------------------------------------------

bool ScreenController::IsRewardAdAvailable() {
    return Guarded("IsRewardVideoReady", [] { return AdMobController::IsRewardVideoReady(); });
}

// Errors give false as with Guarded, but are logged as errors and without the exception's text.
bool ScreenController::IsRewardInterstitialAdAvailable() {
    try {
        return AdMobController::IsRewardInterstitialReady();
    } catch (...) {
        Log::Error("ScreenController::IsRewardInterstitialAdAvailable EXCEPTION");
    }
    return false;
}

void ScreenController::ShowRewardAd() {
    PrepareForRewardedAd();
    Guarded("ShowRewardVideo", [] {
        AdMobController::ShowRewardVideo();
        return true;
    });
}

void ScreenController::ShowRewardInterstitialAd() {
    PrepareForRewardedAd();
    Guarded("ShowRewardInterstitialAd", [] {
        AdMobController::ShowRewardInterstitialAd();
        return true;
    });
}

// Does the same bookkeeping as ShowInterstitial, but before the ad is attempted, so the spacing
// starts with the request. A rewarded ad at 300 s holds interstitials off until 510 s.
void ScreenController::PrepareForRewardedAd() {
    const bool bannerWasVisible = AdMobController::isBannerSetToVisibleByApp;
    HideBannerAd();
    bannerAdWasOn = bannerWasVisible;
    // A rewarded ad counts as a full-screen ad for the spacing rule.
    wasShowingInterstitialBeforeLostFocus = true;
    lastInterstitialDisplayTimeInSeconds = GameNow();
    SilenceForFullscreenAd();
}

void ScreenController::CreateRewardBasedVideo() {
    Guarded("CreateRewardBasedVideo", [] {
        AdMobController::CreateRewardBasedVideo();
        return true;
    });
}

void ScreenController::GetRewardAdListeners() {
    Guarded("GetRewardAdListeners", [] {
        AdMobController::GetRewardAdListeners();
        return true;
    });
}

bool ScreenController::CanShowAppOpenAd() {
    // Both limits must have passed: wall-clock time since the first screen was created, and game
    // time since the last full-screen ad. The ad manager is asked only then.
    const auto sinceStartup = WallClock::UtcNow() - startupTime;
    if (sinceStartup < std::chrono::duration<double>(MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN))
        return false;
    const float sinceLast = GameNow() - lastInterstitialDisplayTimeInSeconds;
    if (lastInterstitialDisplayTimeInSeconds != 0 && sinceLast < MIN_SECONDS_BETWEEN_APP_OPEN_ADS)
        return false;
    return Guarded("CanShowAppOpenAd",
                   [] { return AdMobAppOpenAdManager::Instance().CanShowAppOpenAd(); });
}

void ScreenController::ShowAppOpenAd() {
    Log::Info("ScreenController::ShowAppOpenAd()");
}

void ScreenController::CheckForSpecialKeys() {}

void ScreenController::HideSplashScreen() {
    // The cover only ever shows around app-open ads, so only then is it ours to lift.
    GenericGameSettings* settings = GenericGameSettings::instance;
    NqSplashScreen* splash = NqSplashScreen::GetInstance();
    if (settings && settings->allowAppOpenAds && splash) splash->HideSplashScreen();
}

void ScreenController::OnAppOpenAdClosed() {
    HideSplashScreen();
}

// ---- Background ---------------------------------------------------------------------------

void ScreenController::OnBackground(bool paused) {
    if (!shouldHandlePause) return;
    if (paused) {
        pauseStartTimeInSeconds = static_cast<float>(Time::realtimeSinceStartup());
        CancelInvoke("ShowInterstitialAfterWaitOverlay");
        if (wasShowingInterstitialBeforeLostFocus) {
            // Our own full-screen ad took the focus: keep the memo made when it started.
            const bool memo = bannerAdWasOn;
            HideBannerAd();
            bannerAdWasOn = memo;
            return;
        }
        const bool bannerWasVisible = AdMobController::isBannerSetToVisibleByApp;
        HideBannerAd();
        bannerAdWasOn = bannerWasVisible;
        return;
    }

    // Coming back counts as an ad for the spacing: after a return at 500 s CanShowInterstitial
    // refuses until 710 s, unless told to ignore it.
    lastInterstitialDisplayTimeInSeconds = GameNow();
    if (Time::realtimeSinceStartup() - pauseStartTimeInSeconds > kAdsStaleAfterBackgroundSeconds)
        DisposeAllAds();
    HideInterstitialWaitOverlay();
    CancelInvoke("ShowInterstitialAfterWaitOverlay");
    CancelInvoke("HideInterstitialWaitOverlay");
    if (CanShowAppOpenAd()) {
        ShowAppOpenAd();
    } else {
        // A return from one of our own full-screen ads does not raise the signal; only an ordinary
        // absence does.
        if (!wasShowingInterstitialBeforeLostFocus)
            AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = true;
        HideSplashScreen();
    }
    if (!bannerAdWasOn) return;
    CancelInvoke("ShowBannertAdAfterLostFocusDelay");
    showBannertAdAfterLostFocusDelayInvoked = false;
    if (wasShowingInterstitialBeforeLostFocus) {
        // Lowered here so that the next absence is treated as an ordinary one. The pending flag
        // makes a ShowBannerAd in the meantime postpone the banner instead of showing it early.
        wasShowingInterstitialBeforeLostFocus = false;
        Invoke("ShowBannertAdAfterLostFocusDelay", kBannerRestoreAfterFullscreenSeconds);
        showBannertAdAfterLostFocusDelayInvoked = true;
    } else {
        Invoke("ShowBannertAdAfterLostFocusDelay", kBannerRestoreSeconds);
    }
}

// ---- Consent and browser ------------------------------------------------------------------

void ScreenController::OnGDPRChanged(const std::string&) {
    // The old ads go before SetupAds asks for a new one, otherwise the disposal would take the new
    // one too.
    HideBannerAd();
    DisposeAllAds();
    SetupAds();
    ShowBannerAd(true);
}

void ScreenController::OnGDPRChanged() {
    DisposeAllAds();
    HideBannerAd();
}

void ScreenController::OnGDPRButtonClicked() {
    HideBannerAd();
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(sound->buttonClickSound);
    GDPRDialogController::CreateInstance(true);
}

void ScreenController::OnPrivacyPolicyButtonClicked() {
    OpenPrivacyPolicy();
}

void ScreenController::OpenPrivacyPolicy() {
    HideBannerAd();
    PolicyLink::OpenLink();
}

void ScreenController::SetInAppBrowserIsOpen(bool isOpen) {
    isInAppBrowserOpen = isOpen;
    ScreenController* screen = World::FindObjectOfType<ScreenController>();
    if (screen && isOpen) screen->HideBannerAd();
}

void ScreenController::onBrowserClosed() {
    // The flag has to fall first, since ShowBannerAd refuses while it is up. An open consent
    // dialog keeps the banner away.
    SetInAppBrowserIsOpen(false);
    if (!GDPRDialogController::isVisible) InvokeShowBannerAd(kBannerRestoreAfterBrowserSeconds);
}

// ---- Volumes, pause, scenes ---------------------------------------------------------------

void ScreenController::OnSoundVolumeChanged(float value) {
    // Takes a percentage: 50 gives 0.5. The value is stored even without a sound manager.
    const float v = value / 100.0f;
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->SetGlobalVolume(v);
    Store::SetFloat("soundVolume", v);
}

void ScreenController::OnMusicVolumeChanged(float value) {
    const float v = value / 100.0f;
    Store::SetFloat("musicVolume", v);
    if (MusicManager* music = MusicManager::GetInstance()) music->SetGlobalVolume(v);
}

void ScreenController::Pause(bool shouldPause) {
    isPaused = shouldPause;
    // A screen that started at 1.5 goes to 0 and back to 1.5.
    Time::SetTimeScale(shouldPause ? 0.0f : mOriginalTimeScale);
}

void ScreenController::ReplaceScene(const std::string& sceneName) {
    const bool throughLoading = sceneName == "LoadingScene";
    // The trace names the final target, so nextSceneName must be set before this call, or the
    // event would report an old one.
    const std::string& target = throughLoading ? LoadingScreenController::nextSceneName : sceneName;
    Trace::Event("scene requested", {{"target", target}, {"throughLoading", throughLoading}});
    SceneManager::LoadScene(sceneName);
}

void ScreenController::LoadThroughLoadingScene(const std::string& target) {
    // The loading screen reads the name when it starts, so it is written before the scene is
    // replaced.
    LoadingScreenController::nextSceneName = target;
    ReplaceScene("LoadingScene");
}
