/*
 * Shows and hides the rate page by switching animator parameters, or on hiding by the object's
 * active state when there is no animator. RateDialogController calls Show when the prompt opens
 * and Hide when it starts closing.
 */
#include "consent/RateDialog.h"

#include "consent/AnimatorSwitch.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

void RateDialog::OnCreate() {
    if (!animator.Get())
        if (auto* own = GetComponent<Animator>()) animator = own;
}

void RateDialog::Show() {
    gameObject().SetActive(true);
    // Hide leaves "Off" set to true, so it is cleared first; otherwise a page shown again would
    // hold both requests.
    AnimatorSwitch::Set(animator.Get(), "Off", false);
    AnimatorSwitch::Fire(animator.Get(), "On");
}

void RateDialog::Hide() {
    Animator* a = animator.Get();
    if (!a) {
        gameObject().SetActive(false);
        return;
    }
    // The object stays active on this path so that the closing animation can play.
    AnimatorSwitch::Set(a, "On", false);
    AnimatorSwitch::Set(a, "Off", true);
    AnimatorSwitch::Fire(a, "Off");
}

void RateDialog::ResetAnimationParameters() {
    AnimatorSwitch::Set(animator.Get(), "On", false);
    AnimatorSwitch::Set(animator.Get(), "Off", false);
}

void RateDialog::Describe(TypeBuilder<RateDialog>& t) {
    t.field("animator", &RateDialog::animator)
        .call("Show", &RateDialog::Show)
        .call("Hide", &RateDialog::Hide)
        .call("ResetAnimationParameters", &RateDialog::ResetAnimationParameters);
}
