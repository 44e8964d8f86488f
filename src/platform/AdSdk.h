#pragma once
// The mobile-ads SDK as the ad layer sees it: initialise, request configuration, requests with
// extras, a banner, the full-screen formats (interstitial, rewarded, rewarded interstitial,
// app-open) and their events, and the application volume for ad audio.
//
// Every callback (load completions, ad events, rewards) runs on the main thread, at the start
// of a frame, never inside the call that caused it: a real SDK answers from its own threads
// and the backend hands its answers over through one queue.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// "banner", "interstitial", "rewarded", "rewarded interstitial", "app open".
const char* AdFormatName(AdFormat format);

/// An ad object of the SDK (a banner view or a loaded full-screen ad); 0 is none. An id is never
/// reused within a process, so a late event names an ad that is gone rather than a new one.
using AdId = std::uint64_t;

struct AdRequest {
    std::map<std::string, std::string> extras;
};

struct AdError {
    int code = 0;
    std::string message;
};

/// The revenue of a paid event.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    double amount = 0;
    std::string type;
};

enum class AdSizeKind { Smart, AnchoredAdaptive };
enum class BannerPosition { Top, Bottom, Custom };

/// Where a banner sits: a standard position, or a custom corner (x, y) in points from the top
/// left of the screen.
struct BannerPlacement {
    AdSizeKind size = AdSizeKind::AnchoredAdaptive;
    BannerPosition position = BannerPosition::Top;
    int x = 0;
    int y = 0;
};

/// The handlers of one ad. Banners use loaded and failedToLoad; full-screen ads report their
/// load through the completion of Load instead. Unset handlers are skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const AdValue&)> paid;
};

/// Completion of a full-screen load: the new ad, or 0 and the error.
using AdLoadCallback = std::function<void(AdId ad, const AdError* error)>;
using AdRewardCallback = std::function<void(const AdReward&)>;

/// What a backend throws when a call cannot be carried out (a destroyed ad, a show while another
/// full-screen ad is up). The ad layer catches it; nothing else should see it.
class AdSdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Starts the SDK; done runs once it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    /// Whether the app is paused while full-screen content covers it.
    virtual void SetAppPauseWhileFullscreen(bool pause) = 0;
    /// Devices that receive test ads (an empty list: none).
    virtual void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;

    /// A banner view; it shows once loaded unless hidden.
    virtual AdId CreateBanner(const std::string& unitId, const BannerPlacement& placement) = 0;
    virtual void LoadBanner(AdId banner, const AdRequest& request) = 0;
    virtual void ShowBanner(AdId banner) = 0;
    virtual void HideBanner(AdId banner) = 0;

    /// Loads a full-screen ad of format (not Banner).
    virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                      AdLoadCallback done) = 0;
    /// Whether the ad is loaded, unshown and may be shown now.
    virtual bool CanShow(AdId ad) = 0;
    /// Shows a full-screen ad; onReward runs when a rewarded format earns its reward.
    virtual void Show(AdId ad, AdRewardCallback onReward = {}) = 0;
    /// Destroys a banner or a full-screen ad; its handlers are dropped with it.
    virtual void Destroy(AdId ad) = 0;
    /// Sets the ad's handlers, replacing any earlier ones (so none is ever attached twice).
    virtual void SetEvents(AdId ad, AdEvents events) = 0;
    /// Drops the ad's handlers.
    virtual void ClearEvents(AdId ad) = 0;

    /// Volume of ad audio relative to the device, 0..1.
    virtual void SetApplicationVolume(float volume) = 0;
    virtual void SetApplicationMuted(bool muted) = 0;
    /// A line about who served the ad, for the log.
    virtual std::string ResponseInfo(AdId ad) = 0;
};

/// The ad network the game talks to. Until one is set: a network that never fills.
class AdSdk {
public:
    static AdNetwork& Get();
    /// Sets the network (not owned); nullptr restores the one that never fills.
    static void Set(AdNetwork* network);
    /// The height of a banner of this size on the current screen, in pixels, as the SDK sizes
    /// it: an anchored adaptive banner is 15 % of the screen's height in density-independent
    /// points, from 50 to 90 of them; a smart banner 32, 50 or 90 points by the screen's height.
    static float BannerHeightPixels(AdSizeKind size);
};
