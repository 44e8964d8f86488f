#include "screens/CardSetButton.h"

#include "gameplay/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "screens/LoadingScreenController.h"

void CardSetButton::OnStart() {
    isLocked = true;
    RubberButton::OnStart();
}

void CardSetButton::OnPointerPress() {
    ++clickCount;
    RubberButton::OnPointerPress();
}

void CardSetButton::DoneZoomOut() {
    LevelManager::cardSetName = gameObject().name();
    // The scene that holds these cells names the board; with none the loading screen goes to
    // its first scene.
    ScreenController::LoadThroughLoadingScene(LevelManager::boardName);
}

void CardSetButton::Describe(TypeBuilder<CardSetButton>&) {}
