/*
 * Finds the options dialog by name if none was assigned, and shows it when the button's zoom-out
 * ends.
 */
#include "screens/OptionsButton.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "screens/OptionsDialogController.h"

void OptionsButton::Describe(TypeBuilder<OptionsButton>& t) {
    t.field("optionsDialog", &OptionsButton::optionsDialog);
}

void OptionsButton::OnCreate() {
    RubberButton::OnCreate();
    if (!optionsDialog) optionsDialog = ObjectRef(World::Find("OptionsDialog"));
}

void OptionsButton::DoneZoomOut() {
    // Without a dialog object or its controller the press has no effect.
    if (GameObject* dialog = optionsDialog.Get())
        if (auto* options = dialog->GetComponent<OptionsDialogController>()) options->Show(true);
}
