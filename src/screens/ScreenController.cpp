/*
 * Gives the game's screens their common base. OnCreate and OnStart work out the safe-area edges,
 * note the scene's name, start the screen's music and set up ads; OnDestroy reports the screen as
 * hidden. Nearly all ad, consent and browser calls go straight to AdPolicy, often with this screen
 * as the argument, so the rules for them are kept there and not here. Scene changes pass through
 * ReplaceScene, which traces the real target before loading.
 */
#include "screens/ScreenController.h"

#include "screens/AdPolicy.h"

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "screens/LoadingScreenController.h"

// True until the first screen goes through OnCreate; ResetStatics sets it again, so that the
// startup is marked anew.
bool ScreenController::isFirstScene = true;

void ScreenController::ResetStatics() {
    isFirstScene = true;
}

// The strings are the registered names, so a method renamed in C++ must keep its string for
// callers by name. ShowInterstitial and OnGDPRChanged are overloaded, and the casts pick the form
// without arguments and the one taking a string.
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
    // The flag belongs to AdPolicy and outlives a screen, so a new screen starts by clearing it.
    AdPolicy::isInAppBrowserOpen = false;
    // Done here and again in OnStart, so a main camera that appears only in between still yields
    // the edges.
    ComputeSafeAreaEdges();
    sceneName_ = SceneManager::ActiveSceneName();
    // Lowered before the call, so later screens of the same run do not mark the startup again.
    if (isFirstScene) {
        isFirstScene = false;
        AdPolicy::MarkStartup();
    }
}

void ScreenController::ComputeSafeAreaEdges() {
    Camera* camera = Camera::main();
    // Without a camera the edges keep the values they had.
    if (!camera) return;
    const Rect safe = Screen::safeArea();
    // Both points lie on the left edge of the safe area, and screen y grows upwards: an area with
    // y 40 and height 1800 gives the world points for heights 40 and 1840.
    bottomPosition = camera->ScreenToWorldPoint(Vector3(safe.x, safe.y, 0));
    topPosition = camera->ScreenToWorldPoint(Vector3(safe.x, safe.y + safe.height, 0));
}

void ScreenController::OnStart() {
    SectionController::OnStart();
    // Pause(false) goes back to this value, which need not be 1.
    mOriginalTimeScale = Time::timeScale();
    ComputeSafeAreaEdges();
    MusicManager* music = MusicManager::GetInstance();
    // A screen with no clip leaves the music alone, and one with the clip already playing does not
    // restart it, so a tune runs on across screens that share it.
    if (music && musicAudioClip && musicAudioClip != music->GetPlayingAudioClip()) {
        music->SwapMusic(musicAudioClip, 0);
        // Passes on the current on/off state, so a new clip does not switch music on for a player
        // who turned it off.
        music->TurnOn(MusicManager::mIsOn, false);
    }
    SetupAds();
    // Read again for a screen that replaced OnCreate without calling this version; the trace here
    // and the one in OnDestroy use the name.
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
    // The volume setters below only set values and do not flush, so whatever is still pending is
    // written out on quitting.
    Store::Flush();
}

// ---- The ad layer, through AdPolicy -------------------------------------------------------

void ScreenController::SetupAds() {
    AdPolicy::SetupAds();
}
bool ScreenController::CanShowInterstitial(bool shouldIgnoreLastDisplayTime) {
    return AdPolicy::CanShowInterstitial(shouldIgnoreLastDisplayTime);
}
bool ScreenController::ShowInterstitial() {
    // With false, the time of the last interstitial still counts in AdPolicy's decision.
    return ShowInterstitial(false);
}
bool ScreenController::ShowInterstitial(bool shouldIgnoreLastDisplayTime) {
    return AdPolicy::ShowInterstitial(*this, shouldIgnoreLastDisplayTime);
}
void ScreenController::ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(
    float overlayDurationInSeconds) {
    AdPolicy::ShowWaitOverlayThenInterstitial(*this, overlayDurationInSeconds);
}
void ScreenController::CancelShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke() {
    AdPolicy::CancelWaitOverlayThenInterstitial(*this);
}
void ScreenController::ShowInterstitialAfterWaitOverlay() {
    AdPolicy::ShowInterstitialAfterWaitOverlay(*this);
}
void ScreenController::SendInterstitialClosedMessage() {
    AdPolicy::SendInterstitialClosedMessage();
}
void ScreenController::ShowInterstitialWaitOverlay() {
    // Until SetInterstitialWaitMesssage changes them, these are the two texts set in OnCreate.
    AdPolicy::ShowWaitOverlay(*this, interstitialWaitOverlayMessage,
                              interstitialWaitOverlayWaitMessage);
}
void ScreenController::HideInterstitialWaitOverlay() {
    AdPolicy::HideWaitOverlay();
}
void ScreenController::SetInterstitialWaitMesssage(const std::string& message,
                                                   const std::string& waitMessage) {
    // Only stores the texts: they are used at the next ShowInterstitialWaitOverlay, and nothing
    // here alters an overlay already up.
    interstitialWaitOverlayMessage = message;
    interstitialWaitOverlayWaitMessage = waitMessage;
}
bool ScreenController::HasInterstitialWaitOverlay() {
    return AdPolicy::HasWaitOverlay();
}
bool ScreenController::IsInterstitialOpen() {
    return AdPolicy::IsInterstitialOpen();
}
bool ScreenController::IsInterstitialAvailable() {
    return AdPolicy::IsInterstitialAvailable();
}
void ScreenController::HideInterstitial() {
    AdPolicy::HideInterstitial();
}
void ScreenController::CreateFullscreenAd() {
    // Does the same as SetupAds, under a second name.
    AdPolicy::SetupAds();
}
void ScreenController::ShowBannerAd(bool shouldBeOnTop) {
    AdPolicy::ShowBannerAd(*this, shouldBeOnTop);
}
void ScreenController::CallShowBannerAd() {
    // The form without arguments is the one registered by name, and it puts the banner at the top.
    ShowBannerAd(true);
}
void ScreenController::InvokeShowBannerAd(float delayInSeconds) {
    AdPolicy::InvokeShowBannerAd(*this, delayInSeconds);
}
void ScreenController::ShowBannertAdAfterLostFocusDelay() {
    AdPolicy::ShowBannerAfterDelay(*this);
}
void ScreenController::HideBannerAd() {
    AdPolicy::HideBannerAd(*this);
}
void ScreenController::DisposeBannerAd() {
    AdPolicy::DisposeBannerAd(*this);
}
void ScreenController::DisposeAllAds() {
    AdPolicy::DisposeAllAds(*this);
}
bool ScreenController::IsRewardAdAvailable() {
    return AdPolicy::IsRewardAdAvailable();
}
bool ScreenController::IsRewardInterstitialAdAvailable() {
    return AdPolicy::IsRewardInterstitialAdAvailable();
}
void ScreenController::ShowRewardAd() {
    AdPolicy::ShowRewardAd(*this);
}
void ScreenController::ShowRewardInterstitialAd() {
    AdPolicy::ShowRewardInterstitialAd(*this);
}
void ScreenController::CreateRewardBasedVideo() {
    AdPolicy::CreateRewardBasedVideo();
}
void ScreenController::GetRewardAdListeners() {
    AdPolicy::GetRewardAdListeners();
}
bool ScreenController::CanShowAppOpenAd() {
    return AdPolicy::CanShowAppOpenAd();
}
void ScreenController::ShowAppOpenAd() {
    Log::Info("ScreenController::ShowAppOpenAd()");
}
void ScreenController::CheckForSpecialKeys() {}
void ScreenController::HideSplashScreen() {
    AdPolicy::HideSplashScreen();
}
void ScreenController::OnAppOpenAdClosed() {
    HideSplashScreen();
}
void ScreenController::OnBackground(bool paused) {
    // A screen with shouldHandlePause off keeps AdPolicy out of its move to and from the
    // background.
    if (shouldHandlePause) AdPolicy::OnBackground(*this, paused);
}

// ---- Consent and browser ------------------------------------------------------------------

void ScreenController::OnGDPRChanged(const std::string&) {
    // The argument is ignored. This form hands the change to AdPolicy, while the one without
    // arguments drops all ads directly.
    AdPolicy::OnConsentChanged(*this);
}
void ScreenController::OnGDPRChanged() {
    DisposeAllAds();
}
void ScreenController::OnGDPRButtonClicked() {
    AdPolicy::OpenConsentDialog(*this);
}
void ScreenController::OnPrivacyPolicyButtonClicked() {
    OpenPrivacyPolicy();
}
void ScreenController::OpenPrivacyPolicy() {
    AdPolicy::OpenPrivacyPolicy(*this);
}
void ScreenController::SetInAppBrowserIsOpen(bool isOpen) {
    AdPolicy::SetInAppBrowserIsOpen(isOpen);
}
void ScreenController::onBrowserClosed() {
    AdPolicy::OnBrowserClosed(*this);
}

// ---- Volumes, pause, scenes ---------------------------------------------------------------

void ScreenController::OnSoundVolumeChanged(float value) {
    // The value comes in percent, so 50 is set and stored as 0.5.
    const float v = value / 100.0f;
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->SetGlobalVolume(v);
    // The options dialog writes and reads the same key, so both places share one setting; it is
    // stored even without a sound service.
    Store::SetFloat("soundVolume", v);
}

void ScreenController::OnMusicVolumeChanged(float value) {
    const float v = value / 100.0f;
    Store::SetFloat("musicVolume", v);
    if (MusicManager* music = MusicManager::GetInstance()) music->SetGlobalVolume(v);
}

void ScreenController::Pause(bool shouldPause) {
    isPaused = shouldPause;
    // A scale of 0 stops scaled time. The scale to return to was taken in OnStart and not here, so
    // pausing twice in a row does not replace it with 0.
    Time::SetTimeScale(shouldPause ? 0.0f : mOriginalTimeScale);
}

void ScreenController::ReplaceScene(const std::string& sceneName) {
    const bool throughLoading = sceneName == "LoadingScene";
    // A change through the loading screen would otherwise be traced as "LoadingScene", which says
    // nothing of where the player is going; the scene loaded below is still sceneName.
    const std::string& target = throughLoading ? LoadingScreenController::nextSceneName : sceneName;
    Trace::Event("scene requested", {{"target", target}, {"throughLoading", throughLoading}});
    SceneManager::LoadScene(sceneName);
}

void ScreenController::LoadThroughLoadingScene(const std::string& target) {
    // Must be set before ReplaceScene, which reads it for the trace. For "TitleScene" the trace
    // names "TitleScene" with throughLoading true, while the scene loaded is "LoadingScene".
    LoadingScreenController::nextSceneName = target;
    ReplaceScene("LoadingScene");
}
