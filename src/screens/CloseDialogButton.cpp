/*
 * Pointer presses and key activation share one path, which plays the click sound even when no
 * dialog is set and only then looks for something to close.
 */
#include "screens/CloseDialogButton.h"

#include "platform/GameObject.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "screens/GenericDialogController.h"

void CloseDialogButton::Describe(TypeBuilder<CloseDialogButton>& t) {
    t.field("dialog", &CloseDialogButton::dialog);
}

void CloseDialogButton::OnPointerPress() {
    CloseDialog();
}

void CloseDialogButton::HandleKeyDownFromNonTouch() {
    CloseDialog();
}

void CloseDialogButton::CloseDialog() {
    PlaySharedClickSound();
    GameObject* target = dialog.Get();
    if (!target) return;
    Trace::Event("button click", {{"button", name()}, {"handler", target->name()}});
    // The controller is told before its object goes inactive; a dialog without a controller is
    // only deactivated.
    if (auto* controller = target->GetComponent<GenericDialogController>())
        controller->ShowWithoutAnimation(false, nullptr);
    target->SetActive(false);
}
