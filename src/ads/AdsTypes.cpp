/*
 * Makes the ad components known to the type registry by name and hands the reset functions of the
 * ad classes to StaticReset. AdsCountdown and AdMobAppOpenAdManager appear only in the second
 * list. NqAdSettings is in neither, and LoadAdConfig clears its slots.
 */
#include "ads/AdsTypes.h"

#include "ads/AdMobAppOpenAdManager.h"
#include "ads/AdMobController.h"
#include "ads/AdMobListener.h"
#include "ads/AdsController.h"
#include "ads/AdsCountdown.h"
#include "ads/FBAdController.h"
#include "ads/GenericGameSettings.h"
#include "ads/InterstitialAdListener.h"
#include "ads/InterstitialWaitCanvas.h"
#include "ads/NqAdSettings.h"
#include "ads/RewardAdListener.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"

void RegisterAdsTypes() {
    // AdMobController stands for the whole list: once it is registered, a second call adds neither
    // kinds nor resets again.
    if (TypeRegistry::Of<AdMobController>()) return;
    TypeRegistry::Register<AdMobController, Component>("AdMobController");
    TypeRegistry::Register<AdMobListener, Component>("AdMobListener");
    TypeRegistry::Register<GenericGameSettings, Component>("GenericGameSettings");
    TypeRegistry::Register<InterstitialWaitCanvas, Component>("InterstitialWaitCanvas");
    TypeRegistry::Register<InterstitialAdListener, Component>("InterstitialAdListener");
    TypeRegistry::Register<RewardAdListener, Component>("RewardAdListener");
    TypeRegistry::Register<FBAdController, Component>("FBAdController");
    TypeRegistry::Register<AdsController, Component>("AdsController");
    // InterstitialAdListener, RewardAdListener and FBAdController declare no static data, so they
    // have no entry here.
    StaticReset::Register(&AdMobController::ResetStatics);
    StaticReset::Register(&AdMobListener::ResetStatics);
    StaticReset::Register(&AdMobAppOpenAdManager::ResetStatics);
    StaticReset::Register(&AdsCountdown::ResetStatics);
    StaticReset::Register(&GenericGameSettings::ResetStatics);
    StaticReset::Register(&InterstitialWaitCanvas::ResetStatics);
    StaticReset::Register(&AdsController::ResetStatics);
}
