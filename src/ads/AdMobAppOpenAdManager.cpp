/*
 * Keeps at most one app-open ad ready and decides when it may be loaded, shown or dropped. LoadAd
 * numbers each request and HandleLoaded takes the SDK's answer, storing the ad with its load and
 * expiry times; CanShowAppOpenAd and ShowAdIfAvailable then judge by those times and by the SDK.
 * Instance() switches the format off on each call, so code that wants it on must set the switch
 * after obtaining the reference.
 */
#include "ads/AdMobAppOpenAdManager.h"

#include <chrono>
#include <exception>
#include <memory>

#include "ads/AdMobController.h"
#include "platform/Log.h"

namespace {
std::unique_ptr<AdMobAppOpenAdManager> gInstance;

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

WallClock::TimePoint LocalNow() {
    return WallClock::UtcNow() + seconds(WallClock::LocalOffsetSeconds());
}

// Subtraction from TimePoint::min() would overflow: "never" is simply long ago.
bool YoungerThan(WallClock::TimePoint since, WallClock::TimePoint::duration age) {
    // For loadTime this means no fresh ad, for lastDisplayTime no pause to wait out. An age
    // exactly at the limit no longer counts as younger.
    if (since == WallClock::TimePoint::min()) return false;
    return WallClock::UtcNow() - since < age;
}
}  // namespace

AdMobAppOpenAdManager& AdMobAppOpenAdManager::Instance() {
    if (!gInstance) gInstance = std::make_unique<AdMobAppOpenAdManager>();
    GetConfig();
    return *gInstance;
}

bool AdMobAppOpenAdManager::Exists() {
    return gInstance != nullptr;
}

void AdMobAppOpenAdManager::GetConfig() {
    ENABLE_APP_OPEN_ADS = false;
}

void AdMobAppOpenAdManager::ResetStatics() {
    gInstance.reset();
    ENABLE_APP_OPEN_ADS = false;
    shouldLoadAppOpenAdSignalReceived = false;
}

bool AdMobAppOpenAdManager::IsAdAvailable() const {
    // Two limits in one: at least 30 seconds since lastDisplayTime, and an ad loaded less than 4
    // hours ago.
    if (YoungerThan(lastDisplayTime, seconds(30)) || !ad) return false;
    return YoungerThan(loadTime, hours(4));
}

void AdMobAppOpenAdManager::LoadAd() {
    if (!AdMobController::isInitialized) return;
    if (!ENABLE_APP_OPEN_ADS) return;
    std::string unit = AdMobController::UnitId(AdFormat::AppOpen);
    if (unit.empty() || AdMobController::Offline("app open")) return;
    // An ad under 20 minutes old is kept. An older one stays in place while its replacement loads,
    // and survives if that load fails.
    if (ad && YoungerThan(loadTime, minutes(20))) return;
    if (isShowingAd) return;
    // The same consent extra as every other request of the ad layer.
    AdRequest request = AdMobController::createAdRequest();
    Log::Debug("AdMobAppOpenManager::LoadAd chance of showing {}",
               appOpenAdsPercentOfChanceOfShowing);
    // Counted before the call, so an answer arriving inside Load already matches. Numbers start at
    // 1, so the initial answered_ of 0 matches no request.
    unsigned long long ticket = ++issued_;
    try {
        AdSdk::Get().Load(AdFormat::AppOpen, unit, request,
                          [this, ticket](AdId loaded, const AdError* error) {
                              HandleLoaded(ticket, loaded, error);
                          });
    } catch (const std::exception& e) {
        Log::Warning("AdMobAppOpenManager::LoadAd {}", e.what());
    }
}

void AdMobAppOpenAdManager::HandleLoaded(unsigned long long ticket, AdId loaded,
                                         const AdError* error) {
    // With requests 1 and 2 issued, an answer to 1 is dropped; the first answer to 2 is taken and
    // a second one ignored.
    if (ticket != issued_ || ticket == answered_) return;  // replaced or answered twice
    answered_ = ticket;
    if (!loaded || error) {
        Log::Info("AdMobAppOpenManager::LoadAd Failed to load the ad. (reason: {})",
                  error ? error->message : "no ad");
        return;
    }
    // If the SDK hands back the same id, destroying it would kill the ad about to be stored.
    if (ad && ad != loaded) {
        try {
            AdSdk::Get().Destroy(ad);
        } catch (const std::exception&) {
        }
    }
    // Compare this only with LocalNow(): at UTC+2, a load at 10:00 UTC gives loadTime 10:00 but
    // expireTime 16:00.
    expireTime = LocalNow() + hours(4);
    ad = loaded;
    loadTime = WallClock::UtcNow();
    AdEvents events;
    events.paid = [](const AdValue& v) {
        Log::Debug("App open ad paid {} {}.", v.valueMicros, v.currencyCode);
    };
    events.impression = [] { Log::Debug("App open ad recorded an impression."); };
    events.clicked = [] { Log::Info("App open ad was clicked."); };
    events.opened = [] { Log::Info("App open ad full screen content opened."); };
    events.closed = [] { Log::Info("App open ad full screen content closed."); };
    events.failedToShow = [](const AdError& e) {
        Log::Error("App open ad failed to open full screen content with error : {}", e.message);
    };
    try {
        AdSdk::Get().SetEvents(ad, std::move(events));
    } catch (const std::exception& e) {
        Log::Warning("AdMobAppOpenManager::LoadAd {}", e.what());
    }
}

bool AdMobAppOpenAdManager::CanShowAppOpenAd() {
    if (!ENABLE_APP_OPEN_ADS) return false;
    bool can = false;
    try {
        // The SDK is asked only once the local tests pass, and an exception from it counts as no.
        can = IsAdAvailable() && !isShowingAd && ad && AdSdk::Get().CanShow(ad) &&
              LocalNow() < expireTime;
    } catch (const std::exception&) {
        can = false;
    }
    Log::Debug("AdMobAppOpenManager::CanShowAppOpenAd returning {}", can ? "true" : "false");
    return can;
}

void AdMobAppOpenAdManager::ShowAdIfAvailable() {
    if (!ENABLE_APP_OPEN_ADS || !IsAdAvailable() || isShowingAd || !ad) return;
    try {
        if (AdSdk::Get().CanShow(ad) && LocalNow() < expireTime) AdSdk::Get().Show(ad);
    } catch (const std::exception&) {
    }
}

void AdMobAppOpenAdManager::DisposeAd() {
    if (!ENABLE_APP_OPEN_ADS) return;
    if (ad) {
        try {
            AdSdk::Get().Destroy(ad);
        } catch (const std::exception&) {
        }
    }
    isShowingAd = false;
    // Cleared even when Destroy throws, so the old id is not used again.
    ad = 0;
}
