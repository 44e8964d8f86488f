/*
 * Tells subscribers about the stages of a game, recording the new state first where a stage has
 * one, so handlers already see it when they run.
 */
#include "gameplay/GameEventManager.h"

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "screens/LoadingScreenController.h"

void GameEventManager::TriggerGameStart() {
    state = GameStatePlaying;
    timeWhenGameActionStarted = static_cast<float>(Time::time());
    GameStart.Invoke();
    // Set after the handlers have run, so it replaces a scene name one of them may have stored.
    LoadingScreenController::nextSceneName = SceneManager::ActiveSceneName();
}

void GameEventManager::TriggerGameInitialize() {
    GameInitialize.Invoke();
}
// Pausing and unpausing only notify; state keeps its value.
void GameEventManager::TriggerGamePause() {
    GamePause.Invoke();
}
void GameEventManager::TriggerGameUnpause() {
    GameUnpause.Invoke();
}

void GameEventManager::TriggerGameOverLost() {
    state = GameStateGameOverLost;
    GameOverLost.Invoke();
}

void GameEventManager::TriggerGameOverWin() {
    state = GameStateGameOverWin;
    GameOverWin.Invoke();
}

void GameEventManager::TriggerObjectStartedEvent(GameObject* myObject) {
    ObjectStarted.Invoke(myObject);
}

void GameEventManager::ListDelegates() {
    Log::Debug("GameInitialize has {} handlers", GameInitialize.size());
}

// Drops the handlers of every subscriber, so whoever still needs an event must subscribe again.
// ResetStatics relies on it for dialogIsVisible too.
void GameEventManager::RemoveAllDelegates() {
    GameStart.Clear();
    GameOverLost.Clear();
    GameOverWin.Clear();
    GameInitialize.Clear();
    GamePause.Clear();
    GameUnpause.Clear();
    ObjectStarted.Clear();
    dialogIsVisible = false;
}

void GameEventManager::ResetStatics() {
    RemoveAllDelegates();
    state = GameStateGenerating;
    timeSinceLastClick = 0;
    timeWhenGameActionStarted = 0;
}
