#pragma once
// Shows a panel (the bars beside the play area) only while the screen is at least as wide as
// a target aspect ratio; the score card and the title screen read the target.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class PillarBox : public Component {
public:
    float thisDeviceAspectRatio = 0;
    float targetAspectRatio = 0.5625f;  // set in the scene; no layout fitter exists to read it from
    Vector2 resolution{0};
    ObjectRef panel;
    bool deactivatePanelWhenUnderTarget = true;

    void OnFrame() override;
    static void Describe(TypeBuilder<PillarBox>& t);
};
