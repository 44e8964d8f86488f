#include "gameplay/MovingTargetControl.h"

#include <cmath>

#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/World.h"

void MovingTargetControl::OnFrame() {
    ScriptedMotion();
    if (transform().position().z <= GameController::ballStartPosition.z) hasBecomeInvisible = true;
    if (pointsAdded || !hasBecomeInvisible) return;

    if (GameObject* tpl = escapedMonsterPopup.Get())
        if (Camera* cam = Camera::main()) {
            Vector3 screenPoint(std::floor(static_cast<float>(Screen::width()) / 2.0f),
                                0.7f * static_cast<float>(Screen::height()), 20.0f);
            World::Instantiate(*tpl, cam->ScreenToWorldPoint(screenPoint), Quaternion(1, 0, 0, 0));
        }
    pointsAdded = true;
    GameController::OnScreenCansCount -= 1;
    GameController::numberOfMissedMovingEnemies += 1;
    ScoreDisplayer::ballsLeftCount -= 1;
    TraceScored("escaped");
    if (GameController* gc = World::FindObjectOfType<GameController>()) gc->ShakeScreen();
    if (ScoreDisplayer::ballsLeftCount < 1) {
        GameController::hasGameEnded = true;
        ScoreDisplayer::ballsLeftCount = 0;
    }
    if (GameController::OnScreenCansCount < 1) GameController::hasGameEnded = true;
    World::Destroy(&gameObject(), 1.0f);
}

void MovingTargetControl::OnLeaveView() {
    leftViewCount += 1;
    if (leftViewCount >= 3) hasBecomeInvisible = true;
}

void MovingTargetControl::Describe(TypeBuilder<MovingTargetControl>& t) {
    t.field("escapedMonsterPopup", &MovingTargetControl::escapedMonsterPopup);
}
