#pragma once
// The ad layer's per-frame pump. Network callbacks only raise flags; this component makes the
// requests they call for from the frame loop, at most one reload per frame, and hides a banner
// that finished loading while the app wanted it hidden.
#include "platform/Component.h"

template <typename T>
class TypeBuilder;
class AdMobAppOpenAdManager;

class AdMobListener : public Component {
public:
    static void Describe(TypeBuilder<AdMobListener>& t);
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    static AdMobListener* Instance() { return _instance; }
    static inline AdMobListener* _instance = nullptr;

    AdMobAppOpenAdManager* appOpenAdManager = nullptr;
    int appOpenLoadRequestCount = 0;

    // The other signal route, read only while AdMobController's
    // USE_SEND_MESSAGETO_SIGNAL_LOAD_NEW_AD is on (it never is in the game).
    bool shouldLoadAppOpenAd = false;
    bool shouldLoadInterstitialAd = false;
    bool shouldLoadRewardedBasedVideoAd = false;
    bool shouldLoadRewardInterstitialAd = false;
    void OnAppOpenAdClosed() { shouldLoadAppOpenAd = true; }
    void OnInterstitialAdClosed() { shouldLoadInterstitialAd = true; }
    void OnRewardBasedVideoAdClosed() { shouldLoadRewardedBasedVideoAd = true; }
    void OnRewardInterstitialAdClosed() { shouldLoadRewardInterstitialAd = true; }

    static void ResetStatics() { _instance = nullptr; }

private:
    /// Serves at most one pending reload; true when one was served.
    bool ServeOneReload();
    void ServeAppOpenSignal();
};
