#pragma once
// Scrolls a long column vertically: it follows the finger while dragged, coasts after release
// with a decay of 0.89 per frame, and while coasting is pulled back by a twentieth of the
// overshoot per frame when it passes its top position or its bottom bar.
#include "platform/ObjectRef.h"
#include "widgets/PassThroughPlane.h"

class ScrollingPlane : public PassThroughPlane {
public:
    /// The lower limit marker; set in the scene.
    ObjectRef bottomBar;
    /// Current inertia step, world units per frame.
    float mousePosDiff = 0;
    /// The position before the first frame: the upper limit.
    Vector3 v3TopPos{0};
    Vector3 v3StartPos{0}, v3LastPos{0}, v3Delta{0};
    float fStartTime = 0;
    bool bTranslating = false;

    void OnStart() override;
    void OnFrame() override;
    void OnPointerPress() override;
    void OnPointerDrag() override;
    void OnPointerRelease() override;
    static void Describe(TypeBuilder<ScrollingPlane>& t);
};
