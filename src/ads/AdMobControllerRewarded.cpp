// The rewarded video and the rewarded interstitial of AdMobController. Both are off unless the
// settings switch them on and the publisher fills their unit ids; as shipped, neither is.
#include <exception>

#include "ads/AdMobController.h"
#include "ads/RewardAdListener.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {
AdNetwork& Sdk() {
    return AdSdk::Get();
}

void LogReward(const char* what, const AdReward& reward) {
    Log::Info("AdMobController::{} amount={} type={}", what, reward.amount, reward.type);
}

// Builds the handlers that only write to the log; the callers add those that change state. The
// prefix is copied into each lambda because they run long after this function has returned. With
// "HandleRewardBasedVideo" a click is logged as AdMobController::HandleRewardBasedVideoClicked.
AdEvents LoggingEvents(const char* prefix) {
    AdEvents events;
    std::string p = prefix;
    events.paid = [p](const AdValue& v) {
        Log::Debug("AdMobController::{}Paid {} {}", p, v.valueMicros, v.currencyCode);
    };
    events.impression = [p] { Log::Debug("AdMobController::{}ImpressionRecorded", p); };
    events.clicked = [p] { Log::Info("AdMobController::{}Clicked", p); };
    return events;
}
}  // namespace

// ---- listeners

void AdMobController::TellRewardListeners(bool completed) {
    // The cache is filled on first use and kept until a scene unloads. A listener created in
    // between is reached only after the cache has been rebuilt.
    if (rewardAdListeners.empty()) GetRewardAdListeners();
    for (auto& ref : rewardAdListeners) {
        // A reference can outlive its listener, so one that yields null is skipped.
        if (RewardAdListener* l = ref.Get()) {
            if (completed)
                l->OnRewardVideoCompleted();
            else
                l->OnRewardVideoIncomplete();
            // Each listener hears the outcome first and the close second, whether or not the
            // reward was earned. Both rewarded formats come through here, so a listener cannot
            // tell from the call which of them closed.
            l->OnRewardVideoClosed();
        }
    }
}

void AdMobController::TellRewardListenersFailedToShow() {
    if (rewardAdListeners.empty()) GetRewardAdListeners();
    for (auto& ref : rewardAdListeners)
        if (RewardAdListener* l = ref.Get()) l->OnRewardVideoFailedToShow();
}

// ---- rewarded video

void AdMobController::CreateRewardBasedVideo() {
    Log::Debug("AdMobController::CreateRewardBasedVideo()");
    if (!ENABLE_REWARDED_VIDEO_ADS) return;
    Initialize();
    if (!isInitialized) return;
    try {
        // Not just for the log line: this call destroys a video that is too old, so the checks
        // below see either a fresh one or none.
        bool ready = IsRewardVideoReady();
        Log::Debug("AdMobController::CreateRewardBasedVideo() ready={}", ready);
        std::string unit = UnitId(AdFormat::Rewarded);
        if (unit.empty() || Offline("rewarded")) return;
        // A video that is loaded and not yet shown is kept, so repeated calls do not throw away a
        // usable ad.
        if (rewardBasedVideo && Sdk().CanShow(rewardBasedVideo) && !isRewardVideoShown) return;
        if (IsRewardVideoReady()) return;
        // Disposing sets the request time to 0, which is why the new time is written further down,
        // after the load has been started.
        DisposeRewardBasedVideo();
        unsigned long long request = rewardVideoTicket.Issue();
        Sdk().Load(AdFormat::Rewarded, unit, createAdRequest(),
                   [request](AdId ad, const AdError* error) {
                       HandleRewardBasedVideoLoaded(request, ad, error);
                   });
        lastRewardVideoRequestTimestamp = Time::time();
        // Both ages are measured from the request and not from the arrival of the video.
        lastRewardVideoLoadTime = WallClock::UtcNow();
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::CreateRewardBasedVideo {}", e.what());
    }
}

bool AdMobController::IsRewardVideoReady() {
    if (!ENABLE_REWARDED_VIDEO_ADS) return false;
    try {
        if (rewardBasedVideo && Sdk().CanShow(rewardBasedVideo)) {
            // Too old by either clock is enough. With the defaults that means more than 2 hours of
            // wall-clock time or more than 7200 seconds of play time since the request.
            if (HasRewardVideoExpired() ||
                Time::time() - lastRewardVideoRequestTimestamp > idleTimeLimitInSeconds) {
                DisposeRewardBasedVideo();
                return false;
            }
        }
        // A video that has been shown is never ready again, even if the SDK would still allow it.
        if (rewardBasedVideo && !isRewardVideoShown) return Sdk().CanShow(rewardBasedVideo);
    } catch (const std::exception&) {
        return false;
    }
    Log::Debug("AdMobController::IsRewardVideoReady() returning false");
    return false;
}

void AdMobController::ShowRewardVideo() {
    if (!ENABLE_REWARDED_VIDEO_ADS || !isInitialized) return;
    if (!IsRewardVideoReady()) {
        // Goes through the failure handler with the held id, which passes that handler's id check
        // even when it is 0. The listeners hear of the failure and a new load is signalled; the
        // null error makes the log say "not ready".
        HandleRewardBasedVideoFailedToShow(rewardBasedVideo, nullptr);
        return;
    }
    isRewardVideoShown = true;
    // The reward callback keeps its own copy of the id, so a reward that arrives after the video
    // has been replaced is recognised and ignored.
    AdId ad = rewardBasedVideo;
    try {
        Sdk().Show(ad, [ad](const AdReward& r) { HandleRewardBasedVideoRewarded(ad, r); });
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::ShowRewardVideo {}", e.what());
    }
}

void AdMobController::DisposeRewardBasedVideo() {
    if (!isInitialized) return;
    if (rewardBasedVideo) {
        try {
            Sdk().ClearEvents(rewardBasedVideo);
            Sdk().Destroy(rewardBasedVideo);
        } catch (const std::exception& e) {
            Log::Warning("AdMobController::DisposeRewardBasedVideo {}", e.what());
        }
        rewardBasedVideo = 0;
    }
    lastRewardVideoRequestTimestamp = 0;
    // Marks that there is nothing left to show. HandleRewardBasedVideoLoaded clears the flag when
    // the next answer is accepted.
    isRewardVideoShown = true;
}

bool AdMobController::HasRewardVideoExpired() {
    return OlderThanExpiry(lastRewardVideoLoadTime);
}

void AdMobController::HandleRewardBasedVideoLoaded(unsigned long long request, AdId ad,
                                                   const AdError* error) {
    if (!rewardVideoTicket.Accept(request)) {
        DropStray(ad);
        return;
    }
    // Cleared for each accepted answer, so a reward earned on the previous video cannot count for
    // the next one.
    isRewardVideoCompleted = false;
    isRewardVideoShown = false;
    if (!ad || error) {
        Log::Info("AdMobController::HandleRewardBasedVideoLoaded with error : {}",
                  error ? error->message : "no ad");
        return;
    }
    if (rewardAdListeners.empty()) GetRewardAdListeners();
    for (auto& ref : rewardAdListeners)
        if (RewardAdListener* l = ref.Get()) l->OnRewardAdLoaded();
    rewardBasedVideo = ad;
    AdEvents events = LoggingEvents("HandleRewardBasedVideo");
    events.opened = [ad] { HandleRewardBasedVideoOpened(ad); };
    events.failedToShow = [ad](const AdError& e) { HandleRewardBasedVideoFailedToShow(ad, &e); };
    events.closed = [ad] { HandleRewardBasedVideoClosed(ad); };
    try {
        Sdk().SetEvents(ad, std::move(events));
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::HandleRewardBasedVideoLoaded {}", e.what());
    }
}

void AdMobController::HandleRewardBasedVideoOpened(AdId ad) {
    if (ad == rewardBasedVideo) isRewardVideoShown = true;
}

void AdMobController::HandleRewardBasedVideoRewarded(AdId ad, const AdReward& reward) {
    if (ad != rewardBasedVideo) return;
    // Only notes that the reward was earned. The listeners are told at the close, so the reward
    // has to arrive before the close to be reported as completed.
    isRewardVideoCompleted = true;
    LogReward("HandleRewardBasedVideoRewarded", reward);
}

void AdMobController::HandleRewardBasedVideoClosed(AdId ad) {
    // One close per shown video: a doubled or late one would pay out twice.
    if (ad != rewardBasedVideo || !ad || ad == closedRewardVideo) return;
    // Recorded before the listeners run, so a second close that arrives while they are being told
    // is already turned away.
    closedRewardVideo = ad;
    TellRewardListeners(isRewardVideoCompleted);
    shouldLoadRewardedBasedVideoAdSignalReceived = true;
}

void AdMobController::HandleRewardBasedVideoFailedToShow(AdId ad, const AdError* error) {
    // The failed video is not destroyed here. If it was marked as shown, the next
    // CreateRewardBasedVideo disposes of it before loading another.
    if (ad != rewardBasedVideo) return;
    Log::Info("AdMobController::HandleRewardBasedVideoFailedToShow {}",
              error ? error->message : "not ready");
    TellRewardListenersFailedToShow();
    shouldLoadRewardedBasedVideoAdSignalReceived = true;
}

// ---- rewarded interstitial

void AdMobController::CreateRewardBasedInterstitial() {
    Log::Debug("AdMobController::CreateRewardBasedInterstitial()");
    if (!ENABLE_REWARDED_INTERSTITIAL_ADS) return;
    Initialize();
    if (!isInitialized) return;
    try {
        // As with the rewarded video, this destroys an ad that is too old, so the check on the
        // held ad below does not keep a stale one.
        bool ready = IsRewardInterstitialReady();
        Log::Debug("AdMobController::CreateRewardBasedInterstitial() ready={}", ready);
        std::string unit = UnitId(AdFormat::RewardedInterstitial);
        if (unit.empty() || Offline("rewarded interstitial")) return;
        // Any unshown ad is kept here without asking CanShow, which the rewarded video does ask.
        if (rewardInterstitialAd && !isRewardInterstitialAdShown) return;
        if (IsRewardInterstitialReady()) return;
        // Also stamps the wall-clock time from which the new ad's expiry is counted, so only the
        // play time is written after the load. Without this call the new ad would inherit the age
        // of the previous one.
        DisposeRewardInterstitial();
        unsigned long long request = rewardInterstitialTicket.Issue();
        Sdk().Load(AdFormat::RewardedInterstitial, unit, createAdRequest(),
                   [request](AdId ad, const AdError* error) {
                       HandleRewardedInterstitialLoaded(request, ad, error);
                   });
        lastRewardInterstitialRequestTimestamp = Time::time();
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::CreateRewardBasedInterstitial {}", e.what());
    }
}

bool AdMobController::IsRewardInterstitialReady() {
    if (!ENABLE_REWARDED_INTERSTITIAL_ADS) return false;
    try {
        // The age test covers any held ad, whether or not the SDK could still show it.
        if (rewardInterstitialAd) {
            if (HasRewardInterstitialExpired() ||
                Time::time() - lastRewardInterstitialRequestTimestamp > idleTimeLimitInSeconds) {
                DisposeRewardInterstitial();
                return false;
            }
        }
        if (rewardInterstitialAd && !isRewardInterstitialAdShown)
            return Sdk().CanShow(rewardInterstitialAd);
    } catch (const std::exception&) {
        return false;
    }
    Log::Debug("AdMobController::IsRewardInterstitialReady() returning false");
    return false;
}

void AdMobController::ShowRewardInterstitialAd() {
    if (!ENABLE_REWARDED_INTERSTITIAL_ADS || !isInitialized) return;
    try {
        // Unlike the rewarded video, an ad that is not ready ends the call here without a word to
        // the listeners.
        if (!IsRewardInterstitialReady()) return;
        // Raised before Show and not only by the opened event, so the ad counts as used from this
        // moment and a second call cannot show it again.
        isRewardInterstitialAdShown = true;
        AdId ad = rewardInterstitialAd;
        Sdk().Show(ad, [ad](const AdReward& r) { HandleRewardInterstitialRewarded(ad, r); });
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::ShowRewardInterstitialAd {}", e.what());
    }
}

void AdMobController::DisposeRewardInterstitial() {
    if (!isInitialized) return;
    if (rewardInterstitialAd) {
        try {
            Sdk().ClearEvents(rewardInterstitialAd);
            Sdk().Destroy(rewardInterstitialAd);
        } catch (const std::exception& e) {
            Log::Warning("AdMobController::DisposeRewardInterstitial {}", e.what());
        }
        rewardInterstitialAd = 0;
    }
    isRewardInterstitialAdShown = true;
    lastRewardInterstitialRequestTimestamp = 0;
    // CreateRewardBasedInterstitial relies on this as the load time of the ad it requests next.
    lastRewardInterstitialLoadTime = WallClock::UtcNow();
}

bool AdMobController::HasRewardInterstitialExpired() {
    return OlderThanExpiry(lastRewardInterstitialLoadTime);
}

void AdMobController::HandleRewardedInterstitialLoaded(unsigned long long request, AdId ad,
                                                       const AdError* error) {
    if (!rewardInterstitialTicket.Accept(request)) {
        DropStray(ad);
        return;
    }
    // A failed load leaves the flags as the disposal before the request set them: no ad held and
    // the shown flag up, so the next create call makes a new request.
    if (!ad || error) {
        Log::Info(
            "AdMobController::RewardInterstitialAdLoadCallback rewarded interstitial ad failed "
            "to load an ad with error : {}",
            error ? error->message : "no ad");
        return;
    }
    isRewardInterstitialAdCompleted = false;
    rewardInterstitialAd = ad;
    isRewardInterstitialAdShown = false;
    AdEvents events = LoggingEvents("HandleRewardInterstitialAd");
    events.failedToShow = [ad](const AdError& e) {
        HandleRewardInterstitialAdFullScreenContentFailed(ad, e);
    };
    events.opened = [ad] { HandleRewardInterstitialAdOpened(ad); };
    // Replaces the logging handler from LoggingEvents. An impression marks the ad as shown in the
    // same way as the opened event, so either one is enough.
    events.impression = [ad] { HandleRewardInterstitialAdOpened(ad); };
    events.closed = [ad] { HandleRewardInterstitialAdClosed(ad); };
    try {
        Sdk().SetEvents(ad, std::move(events));
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::HandleRewardedInterstitialLoaded {}", e.what());
    }
}

void AdMobController::HandleRewardInterstitialAdOpened(AdId ad) {
    if (ad == rewardInterstitialAd) isRewardInterstitialAdShown = true;
}

void AdMobController::HandleRewardInterstitialRewarded(AdId ad, const AdReward& reward) {
    if (ad != rewardInterstitialAd) return;
    // Read when the ad closes, where it decides between the completed and the incomplete
    // notification.
    isRewardInterstitialAdCompleted = true;
    LogReward("HandleRewardInterstitialRewarded", reward);
}

void AdMobController::HandleRewardInterstitialAdClosed(AdId ad) {
    if (ad != rewardInterstitialAd || !ad || ad == closedRewardInterstitial) return;
    // Remembers the last closed ad, so each ad reports one close. The next ad is expected to carry
    // a different id, which lets its close through.
    closedRewardInterstitial = ad;
    TellRewardListeners(isRewardInterstitialAdCompleted);
    shouldLoadRewardInterstitialAdSignalReceived = true;
}

void AdMobController::HandleRewardInterstitialAdFullScreenContentFailed(AdId ad,
                                                                        const AdError& error) {
    if (ad != rewardInterstitialAd) return;
    Log::Info("AdMobController::HandleRewardInterstitialAdFullScreenContentFailed {}",
              error.message);
    // Uses the same failure notification as the rewarded video. Only the signal below is separate,
    // so that the right format is loaded again.
    TellRewardListenersFailedToShow();
    shouldLoadRewardInterstitialAdSignalReceived = true;
}
