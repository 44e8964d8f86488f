/*
 * Requests, shows, expires and destroys the banner and the interstitial through the ad SDK, and
 * keeps the consent, volume and wait-overlay state that goes with them. A request first runs
 * Initialize, then destroys the ad it replaces and loads a new one under the current consent
 * answer. The SDK's answers come back to static handlers, which compare the ad id or the load
 * ticket with what is held now, so an answer for a replaced ad changes nothing. Ad ids live in
 * static fields where 0 means that no ad is held. Wall-clock and play-time stamps taken at each
 * request decide later whether a held ad is too old to show.
 */
#include "ads/AdMobController.h"

#include <chrono>
#include <exception>

#include "ads/AdMobAppOpenAdManager.h"
#include "ads/InterstitialAdListener.h"
#include "ads/InterstitialWaitCanvas.h"
#include "ads/NqAdSettings.h"
#include "ads/RewardAdListener.h"
#include "platform/Connectivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/TrackingAuthorization.h"
#include "platform/World.h"

namespace {
constexpr const char* kConsentKey = "GDPR_npa";
// A banner that has not loaded this long after its request is asked for again.
constexpr double kBannerRetrySeconds = 60;
// Interstitial requests closer together than this count as one burst.
constexpr double kInterstitialBurstSeconds = 180;
// The counter is tested with >, so five requests fit into a burst: it starts at 0 and stands at 5
// after the fifth. A sixth call in the same burst then keeps the ad it holds, if there is one.
constexpr int kInterstitialBurstLimit = 4;
// The consent flag's two values, kept as strings (assigning these short literals in place trips
// a false -Wrestrict in GCC 12's inlined string copy).
const std::string kNonPersonalised = "1";
const std::string kPersonalised = "0";
const std::string kContentRating = "T";

AdNetwork& Sdk() {
    return AdSdk::Get();
}
}  // namespace

// ---- the scene instance

void AdMobController::OnCreate() {
    // A second copy removes itself and leaves _instance alone. It returns before KeepAcrossLoads,
    // so only the registered copy outlives its scene.
    if (_instance && _instance != this) {
        World::Destroy(&gameObject());
        return;
    }
    _instance = this;
    World::KeepAcrossLoads(gameObject());
}

void AdMobController::OnStart() {
    // A duplicate that OnCreate has marked for removal must not register a listener if it is still
    // started.
    if (_instance != this) return;
    // Dropping an earlier registration first means that a repeated start cannot leave two
    // listeners, which would handle every unload twice.
    if (sceneUnloadedListener_ >= 0)
        SceneManager::RemoveSceneUnloadedListener(sceneUnloadedListener_);
    sceneUnloadedListener_ = SceneManager::AddSceneUnloadedListener(
        [this](const std::string& scene) { OnSceneUnloaded(scene); });
}

void AdMobController::OnEnable() {
    Log::Debug("AdMobController::OnEnable()");
}

void AdMobController::OnDisable() {
    Log::Debug("AdMobController::OnDisable()");
}

void AdMobController::OnDestroy() {
    // The registered lambda holds a raw this pointer, so it has to be removed before the object
    // goes. The value -1 stands for no registration.
    if (sceneUnloadedListener_ >= 0)
        SceneManager::RemoveSceneUnloadedListener(sceneUnloadedListener_);
    sceneUnloadedListener_ = -1;
    // A duplicate that removed itself also ends here. The comparison keeps it from clearing the
    // pointer to the surviving copy.
    if (_instance == this) _instance = nullptr;
}

void AdMobController::OnSceneUnloaded(const std::string& current) {
    Log::Debug("AdMobController::OnSceneUnloaded() from {}", current);
    // The cached references may point at objects of the scene that has gone. An empty reward cache
    // makes the next notification search the world again.
    ReleaseRewardAdListeners();
    ReleaseInterstitialAdListeners();
}

void AdMobController::DropStray(AdId ad) {
    // A second answer to one request can carry the very ad that is already held, so the id is
    // checked against all three held full-screen ads before anything is destroyed. An id of 0, as
    // a failed load brings, is ignored.
    if (ad && ad != interstitial && ad != rewardBasedVideo && ad != rewardInterstitialAd) {
        try {
            Sdk().Destroy(ad);
        } catch (const std::exception&) {
        }
    }
}

// ---- start-up, consent, volumes

WallClock::TimePoint AdMobController::NeverLoaded() {
    using namespace std::chrono;
    // A date far in the past makes each expiry test answer "expired" until a real request stamps
    // the field.
    return sys_days{year{1998} / January / 1};
}

// Safe to call repeatedly: the SDK is started once, while the consent and overlay steps at the end
// run on every call. The request methods call it first and then test isInitialized, because a
// failed start is only logged here and not thrown on.
void AdMobController::Initialize() {
    if (!isInitialized) {
        Log::Info("AdMobController.Initialize() initializing");
        try {
            AdNetwork& sdk = Sdk();
            sdk.SetAppPauseWhileFullscreen(true);
            sdk.Initialize([] {});
            // Either flag alone is enough to send the test devices. With both off an empty list is
            // set.
            sdk.SetRequestConfiguration(TEST_MODE || ADD_TEST_DEVICES_IN_NON_TEST_MODE
                                            ? testDevices
                                            : std::vector<std::string>{});
            lastBannerLoadTime = lastInterstitialLoadTime = lastRewardVideoLoadTime =
                lastRewardInterstitialLoadTime = NeverLoaded();
            GetPleaseWaitCanvas();
            // Set as the last step, so an exception anywhere above leaves it false and the next
            // request goes through the whole start again.
            isInitialized = true;
        } catch (const std::exception& e) {
            Log::Warning("AdMobController ERROR in Initialize() {}", e.what());
        }
    }
    // Read from the store on every call, so a changed answer applies from the next request on.
    // With nothing stored the default is "npa", which SetConsent turns into non-personalised.
    SetConsent(Store::GetString(kConsentKey, "npa"));
    // Each request therefore takes down a wait overlay that is showing. A caller that wants the
    // overlay during a request has to show it after the request call.
    HideWaitOverlay();
}

void AdMobController::SetConsent(const std::string& new_consent) {
    // Only an explicit acceptance allows personalised ads; a damaged or unknown stored value
    // must not count as one.
    std::string next = new_consent == "pa" ? kPersonalised : kNonPersonalised;
    // Every ad request sets the stored answer again; only a change is news.
    Log::Write(next != npa ? LogLevel::Info : LogLevel::Debug,
               fmt::format("AdMobController.SetConsent {}", new_consent));
    npa = next;
}

AdRequest AdMobController::createAdRequest() {
    AdRequest request;
    // Only the refusal is sent, as the extra npa=1. For personalised ads the extra is left out
    // altogether and not sent as "0".
    if (npa == kNonPersonalised) request.extras.emplace("npa", kNonPersonalised);
    return request;
}

bool AdMobController::OnIOS() {
    // Only iOS has a tracking status (simulated with --device-platform ios).
    return TrackingAuthorization::Current().status() !=
           TrackingAuthorization::Status::NotApplicable;
}

std::string AdMobController::UnitId(AdFormat format) {
    // Both flags are needed for test ids. With TEST_MODE on and TEST_MODE_USE_TEST_AD_IDS off, a
    // banner on Android still gets AdMobAndroidBannerId.
    const bool test = TEST_MODE && TEST_MODE_USE_TEST_AD_IDS;
    const bool ios = OnIOS();
    using S = NqAdSettings;
    switch (format) {
        case AdFormat::Banner:
            return test ? testBannerId : ios ? S::AdMobIOSBannerId : S::AdMobAndroidBannerId;
        case AdFormat::Interstitial:
            return test  ? testInterstitialId
                   : ios ? S::AdMobIOSInterstitialId
                         : S::AdMobAndroidInterstitialId;
        case AdFormat::Rewarded:
            return test ? testRewardedId : ios ? S::AdMobIOSRewardedId : S::AdMobAndroidRewardedId;
        case AdFormat::RewardedInterstitial:
            return test  ? testRewardedInterstitialId
                   : ios ? S::AdMobIOSRewardedInterstitialId
                         : S::AdMobAndroidRewardedInterstitialId;
        case AdFormat::AppOpen:
            // This format switches to its test id on the test mode alone.
            return TEST_MODE ? testAppOpenId
                   : ios     ? S::AdMobIOSAppOpenId
                             : S::AdMobAndroidAppOpenId;
    }
    // Reached only by a value outside the listed formats. The request methods treat an empty id as
    // a format that is switched off.
    return {};
}

bool AdMobController::Offline(const char* what) {
    if (Connectivity::IsOnline()) return false;
    // As on a device without a connection: nothing goes out, and the next request tries again.
    Log::Debug("AdMobController: offline; no {} request", what);
    return true;
}

// Sends the level together with a matching mute flag, so a level of 0 or below mutes the ads
// outright. An SDK failure is logged and does not reach the code that changed the volume.
void AdMobController::ApplyVolume(float volume, const char* failureText) {
    try {
        Sdk().SetApplicationVolume(volume);
        Sdk().SetApplicationMuted(volume <= 0.0f);
    } catch (const std::exception& e) {
        Log::Warning("{}{}", failureText, e.what());
    }
}

void AdMobController::SetMusicVolume(float volume) {
    musicVolume = volume;
    Trace::Event("ad volume", {{"kind", std::string("music")}, {"volume", double(volume)}});
    if (isInitialized && volume < soundVolume)
        ApplyVolume(volume, "AdMobController SetVolume exception ");
}

void AdMobController::SetSoundVolume(float volume) {
    soundVolume = volume;
    Trace::Event("ad volume", {{"kind", std::string("sound")}, {"volume", double(volume)}});
    if (isInitialized && volume < musicVolume)
        ApplyVolume(volume, "AdMobController SetSoundVolume exception ");
}

void AdMobController::SetChildDirected(bool value) {
    setChildDirected = value;
}

bool AdMobController::OlderThanExpiry(WallClock::TimePoint requested) {
    // Counts from the request and not from the arrival of the ad. With the limit at 2 hours, an ad
    // requested at 10:00 is still good at exactly 12:00 and too old from the first moment after.
    // The wall clock is used so that time outside the game's own play time counts as well.
    return WallClock::UtcNow() - requested > std::chrono::hours(expirationDurationInHours);
}

// ---- banner

void AdMobController::ShowBannerAd() {
    ShowBanner(false);
}

void AdMobController::ShowTopBannerAd() {
    ShowBanner(true);
}

// Decides between reusing the held banner and requesting another. A banner that is too old by
// either clock is destroyed first; then a loaded one is shown at once, a recently requested one is
// left to finish loading, and anything else leads to a new request. The position matters only for
// a new request, so a reused banner stays where it was created.
void AdMobController::ShowBanner(bool isTopBanner) {
    Initialize();
    if (!isInitialized) return;
    if (isTopBanner) isBannerSetToVisibleByApp = true;
    try {
        double now = Time::time();
        // The play-time limit runs from the last request, not from the last time the banner was
        // shown. At the default of 7200 seconds, a banner requested at second 100 is replaced by a
        // call after second 7300.
        if (bannerView && now - lastBannerTimestamp > idleTimeLimitInSeconds) {
            HideBannerAd();
            DisposeBannerAd();
        }
        if (bannerView && HasBannerExpired()) {
            HideBannerAd();
            DisposeBannerAd();
        }
        // Set after the two age checks because HideBannerAd, which they call, clears this flag.
        isBannerSetToVisibleByApp = true;
        if (isBannerLoaded && bannerView) {
            Sdk().ShowBanner(bannerView);
            return;
        }
        // The banner exists but has not loaded. Requested at second 100, it is kept for calls up
        // to second 159, and from second 160 a new request replaces it. This also spaces out
        // retries after a failed load, since the failure handler leaves bannerView in place.
        if (bannerView && lastBannerTimestamp != 0 &&
            now - lastBannerTimestamp < kBannerRetrySeconds) {
            Sdk().ShowBanner(bannerView);
            return;
        }
        RequestBanner(isTopBanner);
        lastBannerTimestamp = now;
        lastBannerLoadTime = WallClock::UtcNow();
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::ShowBannerAd {}", e.what());
    }
}

void AdMobController::RequestBanner(bool isTopBanner) {
    Initialize();
    if (!isInitialized) return;
    std::string unit = UnitId(AdFormat::Banner);
    // An empty id or a missing connection ends the call before the held banner is touched, so
    // nothing is destroyed without a request to replace it.
    if (unit.empty() || Offline("banner")) return;
    try {
        isBannerLoaded = false;
        if (bannerView) DisposeBannerAd();
        BannerPlacement placement;
        if (isTopBanner) {
            placement.size = USE_ADAPTIVE_BANNER ? AdSizeKind::AnchoredAdaptive : AdSizeKind::Smart;
            placement.position = BannerPosition::Custom;
        } else {
            placement.size = AdSizeKind::Smart;
            placement.position = BannerPosition::Bottom;
        }
        AdId banner = Sdk().CreateBanner(unit, placement);
        // Stored before the load starts, because the handlers accept an answer only when its id
        // equals bannerView.
        bannerView = banner;
        AdEvents events;
        // The handlers capture the id by value, so an event still on its way from an earlier
        // banner can be told apart from one for the current banner.
        events.loaded = [banner] { HandleBannerAdLoaded(banner); };
        events.failedToLoad = [banner](const AdError& e) { HandleBannerAdFailedToLoad(banner, e); };
        events.clicked = [] { Log::Info("AdMobController::HandleBannerAdClicked"); };
        events.paid = [](const AdValue& v) {
            Log::Debug("AdMobController::HandleBannerAdPaid {} {}", v.valueMicros, v.currencyCode);
        };
        events.impression = [] { Log::Debug("AdMobController::HandleBannerAdImpressionRecorded"); };
        events.opened = [] { Log::Info("AdMobController::HandleBannerAdOpened"); };
        events.closed = [] { Log::Info("AdMobController::HandleBannerAdClosed"); };
        // The events are attached before LoadBanner so that even an immediate answer finds its
        // handler.
        Sdk().SetEvents(banner, std::move(events));
        Sdk().LoadBanner(banner, createAdRequest());
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::RequestBanner {}", e.what());
    }
}

void AdMobController::HideBannerAd() {
    if (!isInitialized) return;
    // The wish to have no banner is recorded even when none exists at the moment.
    isBannerSetToVisibleByApp = false;
    if (!bannerView) return;
    try {
        Sdk().HideBanner(bannerView);
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::HideBannerView ERROR {}", e.what());
    }
}

void AdMobController::DisposeBannerAd() {
    if (!isInitialized) return;
    // Hiding needs the id, so it comes before bannerView is set to 0. It also clears the
    // visibility flag.
    HideBannerAd();
    shouldHandleBannerAdReceived = false;
    isBannerLoaded = false;
    if (bannerView) {
        try {
            // Events are detached before the ad is destroyed, so that its teardown is not reported
            // to the handlers.
            Sdk().ClearEvents(bannerView);
            Sdk().Destroy(bannerView);
        } catch (const std::exception& e) {
            Log::Warning("AdMobController::DisposeBannerAd {}", e.what());
        }
    }
    // Cleared even when the SDK threw: the old id is given up either way, and the next ShowBanner
    // makes a new request.
    bannerView = 0;
}

bool AdMobController::IsBannerAdAvailable() {
    return bannerView && isBannerLoaded;
}

bool AdMobController::HasBannerExpired() {
    return OlderThanExpiry(lastBannerLoadTime);
}

void AdMobController::HandleBannerAdLoaded(AdId banner) {
    if (banner != bannerView) return;  // a banner we have let go of
    shouldHandleBannerAdReceived = true;
    isBannerLoaded = true;
    Log::Info("AdMobController::HandleBannerAdLoaded {}", Sdk().ResponseInfo(banner));
}

void AdMobController::HandleBannerAdFailedToLoad(AdId banner, const AdError& error) {
    if (banner != bannerView) return;
    // The banner and its request time stay as they are, so ShowBanner waits out the retry interval
    // before it asks again.
    Log::Info("AdMobController::HandleBannerAdFailedToLoad {}", error.message);
}

// ---- interstitial

void AdMobController::CreateFullscreen() {
    double now = Time::time();
    // The count starts over once more than 180 seconds separate this call from the last request.
    // DisposeInterstitial sets that time to 0, so after second 180 of play a disposal also
    // restarts the count.
    if (now - lastInterstitialTimestamp > kInterstitialBurstSeconds) {
        Log::Debug("Resetting numOfTimesFullscreenIsLoaded to 0");
        numOfTimesFullscreenIsLoaded = 0;
    }
    if (isInterstitialOpen) {
        Log::Debug(
            "AdMobController::CreateFullScreen  returning because isInterstitialOpen is true");
        return;
    }
    if ((numOfTimesFullscreenIsLoaded > kInterstitialBurstLimit ||
         !hasShownTheCurrentlyLoadedInterstitial) &&
        lastInterstitialTimestamp != 0 && interstitial) {
        bool canShow = false;
        try {
            canShow = Sdk().CanShow(interstitial);
        } catch (const std::exception&) {
        }
        // A held ad that cannot be shown is still given the burst interval before it is replaced.
        // An exception from CanShow counts as not showable.
        if (canShow || now - lastInterstitialTimestamp <= kInterstitialBurstSeconds) {
            Log::Debug(
                "AdMobController::CreateFullScreen  returning because there's already "
                "interstitial available");
            return;
        }
    }
    RequestInterstitial();
    // These fields are written after the request because RequestInterstitial may dispose of the
    // old ad, which sets the request time to 0 and marks the ad as shown.
    isInterstitialOpen = false;
    hasShownTheCurrentlyLoadedInterstitial = false;
    lastInterstitialTimestamp = now;
    lastInterstitialLoadTime = WallClock::UtcNow();
    numOfTimesFullscreenIsLoaded += 1;
}

void AdMobController::RequestInterstitial() {
    Initialize();
    if (!isInitialized) return;
    std::string unit = UnitId(AdFormat::Interstitial);
    if (unit.empty() || Offline("interstitial")) return;
    try {
        if (interstitial) DisposeInterstitial();
        // The number ties the answer to this request. If requests 1 and 2 are both out, the answer
        // to 1 is turned away because 2 is the latest; the first answer to 2 is taken, and a
        // repeat of it is refused.
        unsigned long long request = interstitialTicket.Issue();
        Sdk().Load(AdFormat::Interstitial, unit, createAdRequest(),
                   [request](AdId ad, const AdError* error) {
                       HandleInterstitialLoaded(request, ad, error);
                   });
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::RequestInterstitial {}", e.what());
    }
}

void AdMobController::HandleInterstitialLoaded(unsigned long long request, AdId ad,
                                               const AdError* error) {
    // A refused answer may still bring a loaded ad, which nobody would hold or destroy later, so
    // it is handed to DropStray.
    if (!interstitialTicket.Accept(request)) {
        DropStray(ad);
        return;
    }
    // Also cleared when the load failed. The next ShowFullscreen then only logs that nothing is
    // ready and sets the flag again, and the one after it makes a request.
    hasShownTheCurrentlyLoadedInterstitial = false;
    if (!ad || error) {
        Log::Info("interstitial ad failed to load an ad with error : {}",
                  error ? error->message : "no ad");
        return;
    }
    interstitial = ad;
    AdEvents events;
    events.paid = [](const AdValue& v) {
        Log::Debug("AdMobController::HandleInterstitialPaid {} {}", v.valueMicros, v.currencyCode);
    };
    events.impression = [] { Log::Debug("AdMobController::HandleInterstitialImpressionRecorded"); };
    events.clicked = [] { Log::Info("AdMobController::HandleInterstitialClicked"); };
    events.opened = [] { Log::Info("AdMobController::HandleInterstitialOpened"); };
    events.closed = [ad] { HandleInterstitialClosed(ad); };
    events.failedToShow = [ad](const AdError& e) { HandleInerstitialFailedToShow(ad, e); };
    try {
        Sdk().SetEvents(ad, std::move(events));
    } catch (const std::exception& e) {
        Log::Warning("AdMobController::HandleInterstitialLoaded {}", e.what());
    }
}

// Alternates between showing and requesting. If the current ad has been used, or none was ever
// loaded, the call asks for a new one and shows nothing; otherwise it marks the ad as used and
// tries to show it.
void AdMobController::ShowFullscreen() {
    if (hasShownTheCurrentlyLoadedInterstitial) {
        CreateFullscreen();
        return;
    }
    hasShownTheCurrentlyLoadedInterstitial = true;
    ShowInterstitial();
}

void AdMobController::ShowInterstitial() {
    if (!isInitialized) return;
    try {
        if (interstitial && Sdk().CanShow(interstitial)) {
            // Raised before Show, because HandleInterstitialClosed ignores a close while this flag
            // is down and the close could arrive during the call.
            isInterstitialOpen = true;
            Sdk().Show(interstitial);
        } else {
            Log::Info("Interstitial is not ready yet.");
        }
    } catch (const std::exception& e) {
        // The show never happened: nobody will hear a close for it.
        isInterstitialOpen = false;
        Log::Warning("AdMobController::ShowInterstitial {}", e.what());
    }
}

// More than a query: an ad that could be shown but is too old by play time or wall clock is
// destroyed here, and the answer is false. Callers should expect the held ad to be gone
// afterwards.
bool AdMobController::IsFullscreenLoaded() {
    if (!interstitial) return false;
    try {
        if (Sdk().CanShow(interstitial)) {
            if (Time::time() - lastInterstitialTimestamp > idleTimeLimitInSeconds) {
                DisposeInterstitial();
                return false;
            }
            if (HasInterstitialExpired()) {
                DisposeInterstitial();
                return false;
            }
        }
        return interstitial && Sdk().CanShow(interstitial);
    } catch (const std::exception&) {
        return false;
    }
}

bool AdMobController::IsInterstitialOpen() {
    return interstitial && isInterstitialOpen;
}

bool AdMobController::HasInterstitialExpired() {
    return OlderThanExpiry(lastInterstitialLoadTime);
}

void AdMobController::TellInterstitialListenersClosed() {
    // Looks the listeners up afresh for each notification and does not use the
    // interstitialAdListeners cache.
    for (InterstitialAdListener* l : World::FindObjectsOfType<InterstitialAdListener>())
        l->OnInterstitialClosed();
}

void AdMobController::HandleInterstitialClosed(AdId ad) {
    // Only the ad on screen can close, and only once: a doubled or late close must not tell a
    // screen that is no longer waiting.
    if (ad != interstitial || !isInterstitialOpen) return;
    // Cleared before the listeners run, so that one of them may call CreateFullscreen without
    // being turned away by the open check. The closed ad stays held until the next request
    // disposes of it.
    isInterstitialOpen = false;
    TellInterstitialListenersClosed();
    shouldLoadInterstitialAdSignalReceived = true;
}

void AdMobController::HandleInerstitialFailedToShow(AdId ad, const AdError& error) {
    if (ad != interstitial) return;
    Log::Info("AdMobController::HandleInerstitialFailedToShow {}", error.message);
    isInterstitialOpen = false;
    // The ad goes before the listeners are told, so they already find no interstitial held. A
    // repeated failure for the same ad then stops at the id check above.
    DisposeInterstitial();
    TellInterstitialListenersClosed();
    shouldLoadInterstitialAdSignalReceived = true;
}

void AdMobController::DisposeInterstitial() {
    if (!isInitialized) return;
    if (interstitial) {
        try {
            Sdk().ClearEvents(interstitial);
            Sdk().Destroy(interstitial);
        } catch (const std::exception& e) {
            Log::Warning("AdMobController::DisposeInterstitial {}", e.what());
        }
    }
    interstitial = 0;
    lastInterstitialTimestamp = 0;
    // With no ad left, marking it as shown makes the next ShowFullscreen request a new one.
    hasShownTheCurrentlyLoadedInterstitial = true;
}

// ---- all formats

void AdMobController::DisposeAppOpen() {
    // The app-open manager is not touched at all while the format is switched off.
    if (ENABLE_APP_OPEN_ADS) AdMobAppOpenAdManager::Instance().DisposeAd();
}

void AdMobController::DisposeAllAds() {
    DisposeBannerAd();
    DisposeRewardBasedVideo();
    DisposeRewardInterstitial();
    DisposeInterstitial();
    DisposeAppOpen();
}

// ---- wait overlay

void AdMobController::GetPleaseWaitCanvas() {
    if (!pleaseWaitCanvas && _instance)
        pleaseWaitCanvas =
            _instance->gameObject().GetComponentInChildren<InterstitialWaitCanvas>(true);
    if (!pleaseWaitCanvas && InterstitialWaitCanvas::_instance)
        pleaseWaitCanvas = InterstitialWaitCanvas::_instance;
    if (pleaseWaitCanvas) pleaseWaitCanvas->Hide();
}

void AdMobController::SetWaitMessage(const std::string& message, const std::string& waitMessage) {
    // This hides the overlay, so the texts have to be set before ShowWaitOverlay and not after it.
    GetPleaseWaitCanvas();
    if (!pleaseWaitCanvas) return;
    pleaseWaitCanvas->SetMessage(message);
    pleaseWaitCanvas->SetWaitMessage(waitMessage);
}

bool AdMobController::ShowWaitOverlay() {
    GetPleaseWaitCanvas();
    if (!pleaseWaitCanvas) {
        Log::Info(
            "AdMobController::ShowWaitOverlay() returning false because pleaseWaitCanvas is NULL");
        return false;
    }
    pleaseWaitCanvas->Show();
    return true;
}

bool AdMobController::HideWaitOverlay() {
    // The lookup itself does the hiding. The result is true even when there is no overlay.
    GetPleaseWaitCanvas();
    return true;
}

bool AdMobController::HasWaitOverlay() {
    GetPleaseWaitCanvas();
    return static_cast<bool>(pleaseWaitCanvas);
}

// ---- listener caches

void AdMobController::GetRewardAdListeners() {
    rewardAdListeners.clear();
    for (RewardAdListener* l : World::FindObjectsOfType<RewardAdListener>(true))
        rewardAdListeners.emplace_back(l);
}

void AdMobController::GetInterstitialAdListeners() {
    interstitialAdListeners.clear();
    for (InterstitialAdListener* l : World::FindObjectsOfType<InterstitialAdListener>(true))
        interstitialAdListeners.emplace_back(l);
}

void AdMobController::ReleaseRewardAdListeners() {
    for (auto& l : rewardAdListeners) l = nullptr;
    rewardAdListeners.clear();
}

void AdMobController::ReleaseInterstitialAdListeners() {
    for (auto& l : interstitialAdListeners) l = nullptr;
    interstitialAdListeners.clear();
}

// Puts the fields back to their starting values without calling the SDK. Ads still held are
// forgotten and not destroyed, so DisposeAllAds has to come first if they should go; afterwards
// isInitialized is false and the ids are 0. The test devices and test unit ids are left as
// configured.
void AdMobController::ResetStatics() {
    _instance = nullptr;
    isInitialized = false;
    npa = kNonPersonalised;
    TEST_MODE = TEST_MODE_USE_TEST_AD_IDS = ADD_TEST_DEVICES_IN_NON_TEST_MODE = false;
    USE_ADAPTIVE_BANNER = true;
    ENABLE_APP_OPEN_ADS = ENABLE_REWARDED_VIDEO_ADS = ENABLE_REWARDED_INTERSTITIAL_ADS = false;
    USE_SEND_MESSAGETO_SIGNAL_LOAD_NEW_AD = false;
    shouldLoadInterstitialAdSignalReceived = shouldLoadRewardedBasedVideoAdSignalReceived =
        shouldLoadRewardInterstitialAdSignalReceived = shouldHandleBannerAdReceived = false;
    bannerView = 0;
    isBannerLoaded = isBannerSetToVisibleByApp = false;
    lastBannerTimestamp = 0;
    interstitial = 0;
    isInterstitialOpen = false;
    hasShownTheCurrentlyLoadedInterstitial = true;
    numOfTimesFullscreenIsLoaded = 0;
    lastInterstitialTimestamp = 0;
    rewardBasedVideo = rewardInterstitialAd = 0;
    isRewardVideoShown = isRewardVideoCompleted = false;
    isRewardInterstitialAdShown = isRewardInterstitialAdCompleted = false;
    lastRewardVideoRequestTimestamp = lastRewardInterstitialRequestTimestamp = 0;
    lastBannerLoadTime = lastInterstitialLoadTime = lastRewardVideoLoadTime =
        lastRewardInterstitialLoadTime = WallClock::TimePoint{};
    idleTimeLimitInSeconds = 7200;
    expirationDurationInHours = 2;
    soundVolume = musicVolume = 0.0f;
    pleaseWaitCanvas = nullptr;
    rewardAdListeners.clear();
    interstitialAdListeners.clear();
    CONTENT_RATING = kContentRating;
    setChildDirected = false;
    closedRewardVideo = closedRewardInterstitial = 0;
    interstitialTicket = rewardVideoTicket = rewardInterstitialTicket = AdLoadTicket{};
}
