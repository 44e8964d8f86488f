/*
 * Highlights the active button whenever Show is called, and turns a click into a scene change by
 * the button's name.
 */
#include "screens/LostLevelDialogController.h"

#include "platform/TypeRegistry.h"
#include "widgets/ButtonController.h"
#include "widgets/GenericButton.h"

void LostLevelDialogController::Describe(TypeBuilder<LostLevelDialogController>&) {}

// The base Show runs first; without a button controller the highlight step is skipped.
void LostLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
    GenericDialogController::Show(shouldShow, shouldAdjustPosition);
    if (ButtonController* keys = buttonController.Get()) keys->SetActiveButton(activeButton.Get());
}

void LostLevelDialogController::HandleButtonClick(GenericButton& button) {
    // The loading screen goes back to the level it last loaded: this one.
    if (button.name() == "RestartButton") ReplaceScene("LoadingScene");
    if (button.name() == "QuitButton") ReplaceScene("TitleScene");
}
