#include "screens/LoadingScreenController.h"

#include <algorithm>

#include "ads/InterstitialAdListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "screens/SceneLoadNotice.h"
#include "widgets/SliderBar.h"

namespace {
constexpr float kActivationProgress = 0.85f;
}

float LoadingScreenController::Elapsed() const {
    return static_cast<float>(Time::realtimeSinceStartup()) - startTimeSeconds;
}

void LoadingScreenController::OnStart() {
    if (nextSceneName.empty()) nextSceneName = firstSceneName;
    // A round leaves its 1.5 speed behind; the next scene starts at normal speed, as it does
    // from the title, so a level plays the same whichever button led to it.
    Time::SetTimeScale(1);
    startTimeSeconds = static_cast<float>(Time::realtimeSinceStartup());
    if (SliderBar* bar = progressBar.Get()) bar->SetMaxValue(100);
    Log::Debug("LoadingScreenController: loading {}", nextSceneName);
    if (shouldShowInterstitial && CanShowInterstitial(false)) {
        HideBannerAd();
        isWaitingToShowInterstitial = true;
        shouldShowInterstitialInThisInstance = true;
        shouldShowInterstitial = false;
        if (GameObject* i = icon.Get()) i->SetActive(false);
        return;
    }
    // A request the gate refuses is dropped: the next visit starts without one.
    if (shouldShowBannerAd) ShowBannerAd(true);
    shouldShowInterstitialInThisInstance = false;
    isWaitingToShowInterstitial = false;
    shouldShowInterstitial = false;
}

// The base version is not called, so its banner restore and ad disposal do not run on this screen.
void LoadingScreenController::OnBackground(bool paused) {
    if (paused) HideBannerAd();
}

void LoadingScreenController::OnFocus(bool focused) {
    if (!focused) return;
    if (hasShownInterstitial) hasReturnedFromPause = true;
    HideBannerAd();
}

void LoadingScreenController::OnFrame() {
    UpdateProgressBar();
    if (shouldShowInterstitialInThisInstance) {
        if (isWaitingToShowInterstitial && Elapsed() > beforeInterstitialWaitTimeInSeconds) {
            isWaitingToShowInterstitial = false;
            if (ShowInterstitial()) {
                // The ad's close reaches this screen through the listener (the scene's own).
                auto* listener = GetComponent<InterstitialAdListener>();
                if (!listener) listener = World::FindObjectOfType<InterstitialAdListener>();
                if (listener)
                    listener->handler = gameObject().ref();
                else
                    Log::Warning(
                        "LoadingScreenController: no interstitial listener; the ad's "
                        "close is seen only when the player comes back");
                interstitialDisplayTimeInSeconds = static_cast<float>(Time::realtimeSinceStartup());
                hasShownInterstitial = true;
            }
        }
        if (!isWaitingToShowInterstitial && hasShownInterstitial) {
            // Until the player is back from the ad, the countdown below waits.
            if (!hasReturnedFromPause) return;
            if (!IsInterstitialOpen() && async && HasShownFullProgressBarOrTheresNoProgressBar())
                async->SetAllowSceneActivation(true);
        }
    }
    --counter;
    if (counter == 6) {
        // The fourth frame: the first visit of the run asks for the first interstitial.
        if (isFirstTime) SetupAds();
        isFirstTime = false;
    } else if (counter == 1) {
        StartRoutine(LoadTarget());
    }
}

Routine LoadingScreenController::LoadTarget() {
    if (nextSceneName != firstSceneName && !SceneManager::SceneExists(nextSceneName)) {
        // A name that is no scene (a level whose file the install lost) would leave the player
        // here for good: back to the title, which tells them, as for a damaged scene.
        SceneLoadNotice::OnSceneMissing(nextSceneName);
        co_return;
    }
    async = SceneManager::LoadSceneAsync(nextSceneName);
    if (!async) co_return;
    async->SetAllowSceneActivation(false);
    co_await WaitForLoad(async);
}

void LoadingScreenController::OnInterstitialClosedSignalFromListener() {
    // A doubled or stray signal while an ad is still up does not let the target in under it.
    if (IsInterstitialOpen()) return;
    if (async) async->SetAllowSceneActivation(true);
}

bool LoadingScreenController::HasShownFullProgressBarOrTheresNoProgressBar() const {
    if (!progressBar.Get()) return true;
    return hasShownFullProgressBar && fullProgressBarCountdown <= 0;
}

void LoadingScreenController::UpdateProgressBar() {
    const float d = Elapsed();
    const bool split =
        shouldAdjustLoadingProgressWhenShowingInterstitial && shouldShowInterstitialInThisInstance;
    float w = 0;
    if (split)
        w = hasShownInterstitial ? 50.0f
                                 : std::min(d, beforeInterstitialWaitTimeInSeconds) * 100.0f /
                                       beforeInterstitialWaitTimeInSeconds * 0.5f;
    float p = 0;
    if (async) p = async->progress() * (split ? 50.0f : 100.0f);

    // Never under a full-screen ad: the target waits for its close, whatever the time rules say.
    if (async && !async->allowSceneActivation() && async->progress() >= kActivationProgress &&
        !(hasShownInterstitial && IsInterstitialOpen())) {
        const bool barDone = HasShownFullProgressBarOrTheresNoProgressBar();
        const bool allow = (d > 20.0f && barDone) || !shouldShowInterstitialInThisInstance ||
                           (!isWaitingToShowInterstitial &&
                            d > beforeInterstitialWaitTimeInSeconds + 1.0f && barDone) ||
                           (hasShownInterstitial && hasReturnedFromPause && barDone) ||
                           (hasReturnedFromPause && d > 5.0f && barDone) || d > 60.0f;
        if (allow) async->SetAllowSceneActivation(true);
    }

    SliderBar* bar = progressBar.Get();
    if (!bar) return;
    const float v = p + w;
    const float sinceAd =
        static_cast<float>(Time::realtimeSinceStartup()) - interstitialDisplayTimeInSeconds;
    const bool adJustStarted =
        !hasShownInterstitial || (interstitialDisplayTimeInSeconds >= 0 && sinceAd < 1.0f);
    shownProgress_ = shouldShowInterstitialInThisInstance && adJustStarted ? v * 0.6f : v + 10.0f;
    bar->SetValue(shownProgress_);
    if (shownProgress_ >= 100.0f) {
        hasShownFullProgressBar = true;
        --fullProgressBarCountdown;
    }
}

void LoadingScreenController::ResetStatics() {
    nextSceneName.clear();
    shouldShowInterstitial = false;
    isFirstTime = true;
}

void LoadingScreenController::Describe(TypeBuilder<LoadingScreenController>& t) {
    t.field("firstSceneName", &LoadingScreenController::firstSceneName)
        .field("icon", &LoadingScreenController::icon)
        .field("progressBar", &LoadingScreenController::progressBar)
        .field("shouldAdjustLoadingProgressWhenShowingInterstitial",
               &LoadingScreenController::shouldAdjustLoadingProgressWhenShowingInterstitial)
        .field("beforeInterstitialWaitTimeInSeconds",
               &LoadingScreenController::beforeInterstitialWaitTimeInSeconds)
        .field("shouldShowBannerAd", &LoadingScreenController::shouldShowBannerAd)
        .call("OnInterstitialClosedSignalFromListener",
              &LoadingScreenController::OnInterstitialClosedSignalFromListener)
        .call("UpdateProgressBar", &LoadingScreenController::UpdateProgressBar);
}
