#pragma once
// The app-open format: a full-screen ad for the moment the app comes back to the foreground.
// A plain object with one shared instance. Its own switch is off whenever the instance is
// obtained, so as the game ships every operation stops at its first test; with the switch on
// (tests) the operations below do their full work.
#include <string>

#include "platform/AdSdk.h"
#include "platform/WallClock.h"

class AdMobAppOpenAdManager {
public:
    /// The shared manager (made on first use); applies GetConfig every time.
    static AdMobAppOpenAdManager& Instance();
    static void GetConfig();

    void LoadAd();
    bool CanShowAppOpenAd();
    void ShowAdIfAvailable();
    void DisposeAd();

    static inline bool ENABLE_APP_OPEN_ADS = false;
    static inline bool shouldLoadAppOpenAdSignalReceived = false;

    AdId ad = 0;
    WallClock::TimePoint loadTime = WallClock::TimePoint::min();
    /// Local time (UTC plus the local offset) of the load plus 4 hours.
    WallClock::TimePoint expireTime = WallClock::TimePoint::min();
    WallClock::TimePoint lastDisplayTime = WallClock::TimePoint::min();
    bool isShowingAd = false;
    float appOpenAdsPercentOfChanceOfShowing = 0.0f;

    /// Drops the shared instance and the switches (program start).
    static void ResetStatics();
    /// Tests: the manager is already there, so Instance() would turn the switch off again.
    static bool Exists();

private:
    bool IsAdAvailable() const;
    void HandleLoaded(unsigned long long request, AdId ad, const AdError* error);
    unsigned long long issued_ = 0;
    unsigned long long answered_ = 0;
};
