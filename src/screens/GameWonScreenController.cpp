/*
 * Leaves the won-game screen by scene replacement, from the back key or the menu button, and opens
 * the rating link from a button.
 */
#include "screens/GameWonScreenController.h"

#include <string>

#include "consent/PolicyLink.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "widgets/GenericButton.h"

void GameWonScreenController::OnStart() {
    // The banner stays as it was and the music plays on.
    Log::Info("GameWonScreenController: every level is won");
}

bool GameWonScreenController::HandleBackKey() {
    ScreenController::ReplaceScene("TitleScene");
    return true;
}

void GameWonScreenController::HandleButtonClick(GenericButton& button) {
    // The two tests are independent. The menu button needs the exact name, while a name merely
    // containing "Rate", such as "RateButton", opens the link.
    const std::string& name = button.gameObject().name();
    if (name == "MainMenuButton") ScreenController::ReplaceScene("TitleScene");
    if (name.find("Rate") != std::string::npos) PolicyLink::OpenRateLink();
}

void GameWonScreenController::Describe(TypeBuilder<GameWonScreenController>&) {}
