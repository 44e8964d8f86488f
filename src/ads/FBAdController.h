#pragma once
// The controller of a second ad network the game does not use: screens may ask it, and it
// neither loads nor shows anything.
#include "platform/Component.h"

class FBAdController : public Component {
public:
    static void LoadInterstitial() {}
    static void LoadFullscreen() {}
    static void CreateFullscreen() {}
    static void ShowFullscreen() {}
    static void ShowBannerAd() {}
    static void HideBannerAd() {}
    static bool IsFullscreenLoaded() { return false; }
};
