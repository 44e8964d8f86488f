#pragma once
// A travelling figure: a hit makes it cry out, recoil and play its death once; it is never
// knocked over by the can rules and scores only once out of sight after a hit. One that walks
// out of sight untouched has escaped, like a walker past the ball's line, and shows the same
// pop-up.
#include "gameplay/TargetControl.h"

class MonsterTargetControl : public TargetControl {
public:
    bool shouldStopMovingWhenDead = false;
    bool isKilled = false;
    ObjectRef escapedMonsterPopup;

    void OnFrame() override;
    void OnLeaveView() override {}
    void OnContact(const Contact& contact) override;
    void OnOutOfSight() override;
    static void Describe(TypeBuilder<MonsterTargetControl>& t);
};
