/*
 * Replaces the scene with the title when the back key is pressed or the button named "BackButton"
 * is clicked; clicks on buttons of other names do nothing.
 */
#include "screens/WinGameScreenController.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "screens/GenericDialogController.h"
#include "widgets/GenericButton.h"

void WinGameScreenController::OnStart() {}

bool WinGameScreenController::HandleBackKey() {
    ScreenController::ReplaceScene("TitleScene");
    return true;
}

void WinGameScreenController::HandleButtonClick(GenericButton& button) {
    if (button.gameObject().name() == "BackButton") ScreenController::ReplaceScene("TitleScene");
}

void WinGameScreenController::Describe(TypeBuilder<WinGameScreenController>&) {}
