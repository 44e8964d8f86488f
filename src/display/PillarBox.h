#pragma once
// Shows a panel (the bars beside the play area) only while the screen is at least as wide as
// a target aspect ratio; the score card and the title screen read the target. The target comes
// from the aspect-ratio fitter among the object's children when there is one, else from the
// scene's field.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class PillarBox : public Component {
public:
    float thisDeviceAspectRatio = 0;
    float targetAspectRatio = 0.5625f;
    Vector2 resolution{0};
    ObjectRef panel;
    bool deactivatePanelWhenUnderTarget = true;

    /// Takes the target from a child's aspect-ratio fitter.
    void OnCreate() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<PillarBox>& t);
};
