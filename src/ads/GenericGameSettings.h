#pragma once
// The game's remote-tunable switches: which ad formats are allowed, the reload policy of the ad
// pump and a few feature flags. One live instance survives scene loads; when it wakes it passes
// the format switches to the ad controller, so no rewarded or app-open format can be asked for
// before it exists. A copy brought by a later scene removes itself and changes nothing.
#include <string>

#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class GenericGameSettings : public Component {
public:
    static void Describe(TypeBuilder<GenericGameSettings>& t);
    void OnCreate() override;
    void OnDestroy() override;

    static inline GenericGameSettings* instance = nullptr;

    // Set in the scene.
    bool allowAppOpenAds = false;
    bool allowRewardedInterstitialAds = false;
    float appOpenAdsPercentOfUsers = 1.0f;
    float appOpenAdsPercentOfChanceOfShowing = 0.0f;
    float rewardedInterstitialAdsPercentOfUsers = 1.0f;
    float rewardedInterstitialAdsPercentOfChanceOfShowing = 0.0f;
    bool isNewVersionAvailable = false;
    std::string installed_version;
    std::string latest_store_version;

    // Class-level switches with their program-start values.
    static inline bool allowRewardedVideoAds = true;
    static inline bool onlyLoadAppOpenAdInSetupAdFunction = false;
    static inline bool onlyLoadRewardedVideoAdInSetupAdFunction = false;
    static inline bool onlyLoadRewardedInterstitialAdInSetupAdFunction = false;
    static inline int appOpenLoadInterval = 0;
    static inline int secondsBetweenAppOpenAds = 20;
    static inline bool bannerInGame = true;
    static inline bool allowInterstitialForShuffles = false;
    static inline bool allowInterstitialForNoMoreMoves = false;
    static inline bool loadInterstitialOnWin = false;
    static inline bool showRateButtonOnLevelSelectScreen = false;
    static inline bool hasNews = false;
    static inline std::string newsURL;
    static inline std::string newsButtonText = "News";
    static inline bool promptToBackup = false;
    static inline int promptToBackupWhen = 2000;
    static inline bool shouldPromptToBackupAfterError = false;

    static void ResetStatics();
};
