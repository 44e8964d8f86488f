/*
 * Runs the win screen: it clears the visible dialog at the start, then replaces the scene with
 * "TitleScene" on the back key or on a click of the button named "BackButton".
 */
#include "screens/WinGameScreenController.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "screens/GenericDialogController.h"
#include "screens/MenuScreen.h"
#include "widgets/GenericButton.h"

void WinGameScreenController::OnStart() {
    MenuScreen::ClearVisibleDialog();
}

void WinGameScreenController::OnFrame() {
    if (MenuScreen::BackKeyPressed(false)) ScreenController::ReplaceScene("TitleScene");
}

void WinGameScreenController::HandleButtonClick(GenericButton& button) {
    if (button.gameObject().name() == "BackButton") ScreenController::ReplaceScene("TitleScene");
}

void WinGameScreenController::Describe(TypeBuilder<WinGameScreenController>&) {}
