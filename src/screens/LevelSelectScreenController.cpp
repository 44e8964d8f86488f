/*
 * Prepares the level grid on entry: the refusal dialog is centred and hidden, key focus is set,
 * running sounds are stopped and the plane is moved to the page of the last played level.
 * Afterwards the only input handled here is the way back to the title.
 */
#include "screens/LevelSelectScreenController.h"

#include <cmath>

#include "audio/SoundFxManager.h"
#include "gameplay/LevelManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "screens/GenericDialogController.h"
#include "widgets/ButtonController.h"
#include "widgets/GenericButton.h"
#include "widgets/SwipingPlane.h"

void LevelSelectScreenController::OnStart() {
    if (GameObject* dialog = cantPlayLevelDialog.Get()) {
        if (Camera* cam = Camera::main()) {
            // Centring between the safe area's edges, not the full screen's, keeps the dialog in
            // the middle of the usable part when a cutout takes space on one side.
            const Rect safe = Screen::safeArea();
            const float depth = -cam->transform().position().z;
            const float bottom = cam->ScreenToWorldPoint({safe.x, safe.y, depth}).y;
            const float top = cam->ScreenToWorldPoint({safe.x, safe.y + safe.height, depth}).y;
            Vector3 p = dialog->transform().position();
            dialog->transform().SetPosition({p.x, (bottom + top) / 2, p.z});
        }
        dialog->SetActive(false);
    }
    ActivateButtonController();
    // Follows ActivateButtonController so that the initial focus is given to an active controller;
    // without a controller or a first button, no focus is set.
    if (ButtonController* keys = buttonController.Get())
        if (GenericButton* first = activeButton.Get()) keys->SetActiveButton(first);
    if (SoundFxManager* fx = SoundFxManager::GetInstance()) fx->StopAllSounds();
    // Levels count from 1, hence the subtraction, and FocusToPageNumber gets page + 1. Level 20
    // gives 19 / 20 = 0.95, floor 0, page 1; level 21 gives 1.0 and page 2.
    const int page = static_cast<int>(std::floor((LevelManager::GetLastPlayedLevelNumber() - 1) /
                                                 static_cast<float>(kLevelsPerPage)));
    if (auto* plane = World::FindObjectOfType<SwipingPlane>())
        plane->FocusToPageNumber(page + 1, -1, false);
    ShowBannerAd(true);
}

bool LevelSelectScreenController::HandleBackKey() {
    ScreenController::ReplaceScene("TitleScene");
    return true;
}

void LevelSelectScreenController::HandleButtonClick(GenericButton& button) {
    if (button.gameObject().name() == "BackButton") ScreenController::ReplaceScene("TitleScene");
}

void LevelSelectScreenController::Describe(TypeBuilder<LevelSelectScreenController>& t) {
    t.field("cantPlayLevelDialog", &LevelSelectScreenController::cantPlayLevelDialog);
}
