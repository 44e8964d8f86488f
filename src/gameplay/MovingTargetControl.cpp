#include "gameplay/MovingTargetControl.h"

#include "gameplay/GameController.h"
#include "platform/GameObject.h"

void MovingTargetControl::OnFrame() {
    ScriptedMotion();
    if (transform().position().z <= GameController::ballStartPosition.z) hasBecomeInvisible = true;
    if (pointsAdded || !hasBecomeInvisible) return;
    Escape(escapedMonsterPopup.Get());
}

void MovingTargetControl::OnLeaveView() {
    leftViewCount += 1;
    if (leftViewCount >= 3) hasBecomeInvisible = true;
}

void MovingTargetControl::OnOutOfSight() {
    // Walking towards the player, an untouched walker leaves the bottom of the view before it
    // reaches the ball's line on most screens: it got past all the same. Only one that was hit
    // and fell out of sight is knocked down.
    if (touched_)
        Score("out of view");
    else
        hasBecomeInvisible = true;
}

void MovingTargetControl::Describe(TypeBuilder<MovingTargetControl>& t) {
    t.field("escapedMonsterPopup", &MovingTargetControl::escapedMonsterPopup);
}
