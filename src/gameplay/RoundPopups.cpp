#include "gameplay/RoundPopups.h"

#include "gameplay/GameController.h"
#include "platform/GameObject.h"
#include "platform/World.h"

void RoundPopups::CanScored(const Vector3& at) {
    if (GameObject* tpl = canScored.Get()) World::Instantiate(*tpl, at, Quaternion(1, 0, 0, 0));
    // Once a throw, as its third can comes down: the star it earns is judged at the next throw.
    if (GameController::numberOfTargetsHitWithCurrentBall == 3)
        if (GameObject* tpl = threeInAThrow.Get())
            World::Instantiate(*tpl, at, Quaternion(1, 0, 0, 0));
}

void RoundPopups::Describe(TypeBuilder<RoundPopups>& t) {
    t.field("canScored", &RoundPopups::canScored)
        .field("threeInAThrow", &RoundPopups::threeInAThrow);
}
