/*
 * Shows or hides one dialog page by setting its animator parameters and its object's active state
 * together; the animator is optional throughout.
 */
#include "consent/GDPRDialog.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

void GDPRDialog::OnCreate() {
    // An animator assigned in the template wins over the one on the page's own object.
    if (!animator.Get())
        if (auto* own = GetComponent<Animator>()) animator = own;
}

void GDPRDialog::Show() {
    gameObject().SetActive(true);
    if (Animator* a = animator.Get()) {
        a->SetBool("Off", false);
        a->SetTrigger("On");
    }
}

void GDPRDialog::Hide() {
    if (Animator* a = animator.Get()) {
        a->SetBool("On", false);
        a->SetBool("Off", true);
        a->SetTrigger("Off");
    }
    // Switched off in the same call, so Hide does not wait for a closing clip.
    gameObject().SetActive(false);
}

void GDPRDialog::ResetAnimationParameters() {
    if (Animator* a = animator.Get()) {
        a->SetBool("On", false);
        a->SetBool("Off", false);
    }
}

void GDPRDialog::Describe(TypeBuilder<GDPRDialog>& t) {
    t.field("animator", &GDPRDialog::animator)
        .call("Show", &GDPRDialog::Show)
        .call("Hide", &GDPRDialog::Hide);
}
