/*
 * Turns load signals, kept as static flags in AdMobController and AdMobAppOpenAdManager, into load
 * calls. On each frame OnFrame fetches the app-open manager if the settings now allow it, lets
 * ServeOneReload take one flag, then settles the banner flag. Only the component registered in
 * _instance does this work, so a duplicate cannot serve a second reload in the same frame.
 */
#include "ads/AdMobListener.h"

#include "ads/AdMobAppOpenAdManager.h"
#include "ads/AdMobController.h"
#include "ads/GenericGameSettings.h"
#include "platform/AdSdk.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/World.h"

void AdMobListener::Describe(TypeBuilder<AdMobListener>& t) {
    t.call("OnAppOpenAdClosed", &AdMobListener::OnAppOpenAdClosed)
        .call("OnInterstitialAdClosed", &AdMobListener::OnInterstitialAdClosed)
        .call("OnRewardBasedVideoAdClosed", &AdMobListener::OnRewardBasedVideoAdClosed)
        .call("OnRewardInterstitialAdClosed", &AdMobListener::OnRewardInterstitialAdClosed);
}

void AdMobListener::OnCreate() {
    if (_instance && _instance != this) {
        World::Destroy(&gameObject());
        return;
    }
    _instance = this;
    World::KeepAcrossLoads(gameObject());
}

void AdMobListener::OnDestroy() {
    // A duplicate also ends up here after OnCreate rejects it; the check keeps its removal from
    // unregistering the live listener.
    if (_instance == this) _instance = nullptr;
}

void AdMobListener::OnFrame() {
    if (_instance != this) return;
    GenericGameSettings* settings = GenericGameSettings::instance;
    // Tried every frame until it succeeds, since the settings instance may still be null. Once
    // fetched, the pointer stays even if the switch goes off.
    if (!appOpenAdManager && settings && settings->allowAppOpenAds)
        appOpenAdManager = &AdMobAppOpenAdManager::Instance();
    try {
        ServeOneReload();
    } catch (const AdSdkError& e) {
        // A failing network must not stop the frame; the next signal asks again.
        Log::Warning("AdMobListener: reload failed: {}", e.what());
    }
    if (AdMobController::shouldHandleBannerAdReceived) {
        if (!AdMobController::isBannerSetToVisibleByApp) AdMobController::HideBannerAd();
        AdMobController::shouldHandleBannerAdReceived = false;
    }
}

bool AdMobListener::ServeOneReload() {
    GenericGameSettings* settings = GenericGameSettings::instance;
    // The order of the tests is the priority: with all four flags up, interstitial is served on
    // the fourth frame. Without a manager the app-open flag stays raised and does not hold up the
    // others.
    if (appOpenAdManager && AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived) {
        ServeAppOpenSignal();
        return true;
    }
    if (AdMobController::shouldLoadRewardInterstitialAdSignalReceived) {
        // Lowered before the request, so a call that throws is not repeated every frame. A signal
        // the settings refuse is still used up and takes this frame's turn.
        AdMobController::shouldLoadRewardInterstitialAdSignalReceived = false;
        if (settings && !GenericGameSettings::onlyLoadRewardedInterstitialAdInSetupAdFunction)
            AdMobController::CreateRewardBasedInterstitial();
        return true;
    }
    if (AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived) {
        AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived = false;
        if (settings && !GenericGameSettings::onlyLoadRewardedVideoAdInSetupAdFunction)
            AdMobController::CreateRewardBasedVideo();
        return true;
    }
    if (AdMobController::shouldLoadInterstitialAdSignalReceived) {
        AdMobController::shouldLoadInterstitialAdSignalReceived = false;
        if (settings) AdMobController::CreateFullscreen();
        return true;
    }
    return false;
}

void AdMobListener::ServeAppOpenSignal() {
    AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = false;
    int c = appOpenLoadRequestCount;
    appOpenLoadRequestCount = c + 1;
    // Only a signal that finds the count at 0 may load; the rest just count. With
    // appOpenLoadInterval 3, signal 1 loads, 2 and 3 raise the count to 3, 4 resets it and 5 loads
    // again.
    if (c == 0) {
        if (GenericGameSettings::instance &&
            !GenericGameSettings::onlyLoadAppOpenAdInSetupAdFunction)
            appOpenAdManager->LoadAd();
    } else if (c + 1 > GenericGameSettings::appOpenLoadInterval) {
        appOpenLoadRequestCount = 0;
    }
}
