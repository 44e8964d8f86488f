/*
 * Runs a dialog through two paths that meet in SetDialogVisibleFlags: Show animates with tweens,
 * and ShowWithoutAnimation switches renderers and the active state at once. SetDialogVisibleFlags
 * keeps isVisible and the modal stack in step, and the stack in turn answers which dialog is in
 * front. OnCreate and OnStart must record the resting position and scale before the first Show,
 * because the animated path moves the dialog and shrinks it to zero.
 */
#include "screens/GenericDialogController.h"

#include "audio/SoundFxManager.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ModalStack.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "widgets/ButtonController.h"
#include "widgets/GenericButton.h"

void GenericDialogController::Describe(TypeBuilder<GenericDialogController>& t) {
    t.field("mContinueButton", &GenericDialogController::mContinueButton)
        .call("onShowingAnimationCompleted", &GenericDialogController::onShowingAnimationCompleted)
        .call("HideWithoutAnimation", &GenericDialogController::HideWithoutAnimation)
        .call("DismissCurrentlyVisibleDialog",
              &GenericDialogController::DismissCurrentlyVisibleDialog)
        .call("AdjustPositionForBannerAd", &GenericDialogController::AdjustPositionForBannerAd);
}

// The banner lift is counted from this stored position, so repeated lifts do not add up.
void GenericDialogController::OnCreate() {
    transformOriginalPosition = transform().position();
}

void GenericDialogController::OnStart() {
    // A button already assigned to the field wins over the child found by name.
    if (!mContinueButton)
        if (Transform* child = transform().Find("ContinueButton"))
            mContinueButton = &child->gameObject();
    // Read before a zoom sets the scale to zero; Show grows the dialog back to this value.
    originalScaling = transform().localScale();
    hasButtonController = GetComponent<ButtonController>() != nullptr;
    if (hasButtonController) ActivateButtonController();
    // Starts hidden; being hidden from the outset is no change worth a trace line.
    isVisible = false;
    ShowWithoutAnimation(false, nullptr);
}

void GenericDialogController::OnFrame() {}

bool GenericDialogController::isDialogVisible() {
    return ModalStack::AnyUp();
}

// The front of the stack may be something other than a dialog, such as a page panel; the result is
// then nullptr even though isDialogVisible says true.
GenericDialogController* GenericDialogController::currentlyVisibleDialog() {
    GameObject* front = ModalStack::Front();
    return front ? front->GetComponent<GenericDialogController>() : nullptr;
}

bool GenericDialogController::HandleBackKey() {
    Show(false, false);
    return true;
}

// Acts on whichever dialog is in front and reports the key as handled even when there was none to
// dismiss.
bool GenericDialogController::HandleSubmitKey() {
    DismissCurrentlyVisibleDialog();
    return true;
}

void GenericDialogController::onShowingAnimationCompleted() {}

void GenericDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
    if (!shouldShow) {
        // A zoom still running would pull the scale the other way, so it is stopped first.
        Tweens::Stop(gameObject());
        TweenSettings shrink;
        shrink.time = kZoomOutSeconds;
        Tweens::ScaleTo(gameObject(), Vector3(0), shrink);
        // The shrink takes 0.25 s and the hide comes at 0.5 s, so the dialog is deactivated only
        // after it has reached zero size.
        Invoke("HideWithoutAnimation", kHideAfterSeconds);
        // The flags drop at once, so the dialog is off the modal stack while it is still
        // shrinking. The later HideWithoutAnimation finds isVisible already false and writes no
        // second trace line.
        SetDialogVisibleFlags(false);
        return;
    }
    gameObject().SetActive(true);
    if (shouldAdjustPosition) {
        if (Camera* camera = Camera::main()) {
            const Vector3 centre(static_cast<float>(Screen::width() / 2),
                                 static_cast<float>(Screen::height() / 2), 1.0f);
            transform().SetPosition(camera->ScreenToWorldPoint(centre));
        }
        // The small turn and the zero scale are only the starting pose; the two tweens below
        // straighten the dialog and grow it.
        transform().Rotate(Vector3(1, 0, 0), 1.0f);
        transform().SetLocalScale(Vector3(0));
    } else {
        AdjustPositionForBannerAd();
    }
    Tweens::Stop(gameObject());
    TweenSettings turn;
    turn.time = kZoomInSeconds;
    Tweens::RotateTo(gameObject(), Vector3(0), turn);
    TweenSettings grow;
    grow.time = kZoomInSeconds;
    grow.ease = Ease::easeInOutSine;
    grow.onComplete = "onShowingAnimationCompleted";
    Tweens::ScaleTo(gameObject(), originalScaling, grow);
    if (auto* source = GetComponent<AudioSource>())
        if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(source);
    // Hiding disabled the renderers of the whole tree, so activating the object alone would leave
    // it unseen.
    ShowWithoutAnimation(true, nullptr);
    gameObject().SetActive(true);
    SetDialogVisibleFlags(true);
}

void GenericDialogController::SetRenderersEnabled(GameObject& target, bool enabled) {
    for (Renderer* r : target.GetComponents<Renderer>()) r->SetEnabled(enabled);
    for (Transform* child : target.transform().children())
        SetRenderersEnabled(child->gameObject(), enabled);
}

// A target narrows only which renderers are switched; the active state and the flags are those of
// this dialog in either case.
void GenericDialogController::ShowWithoutAnimation(bool shouldShow, GameObject* target) {
    SetRenderersEnabled(target ? *target : gameObject(), shouldShow);
    gameObject().SetActive(shouldShow);
    SetDialogVisibleFlags(shouldShow);
}

void GenericDialogController::HideWithoutAnimation() {
    ShowWithoutAnimation(false, nullptr);
}

// Only a real change is traced, but the stack is updated on each call. One Show(true, ...) comes
// here twice, first through ShowWithoutAnimation, and traces at most once.
void GenericDialogController::SetDialogVisibleFlags(bool shouldShow) {
    if (isVisible != shouldShow)
        Trace::Event(shouldShow ? "dialog shown" : "dialog hidden", {{"dialog", name()}});
    isVisible = shouldShow;
    if (shouldShow)
        ModalStack::Push(gameObject(), this);
    else
        ModalStack::Remove(gameObject());
}

void GenericDialogController::DismissCurrentlyVisibleDialog() {
    if (GenericDialogController* dialog = currentlyVisibleDialog())
        dialog->ShowWithoutAnimation(false, nullptr);
}

void GenericDialogController::AdjustPositionForBannerAd() {
    transform().SetPosition(transformOriginalPosition + Vector3(0, kBannerLift, 0));
}

void GenericDialogController::HandleButtonPreClick(GenericButton& button) {
    Log::Debug("{}: pre-click {}", name(), button.name());
}

void GenericDialogController::HandleButtonClick(GenericButton& button) {
    if (button.name() == "ContinueButton") ReplaceScene("LoadingScene");
}
