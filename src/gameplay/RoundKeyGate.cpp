#include "gameplay/RoundKeyGate.h"

#include "ads/AdMobController.h"
#include "gameplay/GameController.h"
#include "gameplay/GameEventManager.h"
#include "platform/ModalStack.h"
#include "platform/Time.h"

bool RoundKeyGate::RoundTakesKeys() {
    if (GameController::GamePaused || Time::timeScale() == 0) return false;
    // A dialog or a board in front (or one a key closed this frame) has the keys.
    if (ModalStack::InFront() || GameEventManager::dialogIsVisible) return false;
    return !AdMobController::IsInterstitialOpen();
}
