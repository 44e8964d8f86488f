#pragma once
// A can on a scripted path: when it gets past the ball's line, or out of sight untouched, it
// escapes, costing a ball and every star of the level.
#include "gameplay/TargetControl.h"

class MovingTargetControl : public TargetControl {
public:
    bool hasBecomeInvisible = false;
    int leftViewCount = 0;
    ObjectRef escapedMonsterPopup;

    void OnFrame() override;
    void OnLeaveView() override;
    void OnOutOfSight() override;
    static void Describe(TypeBuilder<MovingTargetControl>& t);
};
