#pragma once
// A dialog: a screen inside a screen's scene, hidden until shown. It zooms in and out, or shows
// and hides its whole tree at once, and is on the modal stack while shown, so the keys, the back
// key and the pointer go to it before the screen behind. The back key closes it; Enter dismisses
// a dialog that has no button to focus.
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
    /// The back key in front: the dialog closes.
    bool HandleBackKey() override;
    /// Enter with no button of the dialog to focus: the dialog goes without animation.
    bool HandleSubmitKey() override;

    ObjectRef mContinueButton;
    bool hasButtonController = false;
    Vector3 originalScaling{1};
    Vector3 transformOriginalPosition{0};

    /// Some dialog is up, 3D or canvas (the modal stack's answer).
    static bool isDialogVisible();
    /// The front dialog when it is one of these (nullptr otherwise).
    static GenericDialogController* currentlyVisibleDialog();

    static constexpr float kZoomInSeconds = 0.5f;
    static constexpr float kZoomOutSeconds = 0.25f;
    static constexpr float kHideAfterSeconds = 0.5f;
    static constexpr float kBannerLift = 1.0f;

private:
    void SetRenderersEnabled(GameObject& target, bool enabled);
};
