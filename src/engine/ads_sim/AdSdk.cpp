/*
 * Holds the process-wide pointer to the ad network in use and works out banner heights in pixels.
 * Get falls back to a built-in network that does nothing until Set supplies one, so callers get a
 * usable object without a null check. The height depends only on the screen and the size kind, not
 * on the network.
 */
#include "platform/AdSdk.h"

#include <algorithm>

#include "platform/Screen.h"

namespace {
// The network the game has before one is set: it takes every call and never answers, so an ad
// layer without a network simply never has an ad.
class IdleAdNetwork : public AdNetwork {
public:
    void Initialize(std::function<void()>) override {}
    void SetAppPauseWhileFullscreen(bool) override {}
    void SetRequestConfiguration(const std::vector<std::string>&) override {}
    AdId CreateBanner(const std::string&, const BannerPlacement&) override { return ++next_; }
    void LoadBanner(AdId, const AdRequest&) override {}
    void ShowBanner(AdId) override {}
    void HideBanner(AdId) override {}
    void Load(AdFormat, const std::string&, const AdRequest&, AdLoadCallback) override {}
    bool CanShow(AdId) override { return false; }
    void Show(AdId, AdRewardCallback) override {}
    void Destroy(AdId) override {}
    void SetEvents(AdId, AdEvents) override {}
    void ClearEvents(AdId) override {}
    void SetApplicationVolume(float) override {}
    void SetApplicationMuted(bool) override {}
    std::string ResponseInfo(AdId) override { return "no network"; }

private:
    AdId next_ = 0;
};

IdleAdNetwork gIdle;
AdNetwork* gNetwork = nullptr;
}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded interstitial";
        case AdFormat::AppOpen:
            return "app open";
    }
    return "unknown";
}

AdNetwork& AdSdk::Get() {
    return gNetwork ? *gNetwork : gIdle;
}

// The pointer is kept without ownership, so the network must outlive its use here; passing null
// brings the idle network back.
void AdSdk::Set(AdNetwork* network) {
    gNetwork = network;
}

float AdSdk::BannerHeightPixels(AdSizeKind size) {
    const float density = Screen::dpi() > 0 ? Screen::dpi() / 160.0f : 1.0f;
    const float heightPoints = static_cast<float>(Screen::height()) / density;
    float points = 0;
    // At 320 dpi and 1280 pixels high, density is 2 and the height 640 points: adaptive gives 96,
    // clamped to 90 points or 180 pixels; the other kind gives 50 points or 100 pixels.
    if (size == AdSizeKind::AnchoredAdaptive)
        points = std::clamp(heightPoints * 0.15f, 50.0f, 90.0f);
    else
        points = heightPoints <= 400 ? 32.0f : heightPoints <= 720 ? 50.0f : 90.0f;
    return points * density;
}
