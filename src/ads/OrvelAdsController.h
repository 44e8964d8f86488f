#pragma once
// The controller of a third ad network the game does not use: it never has an ad, so the
// screens' branch that asks it always falls through to AdMobController.
class OrvelAdsController {
public:
    static void LoadFullscreen() {}
    static void ShowFullscreen() {}
    static void ShowBannerAd() {}
    static void ShowTopBannerAd() {}
    static void HideBannerAd() {}
    static bool IsFullscreenLoaded() { return false; }
};
