/*
 * Carries a press through to its click as a chain of tween callbacks. A release that counts as a
 * click, or a key press, calls ZoomIn; each tween then names the next method to call, until
 * DoneZoomOut sends the click, unless shouldHandleClickImmediatelyOnMouseDown had it sent at the
 * start. The tweens work from mOriginalScale, which OnStart records from the transform.
 */
#include "widgets/RubberButton.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

void RubberButton::Describe(TypeBuilder<RubberButton>& t) {
    // ScaleTo is given its callbacks as strings that match the names registered here, so a rename
    // has to change both.
    t.field("shouldHandleClickImmediatelyOnMouseDown",
            &RubberButton::shouldHandleClickImmediatelyOnMouseDown)
        .call("ZoomIn", &RubberButton::ZoomIn)
        .call("ZoomOut", &RubberButton::ZoomOut)
        .call("onCompleteZoomIn", &RubberButton::onCompleteZoomIn)
        .call("onCompleteZoomOut", &RubberButton::onCompleteZoomOut)
        .call("DoneZoomOut", &RubberButton::DoneZoomOut);
}

void RubberButton::OnStart() {
    GenericButton::OnStart();
    mOriginalScale = transform().localScale();
}

void RubberButton::SetActive(bool bActive) {
    GenericButton::SetActive(bActive);
    HideDownState();
}

void RubberButton::OnPointerPress() {
    GenericButton::OnPointerPress();
    if (shouldHandleClickImmediatelyOnMouseDown) {
        SendClick();
        PlayClip(ClickSoundOrShared());
    }
}

void RubberButton::OnPointerRelease() {
    TellContainer("MouseUpFromButton");
    SendPreClick();
    isMouseDown = false;
    mIsClicked = IsValidClick();
    if (!mIsClicked) return;
    ZoomIn();
    if (!shouldHandleClickImmediatelyOnMouseDown) PlayClip(ClickSoundOrShared());
}

void RubberButton::HandleKeyDownFromNonTouch() {
    TellContainer("MouseUpFromButton");
    SendPreClick();
    // A button that clicks on the press would never click by key otherwise: the key is its press.
    if (shouldHandleClickImmediatelyOnMouseDown) SendClick();
    ZoomIn();
    PlaySharedClickSound();
}

void RubberButton::ScaleTo(float factor, float seconds, const char* onComplete) {
    TweenSettings s;
    s.time = seconds;
    s.ease = Ease::easeInSine;
    s.ignoreTimeScale = true;
    s.onComplete = onComplete;
    // x and y are computed from mOriginalScale, not from the current scale, so a press during a
    // running tween does not add growth to growth: with a factor of 1.05 an original 2 becomes 2.1
    // each time. The depth keeps its current value.
    const Vector3 depth = transform().localScale();
    Tweens::ScaleTo(gameObject(),
                    Vector3(factor * mOriginalScale.x, factor * mOriginalScale.y, depth.z), s);
}

void RubberButton::ZoomIn() {
    ScaleTo(kSquash, kZoomInSeconds, "onCompleteZoomIn");
}
void RubberButton::onCompleteZoomIn() {
    ZoomOut();
}
void RubberButton::ZoomOut() {
    ScaleTo(1.0f, kZoomOutSeconds, "onCompleteZoomOut");
}
void RubberButton::onCompleteZoomOut() {
    DoneZoomOut();
}
void RubberButton::DoneZoomOut() {
    HideDownState();
    if (!shouldHandleClickImmediatelyOnMouseDown) SendClick();
}
