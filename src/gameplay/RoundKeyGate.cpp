#include "gameplay/RoundKeyGate.h"

#include "ads/AdMobController.h"
#include "gameplay/GameController.h"
#include "gameplay/GameEventManager.h"
#include "platform/CanvasKeyFocus.h"
#include "platform/Time.h"
#include "screens/GenericDialogController.h"

bool RoundKeyGate::RoundTakesKeys() {
    if (GameController::GamePaused || Time::timeScale() == 0) return false;
    if (GameController::hasGameEnded) return false;
    if (GenericDialogController::isDialogVisible || GameEventManager::dialogIsVisible) return false;
    if (CanvasKeyFocus::HoldsKeys()) return false;
    return !AdMobController::IsInterstitialOpen();
}
