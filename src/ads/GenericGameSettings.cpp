/*
 * Registers the scene-set fields, elects one live settings object and hands its format switches to
 * AdMobController. The switches come from two places: instance fields filled from the scene, and
 * class-level statics that ResetStatics puts back. Other ad code reads the instance pointer and
 * must cope with null before OnCreate and after OnDestroy.
 */
#include "ads/GenericGameSettings.h"

#include "ads/AdMobController.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/World.h"

void GenericGameSettings::Describe(TypeBuilder<GenericGameSettings>& t) {
    // Only instance fields are registered; the class-level switches, allowRewardedVideoAds among
    // them, are not.
    t.field("allowAppOpenAds", &GenericGameSettings::allowAppOpenAds)
        .field("allowRewardedInterstitialAds", &GenericGameSettings::allowRewardedInterstitialAds)
        .field("appOpenAdsPercentOfUsers", &GenericGameSettings::appOpenAdsPercentOfUsers)
        .field("appOpenAdsPercentOfChanceOfShowing",
               &GenericGameSettings::appOpenAdsPercentOfChanceOfShowing)
        .field("rewardedInterstitialAdsPercentOfUsers",
               &GenericGameSettings::rewardedInterstitialAdsPercentOfUsers)
        .field("rewardedInterstitialAdsPercentOfChanceOfShowing",
               &GenericGameSettings::rewardedInterstitialAdsPercentOfChanceOfShowing)
        .field("isNewVersionAvailable", &GenericGameSettings::isNewVersionAvailable)
        .field("installed_version", &GenericGameSettings::installed_version)
        .field("latest_store_version", &GenericGameSettings::latest_store_version);
}

void GenericGameSettings::OnCreate() {
    // Returning before the assignments below keeps a duplicate's scene values from overwriting the
    // switches already passed on.
    if (instance && instance != this) {
        Log::Debug("Destroying GenericGameSettings");
        World::Destroy(&gameObject());
        return;
    }
    instance = this;
    // These are one-time copies: changing a field afterwards does not reach the controller through
    // this class.
    AdMobController::ENABLE_APP_OPEN_ADS = allowAppOpenAds;
    AdMobController::ENABLE_REWARDED_VIDEO_ADS = allowRewardedVideoAds;
    AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS = allowRewardedInterstitialAds;
    World::KeepAcrossLoads(gameObject());
}

void GenericGameSettings::OnDestroy() {
    // A rejected duplicate must not clear the pointer to the live object.
    if (instance == this) instance = nullptr;
}

// Keep these values in step with the initialisers in the header. The instance fields and the
// switches already copied to AdMobController are left alone.
void GenericGameSettings::ResetStatics() {
    instance = nullptr;
    allowRewardedVideoAds = true;
    onlyLoadAppOpenAdInSetupAdFunction = false;
    onlyLoadRewardedVideoAdInSetupAdFunction = false;
    onlyLoadRewardedInterstitialAdInSetupAdFunction = false;
    appOpenLoadInterval = 0;
    secondsBetweenAppOpenAds = 20;
    bannerInGame = true;
    allowInterstitialForShuffles = false;
    allowInterstitialForNoMoreMoves = false;
    loadInterstitialOnWin = false;
    showRateButtonOnLevelSelectScreen = false;
    hasNews = false;
    newsURL.clear();
    newsButtonText = "News";
    promptToBackup = false;
    promptToBackupWhen = 2000;
    shouldPromptToBackupAfterError = false;
}
