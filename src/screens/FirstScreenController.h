#pragma once
// The screen of the first scene: lets the tracking explainer ask first where the platform has
// a tracking status still to settle, then settles the ad consent, waits 20 frames, and lets
// "TitleScene" (loaded in the background) replace it no earlier than 1.0 s after its start.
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
    /// Ends the wait when the dialog asked for will not ask the player (none could be made, or
    /// the publisher's texts keep it hidden), since then no choice is ever broadcast.
    void StopWaitingWhenTheDialogAsksNobody();
    /// Runs the consent check once the platform's tracking question is answered.
    void CheckConsentOnceTrackingIsSettled();
    bool consentDialogRequested_ = false;
    bool awaitingTracking_ = false;
};
