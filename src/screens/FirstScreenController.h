#pragma once
// The screen of the first scene: settles the ad consent, waits 20 frames, and lets "TitleScene"
// (loaded in the background) replace it no earlier than 1.0 s after its start.
#include <memory>

#include <string>
#include "platform/SceneManager.h"

#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class SliderBar;
class CanvasImage;

class FirstScreenController : public ScreenController {
public:
    int counter = 20;
    bool awaitingGDPRChoice = false;
    ComponentRef<SliderBar> progressBar;
    ComponentRef<CanvasImage> progressImage;
    std::shared_ptr<AsyncLoad> async;
    float startTimeSeconds = 0;

    static inline const std::string kTitleSceneName = "TitleScene";
    static constexpr float kMinimumSeconds = 1.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnGDPRChanged(const std::string& choice) override;

    static void Describe(TypeBuilder<FirstScreenController>& t);

private:
    Routine CheckGDPR();
    Routine LoadTitle();
    Routine AllowTitleAfterMinimumTime();
    /// Stand-in until the consent dialog reports for itself: a dialog that was asked for and
    /// neither shows nor broadcasts a choice would hold start-up for ever, so the wait ends.
    void StopWaitingWhenNoConsentDialogShows();
    bool consentDialogRequested_ = false;
};
