#pragma once
// A dialog: a screen inside a screen's scene, hidden until shown. It zooms in and out, or shows
// and hides its whole tree at once, and keeps the process-wide record of the one visible dialog,
// which buttons and paging planes read so that input does not reach behind it. Enter dismisses
// a dialog that has no key navigation of its own.
#include "platform/ObjectRef.h"
#include "screens/ScreenController.h"

class GenericDialogController : public ScreenController {
public:
    static void Describe(TypeBuilder<GenericDialogController>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    /// A dialog is no screen of its own: it leaves no "screen hidden" line with its scene.
    void OnDestroy() override {}
    virtual void onShowingAnimationCompleted();
    /// Zooms in (optionally from the screen centre) or zooms out.
    virtual void Show(bool shouldShow, bool shouldAdjustPosition);
    using SectionController::Show;

    /// Enables or disables every renderer of target's tree (the dialog when none) and the dialog.
    void ShowWithoutAnimation(bool shouldShow, GameObject* target);
    void HideWithoutAnimation();
    void SetDialogVisibleFlags(bool shouldShow);
    void DismissCurrentlyVisibleDialog();
    /// Lifts the dialog clear of the top banner.
    void AdjustPositionForBannerAd();
    bool IsVisible() const override { return isVisible; }
    void HandleButtonPreClick(GenericButton& button) override;
    void HandleButtonClick(GenericButton& button) override;

    ObjectRef mContinueButton;
    bool hasButtonController = false;
    Vector3 originalScaling{1};
    Vector3 transformOriginalPosition{0};

    // Inline, so the buttons can read the record without linking the screens.
    static inline bool isDialogVisible = false;
    static inline ComponentRef<GenericDialogController> currentlyVisibleDialog;
    static void ResetStatics() {
        isDialogVisible = false;
        currentlyVisibleDialog = nullptr;
    }

    static constexpr float kZoomInSeconds = 0.5f;
    static constexpr float kZoomOutSeconds = 0.25f;
    static constexpr float kHideAfterSeconds = 0.5f;
    static constexpr float kBannerLift = 1.0f;

private:
    void SetRenderersEnabled(GameObject& target, bool enabled);
};
