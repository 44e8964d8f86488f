#pragma once
// The screen of "LoadingScene", through which every change of scene after the first goes. The
// navigation contract: a screen writes the scene to go to in nextSceneName (and, when it wants
// an interstitial first, sets shouldShowInterstitial), then replaces the scene by "LoadingScene".
// This screen loads the target in the background, shows its progress, may show the interstitial,
// and lets the target replace it.
#include <memory>

#include <string>
#include "platform/SceneManager.h"

#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class SliderBar;

class LoadingScreenController : public ScreenController {
public:
    static inline std::string nextSceneName;
    static inline bool shouldShowInterstitial = false;
    static inline bool isFirstTime = true;

    int counter = 10;
    std::string firstSceneName = "TitleScene";
    ObjectRef icon;
    ComponentRef<SliderBar> progressBar;
    std::shared_ptr<AsyncLoad> async;
    bool shouldShowInterstitialInThisInstance = false;
    bool isWaitingToShowInterstitial = false;
    bool hasShownInterstitial = false;
    bool hasReturnedFromPause = false;
    bool shouldAdjustLoadingProgressWhenShowingInterstitial = false;
    float beforeInterstitialWaitTimeInSeconds = 2.0f;
    float interstitialDisplayTimeInSeconds = -1.0f;
    bool shouldShowBannerAd = false;
    bool hasShownFullProgressBar = false;
    int fullProgressBarCountdown = 10;
    float startTimeSeconds = 0;

    void OnStart() override;
    void OnFrame() override;
    void OnBackground(bool paused) override;
    void OnFocus(bool focused) override;

    void OnInterstitialClosedSignalFromListener();
    bool HasShownFullProgressBarOrTheresNoProgressBar() const;
    void UpdateProgressBar();
    /// The value the bar shows now (0 without a bar).
    float shownProgress() const { return shownProgress_; }

    static void ResetStatics();
    static void Describe(TypeBuilder<LoadingScreenController>& t);

private:
    Routine LoadTarget();
    float Elapsed() const;
    float shownProgress_ = 0;
};
